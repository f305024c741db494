/*
 * Tests reading and writing design files, profile files whose sections are [title], [cont], the
 * four font sections [ftf], [fcf], [ctf] and [ccf] for slots 0 to 3, [backg] and [image]. Saves
 * are compared byte for byte with fixtures. Round trips must preserve every stored field, and a
 * save must keep keys it does not own. The tests also check how single values load, how far a
 * failing load gets and what it has already changed, the order of notifications, and the calls
 * made to the image chooser. A failing or refused save must leave the old file and no temporary
 * file. Each test builds its files with crlf and writeBytes in a fresh TempDir. The last test
 * shows that reading is a parse, parseDesignProfile, followed by an apply, applyDesign.
 */
#include "../support/DesignChanges.h"
#include "DesignTestSupport.h"
#include "NamedRows.h"
#include "ProfileFile.h"

#include <csignal>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using testing::ElementsAre;

namespace {

namespace fs = std::filesystem;

// The design of the two-line fixture: the start-up design with a title and two lines.
void makeTwoLineDesign(CaseDesign &design)
{
    // Used for both the two-lines fixture write and the expected design after loading it, so the
    // two tests describe the same design.
    design.takeTitle("Low");
    design.takeContents({"Speed of Life", "Breaking Glass"});
}

// Everything a design file holds, as the start-up design holds it after a load of that file.
DesignFields loadedStartUpDesign()
{
    // A default-built DesignFields. Loading the new-design fixture must give exactly this, with
    // nothing the file holds differing from start-up and modified left false.
    DesignFields fields;
    return fields;
}

TEST(DesignFile, NewDesignIsWrittenAsTheWindowsFunctionsWriteIt)
{
    TempDir dir;
    CaseDesign design;
    // resetToNew runs first, so the written design is the one a New command gives.
    design.resetToNew();
    writeDesignFile(design, dir.file("new.vnx"));
    EXPECT_EQ(readBytes(dir.file("new.vnx")), readBytes(dataFile("new-design.vnx")));
}

TEST(DesignFile, TwoLineDesignIsWrittenAsTheWindowsFunctionsWriteIt)
{
    TempDir dir;
    CaseDesign design;
    makeTwoLineDesign(design);
    writeDesignFile(design, dir.file("two.vnx"));
    EXPECT_EQ(readBytes(dir.file("two.vnx")), readBytes(dataFile("two-lines.vnx")));
}

// Each fixture, loaded into a fresh design, must give the design that wrote it.
TEST(DesignFile, FixturesLoadBackEqual)
{
    CaseDesign fresh;
    readDesignFile(fresh, dataFile("new-design.vnx"));
    EXPECT_EQ(fresh.fields(), loadedStartUpDesign());

    CaseDesign two;
    readDesignFile(two, dataFile("two-lines.vnx"));
    CaseDesign expected;
    makeTwoLineDesign(expected);
    EXPECT_EQ(two.fields(), expected.fields());
}

// Every stored field is given an unusual value: a non-Latin title, contents lines with edge
// blanks, quotes, a trailing tab or nothing at all, and a padded font name. Colours include a
// number without an identifier, clNone, a system value without an identifier and -1. The file must
// start with the UTF-16 byte order mark FF FE.
TEST(DesignFile, EveryStoredFieldSurvivesASaveAndLoad)
{
    TempDir dir;
    CaseDesign design;
    design.takeTitle("\xE3\x83\xAF\xE3\x83\xBC\xE3\x83\xAB\xE3\x83\x89"); // not Latin: UTF-16 file
    design.takeContents({"  Warszawa", "\"Heroes\"", "'Helden'", "tab at end\t", "a\"b", "\"", ""});
    const TextAlignment alignments[]
        = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right, TextAlignment::Left};
    const TColor colours[] = {clRed, 0x00FF8000, clNone, static_cast<TColor>(0x80000019u)};
    for (TextSlot slot : kAllTextSlots) {
        // The slot number i, 0 to 3, picks each slot's values, so no two slots are alike and a
        // slot mix-up on load would show.
        const auto i = static_cast<std::size_t>(slot);
        TextStyle s = design.style(slot);
        s.fontName = i == 0 ? " Padded Font " : "Font " + std::to_string(i);
        s.size = static_cast<int>(7 + i);
        s.color = colours[i];
        s.bold = i % 2 == 0;
        s.italic = i == 1;
        s.underline = i == 2;
        s.strikeout = i == 3;
        s.alignment = alignments[i];
        changeFields(design, [&](DesignFields &f) { f.style(slot) = s; });
    }
    changeFields(design, [&](DesignFields &f) { f.folderBackground = clNavy; });
    changeFields(design, [&](DesignFields &f) { f.caseBackground = -1; });
    changeFields(design, [&](DesignFields &f) { f.sideBackground = clFuchsia; });
    changeFields(design, [&](DesignFields &f) { f.imagePlacement = ImagePlacement::Both; });
    design.setImagePath("C:\\Bilder\\cover.bmp");
    changeFields(design, [&](DesignFields &f) { f.spineTitle = SpineTitle::BottomToTop; });
    writeDesignFile(design, dir.file("all.vnx"));
    EXPECT_EQ(readBytes(dir.file("all.vnx")).substr(0, 2), "\xFF\xFE");

    CaseDesign loaded;
    // Set before the load to show that the load neither stores nor resets the side title colour.
    changeFields(loaded, [](DesignFields &f) { f.sideTitleColor = clGreen; }); // not stored
    readDesignFile(loaded, dir.file("all.vnx"));
    DesignFields expected = design.fields();
    expected.sideTitleColor = clGreen;
    // The expected file name is taken from the loaded design, so the comparison checks every field
    // except the name.
    expected.fileName = loaded.fileName();
    expected.modified = true; // alignments and placement were applied
    EXPECT_EQ(loaded.fields(), expected);
}

// The spine title has a key of its own only when it is turned: a design with the stacked
// letters is written as it always was, also over a file that held a turned one.
TEST(DesignFile, SpineTitleIsWrittenOnlyWhenTurned)
{
    TempDir dir;
    CaseDesign design;
    makeTwoLineDesign(design);
    // A save over a file of the design itself (its contents then come last).
    writeDesignFile(design, dir.file("stacked.vnx"));
    writeDesignFile(design, dir.file("stacked.vnx"));
    const std::string savedAgain = readBytes(dir.file("stacked.vnx"));

    const std::string stacked = readBytes(dataFile("two-lines.vnx"));
    const std::string head = "[title]\r\ntext=Low\r\n";
    // rfind with position 0 tests that the fixture starts with head, which the expected turned
    // file relies on.
    ASSERT_EQ(stacked.rfind(head, 0), 0u);
    const struct
    {
        SpineTitle spineTitle;
        std::string line; // after the title's text
    } turns[] {{SpineTitle::TopToBottom, "spine=top-to-bottom\r\n"},
               {SpineTitle::BottomToTop, "spine=bottom-to-top\r\n"}};
    for (const auto &turn : turns) {
        const std::string file = dir.file("turned.vnx");
        // The file is removed so that each turned save is written fresh, giving the fixture's
        // layout with the spine line added after the title text.
        std::filesystem::remove(file);
        changeFields(design, [&](DesignFields &f) { f.spineTitle = turn.spineTitle; });
        writeDesignFile(design, file);
        EXPECT_EQ(readBytes(file), head + turn.line + stacked.substr(head.size()));
        CaseDesign loaded;
        readDesignFile(loaded, file);
        EXPECT_EQ(loaded.spineTitle(), turn.spineTitle);
        EXPECT_TRUE(sameSavedFields(loaded.fields(), design.fields()));

        changeFields(design, [&](DesignFields &f) { f.spineTitle = SpineTitle::Stacked; });
        // Writing Stacked over the turned file must give exactly the layout of a save over the
        // stacked design's own file, so the spine key leaves no trace.
        writeDesignFile(design, file);
        EXPECT_EQ(readBytes(file), savedAgain) << "the key is taken out again";
    }
}

// The five-line contents are written first, then two lines over them. No key from the longer list
// may remain.
TEST(DesignFile, ShorterContentsLeaveNoOldLinesBehind)
{
    TempDir dir;
    CaseDesign design;
    design.takeContents({"1", "2", "3", "4", "5"});
    writeDesignFile(design, dir.file("d.vnx"));
    design.takeContents({"one", "two"});
    writeDesignFile(design, dir.file("d.vnx"));

    const std::string bytes = readBytes(dir.file("d.vnx"));
    // The erased section is written anew at the end of the file, as the Windows functions do.
    const std::string cont = "[cont]\r\nno=2\r\n1=one\r\n2=two\r\n";
    EXPECT_EQ(bytes.substr(bytes.size() - cont.size()), cont) << bytes;
    EXPECT_EQ(bytes.find("3="), std::string::npos);
}

TEST(DesignFile, SaveKeepsWhatItDoesNotOwn)
{
    TempDir dir;
    const std::string file = dir.file("d.vnx");
    // A hand-written comment line, an unknown section and unknown keys in known sections must all
    // survive a save.
    writeBytes(file,
               "; written by hand\r\n[extra]\r\nanswer = "
               "42\r\n\r\n[title]\r\ntext=Old\r\nsubtitle=keep\r\n"
               "[ftf]\r\nNAME=Old\r\nshadow=1\r\n");
    CaseDesign design;
    design.takeTitle("New");
    writeDesignFile(design, file);

    const std::string bytes = readBytes(file);
    // Only a prefix is checked. Owned keys that exist are rewritten in place, and the missing
    // owned keys, size, color, align and bold, are added after the section's existing keys.
    EXPECT_EQ(bytes.rfind("; written by hand\r\n[extra]\r\nanswer = 42\r\n\r\n[title]\r\n"
                          "text=New\r\nsubtitle=keep\r\n[ftf]\r\nNAME=Arial\r\nshadow=1\r\n"
                          "size=18\r\ncolor=clBlack\r\nalign=1\r\nbold=1\r\n",
                          0),
              0u)
        << bytes;
    CaseDesign loaded;
    readDesignFile(loaded, file);
    EXPECT_EQ(loaded.title(), "New");
}

// Both a missing file and a file without design sections give the reader's defaults. The design is
// filled with other values first so each default shows.
TEST(DesignFile, MissingOrForeignFileGivesTheDefaults)
{
    TempDir dir;
    writeBytes(dir.file("other.ini"), "[settings]\r\nno=5\r\n");
    for (const std::string &file : {dir.file("absent.vnx"), dir.file("other.ini")}) {
        CaseDesign design;
        design.takeTitle("x");
        design.takeContents({"y"});
        changeFields(design, [&](DesignFields &f) { f.sideBackground = clRed; });
        changeFields(design, [&](DesignFields &f) { f.sideTitleColor = clRed; });
        design.setImagePath("/p.bmp");
        changeFields(design, [](DesignFields &f) {
            for (TextStyle &s : f.styles) {
                s.fontName = "Courier";
                s.size = 3;
                s.alignment = TextAlignment::Left;
            }
        });
        readDesignFile(design, file);

        EXPECT_TRUE(design.title().empty());
        EXPECT_TRUE(design.contents().empty());
        for (TextSlot slot : kAllTextSlots) {
            const TextStyle &s = design.style(slot);
            const bool title = slot == TextSlot::FolderTitle || slot == TextSlot::CaseTitle;
            EXPECT_EQ(s.fontName, "Arial");
            EXPECT_EQ(s.size, title ? 18 : 10);
            EXPECT_EQ(s.color, clBlack);
            // Unlike the start-up design, the reader's default style has no flags set, bold
            // included.
            EXPECT_FALSE(s.bold || s.italic || s.underline || s.strikeout);
            EXPECT_EQ(s.alignment, TextAlignment::Center);
        }
        EXPECT_EQ(design.sideBackground(), clWhite); // the reader's default, unlike New
        // The side title colour and the image path are not part of the file, so the load leaves
        // them as they were.
        EXPECT_EQ(design.sideTitleColor(), clRed);
        EXPECT_EQ(design.imagePath(), "/p.bmp");
        EXPECT_EQ(design.imagePlacement(), ImagePlacement::None);
    }
}

// --- loading single values ------------------------------------------------------------------

struct LoadCase
{
    // A file's text and a check run on the loaded design.
    const char *name;
    std::string file; // CR LF lines
    std::function<void(const CaseDesign &)> check;
};

class LoadCases : public testing::TestWithParam<LoadCase>
{
};

TEST_P(LoadCases, Loads)
{
    TempDir dir;
    writeBytes(dir.file("d.vnx"), GetParam().file);
    CaseDesign design;
    // The folder title font is set to "Before" so a row can show that an empty name key keeps the
    // existing name.
    changeFields(design,
                 [&](DesignFields &f) { f.style(TextSlot::FolderTitle).fontName = "Before"; });
    readDesignFile(design, dir.file("d.vnx"));
    GetParam().check(design);
}

// Check builders return lambdas that capture by value, because each check is stored in a row and
// runs after the builder has returned.
std::function<void(const CaseDesign &)> contentsAre(const std::vector<std::string> &lines)
{
    return [lines](const CaseDesign &d) {
        EXPECT_EQ(d.contents(), lines);
    };
}

std::function<void(const CaseDesign &)> folderTitleAlignmentIs(TextAlignment a)
{
    return [a](const CaseDesign &d) {
        EXPECT_EQ(d.style(TextSlot::FolderTitle).alignment, a);
    };
}

std::function<void(const CaseDesign &)> folderTitleColourIs(TColor c)
{
    return [c](const CaseDesign &d) {
        EXPECT_EQ(d.style(TextSlot::FolderTitle).color, c);
    };
}

std::function<void(const CaseDesign &)> spineTitleIs(SpineTitle spineTitle)
{
    return [spineTitle](const CaseDesign &d) {
        EXPECT_EQ(d.spineTitle(), spineTitle);
    };
}

std::function<void(const CaseDesign &)> titleIs(const std::string &t)
{
    return [t](const CaseDesign &d) {
        EXPECT_EQ(d.title(), t);
    };
}

// Rows that load one value each. In [cont], no= sets how many lines there are: extra keys are
// ignored, a missing key gives an empty line, and zero or a negative count gives no lines. align
// outside 0 to 2 means Center. The [title] spine key is matched in any case, with blanks around
// '=' ignored. The title is trimmed, unquoted and cut to 2047 characters. LF-only files and
// Windows-1252 bytes are read too.
INSTANTIATE_TEST_SUITE_P(
    DesignFile, LoadCases,
    testing::Values(
        LoadCase {"no_below_the_keys", crlf({"[cont]", "no=2", "1=a", "2=b", "3=c", "4=d", "5=e"}),
                  contentsAre({"a", "b"})},
        LoadCase {"missing_line_key_is_empty", crlf({"[cont]", "no=3", "1=a", "3=c"}),
                  contentsAre({"a", "", "c"})},
        LoadCase {"no_zero", crlf({"[cont]", "no=0", "1=a"}), contentsAre({})},
        LoadCase {"no_negative", crlf({"[cont]", "no=-4", "1=a"}), contentsAre({})},
        LoadCase {"no_hex", crlf({"[cont]", "no=$2", "1=a", "2=b"}), contentsAre({"a", "b"})},
        LoadCase {"align_left", crlf({"[ftf]", "align=0"}),
                  folderTitleAlignmentIs(TextAlignment::Left)},
        LoadCase {"align_right", crlf({"[ftf]", "align=2"}),
                  folderTitleAlignmentIs(TextAlignment::Right)},
        LoadCase {"align_7_is_center", crlf({"[ftf]", "align=7"}),
                  folderTitleAlignmentIs(TextAlignment::Center)},
        LoadCase {"align_minus_1_is_center", crlf({"[ftf]", "align=-1"}),
                  folderTitleAlignmentIs(TextAlignment::Center)},
        LoadCase {"align_missing_is_center", crlf({"[ftf]", "size=3"}),
                  folderTitleAlignmentIs(TextAlignment::Center)},
        LoadCase {"bold_2_is_off", crlf({"[ftf]", "bold=2"}),
                  [](const CaseDesign &d) {
                      // Only the value 1 turns a flag on, so 2 leaves bold off.
                      EXPECT_FALSE(d.style(TextSlot::FolderTitle).bold);
                  }},
        LoadCase {"flags_on", crlf({"[ccf]", "bold=1", "italic=1", "underline=1", "strikeout=1"}),
                  [](const CaseDesign &d) {
                      const TextStyle &s = d.style(TextSlot::CaseContents);
                      EXPECT_TRUE(s.bold && s.italic && s.underline && s.strikeout);
                  }},
        LoadCase {"colour_ident_lower_case", crlf({"[ftf]", "color=clred"}),
                  folderTitleColourIs(clRed)},
        LoadCase {"colour_decimal", crlf({"[ftf]", "color=255"}), folderTitleColourIs(clRed)},
        LoadCase {"colour_hex", crlf({"[ftf]", "color=$000000FF"}), folderTitleColourIs(clRed)},
        LoadCase {"colour_hex_without_ident", crlf({"[ftf]", "color=$00FF8000"}),
                  folderTitleColourIs(0x00FF8000)},
        LoadCase {"sel_9_is_none", crlf({"[image]", "sel=9"}),
                  [](const CaseDesign &d) {
                      // An out-of-range sel reads as None, the value already held, so there is
                      // nothing to apply and modified stays false.
                      EXPECT_EQ(d.imagePlacement(), ImagePlacement::None);
                      EXPECT_FALSE(d.modified());
                  }},
        LoadCase {"spine_top_to_bottom", crlf({"[title]", "text=T", "spine=top-to-bottom"}),
                  spineTitleIs(SpineTitle::TopToBottom)},
        LoadCase {"spine_bottom_to_top_any_case", crlf({"[TITLE]", "Spine = Bottom-To-Top"}),
                  spineTitleIs(SpineTitle::BottomToTop)},
        LoadCase {"spine_unknown_word_is_stacked", crlf({"[title]", "spine=sideways"}),
                  spineTitleIs(SpineTitle::Stacked)},
        LoadCase {"spine_empty_is_stacked", crlf({"[title]", "spine="}),
                  spineTitleIs(SpineTitle::Stacked)},
        LoadCase {"spine_in_another_section_is_not_read", crlf({"[ftf]", "spine=top-to-bottom"}),
                  spineTitleIs(SpineTitle::Stacked)},
        LoadCase {"title_blanks_trimmed", crlf({"[title]", "text=   Low\t "}), titleIs("Low")},
        LoadCase {"title_quotes_removed", crlf({"[title]", "text=\"Heroes\""}), titleIs("Heroes")},
        LoadCase {"title_cut_to_2047", crlf({"[title]", "text=" + std::string(3000, 'w')}),
                  titleIs(std::string(2047, 'w'))},
        LoadCase {"empty_name_keeps_font", crlf({"[ftf]", "name="}),
                  [](const CaseDesign &d) {
                      EXPECT_EQ(d.style(TextSlot::FolderTitle).fontName, "Before");
                  }},
        LoadCase {"long_name_cut_to_31", crlf({"[fcf]", "name=" + std::string(40, 'n')}),
                  [](const CaseDesign &d) {
                      EXPECT_EQ(d.style(TextSlot::FolderContents).fontName, std::string(31, 'n'));
                  }},
        LoadCase {"sections_in_any_order",
                  crlf({"[ccf]", "size=9", "[cont]", "2=b", "no=2", "1=a"}),
                  [](const CaseDesign &d) {
                      // Sections may come in any order, and no= may come after the numbered lines
                      // it counts.
                      EXPECT_EQ(d.contents(), (std::vector<std::string> {"a", "b"}));
                      EXPECT_EQ(d.style(TextSlot::CaseContents).size, 9);
                  }},
        LoadCase {"lf_only_file", "[title]\ntext=Unix\n", titleIs("Unix")},
        LoadCase {"windows_1252_title", crlf({"[title]", "text=Caf\xE9"}), titleIs("Caf\xC3\xA9")}),
    [](const testing::TestParamInfo<LoadCase> &info) { return std::string(info.param.name); });

// --- failing loads ---------------------------------------------------------------------------

struct FailCase
{
    const char *name;
    std::string file;
    std::string message;
    std::function<void(const CaseDesign &)> check; // what the steps before the failure left
};

class FailingLoadCases : public testing::TestWithParam<FailCase>
{
};

TEST_P(FailingLoadCases, EndsAtTheFailingStep)
{
    // The design gets a title, teal colours and a Left folder title before the load, so each row's
    // check can tell which load steps ran before the failure.
    TempDir dir;
    writeBytes(dir.file("d.vnx"), GetParam().file);
    CaseDesign design;
    design.takeTitle("before");
    changeFields(design, [&](DesignFields &f) { f.folderBackground = clTeal; });
    changeFields(design, [&](DesignFields &f) { f.caseBackground = clTeal; });
    changeFields(design, [&](DesignFields &f) { f.style(TextSlot::CaseContents).color = clTeal; });
    changeFields(design, [&](DesignFields &f) {
        f.style(TextSlot::FolderTitle).alignment = TextAlignment::Left;
    });
    FakeImageChooser chooser;
    try {
        // A chooser is passed so the sel=1 row reaches the picture step.
        readDesignFile(design, dir.file("d.vnx"), &chooser);
        FAIL() << "loaded";
    } catch (const std::exception &e) {
        EXPECT_EQ(e.what(), GetParam().message);
    }
    GetParam().check(design);
}

INSTANTIATE_TEST_SUITE_P(
    DesignFile, FailingLoadCases,
    testing::Values(
        FailCase {"no_is_a_word", crlf({"[title]", "text=T", "[cont]", "no=two"}),
                  "'two' is not a valid integer value",
                  [](const CaseDesign &d) {
                      EXPECT_EQ(d.title(), ""); // cleared, the title not read yet
                      // The folder title's bold is already off, the reader's default, although the
                      // failure came in [cont]. modified stays false.
                      EXPECT_FALSE(d.style(TextSlot::FolderTitle).bold);
                      EXPECT_FALSE(d.modified());
                  }},
        FailCase {"no_beyond_the_bound", crlf({"[cont]", "no=2147483647"}),
                  "Too many contents lines: 2147483647 (a design holds at most 1048576)",
                  [](const CaseDesign &d) {
                      // A count above kMaxContentsLines is refused with its own message before any
                      // line is read, and the contents stay empty.
                      EXPECT_TRUE(d.contents().empty());
                  }},
        FailCase {"colour_of_second_slot", crlf({"[ftf]", "color=clRed", "[fcf]", "color=red"}),
                  "'red' is not a valid integer value",
                  [](const CaseDesign &d) {
                      // The slot read before the failing one has the file's colour and the failing
                      // slot has black. CaseContents, after the failure, keeps the teal set before
                      // the load.
                      EXPECT_EQ(d.style(TextSlot::FolderTitle).color, clRed);
                      EXPECT_EQ(d.style(TextSlot::FolderContents).color, clBlack);
                      EXPECT_EQ(d.style(TextSlot::CaseContents).color, clTeal);
                  }},
        FailCase {"size_is_a_word", crlf({"[ctf]", "size=big"}),
                  "'big' is not a valid integer value",
                  [](const CaseDesign &d) {
                      // Even the first font section failing leaves later slots with the colour
                      // they had.
                      EXPECT_EQ(d.style(TextSlot::CaseContents).color, clTeal);
                  }},
        FailCase {"bold_is_a_word", crlf({"[title]", "text=T", "[fcf]", "italic=yes"}),
                  "'yes' is not a valid integer value",
                  [](const CaseDesign &d) {
                      // A flag failing in [fcf] comes after the text, fonts and colours were
                      // applied, but before alignments: the folder title is still Left.
                      EXPECT_EQ(d.title(), "T");
                      EXPECT_EQ(d.style(TextSlot::CaseContents).color,
                                clBlack); // fonts and colours read
                      EXPECT_EQ(d.style(TextSlot::FolderTitle).alignment, TextAlignment::Left);
                  }},
        FailCase {"align_is_a_word", crlf({"[ftf]", "bold=1", "[ctf]", "align=center"}),
                  "'center' is not a valid integer value",
                  [](const CaseDesign &d) {
                      // Flags were applied before alignments. The [ftf] slot has no align key, so
                      // Center replaced Left and modified was set. Backgrounds come later, so the
                      // folder background is still teal.
                      EXPECT_TRUE(d.style(TextSlot::FolderTitle).bold); // style flags read
                      // ftf and fcf were applied before ctf failed; ftf changed, so modified is
                      // set.
                      EXPECT_EQ(d.style(TextSlot::FolderTitle).alignment, TextAlignment::Center);
                      EXPECT_TRUE(d.modified());
                      EXPECT_EQ(d.folderBackground(), clTeal);
                  }},
        FailCase {"case_background", crlf({"[backg]", "fold=clRed", "case=Red"}),
                  "'Red' is not a valid integer value",
                  [](const CaseDesign &d) {
                      // fold was applied before case failed, so the case background keeps its
                      // teal.
                      EXPECT_EQ(d.folderBackground(), clRed);
                      EXPECT_EQ(d.caseBackground(), clTeal);
                  }},
        FailCase {"sel_is_a_word", crlf({"[backg]", "side=clRed", "[image]", "sel=both"}),
                  "'both' is not a valid integer value",
                  [](const CaseDesign &d) {
                      // The side background is applied before the placement is read, so it is red
                      // while the placement stays None.
                      EXPECT_EQ(d.sideBackground(), clRed);
                      EXPECT_EQ(d.imagePlacement(), ImagePlacement::None);
                  }},
        FailCase {"sel_1_without_imgpath",
                  crlf({"[title]", "text=T", "[backg]", "side=clRed", "[image]", "sel=1"}),
                  "No such file: (none)",
                  [](const CaseDesign &d) {
                      // The placement is applied, setting modified, and then the picture step
                      // fails because there is no image path.
                      EXPECT_EQ(d.title(), "T");
                      EXPECT_EQ(d.sideBackground(), clRed);
                      EXPECT_EQ(d.imagePlacement(), ImagePlacement::FolderOnly);
                      EXPECT_TRUE(d.modified());
                  }}),
    [](const testing::TestParamInfo<FailCase> &info) { return std::string(info.param.name); });

// --- notifications and the picture step ------------------------------------------------------

TEST(DesignFile, LoadNotifiesInTheOrderOfItsSteps)
{
    TempDir dir;
    writeBytes(dir.file("d.vnx"),
               crlf({"[title]", "text=T", "[ftf]", "align=0", "[ccf]", "align=2", "[image]",
                     "sel=3", "imgpath=/pics/a.bmp"}));
    CaseDesign design;
    RecordingObserver seen;
    design.addObserver(&seen);
    FakeImageChooser chooser;
    chooser.existing = {"/pics/a.bmp"};
    readDesignFile(design, dir.file("d.vnx"), &chooser);

    // Only slots whose alignment changes are announced: [ftf] to Left as "align 0 0" and [ccf] to
    // Right as "align 3 2". The placement follows, and the single fontsRefresh comes last.
    EXPECT_THAT(
        seen.events,
        ElementsAre("textReplaced", "align 0 0", "align 3 2", "placement 3", "fontsRefresh"));
    // A path the fake chooser knows as existing is first selected, then loaded.
    EXPECT_THAT(chooser.calls, ElementsAre("select /pics/a.bmp", "load /pics/a.bmp"));
    EXPECT_EQ(design.imagePath(), "/pics/a.bmp");
    EXPECT_NE(design.picture(), nullptr);
}

// A load that throws still sends textReplaced and fontsRefresh, so observers see what it changed
// before failing.
TEST(DesignFile, FailedLoadStillShowsWhatItChanged)
{
    TempDir dir;
    writeBytes(dir.file("d.vnx"), crlf({"[cont]", "no=x"}));
    CaseDesign design;
    RecordingObserver seen;
    design.addObserver(&seen);
    EXPECT_THROW(readDesignFile(design, dir.file("d.vnx")), EConvertError);
    EXPECT_THAT(seen.events, ElementsAre("textReplaced", "fontsRefresh"));
}

// An empty imgpath with a placement reloads the chooser's current file without selecting anything,
// and the design takes that file's path.
TEST(DesignFile, EmptyPathReloadsTheChosenFile)
{
    TempDir dir;
    writeBytes(dir.file("d.vnx"), crlf({"[image]", "sel=2", "imgpath="}));
    CaseDesign design;
    FakeImageChooser chooser;
    chooser.chosen = "/pics/earlier.bmp";
    readDesignFile(design, dir.file("d.vnx"), &chooser);
    EXPECT_THAT(chooser.calls, ElementsAre("load /pics/earlier.bmp"));
    EXPECT_EQ(design.imagePath(), "/pics/earlier.bmp");
}

// With sel=0 the chooser is never called. The path and the picture set before the load stay, even
// though the file names another path.
TEST(DesignFile, PlacementNoneLeavesPictureAndPath)
{
    TempDir dir;
    writeBytes(dir.file("d.vnx"), crlf({"[image]", "sel=0", "imgpath=/pics/other.bmp"}));
    CaseDesign design;
    design.setImagePath("/pics/kept.bmp");
    changeFields(design, [&](DesignFields &f) { f.picture = std::make_shared<FakePicture>(); });
    const auto picture = design.picture();
    FakeImageChooser chooser;
    readDesignFile(design, dir.file("d.vnx"), &chooser);
    EXPECT_TRUE(chooser.calls.empty());
    EXPECT_EQ(design.imagePath(), "/pics/kept.bmp");
    EXPECT_EQ(design.picture(), picture);
}

// With no chooser the file's path is stored as written, including a Windows path, and the picture
// object is left as it was.
TEST(DesignFile, WithoutAChooserThePathIsRecordedAndThePictureKept)
{
    TempDir dir;
    writeBytes(dir.file("d.vnx"), crlf({"[image]", "sel=1", "imgpath=C:\\pics\\a.bmp"}));
    CaseDesign design;
    changeFields(design, [&](DesignFields &f) { f.picture = std::make_shared<FakePicture>(); });
    const auto picture = design.picture();
    readDesignFile(design, dir.file("d.vnx"));
    EXPECT_EQ(design.imagePath(), "C:\\pics\\a.bmp");
    EXPECT_EQ(design.picture(), picture);
}

// The picture a load announces before its first step is the file its picture step then reads,
// and a load that reads no picture announces none.
struct PictureAheadCase
{
    const char *name;
    std::vector<std::string> imageSection;
    bool withChooser;
    std::vector<std::string> announced;
};

class PictureAhead : public testing::TestWithParam<PictureAheadCase>
{
};

// The callback, the fourth argument, receives the picture path only when the picture step will
// read a file. That needs a non-zero placement, a non-empty path and a chooser.
TEST_P(PictureAhead, NamesThePictureTheLoadReads)
{
    const PictureAheadCase &c = GetParam();
    TempDir dir;
    std::string file = crlf({"[title]", "text=Ahead"});
    for (const std::string &line : c.imageSection)
        file += line + "\r\n";
    writeBytes(dir.file("d.vnx"), file);
    CaseDesign design;
    FakeImageChooser chooser;
    chooser.existing = {"/pics/a.bmp"};
    std::vector<std::string> announced;
    std::string titleWhenAnnounced = "not announced";
    readDesignFile(design, dir.file("d.vnx"), c.withChooser ? &chooser : nullptr,
                   [&](const std::string &path) {
                       announced.push_back(path);
                       // The file's title is "Ahead", so an empty title seen here shows the path
                       // was announced before the load changed anything.
                       titleWhenAnnounced = design.title();
                   });
    EXPECT_EQ(announced, c.announced);
    if (!announced.empty()) {
        EXPECT_EQ(titleWhenAnnounced, "") << "announced before the load changed anything";
        EXPECT_THAT(chooser.calls, ElementsAre("select /pics/a.bmp", "load /pics/a.bmp"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loads, PictureAhead,
    testing::Values(
        PictureAheadCase {
            "folder_picture", {"[image]", "sel=1", "imgpath=/pics/a.bmp"}, true, {"/pics/a.bmp"}},
        PictureAheadCase {
            "both_pieces", {"[image]", "sel=3", "imgpath=/pics/a.bmp"}, true, {"/pics/a.bmp"}},
        PictureAheadCase {"no_placement", {"[image]", "sel=0", "imgpath=/pics/a.bmp"}, true, {}},
        PictureAheadCase {"empty_path", {"[image]", "sel=2", "imgpath="}, true, {}},
        PictureAheadCase {"no_image_section", {}, true, {}},
        PictureAheadCase {
            "without_a_chooser", {"[image]", "sel=1", "imgpath=/pics/a.bmp"}, false, {}}),
    [](const testing::TestParamInfo<PictureAheadCase> &info) { return info.param.name; });

// --- saves that fail -------------------------------------------------------------------------

class FailingSave : public testing::Test
{
protected:
    // 2000 lines of 100 characters make a file of over 200,000 bytes, well past the 4096-byte
    // limit that DiskFullHalfWay sets.
    void SetUp() override
    {
        file = dir.file("old.vnx");
        writeBytes(file, oldBytes);
        design.takeTitle("New");
        design.takeContents(std::vector<std::string>(2000, std::string(100, 'c')));
    }

    // The save must throw EFileError naming the target, leave the old file's bytes unchanged, and
    // leave the folder holding only that file.
    void expectFailsLeavingTheOldFile(const std::string &target)
    {
        try {
            writeDesignFile(design, target);
            FAIL() << "saved";
        } catch (const EFileError &e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + target);
        }
        EXPECT_EQ(readBytes(file), oldBytes);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
            << "a temporary file was left behind";
    }

    TempDir dir;
    std::string file;
    const std::string oldBytes = crlf({"[title]", "text=Old", "[extra]", "keep=1"});
    CaseDesign design;
};

TEST_F(FailingSave, MissingFolder)
{
    expectFailsLeavingTheOldFile(dir.file("no-such-folder/new.vnx"));
}

TEST_F(FailingSave, PathIsAFolder)
{
    // A folder stands where the file should be. The save must fail and leave the folder in place
    // and empty.
    fs::create_directory(dir.file("folder.vnx"));
    try {
        writeDesignFile(design, dir.file("folder.vnx"));
        FAIL() << "saved";
    } catch (const EFileError &e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + dir.file("folder.vnx"));
    }
    EXPECT_TRUE(fs::is_directory(dir.file("folder.vnx")));
    EXPECT_TRUE(fs::is_empty(dir.file("folder.vnx")));
}

TEST_F(FailingSave, ReadOnlyFile)
{
    // Write permission is removed from every class of user, so the save must fail and keep the old
    // bytes.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    expectFailsLeavingTheOldFile(file);
}

TEST_F(FailingSave, DiskFullHalfWay)
{
    // The file size limit makes the write of the temporary file fail part-way, as a full disk
    // would. SIGXFSZ would end the process; ignored, the write reports EFBIG instead.
    struct rlimit old
    {
    };
    // The current limit is saved so it can be restored and later tests can write large files.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    expectFailsLeavingTheOldFile(file);
    // The limit and the signal handler are restored. This runs only when the save check above did
    // not end the test early.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
}

TEST_F(FailingSave, TooManyContentsLines)
{
    // One line more than kMaxContentsLines, 1048576, gives the 1048577 in the message, and the old
    // file is not touched.
    design.takeContents(std::vector<std::string>(static_cast<std::size_t>(kMaxContentsLines) + 1));
    try {
        writeDesignFile(design, file);
        FAIL() << "saved";
    } catch (const EFileError &e) {
        EXPECT_EQ(std::string(e.what()),
                  "Too many contents lines: 1048577 (a design holds at most 1048576)");
    }
    EXPECT_EQ(readBytes(file), oldBytes);
}

// A design file gives back at most 2047 characters of a value: a longer title or contents
// line is refused before anything is written, rather than saved and cut when it is opened.
struct LongValueCase
{
    const char *name;
    std::string title;
    std::vector<std::string> contents;
    const char *refusal; // after "Unable to write to FILE: "; nullptr: saved and read back
};

class LongValues : public testing::TestWithParam<LongValueCase>
{
};

TEST_P(LongValues, AreSavedWholeOrRefusedKeepingTheOldFile)
{
    TempDir dir;
    const std::string file = dir.file("old.vnx");
    const std::string oldBytes = crlf({"[title]", "text=Old"});
    writeBytes(file, oldBytes);
    CaseDesign design;
    design.takeTitle(GetParam().title);
    design.takeContents(GetParam().contents);
    // A row without a refusal must save and read back equal in both title and contents.
    if (!GetParam().refusal) {
        writeDesignFile(design, file);
        CaseDesign reopened;
        readDesignFile(reopened, file);
        EXPECT_EQ(reopened.title(), design.title());
        EXPECT_EQ(reopened.contents(), design.contents());
        return;
    }
    try {
        writeDesignFile(design, file);
        FAIL() << "saved";
    } catch (const EFileError &e) {
        // A refusal names the file and then gives the reason.
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + file + ": " + GetParam().refusal);
    }
    EXPECT_EQ(readBytes(file), oldBytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "a temporary file was left behind";
}

// Concatenates piece the given number of times; it builds the lines of two-byte characters.
std::string repeated(const std::string &piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The limit is 2047 characters. 2047 two-byte characters, 4094 bytes, still pass. A leading blank
// makes the writer add quotes, which are not counted. The title is checked before the contents,
// and among the contents the first long line is named by its 1-based number.
INSTANTIATE_TEST_SUITE_P(
    DesignFile, LongValues,
    testing::Values(
        LongValueCase {"title_of_2047", std::string(2047, 't'), {"a"}, nullptr},
        LongValueCase {"title_of_2048",
                       std::string(2048, 't'),
                       {"a"},
                       "the title is longer than 2047 characters"},
        LongValueCase {"line_of_2047", "T", {"a", std::string(2047, 'c')}, nullptr},
        LongValueCase {"third_line_of_2048",
                       "T",
                       {"a", "b", std::string(2048, 'c')},
                       "contents line 3 is longer than 2047 characters"},
        // Characters are counted, not bytes.
        LongValueCase {"accented_line_of_2047", "T", {repeated("\xc3\xa9", 2047)}, nullptr},
        LongValueCase {"accented_line_of_2048",
                       "T",
                       {repeated("\xc3\xa9", 2048)},
                       "contents line 1 is longer than 2047 characters"},
        // Quotes the writer puts around a line with blanks at its ends do not count.
        LongValueCase {"blank_ended_line_of_2047", "T", {" " + std::string(2046, 'c')}, nullptr},
        LongValueCase {"first_long_line_is_named",
                       std::string(2048, 't'),
                       {"a", std::string(3000, 'c'), "b", std::string(2048, 'c')},
                       "the title is longer than 2047 characters"},
        LongValueCase {"first_long_contents_line_is_named",
                       "T",
                       {"a", std::string(3000, 'c'), "b", std::string(2048, 'c')},
                       "contents line 2 is longer than 2047 characters"}),
    [](const testing::TestParamInfo<LongValueCase> &info) { return std::string(info.param.name); });

// The file has read-write for its owner and read for its group, and after a save that replaces it
// the same bits must still be set.
TEST(DesignFile, SaveKeepsTheFilesPermissions)
{
    TempDir dir;
    const std::string file = dir.file("d.vnx");
    writeBytes(file, "");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    CaseDesign design;
    writeDesignFile(design, file);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Saving through a symbolic link keeps the link and puts the new design into its target.
TEST(DesignFile, SaveThroughALinkReplacesItsTarget)
{
    TempDir dir;
    writeBytes(dir.file("real.vnx"), "");
    fs::create_symlink(dir.file("real.vnx"), dir.file("link.vnx"));
    CaseDesign design;
    design.takeTitle("Linked");
    writeDesignFile(design, dir.file("link.vnx"));
    EXPECT_TRUE(fs::is_symlink(dir.file("link.vnx")));
    CaseDesign loaded;
    readDesignFile(loaded, dir.file("real.vnx"));
    EXPECT_EQ(loaded.title(), "Linked");
}

} // namespace

// Reading stops at the first value that fails: what came before it is there to be applied,
// nothing after it, and the error waits for the apply to throw it.
TEST(DesignFile, ParseStopsAtTheFirstValueThatFails)
{
    // [ftf] gets red, and [fcf], which has no section, gets the reader's defaults, size 10. [ctf]
    // gets its name, but its size fails, so the size is empty and the [ctf] colour, [ccf], the
    // flags and the placement were never reached.
    const ParsedDesign parsed = parseDesignProfile(
        ProfileFile::parse("[title]\r\ntext=T\r\n[cont]\r\nno=1\r\n1=a\r\n[ftf]\r\ncolor=clRed\r\n"
                           "[ctf]\r\nname=Serif\r\nsize=big\r\n"));
    ASSERT_TRUE(parsed.text.has_value());
    EXPECT_EQ(parsed.text->title, "T");
    EXPECT_EQ(parsed.fonts[0].color, clRed);
    EXPECT_EQ(parsed.fonts[1].size, 10);
    EXPECT_EQ(parsed.fonts[2].name, "Serif");
    EXPECT_FALSE(parsed.fonts[2].size.has_value());
    EXPECT_FALSE(parsed.fonts[3].color.has_value());
    EXPECT_FALSE(parsed.flags[0].has_value());
    EXPECT_FALSE(parsed.placement.has_value());
    // The parse does not throw. It keeps the error in failure, which the apply throws later.
    ASSERT_TRUE(parsed.failure);

    CaseDesign design;
    RecordingObserver seen;
    design.addObserver(&seen);
    // applyDesign applies what was parsed and then throws the kept error. CaseTitle keeps the
    // start-up size of 18, since no size was parsed for it.
    EXPECT_THROW(applyDesign(design, parsed, nullptr), EConvertError);
    EXPECT_EQ(design.title(), "T");
    EXPECT_EQ(design.style(TextSlot::CaseTitle).fontName, "Serif");
    EXPECT_EQ(design.style(TextSlot::CaseTitle).size, 18);
    // The partial apply is still announced, as textReplaced followed by one fontsRefresh.
    EXPECT_THAT(seen.events, ElementsAre("textReplaced", "fontsRefresh"));
    design.removeObserver(&seen);
}
