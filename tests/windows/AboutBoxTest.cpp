/*
 * Tests the About dialog: its fixed size, texts and styling against the form table, the
 * window-manager hints it sets under X11, its drawn emblem, its two link labels and the keys that
 * close it. The fixture records the addresses the labels would open through a swapped-in opener
 * and restores the previous opener afterwards. The key tests reuse this fixture with one row per
 * key and open the box twice, to show that nothing carries over between showings.
 */
#include "FormTable.h"
#include "NamedRows.h"
#include "TURLLabel.h"
#include "Unit3.h"
#include "WindowFrameHints.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

namespace {

class AboutBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        previous_ = TURLLabel::setOpener([this](const QString &a) { opened_.append(a); });
    }
    void TearDown() override { TURLLabel::setOpener(previous_); }

    // Presses and releases the left button at `at` and `releaseAt`, in the label's pixels.
    static void click(QWidget *label, QPoint at, QPoint releaseAt)
    {
        // A move with the button held comes between press and release, so a label that tracks
        // dragging sees where the pointer went before the release.
        QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, at);
        QMouseEvent move(QEvent::MouseMove, releaseAt, label->mapToGlobal(releaseAt), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &move);
        QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, releaseAt);
    }

    TAboutBox box_;
    QStringList opened_;
    TURLLabel::Opener previous_;
};

TEST_F(AboutBoxTest, FixedDialogWithTheProductTexts)
{
    EXPECT_EQ(box_.windowTitle(), "About");
    EXPECT_EQ(box_.size(), QSize(233, 280));
    // Equal minimum and maximum sizes keep the dialog from being resized.
    EXPECT_EQ(box_.minimumSize(), box_.maximumSize());
    EXPECT_FALSE(box_.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(box_.windowFlags() & Qt::WindowCloseButtonHint);
    expectAsTheFormSays(rowsOf(box_, TAboutBox::places()));
    EXPECT_TRUE(box_.ProductName->font().bold());
    EXPECT_EQ(box_.Version->palette().color(QPalette::WindowText), QColor(0, 128, 128));
    EXPECT_TRUE(box_.OKButton->isDefault());
}

// The title bar shows the caption alone: the window asks for no window menu and no minimise,
// maximise or close button, in the hints that window managers read. Needs X11: offscreen it
// skips, and the test windows_under_x runs it under Xvfb with openbox.
TEST_F(AboutBoxTest, RealWindowAsksForATitleBarWithoutButtons)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        GTEST_SKIP() << "needs an X display";
    // The hints are written before the window is mapped; no need to wait for the manager.
    box_.show();
    QApplication::processEvents();
    // xcb replies are allocated for the caller and must be released with free, hence the
    // unique_ptr deleters. The atom is interned with only_if_exists set, so it comes back as none
    // when no client has created it.
    xcb_connection_t *connection = x11->connection();
    const char name[] = "_MOTIF_WM_HINTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof(name) - 1, name),
                              nullptr),
        &std::free);
    ASSERT_TRUE(atom && atom->atom != XCB_ATOM_NONE);
    // Five 32-bit values are read from offset 0, the five fields of the Motif hints: flags,
    // functions, decorations, input mode and status. A shorter property fails the 20-byte length
    // check.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0,
                                                static_cast<xcb_window_t>(box_.winId()), atom->atom,
                                                XCB_ATOM_ANY, 0, 5),
                               nullptr),
        &std::free);
    ASSERT_TRUE(property);
    ASSERT_EQ(xcb_get_property_value_length(property.get()), 5 * 4);
    const auto *hints = static_cast<const std::uint32_t *>(xcb_get_property_value(property.get()));
    const std::uint32_t flags = hints[0];
    const std::uint32_t functions = hints[1];
    const std::uint32_t decorations = hints[2];
    // The functions field also counts only when its flag bit is set. Of the functions, only moving
    // is asked for; close, minimise, maximise and resize are left out, as are the matching
    // decorations, leaving the title.
    ASSERT_TRUE(flags & motif::kHintsFunctions);
    ASSERT_TRUE(flags & motif::kHintsDecorations) << "else the manager draws all it has";
    EXPECT_TRUE(functions & motif::kFunctionMove);
    for (std::uint32_t function : {motif::kFunctionClose, motif::kFunctionMinimize,
                                   motif::kFunctionMaximize, motif::kFunctionResize})
        EXPECT_FALSE(functions & function) << function;
    EXPECT_TRUE(decorations & motif::kDecorationTitle);
    for (std::uint32_t decoration : {motif::kDecorationMenu, motif::kDecorationMinimize,
                                     motif::kDecorationMaximize, motif::kDecorationResizeHandle})
        EXPECT_FALSE(decorations & decoration) << decoration;
    box_.hide();
}

TEST_F(AboutBoxTest, EmblemIsACrossBesideACrescentOnGrey)
{
    // Probes one point on and one point off each figure. The first pixel gives the ground, which
    // must be a neutral grey with equal channels.
    const QImage emblem = TAboutBox::emblem();
    ASSERT_EQ(emblem.size(), QSize(23, 12));
    const QColor grey = emblem.pixelColor(0, 0);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    const auto isRed = [&](int x, int y) {
        const QColor c = emblem.pixelColor(x, y);
        return c.red() > 200 && c.green() < 80 && c.blue() < 80;
    };
    EXPECT_TRUE(isRed(5, 5)); // the cross's middle
    EXPECT_FALSE(isRed(1, 1)); // between its arms
    EXPECT_TRUE(isRed(13, 6)); // the crescent's back
    EXPECT_FALSE(isRed(19, 6)); // its hollow
    EXPECT_EQ(*box_.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32).bits(),
              *emblem.bits());
}

TEST_F(AboutBoxTest, LinksOpenTheirAddressesWhileTheBoxStaysOpen)
{
    box_.show();
    // The first click moves just one pixel and stays inside the label, so it opens. The third
    // drags to x 400, off the label, so it opens nothing and leaves the label in its normal blue.
    click(box_.URLLabel2, QPoint(20, 5), QPoint(20, 6));
    click(box_.URLLabel1, QPoint(100, 5), QPoint(100, 5));
    click(box_.URLLabel2, QPoint(20, 5), QPoint(400, 6)); // dragged off: nothing opens
    EXPECT_EQ(opened_,
              QStringList({QString::fromLatin1(TAboutBox::kNationalSocietiesDirectory),
                           QString::fromLatin1(TAboutBox::kHomePage)}));
    EXPECT_EQ(box_.URLLabel1->text(), QString::fromLatin1(TAboutBox::kHomePage));
    EXPECT_TRUE(box_.isVisible());
    EXPECT_EQ(box_.URLLabel2->currentColor(), clBlue);
}

struct KeyCase
{
    std::string name;
    Qt::Key key;
    bool closes;
};

class AboutBoxKeys : public AboutBoxTest, public testing::WithParamInterface<KeyCase>
{
};

TEST_P(AboutBoxKeys, OnlyOkClosesTheBox)
{
    // Twice, as the box is shown once per About and keeps nothing between showings.
    for (int showing = 0; showing < 2; ++showing) {
        // open shows the box as a window-modal dialog and returns at once, so the key can be sent
        // right after.
        box_.open();
        ASSERT_TRUE(box_.isVisible());
        EXPECT_EQ(box_.focusWidget(), box_.OKButton);
        QTest::keyClick(box_.focusWidget(), GetParam().key);
        // Escape is expected to leave the box open, unlike a plain QDialog, which rejects on
        // Escape.
        EXPECT_EQ(!box_.isVisible(), GetParam().closes);
        if (GetParam().closes) {
            EXPECT_EQ(box_.result(), QDialog::Accepted);
        }
        box_.hide();
    }
}

INSTANTIATE_TEST_SUITE_P(AboutBox, AboutBoxKeys,
                         testing::Values(KeyCase {"enter_closes", Qt::Key_Return, true},
                                         KeyCase {"keypad_enter_closes", Qt::Key_Enter, true},
                                         KeyCase {"space_on_ok_closes", Qt::Key_Space, true},
                                         KeyCase {"escape_does_not_close", Qt::Key_Escape, false}),
                         [](const testing::TestParamInfo<KeyCase> &info) {
                             return info.param.name;
                         });

} // namespace
