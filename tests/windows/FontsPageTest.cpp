/*
 * Drives the Fonts page of TForm1, whose four groups each hold a sample label, a "Set font" button
 * and three alignment radio buttons, above a frame of four summary lines. "Set font" goes through
 * form.fontChooser: tests either plug in a ScriptedChooser that answers without a window, or let
 * the real FontDialog open modally and act on it from a zero-delay timer that fires inside the
 * dialog's event loop. After each change, expectSamplesShowTheDesign checks that the samples,
 * alignment buttons, the Colours page samples and the summary lines all match form.design().
 * Changes also come from the alignment buttons, the Colours page tools, resetToNew and
 * readDesignFile.
 */
#include "../support/DesignChanges.h"
#include "ClickableControls.h"
#include "DesignFile.h"
#include "FontDialog.h"
#include "FormTable.h"
#include "MainWindowSheets.h"
#include "NamedControl.h"
#include "ScreenLook.h"
#include "Unit1.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Label text is drawn in the WindowText role, so this is the colour the user sees.
QColor textColor(const QWidget *label)
{
    return label->palette().color(QPalette::WindowText);
}

// Answers "Set font" in place of the dialog: OK with a font, or Cancel.
class ScriptedChooser : public FontChooser
{
public:
    // Empty means Cancel; otherwise execute hands this style back as the choice.
    std::optional<TextStyle> chooseOnOk;
    // The preset is kept so that font() still returns it after a Cancel.
    void setFont(const TextStyle &font) override { font_ = font; }
    bool execute() override
    {
        if (chooseOnOk)
            font_ = *chooseOnOk;
        return chooseOnOk.has_value();
    }
    TextStyle font() const override { return font_; }

private:
    TextStyle font_;
};

class FontsPageWindow : public ::testing::Test
{
protected:
    TForm1 form;
    ScriptedChooser chooser;

    // The form is shown and the Fonts tab made current so that geometry, focus and mouse clicks
    // act on laid-out visible widgets.
    void SetUp() override
    {
        form.show();
        form.PageControl1->setCurrentWidget(form.TabSheet4);
    }

    // The Fonts page's samples show each block's whole style, the Colours page's samples its
    // colour, and the summary lines its name and size.
    void expectSamplesShowTheDesign()
    {
        // Each slot's index goes into the trace, so a failure names the block it came from.
        for (TextSlot slot : kAllTextSlots) {
            SCOPED_TRACE(static_cast<int>(slot));
            const TextStyle &style = form.design().style(slot);
            const QLabel *sample = form.fontSample(slot);
            EXPECT_EQ(sample->font().family().toStdString(), style.fontName);
            // Points become pixels through pixelsForPoints, such as 12 points to 16 pixels at 96
            // dpi as checked further down.
            EXPECT_EQ(sample->font().pixelSize(), pixelsForPoints(style.size));
            EXPECT_EQ(sample->font().bold(), style.bold);
            EXPECT_EQ(sample->font().italic(), style.italic);
            EXPECT_EQ(sample->font().underline(), style.underline);
            EXPECT_EQ(sample->font().strikeOut(), style.strikeout);
            EXPECT_EQ(textColor(sample), screenColor(style.color));
            const Qt::Alignment horizontal = sample->alignment() & Qt::AlignHorizontal_Mask;
            EXPECT_EQ(horizontal,
                      style.alignment == TextAlignment::Left        ? Qt::AlignLeft
                          : style.alignment == TextAlignment::Right ? Qt::AlignRight
                                                                    : Qt::AlignHCenter);
            // The alignment's value indexes the three buttons, which stand in the order Left,
            // Center, Right.
            const auto checked = static_cast<std::size_t>(style.alignment);
            EXPECT_TRUE(form.alignmentButtons(slot)[checked]->isChecked());
            EXPECT_EQ(textColor(colorsSheet(form).colorSample(slot)), screenColor(style.color));
            // A line reads as the name, a comma, the size and "p", as in "Arial, 10p".
            EXPECT_EQ(form.summaryLine(slot)->text().toStdString(),
                      style.fontName + ", " + std::to_string(style.size) + "p");
        }
    }
};

// Each group adds its frame, sample, button and radio buttons to rows, which expectAsTheFormSays
// compares in one pass after the summary frame has been added too.
TEST_F(FontsPageWindow, laidOutAsTheFormSays)
{
    struct Group
    {
        QGroupBox *box;
        const char *caption;
        QRect rect;
        QLabel *sample;
        const char *sampleText;
        int samplePixels;
        QPushButton *setFont;
        TextSlot slot;
    };
    std::vector<FormRow> rows;
    for (const Group &g : {Group {form.GroupBox1,
                                  "Folder title",
                                  {0, 8, 137, 121},
                                  form.Label12,
                                  "Title",
                                  24,
                                  form.Button1,
                                  TextSlot::FolderTitle},
                           Group {form.GroupBox2,
                                  "Folder contents",
                                  {144, 8, 137, 121},
                                  form.Label13,
                                  "Contents",
                                  13,
                                  form.Button2,
                                  TextSlot::FolderContents},
                           Group {form.GroupBox3,
                                  "Case title",
                                  {0, 136, 137, 121},
                                  form.Label16,
                                  "Title",
                                  24,
                                  form.Button3,
                                  TextSlot::CaseTitle},
                           Group {form.GroupBox4,
                                  "Case contents",
                                  {144, 136, 137, 121},
                                  form.Label17,
                                  "Contents",
                                  13,
                                  form.Button4,
                                  TextSlot::CaseContents}}) {
        SCOPED_TRACE(g.caption);
        rows.push_back({g.caption, g.box, g.rect, g.caption});
        rows.push_back({g.sampleText, g.sample, {8, 16, 121, 49}, g.sampleText});
        rows.push_back({"Set font", g.setFont, {16, 76, 49, 25}, "Set font"});
        EXPECT_EQ(g.sample->parentWidget(), g.box);
        EXPECT_EQ(g.sample->font().pixelSize(), g.samplePixels);
        EXPECT_TRUE(g.sample->font().bold());
        EXPECT_EQ(textColor(g.sample), QColor(Qt::black));
        const std::array<QRadioButton *, 3> buttons = form.alignmentButtons(g.slot);
        const char *captions[] = {"Left", "Center", "Right"};
        for (int i = 0; i < 3; ++i) {
            rows.push_back({captions[i], buttons[i], {80, 64 + 16 * i, 0, 0}, captions[i]});
            EXPECT_EQ(buttons[i]->parentWidget(), g.box);
            // Each radio button must end inside its group's width, so no caption is cut off by the
            // frame.
            EXPECT_LE(buttons[i]->geometry().right(), g.rect.width() - 1) << captions[i];
        }
        // A new design centres every block, so the middle button starts checked.
        EXPECT_TRUE(buttons[1]->isChecked());
    }
    rows.push_back({"GroupBox5", form.GroupBox5, {0, 264, 281, 81}, "Current font settings"});
    const char *captions[] = {"Folder title:", "Folder cont.:", "Case title:", "Case cont.:"};
    QLabel *captionLabels[] = {form.Label21, form.Label22, form.Label23, form.Label24};
    // The four lines stand one under the other inside the frame, below its caption.
    const QRect inside = form.GroupBox5->contentsRect();
    // Starting just above the contents area lets the first line sit anywhere inside it while each
    // later one must start below the previous bottom.
    int previousBottom = inside.top() - 1;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(captions[i]);
        QLabel *line = form.summaryLine(kAllTextSlots[static_cast<std::size_t>(i)]);
        rows.push_back({captions[i], captionLabels[i], {}, captions[i]});
        rows.push_back({"summary line", line, {}});
        EXPECT_EQ(captionLabels[i]->x(), 8);
        EXPECT_LT(captionLabels[i]->geometry().right(), 72);
        EXPECT_EQ(line->x(), 72);
        EXPECT_EQ(line->width(), 201);
        EXPECT_EQ(line->y(), captionLabels[i]->y());
        for (const QLabel *label :
             {static_cast<const QLabel *>(captionLabels[i]), static_cast<const QLabel *>(line)}) {
            EXPECT_TRUE(inside.contains(label->geometry()))
                << "inside " << inside.top() << ".." << inside.bottom() << ": "
                << label->geometry().top() << ".." << label->geometry().bottom();
            // A line at least as tall as its font keeps the text from being clipped.
            EXPECT_GE(label->height(), label->fontMetrics().height());
        }
        EXPECT_GT(line->geometry().top(), previousBottom) << "no line over the one above";
        previousBottom = line->geometry().bottom();
        EXPECT_EQ(textColor(line), QColor(0, 128, 128));
    }
    expectAsTheFormSays(rows);
    // A new design stores Arial at 18 points for the titles and 10 for the contents.
    EXPECT_EQ(form.Label14->text(), "Arial, 18p");
    EXPECT_EQ(form.Label18->text(), "Arial, 10p");
    EXPECT_EQ(form.Label19->text(), "Arial, 18p");
    EXPECT_EQ(form.Label20->text(), "Arial, 10p");
    expectSamplesShowTheDesign();
    // The page holds every control within its area.
    EXPECT_LE(form.TabSheet4->childrenRect().bottom(), form.TabSheet4->height() - 1);
    EXPECT_LE(form.TabSheet4->childrenRect().right(), form.TabSheet4->width() - 1);
}

TEST_F(FontsPageWindow, setFontButtonsAskForTheirOwnBlock)
{
    form.fontChooser = &chooser;
    QPushButton *buttons[] = {form.Button1, form.Button2, form.Button3, form.Button4};
    for (TextSlot slot : kAllTextSlots) {
        // Each block gets its own size, 20 plus its index, so a button that wrote another block's
        // style would fail the size check.
        const auto i = static_cast<std::size_t>(slot);
        chooser.chooseOnOk = TextStyle {"Liberation Mono",
                                        20 + static_cast<int>(i),
                                        clMaroon,
                                        false,
                                        true,
                                        true,
                                        true,
                                        TextAlignment::Center,
                                        204};
        QTest::mouseClick(buttons[i], Qt::LeftButton);
        EXPECT_EQ(form.design().style(slot).size, 20 + static_cast<int>(i));
        // The charset passes through from the chooser into the design.
        EXPECT_EQ(form.design().style(slot).charset, 204);
    }
    expectSamplesShowTheDesign();
}

TEST_F(FontsPageWindow, courierNewForCaseContentsRewritesOnlyItsLine)
{
    form.fontChooser = &chooser;
    chooser.chooseOnOk = TextStyle {"Courier New",         12, clGreen, false, false, false, false,
                                    TextAlignment::Center, 0};
    QTest::mouseClick(form.Button4, Qt::LeftButton);
    // Only the case-contents line is rewritten; the other three keep their defaults.
    EXPECT_EQ(form.Label20->text(), "Courier New, 12p");
    EXPECT_EQ(form.Label14->text(), "Arial, 18p");
    EXPECT_EQ(form.Label18->text(), "Arial, 10p");
    EXPECT_EQ(form.Label19->text(), "Arial, 18p");
    EXPECT_EQ(form.Label17->font().pixelSize(), 16) << "12 points at 96 dpi";
    // Label8 is the case-contents sample on the Colours page, and it takes the new green as well.
    EXPECT_EQ(textColor(control<ClickLabel>(form, "Label8")), QColor(0, 128, 0))
        << "the Colours page's sample too";
    EXPECT_TRUE(form.design().modified());
    expectSamplesShowTheDesign();
}

TEST_F(FontsPageWindow, realDialogIsPresetAndReadBack)
{
    // The colour is changed before the page is shown, so the dialog must be preset from the design
    // and not from the sample's look.
    changeFields(form.design(),
                 [&](DesignFields &f) { f.style(TextSlot::FolderTitle).color = clPurple; });
    form.TabSheet4Show();
    bool sawPreset = false;
    // The timer fires once the modal dialog runs its own event loop, so the lambda finds it as the
    // active modal widget; mouseClick below returns only after the dialog has closed.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<FontDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        sawPreset = dialog->familyEdit()->text() == "Arial" && dialog->sizeEdit()->text() == "18"
            && dialog->textStyle().color == clPurple;
        dialog->sizeEdit()->setText(QStringLiteral("36"));
        dialog->okButton()->click();
    });
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_TRUE(sawPreset);
    EXPECT_EQ(form.design().style(TextSlot::FolderTitle).size, 36);
    EXPECT_EQ(form.design().style(TextSlot::FolderTitle).fontName, "Arial");
    EXPECT_EQ(form.Label14->text(), "Arial, 36p");
    // 36 points at 96 dpi are 48 pixels.
    EXPECT_EQ(form.Label12->font().pixelSize(), 48);
    expectSamplesShowTheDesign();
}

TEST_F(FontsPageWindow, cancelInTheRealDialogChangesNothingButSetsModified)
{
    const DesignFields before = form.design().fields();
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<FontDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->sizeEdit()->setText(QStringLiteral("40"));
        dialog->reject();
    });
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    DesignFields expected = before;
    // Cancel leaves every field as it was but still marks the design modified.
    expected.modified = true;
    EXPECT_EQ(form.design().fields(), expected);
    EXPECT_EQ(form.Label18->text(), "Arial, 10p");
    expectSamplesShowTheDesign();
}

// Runs "Set font" with the real dialog; `inDialog` acts in it while it is open.
void runRealFontDialog(QPushButton *setFont, const std::function<void(FontDialog &)> &inDialog)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<FontDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ran = true;
        inDialog(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    QTest::mouseClick(setFont, Qt::LeftButton);
    EXPECT_TRUE(ran);
}

// Enter where the focus is, as a person presses it.
void pressEnter(FontDialog &dialog)
{
    // A key goes to the focused widget when it belongs to the dialog, else to the dialog itself.
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &dialog ? focus : &dialog, Qt::Key_Return);
}

TEST_F(FontsPageWindow, okWithoutTouchingKeepsAFontAfterAnotherBlockWasPickedFromTheList)
{
    // The first dialog picks a family by a real click and Enter, so the list and its selection
    // have been used once.
    runRealFontDialog(form.Button3, [](FontDialog &dialog) {
        QListWidget *list = dialog.familyList();
        const QList<QListWidgetItem *> found
            = list->findItems(QStringLiteral("DejaVu Serif"), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.first()).center());
        pressEnter(dialog);
    });
    ASSERT_EQ(form.design().style(TextSlot::CaseTitle).fontName, "DejaVu Serif");

    const TextStyle before = form.design().style(TextSlot::CaseContents);
    ASSERT_EQ(before.fontName, "Arial");
    // The second dialog opens on a block still set to Arial, which no list row holds; Enter
    // without touching anything must keep Arial and leave the style as it was.
    runRealFontDialog(form.Button4, [](FontDialog &dialog) {
        EXPECT_EQ(dialog.familyEdit()->text(), "Arial");
        pressEnter(dialog);
    });
    EXPECT_EQ(form.design().style(TextSlot::CaseContents), before);
    EXPECT_EQ(form.Label20->text(), "Arial, 10p");
}

TEST_F(FontsPageWindow, alignmentHandlerRunsOnlyWhenTheCheckedButtonChanges)
{
    // RadioButton21 is the case-title group's Right button; only that group's sample changes its
    // alignment.
    QTest::mouseClick(form.RadioButton21, Qt::LeftButton);
    EXPECT_EQ(form.design().style(TextSlot::CaseTitle).alignment, TextAlignment::Right);
    EXPECT_TRUE(form.Label16->alignment() & Qt::AlignRight);
    EXPECT_TRUE(form.Label12->alignment() & Qt::AlignHCenter) << "only its own group";
    EXPECT_TRUE(form.design().modified());
    expectSamplesShowTheDesign();

    form.design().setModified(false);
    // A click on the already checked button changes nothing, so modified stays false.
    QTest::mouseClick(form.RadioButton21, Qt::LeftButton);
    EXPECT_FALSE(form.design().modified());

    QTest::mouseClick(form.RadioButton13, Qt::LeftButton);
    QTest::mouseClick(form.RadioButton17, Qt::LeftButton);
    QTest::mouseClick(form.RadioButton22, Qt::LeftButton);
    EXPECT_EQ(form.design().style(TextSlot::FolderTitle).alignment, TextAlignment::Left);
    EXPECT_EQ(form.design().style(TextSlot::FolderContents).alignment, TextAlignment::Center);
    EXPECT_EQ(form.design().style(TextSlot::CaseContents).alignment, TextAlignment::Left);
    expectSamplesShowTheDesign();

    // resetToNew checks the centre buttons again and clears modified.
    form.design().resetToNew();
    EXPECT_TRUE(form.RadioButton20->isChecked());
    EXPECT_TRUE(form.RadioButton14->isChecked());
    EXPECT_FALSE(form.design().modified());
    expectSamplesShowTheDesign();
}

TEST_F(FontsPageWindow, samplesFollowPaletteBlackAndWhiteAndOpen)
{
    // On the Colours page, RadioButton2 and then ToolButton13 colour the folder-contents block
    // red, which the Fonts page sample shows too.
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    control<QRadioButton>(form, "RadioButton2")->setChecked(true);
    QTest::mousePress(control<MouseButtonTool>(form, "ToolButton13"), Qt::LeftButton);
    QTest::mouseRelease(control<MouseButtonTool>(form, "ToolButton13"), Qt::LeftButton);
    EXPECT_EQ(textColor(form.Label13), QColor(255, 0, 0));
    EXPECT_EQ(form.Label18->text(), "Arial, 10p");
    expectSamplesShowTheDesign();

    QTest::mouseClick(control<QPushButton>(form, "SpeedButton3"), Qt::LeftButton);
    expectSamplesShowTheDesign();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fonts.vnx"));
    {
        std::ofstream out(path.toStdString(), std::ios::binary);
        // The file sets two blocks: folder title to Liberation Serif, 26 points, left-aligned
        // through align=0, and case contents to right through align=2; the radio-button checks
        // after reading follow these values.
        out << "[ftf]\r\nname=Liberation Serif\r\nsize=26\r\ncolor=clBlue\r\nalign=0\r\n"
               "italic=1\r\n[ccf]\r\nname=DejaVu Sans\r\nsize=9\r\nalign=2\r\nstrikeout=1\r\n";
    }
    readDesignFile(form.design(), path.toStdString());
    EXPECT_TRUE(form.RadioButton13->isChecked());
    EXPECT_TRUE(form.RadioButton24->isChecked());
    EXPECT_EQ(form.Label14->text(), "Liberation Serif, 26p");
    expectSamplesShowTheDesign();
}

} // namespace
