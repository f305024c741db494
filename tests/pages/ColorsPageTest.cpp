/*
 * Tests the colour page of the design window against one shared CaseDesign, with a FontsPage
 * beside it and FakePageViews recording what the pages show. A colour is applied in two steps:
 * swatchPressed only remembers the swatch's name, and swatchReleased writes that colour into the
 * selected target and raises the modified flag, even when the colour does not change. The
 * fixture's SetUp repeats the window's start order: select the folder title, show all colours,
 * refresh the fonts page. Each target is checked for touching only its own field, and
 * blackAndWhite, resetToNew and showing the page are checked for what they keep and what they
 * change.
 */
#include "ColorsPage.h"

#include "FontsPage.h"
#include "NamedRows.h"
#include "PageViewsFake.h"

#include <gtest/gtest.h>

namespace {

class ColorsPageTest : public ::testing::Test
{
protected:
    // Declared before the pages so they are built first; both pages hold references to them, and
    // members are constructed in declaration order.
    CaseDesign design;
    FakePageViews views;
    ColorsPage colors {design, views};
    FontsPage fonts {design, views};

    void SetUp() override
    {
        // What the window shows when it is created.
        colors.selectTarget(ColorTarget::FolderTitleColor);
        colors.showAllColors();
        fonts.refresh();
    }

    // One click is a press then a release; the release applies the name stored by the latest
    // press.
    void clickSwatch(std::string_view ident)
    {
        colors.swatchPressed(ident);
        colors.swatchReleased();
    }
};

struct TargetRow
{
    const char *name;
    ColorTarget target;
    TColor DesignFields::*field; // nullptr for a text target
    // Text slot whose style colour a text target changes; rows with a field carry FolderTitle only
    // to fill the slot.
    TextSlot slot;
};

class ColorTargetTest : public ColorsPageTest, public ::testing::WithParamInterface<TargetRow>
{
};

// The expected fields are the current ones with only this target set to maroon and modified
// raised, so a click that touched any other field fails the comparison.
TEST_P(ColorTargetTest, swatchClickColoursOnlyTheSelectedTarget)
{
    const TargetRow row = GetParam();
    colors.selectTarget(row.target);
    EXPECT_FALSE(design.modified()) << "selecting a target sets nothing";

    DesignFields expected = design.fields();
    if (row.field)
        expected.*row.field = clMaroon;
    else
        expected.style(row.slot).color = clMaroon;
    expected.modified = true;

    clickSwatch("clMaroon");

    EXPECT_EQ(design.fields(), expected);
    // The views also get the colour for this target and keep it checked.
    EXPECT_EQ(views.targetColors[row.target], clMaroon);
    views.expectShows(design);
    EXPECT_EQ(views.checkedTarget, row.target);
}

// Eight targets: four text colours live in text styles, and four colours, the three backgrounds
// and the side title, are plain fields of DesignFields.
INSTANTIATE_TEST_SUITE_P(
    EightTargets, ColorTargetTest,
    ::testing::Values(TargetRow {"FolderTitleColor", ColorTarget::FolderTitleColor, nullptr,
                                 TextSlot::FolderTitle},
                      TargetRow {"FolderContentsColor", ColorTarget::FolderContentsColor, nullptr,
                                 TextSlot::FolderContents},
                      TargetRow {"FolderBackground", ColorTarget::FolderBackground,
                                 &DesignFields::folderBackground, TextSlot::FolderTitle},
                      TargetRow {"CaseTitleColor", ColorTarget::CaseTitleColor, nullptr,
                                 TextSlot::CaseTitle},
                      TargetRow {"CaseContentsColor", ColorTarget::CaseContentsColor, nullptr,
                                 TextSlot::CaseContents},
                      TargetRow {"CaseBackground", ColorTarget::CaseBackground,
                                 &DesignFields::caseBackground, TextSlot::FolderTitle},
                      TargetRow {"SideTitleColor", ColorTarget::SideTitleColor,
                                 &DesignFields::sideTitleColor, TextSlot::FolderTitle},
                      TargetRow {"SideBackground", ColorTarget::SideBackground,
                                 &DesignFields::sideBackground, TextSlot::FolderTitle}),
    [](const ::testing::TestParamInfo<TargetRow> &info) { return std::string(info.param.name); });

TEST_F(ColorsPageTest, startsWithFolderTitleSelectedAndNoColourName)
{
    EXPECT_EQ(colors.selectedTarget(), ColorTarget::FolderTitleColor);
    // No swatch has been pressed yet, so no name is remembered.
    EXPECT_EQ(colors.currentColorName(), "");
    views.expectShows(design);
}

TEST_F(ColorsPageTest, pressOnlyRemembersTheIdentifier)
{
    const DesignFields before = design.fields();
    colors.swatchPressed("clTeal");
    EXPECT_EQ(colors.currentColorName(), "clTeal");
    EXPECT_EQ(design.fields(), before);
}

TEST_F(ColorsPageTest, releaseAppliesTheSwatchPressedLast)
{
    // Two presses without a release between them: only the later name is applied.
    colors.swatchPressed("clRed");
    colors.swatchPressed("clBlue");
    colors.swatchReleased();
    EXPECT_EQ(design.style(TextSlot::FolderTitle).color, clBlue);
}

TEST_F(ColorsPageTest, sameSwatchTwiceKeepsTheColourAndSetsModifiedAgain)
{
    clickSwatch("clGreen");
    // Clearing the flag between the clicks shows that the second, identical click raises it again.
    design.setModified(false);
    clickSwatch("clGreen");
    EXPECT_EQ(design.style(TextSlot::FolderTitle).color, clGreen);
    EXPECT_TRUE(design.modified());
}

TEST_F(ColorsPageTest, swatchWithTheSameColourAsTheTargetStillSetsModified)
{
    // The folder title already starts black, so this click changes no value yet still marks the
    // design modified.
    clickSwatch("clBlack");
    EXPECT_EQ(design.style(TextSlot::FolderTitle).color, clBlack);
    EXPECT_TRUE(design.modified());
}

TEST_F(ColorsPageTest, unknownColourNameChangesNothing)
{
    // No swatch carries such a name; the conversion error must leave the design as it was.
    const DesignFields before = design.fields();
    colors.swatchPressed("clNoSuchColour");
    // The release fails converting the name and throws EConvertError before any field is written,
    // so the fields still compare equal.
    EXPECT_THROW(colors.swatchReleased(), EConvertError);
    EXPECT_EQ(design.fields(), before);
}

TEST_F(ColorsPageTest, everySwatchColoursWithItsOwnColour)
{
    // The sixteen colours in swatch order.
    const std::array<TColor, 16> expected {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                                           clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                                           clBlue,  clFuchsia, clAqua,   clWhite};
    colors.selectTarget(ColorTarget::CaseBackground);
    // Swatches sit in two rows of eight, so index = row × 8 + column: swatch 9 is row 1, column 1,
    // its image index is 9 too, and it colours red.
    for (std::size_t i = 0; i < kPaletteSwatches.size(); ++i) {
        const PaletteSwatch &swatch = kPaletteSwatches[i];
        EXPECT_EQ(swatch.imageIndex, static_cast<int>(i));
        EXPECT_EQ(swatch.row * 8 + swatch.column, static_cast<int>(i));
        clickSwatch(swatch.ident);
        EXPECT_EQ(design.caseBackground(), expected[i]) << swatch.ident;
    }
}

TEST_F(ColorsPageTest, selectingTheSelectedTargetAgainChangesNothing)
{
    colors.selectTarget(ColorTarget::SideTitleColor);
    const DesignFields before = design.fields();
    colors.selectTarget(ColorTarget::SideTitleColor);
    EXPECT_EQ(design.fields(), before);
    EXPECT_EQ(colors.selectedTarget(), ColorTarget::SideTitleColor);
}

TEST_F(ColorsPageTest, blackAndWhiteOnABlackAndWhiteDesignSetsModifiedAndKeepsTheTarget)
{
    colors.selectTarget(ColorTarget::CaseContentsColor);
    // The pressed name must survive blackAndWhite.
    colors.swatchPressed("clLime");
    const DesignFields before = design.fields();
    // Cleared so the count below covers only writes made during blackAndWhite.
    views.summaryWrites.clear();

    // The design left by SetUp is already black and white, so no value changes; only modified is
    // expected to differ.
    colors.blackAndWhite();

    DesignFields expected = before;
    expected.modified = true;
    EXPECT_EQ(design.fields(), expected);
    EXPECT_EQ(colors.selectedTarget(), ColorTarget::CaseContentsColor);
    EXPECT_EQ(views.checkedTarget, ColorTarget::CaseContentsColor);
    EXPECT_EQ(colors.currentColorName(), "clLime");
    EXPECT_EQ(views.summaryWrites.size(), 4u) << "the Fonts page refresh rewrote the lines";
    views.expectShows(design);
}

TEST_F(ColorsPageTest, blackAndWhiteShowsEveryColourAgain)
{
    // Yellow on every target first, so each colour blackAndWhite sets is a real change.
    for (ColorTarget target : kAllColorTargets) {
        colors.selectTarget(target);
        clickSwatch("clYellow");
    }
    views.expectShows(design);
    colors.blackAndWhite();
    EXPECT_EQ(design.folderBackground(), clWhite);
    EXPECT_EQ(design.caseBackground(), clWhite);
    // The side strip is the one area set the other way round: black background with a white title.
    EXPECT_EQ(design.sideBackground(), clBlack);
    EXPECT_EQ(design.sideTitleColor(), clWhite);
    for (TextSlot slot : kAllTextSlots)
        EXPECT_EQ(design.style(slot).color, clBlack);
    views.expectShows(design);
}

TEST_F(ColorsPageTest, textColourReachesTheFontsPageSampleButNotItsSummaryLine)
{
    colors.selectTarget(ColorTarget::FolderContentsColor);
    views.summaryWrites.clear();
    clickSwatch("clRed");
    // Sample 1 belongs to the folder contents; the fonts page's sample shows the new colour too.
    EXPECT_EQ(views.colorSamples[1], clRed);
    EXPECT_EQ(views.fontSamples[1]->color, clRed);
    // A colour change does not rewrite the summary lines.
    EXPECT_TRUE(views.summaryWrites.empty());
    views.expectShows(design);
}

TEST_F(ColorsPageTest, targetAndColourNameSurviveNew)
{
    colors.selectTarget(ColorTarget::SideBackground);
    clickSwatch("clNavy");
    // resetToNew restores the design's colours and clears modified, but the page's selected target
    // and remembered name stay.
    design.resetToNew();
    EXPECT_EQ(colors.selectedTarget(), ColorTarget::SideBackground);
    EXPECT_EQ(views.checkedTarget, ColorTarget::SideBackground);
    EXPECT_EQ(colors.currentColorName(), "clNavy");
    EXPECT_EQ(design.sideBackground(), clBlack);
    EXPECT_FALSE(design.modified());
    views.expectShows(design);
}

TEST_F(ColorsPageTest, showingThePageWritesTheSideTitleSample)
{
    design.takeTitle("Greatest Hits");
    colors.pageShown();
    // The sample is a fixed word with its letters split by carriage returns: 5 letters and 4
    // separators make 9 characters, and the typed album title does not appear in it.
    EXPECT_EQ(views.sideTitleSample, "T\ri\rt\rl\re");
    EXPECT_EQ(views.sideTitleSample.size(), 9u);
    // Showing the page must not mark the design modified.
    EXPECT_FALSE(design.modified());
}

} // namespace
