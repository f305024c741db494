/*
 * Tests CaseDesign through its public setters and CaseDesign-wide resets: the start-up values,
 * what resetToNew and resetColours change and keep, the observer events each setter or apply sends
 * and in what order, when a change sets modified, how TextStyle::setFontName cuts names, and which
 * DesignFields members sameSavedFields compares. Most tests first change fields through
 * changeFields or setFields, then attach a RecordingObserver and compare its event strings with an
 * expected list. Because the observer is added after that set-up, only the events of the call
 * under test are recorded.
 */
#include "CaseDesign.h"

#include "../support/DesignChanges.h"
#include "DesignTestSupport.h"
#include "NamedRows.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using testing::ElementsAre;

namespace {

// Fills every field with something other than its start-up value.
void scramble(CaseDesign &design)
{
    // takeTitle and takeContents send no event (see the typed_title_tells_no_one row), so
    // scrambling through them adds nothing to a later recording.
    design.takeTitle("Low");
    design.takeContents({"Speed of Life", "Breaking Glass"});
    // Each slot is changed on a copy of all fields that is then put back whole, so every slot ends
    // with the same non-start-up values and any value a reset fails to touch shows in the
    // comparison.
    for (TextSlot slot : kAllTextSlots) {
        DesignFields f = design.fields();
        TextStyle &s = f.style(slot);
        s.fontName = "Courier";
        s.size = 33;
        s.color = clRed;
        s.bold = false;
        s.italic = s.underline = s.strikeout = true;
        s.alignment = TextAlignment::Right;
        // The charset is scrambled too, so ResetToNew can show that charsets survive the reset
        // while the other style values return to their start-up form.
        s.charset = SYMBOL_CHARSET;
        design.setFields(f);
    }
    changeFields(design, [&](DesignFields &f) { f.folderBackground = clNavy; });
    changeFields(design, [&](DesignFields &f) { f.caseBackground = clTeal; });
    changeFields(design, [&](DesignFields &f) { f.sideBackground = clYellow; });
    changeFields(design, [&](DesignFields &f) { f.sideTitleColor = clGreen; });
    changeFields(design, [&](DesignFields &f) { f.imagePlacement = ImagePlacement::Both; });
    changeFields(design, [&](DesignFields &f) { f.spineTitle = SpineTitle::BottomToTop; });
    // The image path is set without any notification; ResetToNew expects this path, and the
    // picture set below, to be kept.
    design.setImagePath("/pictures/cover.bmp");
    changeFields(design, [&](DesignFields &f) { f.picture = std::make_shared<FakePicture>(); });
    // setFileNameUnshown changes the name without a fileName event, so the "fileName Untitled"
    // event in ResetToNewNotifiesInTheOrderOfItsSteps comes from the reset alone.
    design.setFileNameUnshown("/designs/low.vnx");
    // Marked modified so that a reset which clears the flag can be told apart from one that leaves
    // it.
    design.setModified(true);
}

TEST(CaseDesign, ResetToNewGivesTheStartUpDesignButKeepsPictureAndCharsets)
{
    CaseDesign design;
    scramble(design);
    // The shared picture pointer is kept to check that resetToNew holds on to the same picture
    // object, not merely an equal one.
    const auto picture = design.picture();
    design.resetToNew();

    // A default-built DesignFields gives the start-up values; only the image path, the picture and
    // each slot's charset are copied from the scrambled design, and these three are what the reset
    // keeps.
    DesignFields expected; // the start-up values
    expected.imagePath = "/pictures/cover.bmp";
    expected.picture = picture;
    for (TextStyle &s : expected.styles)
        s.charset = SYMBOL_CHARSET;
    EXPECT_EQ(design.fields(), expected);
}

// The two title slots start at size 18 with ANSI_CHARSET, the two contents slots at size 10 with
// DEFAULT_CHARSET; every other style value is the same for all four slots.
TEST(CaseDesign, StartUpValues)
{
    const CaseDesign design;
    for (TextSlot slot : kAllTextSlots) {
        const TextStyle &s = design.style(slot);
        const bool title = slot == TextSlot::FolderTitle || slot == TextSlot::CaseTitle;
        EXPECT_EQ(s.fontName, "Arial");
        EXPECT_EQ(s.size, title ? 18 : 10);
        EXPECT_EQ(s.color, clBlack);
        EXPECT_TRUE(s.bold);
        EXPECT_FALSE(s.italic || s.underline || s.strikeout);
        EXPECT_EQ(s.alignment, TextAlignment::Center);
        EXPECT_EQ(s.charset, title ? ANSI_CHARSET : DEFAULT_CHARSET);
    }
    EXPECT_EQ(design.folderBackground(), clWhite);
    EXPECT_EQ(design.caseBackground(), clWhite);
    // The side background starts black while the other two backgrounds start white; the reader's
    // default for it is white (see MissingOrForeignFileGivesTheDefaults).
    EXPECT_EQ(design.sideBackground(), clBlack);
    EXPECT_EQ(design.sideTitleColor(), clWhite);
    EXPECT_EQ(design.imagePlacement(), ImagePlacement::None);
    EXPECT_EQ(design.spineTitle(), SpineTitle::Stacked);
    EXPECT_EQ(design.fileName(), "Untitled");
    EXPECT_FALSE(design.modified());
}

// modified is cleared after scrambling, so its value after resetColours shows what resetColours
// itself does.
TEST(CaseDesign, ResetColoursTouchesOnlyColoursRefreshesThenSetsModified)
{
    CaseDesign design;
    scramble(design);
    design.setModified(false);
    RecordingObserver seen;
    design.addObserver(&seen);
    design.resetColours();

    // resetColours returns the four design colours to their start-up values.
    EXPECT_EQ(design.folderBackground(), clWhite);
    EXPECT_EQ(design.caseBackground(), clWhite);
    EXPECT_EQ(design.sideBackground(), clBlack);
    EXPECT_EQ(design.sideTitleColor(), clWhite);
    // Each style colour goes back to black, while the scrambled font name and alignment stay,
    // showing that only colours are reset.
    for (TextSlot slot : kAllTextSlots) {
        EXPECT_EQ(design.style(slot).color, clBlack);
        EXPECT_EQ(design.style(slot).fontName, "Courier");
        EXPECT_EQ(design.style(slot).alignment, TextAlignment::Right);
    }
    EXPECT_TRUE(design.modified());
    // All colour changes are announced by one fontsRefresh event, not by an event per colour or
    // per slot.
    EXPECT_THAT(seen.events, ElementsAre("fontsRefresh"));
}

// FolderContents, which is slot 1, is put back to Center before recording starts, so the reset has
// no alignment change to make for that slot.
TEST(CaseDesign, ResetToNewNotifiesInTheOrderOfItsSteps)
{
    CaseDesign design;
    scramble(design);
    changeFields(design, [&](DesignFields &f) {
        f.style(TextSlot::FolderContents).alignment = TextAlignment::Center;
    });
    RecordingObserver seen;
    design.addObserver(&seen);
    // In each "align S A" event, S is the slot number and A the alignment number. Here A is 1,
    // Center, and the slots are 0, 2 and 3.
    design.resetToNew();

    // The alignment of a slot that is already Center is not applied again.
    EXPECT_THAT(seen.events,
                ElementsAre("fileName Untitled", "fontsRefresh", "placement 0", "textReplaced",
                            "spine 0", "fontsRefresh", "align 0 1", "align 2 1", "align 3 1"));
    // The design ends unmodified even though the reset applied alignments, whereas an alignment
    // apply on its own sets modified (see the next test).
    EXPECT_FALSE(design.modified());
}

// Applying the value a field already holds sends no event and leaves modified false. A different
// value sends one event and sets modified. The flag is cleared between applies so that each
// apply's own effect is checked. Placement 2 is CaseOnly, "align 2 0" is CaseTitle set to Left,
// and spine 1 is TopToBottom.
TEST(CaseDesign, PlacementAndAlignmentApplyOnlyOnAChange)
{
    CaseDesign design;
    RecordingObserver seen;
    design.addObserver(&seen);
    design.applyPlacement(ImagePlacement::None);
    design.applyAlignment(TextSlot::CaseTitle, TextAlignment::Center);
    design.applySpineTitle(SpineTitle::Stacked);
    EXPECT_TRUE(seen.events.empty());
    EXPECT_FALSE(design.modified());

    design.applyPlacement(ImagePlacement::CaseOnly);
    EXPECT_TRUE(design.modified());
    design.setModified(false);
    design.applyAlignment(TextSlot::CaseTitle, TextAlignment::Left);
    EXPECT_TRUE(design.modified());
    design.setModified(false);
    design.applySpineTitle(SpineTitle::TopToBottom);
    EXPECT_TRUE(design.modified());
    EXPECT_THAT(seen.events, ElementsAre("placement 2", "align 2 0", "spine 1"));
}

// A second addObserver of the same pointer adds no second listener, so the first announce records
// one event. After removal the second announce records none.
TEST(CaseDesign, RemovedObserverHearsNothing)
{
    CaseDesign design;
    RecordingObserver seen;
    design.addObserver(&seen);
    design.addObserver(&seen); // added once only
    design.announceStylesChanged();
    design.removeObserver(&seen);
    design.announceStylesChanged();
    EXPECT_THAT(seen.events, ElementsAre("fontsRefresh"));
}

// One row for the font-name cutting test: the name given to setFontName and the name expected
// afterwards.
struct FontNameCase
{
    const char *name;
    std::string given;
    std::string expected;
};

class FontNameCases : public testing::TestWithParam<FontNameCase>
{
};

// The style starts with "Previous", so the empty row can show that an empty name leaves the
// earlier name in place instead of clearing it.
TEST_P(FontNameCases, EmptyKeepsLongIsCutToCharacters)
{
    TextStyle style;
    style.fontName = "Previous";
    // Names longer than 31 characters are cut to 31 characters, counted as UTF-8 characters and
    // not bytes; a name of exactly 31 is kept whole.
    style.setFontName(GetParam().given);
    EXPECT_EQ(style.fontName, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    CaseDesign, FontNameCases,
    testing::Values(FontNameCase {"plain", "Liberation Sans", "Liberation Sans"},
                    FontNameCase {"empty_keeps_previous", "", "Previous"},
                    FontNameCase {"exactly_31", std::string(31, 'a'), std::string(31, 'a')},
                    FontNameCase {"cut_to_31", std::string(40, 'b'), std::string(31, 'b')},
                    // 40 two-byte characters: 31 characters are 62 bytes, never half a character.
                    FontNameCase {"cut_counts_characters",
                                  [] {
                                      // Builds the 40-character input of two-byte characters; the
                                      // second lambda builds the expected 31 characters.
                                      std::string s;
                                      for (int i = 0; i < 40; ++i)
                                          s += "\xC3\xA9";
                                      return s;
                                  }(),
                                  [] {
                                      std::string s;
                                      for (int i = 0; i < 31; ++i)
                                          s += "\xC3\xA9";
                                      return s;
                                  }()}),
    [](const testing::TestParamInfo<FontNameCase> &info) { return std::string(info.param.name); });

// Which fields are saved ones: a change of one is a change that a question must protect.

struct OnePixel : Picture
{
    // A picture object different from FakePicture, used to show that replacing the picture object
    // is not a difference of saved fields.
    int width() const override { return 1; }
    int height() const override { return 1; }
};

struct SavedFieldCase
{
    const char *name;
    std::function<void(DesignFields &)> change;
    bool saved;
};

class SavedFields : public testing::TestWithParam<SavedFieldCase>
{
};

// a is given a title, contents and an image path so that the rows which change these compare
// non-empty values. b starts as a copy and must match before the row's change.
TEST_P(SavedFields, ComparedByValue)
{
    DesignFields a;
    a.title = "My CD";
    a.contents = {"One", "Two"};
    a.imagePath = "/pics/a.bmp";
    DesignFields b = a;
    EXPECT_TRUE(sameSavedFields(a, b));
    GetParam().change(b);
    // Checked in both argument orders, so sameSavedFields must give the same answer whichever
    // design comes first.
    EXPECT_EQ(sameSavedFields(a, b), !GetParam().saved);
    EXPECT_EQ(sameSavedFields(b, a), !GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(
    CaseDesign, SavedFields,
    testing::Values(
        SavedFieldCase {"title", [](DesignFields &d) { d.title += 'x'; }, true},
        SavedFieldCase {"contents_line", [](DesignFields &d) { d.contents[1] = "Too"; }, true},
        SavedFieldCase {"contents_line_added", [](DesignFields &d) { d.contents.emplace_back(); },
                        true},
        SavedFieldCase {"font_name",
                        [](DesignFields &d) { d.style(TextSlot::CaseTitle).fontName = "Courier"; },
                        true},
        SavedFieldCase {"font_size",
                        [](DesignFields &d) { d.style(TextSlot::FolderContents).size = 11; }, true},
        SavedFieldCase {"font_colour",
                        [](DesignFields &d) { d.style(TextSlot::CaseContents).color = clRed; },
                        true},
        SavedFieldCase {"bold",
                        [](DesignFields &d) { d.style(TextSlot::FolderTitle).bold = false; }, true},
        SavedFieldCase {
            "italic", [](DesignFields &d) { d.style(TextSlot::FolderTitle).italic = true; }, true},
        SavedFieldCase {"underline",
                        [](DesignFields &d) { d.style(TextSlot::FolderTitle).underline = true; },
                        true},
        SavedFieldCase {"strikeout",
                        [](DesignFields &d) { d.style(TextSlot::FolderTitle).strikeout = true; },
                        true},
        SavedFieldCase {
            "alignment",
            [](DesignFields &d) { d.style(TextSlot::CaseTitle).alignment = TextAlignment::Right; },
            true},
        SavedFieldCase {"folder_background", [](DesignFields &d) { d.folderBackground = clRed; },
                        true},
        SavedFieldCase {"case_background", [](DesignFields &d) { d.caseBackground = clRed; }, true},
        SavedFieldCase {"side_background", [](DesignFields &d) { d.sideBackground = clRed; }, true},
        SavedFieldCase {"placement",
                        [](DesignFields &d) { d.imagePlacement = ImagePlacement::CaseOnly; }, true},
        SavedFieldCase {"picture_path", [](DesignFields &d) { d.imagePath = "/pics/b.bmp"; }, true},
        SavedFieldCase {"spine_title",
                        [](DesignFields &d) { d.spineTitle = SpineTitle::TopToBottom; }, true},
        // Not in the design file, or not the user's values.
        SavedFieldCase {"file_name", [](DesignFields &d) { d.fileName = "/cds/a.vnx"; }, false},
        SavedFieldCase {"modified", [](DesignFields &d) { d.modified = true; }, false},
        SavedFieldCase {"picture_reloaded",
                        [](DesignFields &d) { d.picture = std::make_shared<const OnePixel>(); },
                        false},
        SavedFieldCase {"side_title_colour", [](DesignFields &d) { d.sideTitleColor = clRed; },
                        false},
        SavedFieldCase {
            "charset",
            [](DesignFields &d) { d.style(TextSlot::CaseTitle).charset = SYMBOL_CHARSET; }, false}),
    [](const testing::TestParamInfo<SavedFieldCase> &info) {
        // The row name becomes the test name, so each name must be unique and made only of
        // letters, digits and underscores.
        return std::string(info.param.name);
    });

// Which part of the design each change names, and whether it sets modified.
class PartRecorder : public RecordingObserver
{
public:
    // Records the slot number for each per-slot style event, so a row can expect "style 3" for
    // CaseContents.
    void styleChanged(TextSlot slot) override
    {
        events.push_back("style " + std::to_string(static_cast<int>(slot)));
    }
    // Records the colour target number; the colour row expects "colour 7" for SideBackground.
    void colourChanged(ColorTarget target) override
    {
        events.push_back("colour " + std::to_string(static_cast<int>(target)));
    }
    void pictureChanged() override { events.emplace_back("picture"); }
};

struct ChangeRow
{
    const char *name;
    std::function<void(CaseDesign &)> change;
    std::vector<std::string> events;
    bool setsModified;
};

// gtest calls this PrintTo to show a parameter in failure messages. Printing only the name avoids
// dumping the std::function member.
void PrintTo(const ChangeRow &row, std::ostream *out)
{
    *out << row.name;
}

class DesignChange : public ::testing::TestWithParam<ChangeRow>
{
};

// Each row makes one change to a fresh design. It compares the events that PartRecorder heard and
// whether modified was set; the observer is removed before the design goes.
TEST_P(DesignChange, NamesThePartThatChanged)
{
    CaseDesign design;
    PartRecorder seen;
    design.addObserver(&seen);
    GetParam().change(design);
    EXPECT_EQ(seen.events, GetParam().events);
    EXPECT_EQ(design.modified(), GetParam().setsModified);
    design.removeObserver(&seen);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, DesignChange,
    ::testing::Values(
        ChangeRow {"text", [](CaseDesign &d) { d.setText("A", {"b"}); }, {"textReplaced"}, false},
        ChangeRow {"typed_title_tells_no_one", [](CaseDesign &d) { d.takeTitle("A"); }, {}, false},
        ChangeRow {"style",
                   [](CaseDesign &d) {
                       // A copy of the slot's style with one value changed is put back, which
                       // gives a single "style 3" event for that slot.
                       TextStyle style = d.style(TextSlot::CaseContents);
                       style.size = 7;
                       d.setStyle(TextSlot::CaseContents, style);
                   },
                   {"style 3"},
                   false},
        ChangeRow {"all_styles",
                   [](CaseDesign &d) { d.setStyles(d.fields().styles); },
                   {"fontsRefresh"},
                   false},
        ChangeRow {"colour",
                   [](CaseDesign &d) { d.setColour(ColorTarget::SideBackground, clRed); },
                   {"colour 7"},
                   false},
        ChangeRow {"picture",
                   [](CaseDesign &d) { d.setPicture(std::make_shared<FakePicture>()); },
                   {"picture"},
                   false},
        ChangeRow {"picture_path_tells_no_one",
                   [](CaseDesign &d) { d.setImagePath("/a.bmp"); },
                   {},
                   false},
        ChangeRow {"file_name",
                   [](CaseDesign &d) { d.setFileName("/a.vnx"); },
                   {"fileName /a.vnx"},
                   false},
        ChangeRow {
            "file_name_unshown", [](CaseDesign &d) { d.setFileNameUnshown("/a.vnx"); }, {}, false},
        ChangeRow {"batch_tells_one_change_of_all_styles",
                   [](CaseDesign &d) {
                       // While the batch exists, style and colour changes are held back. They are
                       // announced as one fontsRefresh when the batch ends, so three changes here
                       // give one event.
                       const CaseDesign::StyleBatch batch(d);
                       d.setColour(ColorTarget::FolderTitleColor, clRed);
                       d.setStyle(TextSlot::FolderTitle, d.style(TextSlot::CaseTitle));
                       d.setColour(ColorTarget::CaseBackground, clRed);
                   },
                   {"fontsRefresh"},
                   false},
        ChangeRow {"batch_ended_by_an_error_still_tells",
                   [](CaseDesign &d) {
                       // The batch is ended by the exception leaving its scope. Its destruction
                       // during unwinding still sends the fontsRefresh the row expects.
                       try {
                           const CaseDesign::StyleBatch batch(d);
                           d.setColour(ColorTarget::FolderTitleColor, clRed);
                           throw EFileError("stop");
                       } catch (const EFileError &) {
                       }
                   },
                   {"fontsRefresh"},
                   false},
        ChangeRow {"placement",
                   [](CaseDesign &d) { d.applyPlacement(ImagePlacement::Both); },
                   {"placement 3"},
                   true}),
    [](const ::testing::TestParamInfo<ChangeRow> &info) { return std::string(info.param.name); });

} // namespace
