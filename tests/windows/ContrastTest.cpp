// Every text of the windows keeps a contrast of at least 3:1 against what is behind it, under
// a light and under a dark desktop theme (as QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
// gives it). The dark theme is given here as its palette, so that no theme needs installing.
#include "ClickableControls.h"
#include "FontDialog.h"
#include "NamedControl.h"
#include "NamedRows.h"
#include "ScreenLook.h"
#include "Unit1.h"
#include "Unit3.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Adwaita's dark variant, as Qt's GTK 3 theme hands it to the windows.
QPalette adwaitaDark()
{
    // The three base colours are set here and passed into the palette constructor below. The
    // constructor's arguments fill, in order, WindowText, Button, Light, Dark, Mid, Text,
    // BrightText, Base and Window. Light, Mid and Dark are derived from the window grey.
    const QColor window(0x35, 0x35, 0x35);
    const QColor text(0xee, 0xee, 0xec);
    const QColor base(0x2d, 0x2d, 0x2d);
    QPalette palette(text, window, window.lighter(130), window.darker(150), window.darker(120),
                     text, QColor(0xff, 0xff, 0xff), base, window);
    // The roles set from here on apply to every colour group. Only the Disabled entries set in the
    // loop below differ between groups.
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
    palette.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
    palette.setColor(QPalette::AlternateBase, QColor(0x32, 0x32, 0x32));
    palette.setColor(QPalette::ToolTipBase, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x91, 0x91, 0x90));
    palette.setColor(QPalette::Link, QColor(0x8b, 0xb4, 0xf8));
    // Only the Disabled group of these three text roles is greyed. Their Active and Inactive
    // colours stay as set above.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x91, 0x91, 0x90));
    return palette;
}

// Each row gives one test instantiation. The name becomes the suffix of the test name.
struct ThemeRow
{
    const char *name;
    // The palette is built only when the test's SetUp calls it, so it is created while a
    // QApplication exists.
    std::function<QPalette()> palette;
};

// The colour most pixels of the area have: what the text stands on.
QColor dominantColour(const QImage &image, const QRect &area)
{
    // Holds, for each distinct opaque colour, the number of pixels in the area that have it.
    QHash<QRgb, int> counts;
    // Clipping to the image keeps pixel() inside the shot. If the area lies wholly outside it, the
    // loops do not run and the result is opaque black from best = 0.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        // Forcing the alpha byte to 0xff makes every key opaque, so colours that differ only in
        // alpha are counted together.
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    }
    QRgb best = 0;
    int most = -1;
    // QHash has no fixed order, and the strict > keeps the first maximum met. On a tie, either
    // colour may come back.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

// Builds the failure label as the class name, the object name and the quoted text, for example
// QLabel title "Album".
QString nameOf(const QWidget *widget, const QString &text)
{
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text);
}

// Checks every text the window shows now: labels, buttons and group captions against the
// pixels behind them, text boxes and lists against their own ground.
void expectReadableTexts(QWidget &window)
{
    // The window is grabbed once, before any check. RGB32 makes each pixel read as 0xffRRGGBB,
    // matching the keys dominantColour counts.
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto check
        = [&](const QWidget *widget, const QString &text, const QColor &ink, const QColor &ground) {
              const double contrast = contrastRatio(ink, ground);
              EXPECT_GE(contrast, kMinimumTextContrast)
                  << nameOf(widget, text).toStdString() << ": " << ink.name().toStdString()
                  << " on " << ground.name().toStdString();
          };
    // findChildren searches recursively, so widgets nested in pages, groups and layouts are
    // checked too.
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        // Hidden widgets are skipped, and so are disabled ones, whose greyed text this check does
        // not hold to the minimum.
        if (!widget->isVisibleTo(&window) || !widget->isEnabled())
            continue;
        // The widget's rectangle is mapped into window coordinates, which are the coordinates of
        // the grabbed shot.
        const QRect area(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        // Glyphs cover only a small part of a label, so the most common pixel colour in its
        // rectangle is taken as the background.
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            if (label->text().isEmpty())
                continue;
            check(label, label->text(), label->palette().color(label->foregroundRole()),
                  dominantColour(shot, area));
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            if (button->text().isEmpty())
                continue;
            // Push buttons draw their caption with ButtonText on their own face. Radio and check
            // buttons draw theirs with WindowText beside the indicator.
            const QPalette::ColorRole ink = qobject_cast<const QPushButton *>(button)
                ? QPalette::ButtonText
                : QPalette::WindowText;
            check(button, button->text(), button->palette().color(ink), dominantColour(shot, area));
        } else if (const auto *group = qobject_cast<const QGroupBox *>(widget)) {
            // A group's caption is measured against backgroundBehind for the group, not against
            // the grabbed pixels of its whole area.
            check(group, group->title(), group->palette().color(QPalette::WindowText),
                  backgroundBehind(*group));
        } else if (qobject_cast<const QLineEdit *>(widget)
                   || qobject_cast<const QAbstractItemView *>(widget)) {
            // Editable and list text is judged from the palette alone, Text on Base. The text
            // passed is empty, so the message shows only the class and object name.
            check(widget, QString(), widget->palette().color(QPalette::Text),
                  widget->palette().color(QPalette::Base));
        } else if (qobject_cast<const QComboBox *>(widget)) {
            // A combo box's text is judged as ButtonText on Button, again from the palette rather
            // than from pixels.
            check(widget, QString(), widget->palette().color(QPalette::ButtonText),
                  widget->palette().color(QPalette::Button));
        }
    }
}

// Each test runs once for every ThemeRow, with that row's palette installed for the whole
// application.
class ReadableTexts : public ::testing::TestWithParam<ThemeRow>
{
protected:
    void SetUp() override
    {
        // The previous palette is stored so that TearDown can restore it, and later tests do not
        // inherit the theme.
        before_ = QApplication::palette();
        QApplication::setPalette(GetParam().palette());
    }
    void TearDown() override { QApplication::setPalette(before_); }

private:
    QPalette before_;
};

TEST_P(ReadableTexts, onEveryPageOfTheMainWindow)
{
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Each of the five sheets is made current in turn. Only the current page is visible, so every
    // page gets its own grab.
    for (QWidget *page :
         {form.TabSheet1, form.TabSheet2, form.TabSheet3, form.TabSheet4, form.TabSheet5}) {
        SCOPED_TRACE(form.PageControl1->tabText(form.PageControl1->indexOf(page)).toStdString());
        form.PageControl1->setCurrentWidget(page);
        // Pending events are handled so that the newly current page is shown and laid out before
        // it is grabbed.
        QApplication::processEvents();
        expectReadableTexts(form);
    }
}

TEST_P(ReadableTexts, inTheAboutBox)
{
    TAboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    expectReadableTexts(box);
}

TEST_P(ReadableTexts, inTheFontDialogWithItsNotes)
{
    FontDialog dialog;
    TextStyle style;
    style.fontName = "Arial"; // named under the list
    style.size = 100; // out of range: the size note shows
    dialog.setTextStyle(style);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    expectReadableTexts(dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Themes, ReadableTexts,
    ::testing::Values(ThemeRow {"light",
                                [] {
                                    // The light row uses the current style's own standard palette.
                                    return QApplication::style()->standardPalette();
                                }},
                      ThemeRow {"dark", adwaitaDark}),
    [](const ::testing::TestParamInfo<ThemeRow> &info) { return std::string(info.param.name); });

// The samples show the design's colours on the paper they print on: the Fonts page's on the
// folder's or the case paper's background, whatever the theme.
TEST_P(ReadableTexts, fontsPageSamplesStandOnTheirPaper)
{
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    control<QRadioButton>(form, "RadioButton3")->setChecked(true); // the folder's background
    QTest::mousePress(control<MouseButtonTool>(form, "ToolButton15"), Qt::LeftButton); // yellow
    QTest::mouseRelease(control<MouseButtonTool>(form, "ToolButton15"), Qt::LeftButton);
    form.PageControl1->setCurrentWidget(form.TabSheet4);
    QApplication::processEvents();
    // The grab is taken after the Fonts page is shown, so the samples are painted with the
    // background and colour just chosen.
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (TextSlot slot : kAllTextSlots) {
        // The two folder slots are expected on the yellow picked above. Every other slot is
        // expected on white.
        const bool folder = slot == TextSlot::FolderTitle || slot == TextSlot::FolderContents;
        const QLabel *sample = form.fontSample(slot);
        const QRect area(sample->mapTo(&form, QPoint(0, 0)), sample->size());
        // The slot is printed as its number when the check fails.
        EXPECT_EQ(dominantColour(shot, area), folder ? QColor(Qt::yellow) : QColor(Qt::white))
            << static_cast<int>(slot);
    }
}

} // namespace
