/*
 * Tests that the fonts page keeps its four summary lines, and the font and colour samples, in step
 * with the design as fonts, alignments and colours change. Each test shares one fixture in which a
 * colours page and a fonts page work on the same design and the same fake views, so an edit made
 * through either page can be checked on both. A parameterised suite applies each kind of edit to a
 * design already moved away from its start-up state, then checks through expectShows that every
 * sample still shows the design.
 */
#include "FontsPage.h"

#include "../support/DesignChanges.h"
#include "ColorsPage.h"
#include "DesignFile.h"
#include "NamedRows.h"
#include "PageViewsFake.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class FontsPageTest : public ::testing::Test
{
protected:
    CaseDesign design;
    FakePageViews views;
    // Both pages are handed design and views when they are built, so these members must stay
    // declared after them: members are constructed in declaration order.
    ColorsPage colors {design, views};
    FontsPage fonts {design, views};
    // The tests treat an empty chooseOnOk as the user pressing Cancel; presets and shown record
    // what each setFont call handed the dialog.
    ScriptedFontDialog dialog;

    // Clearing summaryWrites last means each test counts only the summary writes that its own
    // steps cause, not those from this start-up refresh.
    void SetUp() override
    {
        colors.selectTarget(ColorTarget::FolderTitleColor);
        colors.showAllColors();
        fonts.refresh();
        views.summaryWrites.clear();
    }
};

// Summary lines are indexed 0 FolderTitle, 1 FolderContents, 2 CaseTitle, 3 CaseContents, as the
// later tests show, so titles read 18p and contents 10p at start-up.
TEST_F(FontsPageTest, startsWithTheStartUpSummaryLines)
{
    EXPECT_EQ(views.summaryLines[0], "Arial, 18p");
    EXPECT_EQ(views.summaryLines[1], "Arial, 10p");
    EXPECT_EQ(views.summaryLines[2], "Arial, 18p");
    EXPECT_EQ(views.summaryLines[3], "Arial, 10p");
    views.expectShows(design);
}

TEST_F(FontsPageTest, dialogIsPresetWithTheWholeFont)
{
    // Every field of the style differs from start-up, so a preset built from only some fields
    // would fail the comparison below.
    changeFields(design, [](DesignFields &f) {
        f.style(TextSlot::CaseTitle) = TextStyle {
            "Liberation Serif", 22, clPurple, false, true, true, true, TextAlignment::Right, 161};
    });
    fonts.setFont(TextSlot::CaseTitle, dialog);
    // setFont must hand the dialog the slot's whole style, including colour, effects, alignment
    // and charset, as exactly one preset, and show it once.
    ASSERT_EQ(dialog.presets.size(), 1u);
    EXPECT_EQ(dialog.presets[0],
              (TextStyle {"Liberation Serif", 22, clPurple, false, true, true, true,
                          TextAlignment::Right, 161}));
    EXPECT_EQ(dialog.shown, 1);
}

// Cancel leaves every field as it was except the modified flag, which setFont sets even when
// nothing is chosen.
TEST_F(FontsPageTest, cancelChangesNothingButSetsModified)
{
    const DesignFields before = design.fields();
    fonts.setFont(TextSlot::FolderTitle, dialog);

    DesignFields expected = before;
    expected.modified = true;
    EXPECT_EQ(design.fields(), expected);
    EXPECT_EQ(views.summaryLines[0], "Arial, 18p");
    views.expectShows(design);
}

TEST_F(FontsPageTest, chosenFontRewritesOnlyItsOwnSummaryLine)
{
    // The dialog's answer carries an alignment; the block keeps its own.
    dialog.chooseOnOk = TextStyle {"Courier New",        12, clBlack, false, false, false, false,
                                   TextAlignment::Right, 0};
    fonts.setFont(TextSlot::CaseContents, dialog);

    EXPECT_EQ(views.summaryLines[3], "Courier New, 12p");
    // Only the CaseContents line is written; the other three must keep their start-up text
    // untouched.
    EXPECT_EQ(views.summaryWrites, std::vector<TextSlot> {TextSlot::CaseContents});
    EXPECT_EQ(views.summaryLines[0], "Arial, 18p");
    EXPECT_EQ(views.summaryLines[1], "Arial, 10p");
    EXPECT_EQ(views.summaryLines[2], "Arial, 18p");
    const TextStyle &style = design.style(TextSlot::CaseContents);
    EXPECT_EQ(style.fontName, "Courier New");
    EXPECT_EQ(style.size, 12);
    EXPECT_FALSE(style.bold);
    // Center is the alignment CaseContents had before the call, so the Right carried by the
    // dialog's answer must be dropped.
    EXPECT_EQ(style.alignment, TextAlignment::Center) << "the dialog has no alignment";
    EXPECT_TRUE(design.modified());
    views.expectShows(design);
}

// SetUp selected FolderTitleColor, so a colour chosen for the folder title in the font dialog must
// also reach the colours page's sample and its record for that target.
TEST_F(FontsPageTest, colourChosenInTheDialogColoursTheColoursPageSample)
{
    dialog.chooseOnOk
        = TextStyle {"Arial", 18, clRed, true, false, false, false, TextAlignment::Center, 0};
    fonts.setFont(TextSlot::FolderTitle, dialog);
    EXPECT_EQ(design.style(TextSlot::FolderTitle).color, clRed);
    EXPECT_EQ(views.colorSamples[0], clRed);
    EXPECT_EQ(views.targetColors[ColorTarget::FolderTitleColor], clRed);
    views.expectShows(design);
}

// Two name rules: an empty name keeps the slot's previous name, and a long name is cut to 31
// characters.
TEST_F(FontsPageTest, fontNameFollowsTheDesignRulesForNames)
{
    dialog.chooseOnOk
        = TextStyle {"", 14, clBlack, true, false, false, false, TextAlignment::Center, 0};
    fonts.setFont(TextSlot::FolderContents, dialog);
    EXPECT_EQ(design.style(TextSlot::FolderContents).fontName, "Arial") << "empty name is ignored";
    EXPECT_EQ(views.summaryLines[1], "Arial, 14p");

    // Only the name changes on the same scripted answer, so size stays 14; 40 W's are stored as 31
    // W's and the summary reads them followed by ", 14p".
    dialog.chooseOnOk->fontName = std::string(40, 'W');
    fonts.setFont(TextSlot::FolderContents, dialog);
    EXPECT_EQ(design.style(TextSlot::FolderContents).fontName, std::string(31, 'W'));
    EXPECT_EQ(views.summaryLines[1], std::string(31, 'W') + ", 14p");
}

// Charset 204 chosen in the dialog survives resetToNew, while name, size and colour return to the
// start-up Arial, 10, black.
TEST_F(FontsPageTest, scriptStaysWithTheBlockThroughNew)
{
    dialog.chooseOnOk = TextStyle {"DejaVu Sans",         30, clNavy, false, true, false, false,
                                   TextAlignment::Center, 204};
    fonts.setFont(TextSlot::FolderContents, dialog);
    EXPECT_EQ(design.style(TextSlot::FolderContents).charset, 204);

    design.resetToNew();
    const TextStyle &style = design.style(TextSlot::FolderContents);
    EXPECT_EQ(style.charset, 204);
    EXPECT_EQ(style.fontName, "Arial");
    EXPECT_EQ(style.size, 10);
    EXPECT_EQ(style.color, clBlack);
    EXPECT_EQ(views.summaryLines[1], "Arial, 10p");
    views.expectShows(design);
}

// Choosing an alignment the slot already has must not set modified; the second call repeats Right
// after the flag is cleared.
TEST_F(FontsPageTest, alignmentActsOnlyOnAChange)
{
    fonts.chooseAlignment(TextSlot::CaseTitle, TextAlignment::Right);
    EXPECT_EQ(design.style(TextSlot::CaseTitle).alignment, TextAlignment::Right);
    // Index 2 is the CaseTitle sample; the FolderTitle sample at index 0 keeps its start-up
    // Center.
    EXPECT_EQ(views.fontSamples[2]->alignment, TextAlignment::Right);
    EXPECT_EQ(views.fontSamples[0]->alignment, TextAlignment::Center);
    EXPECT_TRUE(design.modified());
    views.expectShows(design);

    design.setModified(false);
    fonts.chooseAlignment(TextSlot::CaseTitle, TextAlignment::Right);
    EXPECT_FALSE(design.modified());
}

// refresh must leave the modified flag as it finds it, both false and true.
TEST_F(FontsPageTest, refreshDoesNotTouchModified)
{
    fonts.refresh();
    EXPECT_FALSE(design.modified());
    design.setModified(true);
    fonts.refresh();
    EXPECT_TRUE(design.modified());
}

// Every slot is coloured fuchsia first so that blackAndWhite has a colour to change in all four.
TEST_F(FontsPageTest, blackAndWhiteRewritesTheLinesWithTheSameText)
{
    for (TextSlot slot : kAllTextSlots)
        changeFields(design, [&](DesignFields &f) { f.style(slot).color = clFuchsia; });
    // Shows the fuchsia colours on the colours page before blackAndWhite acts on them.
    colors.showAllColors();
    colors.blackAndWhite();
    // One summary write per slot, four in all, even though the text is the same because a summary
    // holds only name and size.
    EXPECT_EQ(views.summaryWrites.size(), 4u);
    EXPECT_EQ(views.summaryLines[0], "Arial, 18p");
    for (TextSlot slot : kAllTextSlots)
        EXPECT_EQ(views.fontSamples[FakePageViews::index(slot)]->color, clBlack);
    views.expectShows(design);
}

// Every edit that touches what a sample shows, followed by the check that all of them show
// the design.
struct EditRow
{
    // Used as the suffix of each generated test's name by the naming lambda at the end of the
    // instantiation.
    const char *name;
    std::function<void(CaseDesign &, ColorsPage &, FontsPage &, ScriptedFontDialog &)> edit;
};

// Reuses FontsPageTest's fixture, so every row starts from the same SetUp state before the extra
// start-up edits.
class SamplesStayTrue : public FontsPageTest, public ::testing::WithParamInterface<EditRow>
{
};

// Olive case contents, a left-aligned folder title and a DejaVu Serif 9 aqua folder contents
// differ from start-up, so an edit that redraws from stale values shows up.
TEST_P(SamplesStayTrue, afterEachEdit)
{
    // Start from a design unlike the start-up one.
    colors.selectTarget(ColorTarget::CaseContentsColor);
    colors.swatchPressed("clOlive");
    colors.swatchReleased();
    fonts.chooseAlignment(TextSlot::FolderTitle, TextAlignment::Left);
    dialog.chooseOnOk
        = TextStyle {"DejaVu Serif", 9, clAqua, false, true, true, false, TextAlignment::Center, 0};
    fonts.setFont(TextSlot::FolderContents, dialog);
    // Emptying the scripted answer makes any setFont in a row a Cancel unless that row sets its
    // own answer.
    dialog.chooseOnOk.reset();

    GetParam().edit(design, colors, fonts, dialog);
    views.expectShows(design);
}

// The process id in the name keeps parallel runs from sharing the file; binary mode keeps the \r\n
// line ends exactly as written.
std::filesystem::path writeDesignFixture()
{
    auto path = std::filesystem::temp_directory_path()
        / ("fonts_page_test_" + std::to_string(::getpid()) + ".vnx");
    std::ofstream out(path, std::ios::binary);
    // The open row later checks three of these values: the $000080FF colour read as the number
    // 0x000080FF, align=0 read as Left, and side=clGreen as the side background.
    out << "[title]\r\ntext=Loaded\r\n[cont]\r\nno=1\r\n1=one\r\n"
           "[backg]\r\nfold=clRed\r\ncase=clBlue\r\nside=clGreen\r\n"
           "[ftf]\r\nname=Liberation Serif\r\nsize=20\r\ncolor=clNavy\r\nalign=0\r\nbold=0\r\n"
           "italic=1\r\nunderline=0\r\nstrikeout=0\r\n"
           "[fcf]\r\nname=Arial\r\nsize=11\r\ncolor=clTeal\r\nalign=2\r\nbold=1\r\n"
           "[ctf]\r\nname=Arial\r\nsize=16\r\ncolor=$000080FF\r\nalign=1\r\n"
           "[ccf]\r\nname=DejaVu Sans\r\nsize=8\r\ncolor=clMaroon\r\nalign=2\r\nunderline=1\r\n";
    return path;
}

// Each row is one edit that touches what a sample shows; the last lambda names each generated test
// after its row.
INSTANTIATE_TEST_SUITE_P(
    Edits, SamplesStayTrue,
    ::testing::Values(
        EditRow {"paletteOnText",
                 [](CaseDesign &, ColorsPage &c, FontsPage &, ScriptedFontDialog &) {
                     c.selectTarget(ColorTarget::FolderTitleColor);
                     c.swatchPressed("clPurple");
                     c.swatchReleased();
                 }},
        EditRow {"paletteOnSpines",
                 [](CaseDesign &, ColorsPage &c, FontsPage &, ScriptedFontDialog &) {
                     c.selectTarget(ColorTarget::SideBackground);
                     c.swatchPressed("clSilver");
                     c.swatchReleased();
                 }},
        EditRow {"blackAndWhite",
                 [](CaseDesign &, ColorsPage &c, FontsPage &, ScriptedFontDialog &) {
                     c.blackAndWhite();
                 }},
        EditRow {"setFontOk",
                 [](CaseDesign &, ColorsPage &, FontsPage &f, ScriptedFontDialog &d) {
                     d.chooseOnOk
                         = TextStyle {"Liberation Mono",     64, clLime, true, true, true, true,
                                      TextAlignment::Center, 2};
                     f.setFont(TextSlot::CaseTitle, d);
                 }},
        EditRow {"setFontCancel",
                 [](CaseDesign &, ColorsPage &, FontsPage &f, ScriptedFontDialog &d) {
                     // afterEachEdit emptied chooseOnOk, so this call is answered with Cancel.
                     f.setFont(TextSlot::FolderContents, d);
                 }},
        EditRow {"alignment",
                 [](CaseDesign &, ColorsPage &, FontsPage &f, ScriptedFontDialog &) {
                     f.chooseAlignment(TextSlot::CaseContents, TextAlignment::Right);
                 }},
        EditRow {"new",
                 [](CaseDesign &design, ColorsPage &, FontsPage &, ScriptedFontDialog &) {
                     design.resetToNew();
                 }},
        EditRow {"open",
                 [](CaseDesign &design, ColorsPage &, FontsPage &, ScriptedFontDialog &) {
                     // The file is removed right after reading, before any expectation can fail,
                     // so no fixture stays in the temp folder.
                     const auto path = writeDesignFixture();
                     readDesignFile(design, path.string());
                     std::filesystem::remove(path);
                     EXPECT_EQ(design.style(TextSlot::CaseTitle).color, 0x000080FF);
                     EXPECT_EQ(design.style(TextSlot::FolderTitle).alignment, TextAlignment::Left);
                     EXPECT_EQ(design.sideBackground(), clGreen);
                 }}),
    [](const ::testing::TestParamInfo<EditRow> &info) { return std::string(info.param.name); });

} // namespace
