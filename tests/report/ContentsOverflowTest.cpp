// How many contents lines the two contents boxes leave out, as the design stands.
#include "Unit2.h"

#include <gtest/gtest.h>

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

void PrintTo(const OverflowRow &row, std::ostream *out)
{
    *out << row.name;
}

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

} // namespace
