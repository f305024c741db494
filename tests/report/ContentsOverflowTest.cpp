// How many contents lines the two contents boxes leave out, as the design stands.
#include "NamedRows.h"
#include "Unit2.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct OverflowRow
{
    const char *name;
    int lines;
    ImagePlacement placement;
    int fontSize;
    // Expected: -1 for "some lines left out", else the exact count.
    int folder;
    int caseBox;
};

class ContentsOverflowTest : public testing::TestWithParam<OverflowRow>
{
};

TEST_P(ContentsOverflowTest, CountsLinesBelowTheBox)
{
    const OverflowRow &row = GetParam();
    DesignFields design;
    for (int i = 1; i <= row.lines; ++i)
        design.contents.push_back(std::to_string(i) + ". Song  3:00");
    design.imagePlacement = row.placement;
    design.style(TextSlot::FolderContents).size = row.fontSize;
    design.style(TextSlot::CaseContents).size = row.fontSize;
    const ContentsOverflow overflow = contentsOverflow(design);
    auto expect = [](int actual, int expected) {
        if (expected < 0) {
            EXPECT_GT(actual, 0);
        } else {
            EXPECT_EQ(actual, expected);
        }
    };
    expect(overflow.folderLines, row.folder);
    expect(overflow.caseLines, row.caseBox);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, ContentsOverflowTest,
    ::testing::Values(OverflowRow {"twenty_lines_fit_93_mm", 20, ImagePlacement::None, 10, 0, 0},
                      OverflowRow {"picture_on_the_folder_shortens_its_box", 20,
                                   ImagePlacement::FolderOnly, 10, -1, 0},
                      OverflowRow {"picture_on_the_case_shortens_its_box", 20,
                                   ImagePlacement::CaseOnly, 10, 0, -1},
                      OverflowRow {"larger_font", 20, ImagePlacement::None, 20, -1, -1},
                      OverflowRow {"empty_contents", 0, ImagePlacement::Both, 10, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ContentsOverflowTest, EveryLineBeyondTheBoxCountsOnceEvenEmptyOrWrapped)
{
    DesignFields design;
    design.contents.assign(200, "");
    const int emptyLeftOut = contentsOverflow(design).folderLines;
    ASSERT_GT(emptyLeftOut, 0);
    ASSERT_LT(emptyLeftOut, 200);
    // The same number of lines each long enough to wrap once leaves more out, but counts
    // each left-out line once: the box holds half as many of them.
    design.contents.assign(200, std::string(300, 'x').replace(150, 1, " "));
    const int wrappedLeftOut = contentsOverflow(design).folderLines;
    EXPECT_GT(wrappedLeftOut, emptyLeftOut);
    EXPECT_LE(wrappedLeftOut, 200);
    EXPECT_NEAR(200 - wrappedLeftOut, (200 - emptyLeftOut) / 2.0, 1.0);
}

// The count is exact whatever mix of lines comes before the first that does not print whole:
// a short line makes one output line, an empty one one, a long one two. A table of lists, each
// with the count the box's room gives: the first line whose output lines go beyond the room
// and every line after it are left out.
struct LinesOfAKind
{
    char kind; // s short, e empty, w wrapping once
    int count; // the box's room in output lines is added when plusRoom is set
    bool plusRoom = false;
};

struct MixRow
{
    const char *name;
    std::vector<LinesOfAKind> runs;
};

void PrintTo(const MixRow &row, std::ostream *out)
{
    *out << row.name;
}

class ContentsOverflowMixTest : public testing::TestWithParam<MixRow>
{
};

std::string contentsLine(char kind, std::size_t number)
{
    switch (kind) {
    case 'e':
        return {};
    case 'w': {
        std::string line;
        while (line.size() < 60)
            line += "Wrapping words " + std::to_string(number) + ' ';
        return line;
    }
    default:
        return std::to_string(number) + ". Song  3:00";
    }
}

int folderLeftOut(const std::vector<std::string> &lines)
{
    DesignFields design;
    design.contents = lines;
    return contentsOverflow(design).folderLines;
}

TEST_P(ContentsOverflowMixTest, CountsFromTheFirstLineBeyondTheRoom)
{
    // The box's room in output lines, and that a long line takes two of them.
    const int room = 400 - folderLeftOut(std::vector<std::string>(400, contentsLine('s', 1)));
    ASSERT_GT(room, 10);
    ASSERT_EQ(400 - folderLeftOut(std::vector<std::string>(400, contentsLine('w', 1))), room / 2);

    std::vector<std::string> lines;
    std::vector<int> outputLines;
    for (const LinesOfAKind &run : GetParam().runs) {
        for (int i = 0; i < run.count + (run.plusRoom ? room : 0); ++i) {
            lines.push_back(contentsLine(run.kind, lines.size()));
            outputLines.push_back(run.kind == 'w' ? 2 : 1);
        }
    }
    int used = 0;
    int expected = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        used += outputLines[i];
        if (used > room) {
            expected = static_cast<int>(lines.size() - i);
            break;
        }
    }
    EXPECT_EQ(folderLeftOut(lines), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ContentsOverflowMixTest,
    ::testing::Values(
        MixRow {"no_lines", {}}, MixRow {"one_line", {{'s', 1}}},
        MixRow {"exactly_the_room", {{'s', 0, true}}},
        MixRow {"one_more_than_the_room", {{'s', 1, true}}},
        MixRow {"the_room_less_one_then_a_long_line", {{'s', -1, true}, {'w', 1}}},
        MixRow {"the_room_less_two_then_a_long_line", {{'s', -2, true}, {'w', 1}, {'s', 3}}},
        MixRow {"empty_lines_past_the_room", {{'e', 3, true}}},
        MixRow {"long_lines_only", {{'w', 0, true}}},
        MixRow {"long_line_first", {{'w', 1}, {'s', 0, true}}},
        MixRow {"short_empty_and_long", {{'s', 5}, {'e', 4}, {'w', 3}, {'s', 2}, {'w', 0, true}}},
        MixRow {"long_lines_then_a_thousand_short", {{'w', 3}, {'s', 1000}}},
        MixRow {"a_hundred_thousand_lines", {{'e', 50000}, {'s', 50000}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
