/*
 * Tests the Colours page of the main window: its layout and tab order, the sixteen-swatch palette,
 * keyboard and mouse handling of the swatches, choosing a colour target by clicking a preview
 * element, and how resets and loaded design files reach every preview. The fixture shows the form
 * on the Colours tab. swatches lists the palette buttons in the order of kPaletteSwatches, so an
 * index names the same swatch in both. A colour applies to the selected target in the form's
 * design, and expectPreviewsShowTheDesign compares each preview's colour with the design field it
 * shows.
 */
#include "ClickableControls.h"
#include "DesignFile.h"
#include "FormTable.h"
#include "MainWindowSheets.h"
#include "NamedControl.h"
#include "NamedRows.h"
#include "ScreenLook.h"
#include "Unit1.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The colour a label draws its text in.
QColor textColor(const QWidget *label)
{
    return label->palette().color(QPalette::WindowText);
}

// Whether the picture holds a square of side by side pixels all of the colour.
bool showsSolidSquare(const QImage &picture, const QColor &color, int side)
{
    // Both the picture and the wanted colour are compared as opaque RGB32 values, so the picture's
    // format does not matter. Every placement of a side by side window is tried, and the first
    // fully matching one ends the search. The cost grows with the image area times the side
    // squared, which is small for a swatch-sized grab.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = color.rgb();
    for (int top = 0; top + side <= image.height(); ++top) {
        for (int left = 0; left + side <= image.width(); ++left) {
            bool solid = true;
            for (int y = top; y < top + side && solid; ++y) {
                for (int x = left; x < left + side && solid; ++x)
                    solid = image.pixel(x, y) == wanted;
            }
            if (solid)
                return true;
        }
    }
    return false;
}

class ColorsPageWindow : public ::testing::Test
{
protected:
    TForm1 form;

    void SetUp() override
    {
        form.show();
        form.PageControl1->setCurrentWidget(form.TabSheet2);
    }

    // ToolButton10 and ToolButton11 are not part of the palette. Indexes 0 to 7 form the first row
    // and 8 to 15 the second, as the arrow rows show.
    std::array<MouseButtonTool *, 16> swatches() const
    {
        return {control<MouseButtonTool>(form, "ToolButton2"),
                control<MouseButtonTool>(form, "ToolButton3"),
                control<MouseButtonTool>(form, "ToolButton4"),
                control<MouseButtonTool>(form, "ToolButton5"),
                control<MouseButtonTool>(form, "ToolButton6"),
                control<MouseButtonTool>(form, "ToolButton7"),
                control<MouseButtonTool>(form, "ToolButton8"),
                control<MouseButtonTool>(form, "ToolButton9"),
                control<MouseButtonTool>(form, "ToolButton12"),
                control<MouseButtonTool>(form, "ToolButton13"),
                control<MouseButtonTool>(form, "ToolButton14"),
                control<MouseButtonTool>(form, "ToolButton15"),
                control<MouseButtonTool>(form, "ToolButton16"),
                control<MouseButtonTool>(form, "ToolButton17"),
                control<MouseButtonTool>(form, "ToolButton18"),
                control<MouseButtonTool>(form, "ToolButton19")};
    }

    // A press and then a release with the same button, since a swatch applies its colour on the
    // release.
    void clickSwatch(std::size_t index, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(swatches()[index], button);
        QTest::mouseRelease(swatches()[index], button);
    }

    // Every preview on the Colours page, and the Fonts page's samples, show the design.
    void expectPreviewsShowTheDesign()
    {
        // Shape2 and Shape4 both show the side background, and Label5 and Label6 both show the
        // side title colour. Each text slot is checked both on this page's sample and on the Fonts
        // page's sample.
        const DesignFields &d = form.design().fields();
        EXPECT_EQ(control<ShapeBox>(form, "Shape1")->brushColor(), screenColor(d.folderBackground));
        EXPECT_EQ(control<ShapeBox>(form, "Shape3")->brushColor(), screenColor(d.caseBackground));
        EXPECT_EQ(control<ShapeBox>(form, "Shape2")->brushColor(), screenColor(d.sideBackground));
        EXPECT_EQ(control<ShapeBox>(form, "Shape4")->brushColor(), screenColor(d.sideBackground));
        EXPECT_EQ(textColor(control<ClickLabel>(form, "Label5")), screenColor(d.sideTitleColor));
        EXPECT_EQ(textColor(control<ClickLabel>(form, "Label6")), screenColor(d.sideTitleColor));
        for (TextSlot slot : kAllTextSlots) {
            const QColor color = screenColor(d.style(slot).color);
            EXPECT_EQ(textColor(colorsSheet(form).colorSample(slot)), color)
                << static_cast<int>(slot);
            EXPECT_EQ(textColor(form.fontSample(slot)), color) << static_cast<int>(slot);
        }
    }
};

TEST_F(ColorsPageWindow, laidOutAsTheFormSays)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The samples lie on the paper they are printed on.
    std::vector<FormRow> rows = rowsOf(form, ColorsSheet::places());
    expectAsTheFormSays(rows);
    // Tab stops at the selected target, the palette (one stop) and the reset button.
    rows.push_back({"palette", control<MouseButtonTool>(form, "ToolButton2"), {}});
    EXPECT_EQ(
        namesOf(tabStopsWithin(form.TabSheet2, control<QRadioButton>(form, "RadioButton1")), rows),
        (std::vector<std::string> {"RadioButton1", "palette", "SpeedButton3"}));

    // Only the folder title target starts checked, and every target button must end inside the tab
    // sheet.
    for (ColorTarget target : kAllColorTargets) {
        const QRadioButton *button = colorsSheet(form).targetButton(target);
        EXPECT_EQ(button->isChecked(), target == ColorTarget::FolderTitleColor);
        EXPECT_LE(button->geometry().right(), form.TabSheet2->width() - 1);
    }
    // A QRect's bottom is its top plus its height minus 1: Bevel1 is 265 high from 8, and Bevel2
    // is 4 high from 144.
    EXPECT_EQ(control<QFrame>(form, "Bevel1")->geometry().bottom(), 8 + 265 - 1);
    EXPECT_EQ(control<QFrame>(form, "Bevel2")->geometry().bottom(), 144 + 4 - 1);
    EXPECT_EQ(textColor(control<QLabel>(form, "StaticText1")), QColor(0, 128, 128));
    EXPECT_EQ(control<ClickLabel>(form, "Label3")->font().pixelSize(), 16);
    EXPECT_TRUE(control<ClickLabel>(form, "Label3")->font().bold());
    EXPECT_EQ(control<ClickLabel>(form, "Label4")->font().pixelSize(), 11);
    EXPECT_EQ(control<ClickLabel>(form, "Label5")->font().pixelSize(), 8);
    EXPECT_FALSE(control<QPushButton>(form, "SpeedButton3")->icon().isNull());
    EXPECT_LE(control<QWidget>(form, "ToolBar1")->childrenRect().right(),
              control<QWidget>(form, "ToolBar1")->width() - 1);
    EXPECT_LE(control<QWidget>(form, "ToolBar1")->childrenRect().bottom(),
              control<QWidget>(form, "ToolBar1")->height() - 1);
}

TEST_F(ColorsPageWindow, swatchesShowTheirColourInTwoRowsOfEight)
{
    for (std::size_t i = 0; i < 16; ++i) {
        MouseButtonTool *swatch = swatches()[i];
        const PaletteSwatch &entry = kPaletteSwatches[i];
        // Each swatch is 23 by 22, placed by column and row: the first row's top is 3, the
        // second's is 25. Column 2 of the second row gives (47, 25).
        EXPECT_EQ(swatch->geometry(),
                  QRect(1 + 23 * entry.column, 1 + (entry.row == 0 ? 2 : 24), 23, 22));
        EXPECT_TRUE(swatch->text().isEmpty());
        EXPECT_TRUE(swatch->toolTip().isEmpty());
        EXPECT_FALSE(swatch->isCheckable());
        const QColor color = screenColor(TextToColor(entry.ident));
        // The face icon must be filled wholly with the swatch's screen colour, and the grab must
        // still show a 16 by 16 square of it, so the button's style does not cover the face.
        const QImage face = swatch->icon().pixmap(16, 16).toImage();
        ASSERT_EQ(face.size(), QSize(16, 16));
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(face.pixelColor(x, y), color) << entry.ident << " at " << x << "," << y;
        }
        EXPECT_TRUE(showsSolidSquare(swatch->grab().toImage(), color, 16)) << entry.ident;
    }
}

// The swatch that has the focus, or nullptr.
int focusedSwatch(const std::array<MouseButtonTool *, 16> &swatches)
{
    // Returns the index of the swatch that holds the focus, or -1 when none does.
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        if (swatches[i]->hasFocus())
            return static_cast<int>(i);
    }
    return -1;
}

// Focus enters the palette from RadioButton8 by Tab and lands on the first swatch. Right moves
// within the palette, one Tab leaves it for SpeedButton3, and Backtab returns to the swatch that
// last had the focus rather than to the first.
TEST_F(ColorsPageWindow, tabReachesThePaletteAsOneStopAndTheFocusShows)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const QImage unfocused = control<MouseButtonTool>(form, "ToolButton2")->grab().toImage();
    control<QRadioButton>(form, "RadioButton8")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control<QRadioButton>(form, "RadioButton8"), Qt::Key_Tab);
    EXPECT_EQ(focusedSwatch(swatches()), 0) << "the first swatch takes the focus";
    EXPECT_NE(control<MouseButtonTool>(form, "ToolButton2")->grab().toImage(), unfocused)
        << "a focused swatch looks so";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(form, "SpeedButton3"))
        << "one Tab leaves the palette";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(focusedSwatch(swatches()), 1) << "back to the swatch that had the focus";
}

struct ArrowRow
{
    const char *name;
    int from;
    Qt::Key key;
    int to;
};

class PaletteArrows : public ColorsPageWindow, public ::testing::WithParamInterface<ArrowRow>
{
};

// From swatch 0, from presses of Right walk to the starting swatch. With rows of eight, Down adds
// 8 and Up takes 8, so 3 goes to 11 and 12 goes to 4. Right at 7 goes on to 8, and a move past
// either end or off the two rows leaves the focus where it was.
TEST_P(PaletteArrows, moveTheFocusOverTheTwoRows)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    control<QRadioButton>(form, "RadioButton8")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control<QRadioButton>(form, "RadioButton8"), Qt::Key_Tab);
    ASSERT_EQ(focusedSwatch(swatches()), 0);
    for (int i = 0; i < GetParam().from; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    ASSERT_EQ(focusedSwatch(swatches()), GetParam().from);
    const DesignFields before = form.design().fields();
    QTest::keyClick(QApplication::focusWidget(), GetParam().key);
    EXPECT_EQ(focusedSwatch(swatches()), GetParam().to);
    EXPECT_EQ(form.design().fields(), before) << "moving applies nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PaletteArrows,
    ::testing::Values(ArrowRow {"rightAlongTheRow", 0, Qt::Key_Right, 1},
                      ArrowRow {"leftAlongTheRow", 5, Qt::Key_Left, 4},
                      ArrowRow {"rightAtTheRowEndGoesOnToTheNextRow", 7, Qt::Key_Right, 8},
                      ArrowRow {"leftAtTheFirstStays", 0, Qt::Key_Left, 0},
                      ArrowRow {"rightAtTheLastStays", 15, Qt::Key_Right, 15},
                      ArrowRow {"downToTheSecondRow", 3, Qt::Key_Down, 11},
                      ArrowRow {"upToTheFirstRow", 12, Qt::Key_Up, 4},
                      ArrowRow {"upOnTheFirstRowStays", 2, Qt::Key_Up, 2},
                      ArrowRow {"downOnTheSecondRowStays", 9, Qt::Key_Down, 9}),
    [](const ::testing::TestParamInfo<ArrowRow> &info) { return std::string(info.param.name); });

struct ApplyKeyRow
{
    const char *name;
    Qt::Key key;
};

class PaletteApplyKeys : public ColorsPageWindow, public ::testing::WithParamInterface<ApplyKeyRow>
{
};

TEST_P(PaletteApplyKeys, applyTheFocusedSwatchToTheSelectedTarget)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(control<QRadioButton>(form, "RadioButton6"), Qt::LeftButton);
    ASSERT_EQ(colorsSheet(form).colorsPage().selectedTarget(), ColorTarget::CaseBackground);
    control<QRadioButton>(form, "RadioButton8")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control<QRadioButton>(form, "RadioButton8"), Qt::Key_Tab);
    ASSERT_EQ(focusedSwatch(swatches()), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // silver
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // red
    // RadioButton6 chose the case background. Down from swatch 0 reached 8 and Right reached 9,
    // the red one that is ToolButton13. The flag is cleared here so that its setting shows the key
    // applied the colour.
    form.design().setModified(false);
    QTest::keyClick(QApplication::focusWidget(), GetParam().key);
    EXPECT_EQ(colorsSheet(form).colorsPage().currentColorName(), "clRed");
    EXPECT_EQ(form.design().caseBackground(), clRed);
    EXPECT_EQ(control<ShapeBox>(form, "Shape3")->brushColor(), QColor(255, 0, 0));
    EXPECT_TRUE(form.design().modified());
    EXPECT_FALSE(control<MouseButtonTool>(form, "ToolButton13")->isDown())
        << "the palette shows no down state";
}

INSTANTIATE_TEST_SUITE_P(Keys, PaletteApplyKeys,
                         ::testing::Values(ApplyKeyRow {"space", Qt::Key_Space},
                                           ApplyKeyRow {"return", Qt::Key_Return},
                                           ApplyKeyRow {"enter", Qt::Key_Enter}),
                         [](const ::testing::TestParamInfo<ApplyKeyRow> &info) {
                             return std::string(info.param.name);
                         });

// Uses the right button throughout. The press alone records the swatch as the current colour and
// leaves the design unchanged. The release applies the colour to the case background and marks the
// design modified.
TEST_F(ColorsPageWindow, pressRemembersTheSwatchAndReleaseAppliesIt)
{
    QTest::mouseClick(control<QRadioButton>(form, "RadioButton6"), Qt::LeftButton);
    ASSERT_EQ(colorsSheet(form).colorsPage().selectedTarget(), ColorTarget::CaseBackground);
    for (std::size_t i = 0; i < 16; ++i) {
        const DesignFields before = form.design().fields();
        const std::string ident(kPaletteSwatches[i].ident);
        QTest::mousePress(swatches()[i], Qt::RightButton);
        EXPECT_EQ(colorsSheet(form).colorsPage().currentColorName(), ident);
        EXPECT_EQ(form.design().fields(), before) << "a press only remembers " << ident;
        form.design().setModified(false);
        QTest::mouseRelease(swatches()[i], Qt::RightButton);
        EXPECT_EQ(form.design().caseBackground(), TextToColor(ident));
        EXPECT_EQ(control<ShapeBox>(form, "Shape3")->brushColor(), screenColor(TextToColor(ident)));
        EXPECT_TRUE(form.design().modified());
        EXPECT_FALSE(swatches()[i]->isDown()) << "the palette shows no down state";
    }
}

struct SelectRow
{
    const char *name;
    std::function<QWidget *(TForm1 &)> control;
    bool isShape; // shapes react to any button's press, labels to a click
    ColorTarget target;
};

class SelectingTargets : public ColorsPageWindow, public ::testing::WithParamInterface<SelectRow>
{
};

TEST_P(SelectingTargets, previewElementSelectsItsTarget)
{
    // Starting from a target other than the row's makes the check prove that the click changed it.
    // CaseTitleColor rows start from FolderTitleColor, and all others start from CaseTitleColor.
    const SelectRow &row = GetParam();
    // Start from a target that is none of the rows'.
    colorsSheet(form)
        .targetButton(row.target == ColorTarget::CaseTitleColor ? ColorTarget::FolderTitleColor
                                                                : ColorTarget::CaseTitleColor)
        ->setChecked(true);
    const DesignFields before = form.design().fields();
    QWidget *control = row.control(form);
    if (row.isShape) {
        // A point of the shape that no sample label covers.
        QTest::mousePress(control, Qt::RightButton, {}, QPoint(3, control->height() - 4));
        QTest::mouseRelease(control, Qt::RightButton, {}, QPoint(3, control->height() - 4));
    } else {
        QTest::mouseClick(control, Qt::LeftButton);
    }
    EXPECT_EQ(colorsSheet(form).colorsPage().selectedTarget(), row.target);
    EXPECT_TRUE(colorsSheet(form).targetButton(row.target)->isChecked());
    EXPECT_EQ(form.design().fields(), before) << "selecting sets nothing";

    // Applying red afterwards must land in the selected target and keep every preview in step with
    // the design.
    clickSwatch(9); // clRed
    EXPECT_EQ(targetColor(form.design().fields(), row.target), clRed);
    expectPreviewsShowTheDesign();
}

INSTANTIATE_TEST_SUITE_P(
    Previews, SelectingTargets,
    ::testing::Values(
        SelectRow {"Label3", [](TForm1 &f) { return control<ClickLabel>(f, "Label3"); }, false,
                   ColorTarget::FolderTitleColor},
        SelectRow {"Label4", [](TForm1 &f) { return control<ClickLabel>(f, "Label4"); }, false,
                   ColorTarget::FolderContentsColor},
        SelectRow {"Shape1", [](TForm1 &f) { return control<ShapeBox>(f, "Shape1"); }, true,
                   ColorTarget::FolderBackground},
        SelectRow {"Label7", [](TForm1 &f) { return control<ClickLabel>(f, "Label7"); }, false,
                   ColorTarget::CaseTitleColor},
        SelectRow {"Label8", [](TForm1 &f) { return control<ClickLabel>(f, "Label8"); }, false,
                   ColorTarget::CaseContentsColor},
        SelectRow {"Shape3", [](TForm1 &f) { return control<ShapeBox>(f, "Shape3"); }, true,
                   ColorTarget::CaseBackground},
        SelectRow {"Label5", [](TForm1 &f) { return control<ClickLabel>(f, "Label5"); }, false,
                   ColorTarget::SideTitleColor},
        SelectRow {"Label6", [](TForm1 &f) { return control<ClickLabel>(f, "Label6"); }, false,
                   ColorTarget::SideTitleColor},
        SelectRow {"Shape2", [](TForm1 &f) { return control<ShapeBox>(f, "Shape2"); }, true,
                   ColorTarget::SideBackground},
        SelectRow {"Shape4", [](TForm1 &f) { return control<ShapeBox>(f, "Shape4"); }, true,
                   ColorTarget::SideBackground},
        SelectRow {"RadioButton5",
                   [](TForm1 &f) { return control<QRadioButton>(f, "RadioButton5"); }, false,
                   ColorTarget::CaseContentsColor},
        SelectRow {"RadioButton8",
                   [](TForm1 &f) { return control<QRadioButton>(f, "RadioButton8"); }, false,
                   ColorTarget::SideBackground}),
    [](const ::testing::TestParamInfo<SelectRow> &info) { return std::string(info.param.name); });

// childAt returns the topmost child at a point, so each label's centre must hit the label rather
// than the shape beneath it.
TEST_F(ColorsPageWindow, samplesLieOverTheirShapes)
{
    // What the mouse hits inside the folder square: the word "Title", the contents sample,
    // and the square itself elsewhere.
    EXPECT_EQ(form.TabSheet2->childAt(control<ClickLabel>(form, "Label3")->geometry().center()),
              control<ClickLabel>(form, "Label3"));
    EXPECT_EQ(form.TabSheet2->childAt(control<ClickLabel>(form, "Label4")->geometry().center()),
              control<ClickLabel>(form, "Label4"));
    EXPECT_EQ(form.TabSheet2->childAt(QPoint(26, 130)), control<ShapeBox>(form, "Shape1"));
    EXPECT_EQ(form.TabSheet2->childAt(control<ClickLabel>(form, "Label7")->geometry().center()),
              control<ClickLabel>(form, "Label7"));
    EXPECT_EQ(form.TabSheet2->childAt(control<ClickLabel>(form, "Label6")->geometry().center()),
              control<ClickLabel>(form, "Label6"));
    EXPECT_EQ(form.TabSheet2->childAt(control<ClickLabel>(form, "Label5")->geometry().center()),
              control<ClickLabel>(form, "Label5"));
}

TEST_F(ColorsPageWindow, showingThePageWritesTheSideTitles)
{
    // Leaving the page and coming back makes it rewrite its side titles. After Edit1 changes they
    // still read Title, one letter per line, tall enough for five lines within 5 pixels and drawn
    // in white. Showing the page does not mark the design modified.
    form.PageControl1->setCurrentWidget(form.TabSheet1);
    control<QLineEdit>(form, "Edit1")->setText(QStringLiteral("Greatest Hits"));
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    for (QLabel *label : {static_cast<QLabel *>(control<ClickLabel>(form, "Label5")),
                          static_cast<QLabel *>(control<ClickLabel>(form, "Label6"))}) {
        EXPECT_EQ(label->text(), "T\ni\nt\nl\ne");
        EXPECT_GE(label->height(), 5 * label->fontMetrics().height() - 5) << "five lines";
        EXPECT_EQ(textColor(label), QColor(Qt::white));
    }
    EXPECT_FALSE(form.design().modified());
}

TEST_F(ColorsPageWindow, blackAndWhiteResetsEveryPreview)
{
    // Every target is first made yellow, so the reset has something to change. RadioButton2 is
    // selected before the reset, and the selection is expected to stay on the folder contents
    // colour afterwards.
    for (ColorTarget target : kAllColorTargets) {
        colorsSheet(form).targetButton(target)->setChecked(true);
        clickSwatch(11); // clYellow
    }
    expectPreviewsShowTheDesign();
    control<QRadioButton>(form, "RadioButton2")->setChecked(true);
    form.design().setModified(false);

    QTest::mouseClick(control<QPushButton>(form, "SpeedButton3"), Qt::LeftButton);
    EXPECT_TRUE(form.design().modified());
    EXPECT_EQ(control<ShapeBox>(form, "Shape1")->brushColor(), QColor(Qt::white));
    EXPECT_EQ(control<ShapeBox>(form, "Shape2")->brushColor(), QColor(Qt::black));
    EXPECT_EQ(textColor(control<ClickLabel>(form, "Label3")), QColor(Qt::black));
    EXPECT_EQ(colorsSheet(form).colorsPage().selectedTarget(), ColorTarget::FolderContentsColor);
    expectPreviewsShowTheDesign();

    // A second reset, on a design that is already black and white, must still mark it modified.
    form.design().setModified(false);
    QTest::mouseClick(control<QPushButton>(form, "SpeedButton3"), Qt::LeftButton);
    EXPECT_TRUE(form.design().modified()) << "also on a black-and-white design";
}

TEST_F(ColorsPageWindow, newAndOpenShowTheirColoursAndKeepTheTarget)
{
    // After resetToNew, RadioButton7 stays the selected target and the current colour name stays
    // clNavy, while the previews follow the new design.
    control<QRadioButton>(form, "RadioButton7")->setChecked(true);
    clickSwatch(4); // clNavy
    form.design().resetToNew();
    EXPECT_TRUE(control<QRadioButton>(form, "RadioButton7")->isChecked());
    EXPECT_EQ(colorsSheet(form).colorsPage().currentColorName(), "clNavy");
    expectPreviewsShowTheDesign();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colours.vnx"));
    {
        // The file uses CRLF line ends. Colours come as names or as $ hex values whose low byte is
        // red, so $00336699 shows on Label8 as red 0x99, green 0x66 and blue 0x33, and clLime
        // shows as pure green on Shape1.
        std::ofstream out(path.toStdString(), std::ios::binary);
        out << "[backg]\r\nfold=clLime\r\ncase=clAqua\r\nside=clPurple\r\n"
               "[ftf]\r\ncolor=clRed\r\n[ccf]\r\ncolor=$00336699\r\n";
    }
    // Loading into the form's design is enough for the previews to update; the test calls nothing
    // else before checking them.
    readDesignFile(form.design(), path.toStdString());
    EXPECT_EQ(control<ShapeBox>(form, "Shape1")->brushColor(), QColor(0, 255, 0));
    EXPECT_EQ(textColor(control<ClickLabel>(form, "Label8")), QColor(0x99, 0x66, 0x33));
    EXPECT_TRUE(control<QRadioButton>(form, "RadioButton7")->isChecked());
    expectPreviewsShowTheDesign();
}

} // namespace
