// Fitting the contents to their two boxes: the largest size at which the printed page shows
// every line, found with the page's own layout.
#include "ContentsFit.h"

#include "../support/DesignChanges.h"
#include "NamedRows.h"
#include "ReportTestSupport.h"

#include <gtest/gtest.h>

namespace {

// One design to fit: the contents are `lines` copies of `line`, laid out with the given image
// placement.
struct FitRow
{
    const char *name;
    int lines;
    const char *line; // every line of the contents
    ImagePlacement placement;
    // Expected: 64, or 0 for a size between 9 and 63, or -1 for none.
    int size;
};

// Builds a design with `lines` copies of the row's line; 0 lines gives empty contents.
DesignFields designOf(const FitRow &row)
{
    DesignFields design;
    design.contents.assign(static_cast<std::size_t>(row.lines), row.line);
    design.imagePlacement = row.placement;
    return design;
}

// Takes the design by value and gives both contents slots the same size, as the fit is expected to
// do.
DesignFields withContentsSize(DesignFields design, int size)
{
    design.style(TextSlot::FolderContents).size = size;
    design.style(TextSlot::CaseContents).size = size;
    return design;
}

// Whether the laid-out page shows every contents line in both boxes: the runs of a box, wrapped
// pieces put back together, are the whole contents.
bool pagePrintsEveryLine(const DesignFields &design)
{
    // The lines are joined with no separator, and the memos' runs are joined the same way. For
    // example, two "Intro" lines must read "IntroIntro" in each memo.
    QString all;
    for (const std::string &line : design.contents)
        all += QString::fromStdString(line);
    const LaidOutPage page = composedPage(design);
    return runTexts(page, QStringLiteral("QRMemo1")).join(QString()) == all
        && runTexts(page, QStringLiteral("QRMemo2")).join(QString()) == all;
}

class ContentsFitTest : public testing::TestWithParam<FitRow>
{
};

// The found size must print every line, and one point more must not, unless the size is already
// 64. This makes it the largest fitting size.
TEST_P(ContentsFitTest, LargestSizeAtWhichThePagePrintsEveryLine)
{
    const FitRow &row = GetParam();
    const DesignFields design = designOf(row);
    const ContentsFit fit = findContentsFit(design);

    if (row.size < 0) {
        // When a size was wrongly found, streaming it shows which one.
        ASSERT_FALSE(fit.size.has_value()) << fit.size.value_or(0);
        EXPECT_FALSE(pagePrintsEveryLine(withContentsSize(design, 8)));
        // Even when no size fits, the fit reports what 8 points leaves out, matching
        // contentsOverflow at that size for both boxes.
        EXPECT_EQ(fit.leftOutAtSmallest.folderLines,
                  contentsOverflow(withContentsSize(design, 8)).folderLines);
        EXPECT_EQ(fit.leftOutAtSmallest.caseLines,
                  contentsOverflow(withContentsSize(design, 8)).caseLines);
        return;
    }
    ASSERT_TRUE(fit.size.has_value());
    if (row.size == 64) {
        EXPECT_EQ(*fit.size, 64);
    } else {
        // Checks only that a middle size lies strictly between 8 and 64; the exact value is left
        // to the layout.
        EXPECT_GT(*fit.size, 8);
        EXPECT_LT(*fit.size, 64);
    }
    EXPECT_TRUE(pagePrintsEveryLine(withContentsSize(design, *fit.size)));
    if (*fit.size < 64) {
        EXPECT_FALSE(pagePrintsEveryLine(withContentsSize(design, *fit.size + 1)));
    }
}

// A short track line, and one long enough to take two lines of the box at every size.
constexpr const char *kTrack = "12. Song title  3:00";
constexpr const char *kLongTrack = "12. A song whose title is long enough to take two lines of the "
                                   "box at every size  3:00";

// With Both, pictures shorten both boxes, so 20 short lines do not fit even at 8 points.
INSTANTIATE_TEST_SUITE_P(
    Designs, ContentsFitTest,
    ::testing::Values(
        FitRow {"three_short_lines_fit_at_64", 3, "Intro", ImagePlacement::None, 64},
        FitRow {"no_contents_fit_at_64", 0, "", ImagePlacement::None, 64},
        FitRow {"twenty_tracks_need_a_middle_size", 20, kTrack, ImagePlacement::None, 0},
        FitRow {"picture_on_the_folder_shortens_its_box", 10, kTrack, ImagePlacement::FolderOnly,
                0},
        FitRow {"picture_on_the_case_shortens_its_box", 10, kTrack, ImagePlacement::CaseOnly, 0},
        FitRow {"wrapping_lines_need_a_middle_size", 8, kLongTrack, ImagePlacement::None, 0},
        FitRow {"ninety_nine_tracks_do_not_fit_even_at_8", 99, kTrack, ImagePlacement::None, -1},
        FitRow {"shortened_boxes_too_small_even_at_8", 20, kTrack, ImagePlacement::Both, -1}),
    [](const auto &info) { return std::string(info.param.name); });

// Counts the stylesChanged notifications the design sends.
class DesignEvents : public DesignObserver
{
public:
    void stylesChanged() override { ++refreshes; }
    int refreshes = 0;
};

// 25 lines, with the case contents first set to 30 points, so the two slots differ and the fit
// must set both.
TEST(FitContentsToBoxesTest, SetsBothContentsSizesAsOneChangeAndRefreshesTheFontsPage)
{
    CaseDesign design;
    DesignEvents events;
    design.addObserver(&events);
    design.takeContents(std::vector<std::string>(25, "1. A song  3:00"));
    changeFields(design, [](DesignFields &f) { f.style(TextSlot::CaseContents).size = 30; });
    const DesignFields before = design.fields();

    const ContentsFit fit = fitContentsToBoxes(design);

    ASSERT_TRUE(fit.size.has_value());
    EXPECT_EQ(design.style(TextSlot::FolderContents).size, *fit.size);
    EXPECT_EQ(design.style(TextSlot::CaseContents).size, *fit.size);
    // Both sizes change as one change: one stylesChanged notification, and the design is marked
    // modified.
    EXPECT_TRUE(design.modified());
    EXPECT_EQ(events.refreshes, 1);
    // Restoring the two sizes and the modified flag on a copy must give back the earlier fields,
    // so nothing else changed.
    DesignFields others = design.fields();
    others.style(TextSlot::FolderContents).size = before.style(TextSlot::FolderContents).size;
    others.style(TextSlot::CaseContents).size = before.style(TextSlot::CaseContents).size;
    others.modified = before.modified;
    EXPECT_EQ(others, before);
    EXPECT_EQ(contentsFitMessage(fit),
              "Contents set to " + std::to_string(*fit.size) + " points so every line prints.");
    design.removeObserver(&events);
}

// With 300 lines no size fits. The design stays equal to before and no notification is sent.
TEST(FitContentsToBoxesTest, ChangesNothingWhenEvenTheSmallestSizeLeavesLinesOut)
{
    CaseDesign design;
    DesignEvents events;
    design.addObserver(&events);
    design.takeContents(std::vector<std::string>(300, "A song"));
    const DesignFields before = design.fields();

    const ContentsFit fit = fitContentsToBoxes(design);

    EXPECT_FALSE(fit.size.has_value());
    EXPECT_EQ(design.fields(), before);
    EXPECT_EQ(events.refreshes, 0);
    // The message's count is the folder count at 8 points; the same_in_both row shows that equal
    // counts give one number.
    const int leftOut = contentsOverflow(withContentsSize(design.fields(), 8)).folderLines;
    EXPECT_EQ(contentsFitMessage(fit),
              "Even at 8 points, " + std::to_string(leftOut)
                  + " lines of the contents will not print.");
    design.removeObserver(&events);
}

struct MessageRow
{
    const char *name;
    int folder;
    int caseLines;
    const char *message;
};

class ContentsFitMessageTest : public testing::TestWithParam<MessageRow>
{
};

// The message is built from leftOutAtSmallest alone; a default ContentsFit has no size.
TEST_P(ContentsFitMessageTest, SaysWhatEightPointsLeaveOut)
{
    const MessageRow &row = GetParam();
    ContentsFit fit;
    fit.leftOutAtSmallest = ContentsOverflow {row.folder, row.caseLines};
    EXPECT_EQ(contentsFitMessage(fit), row.message);
}

// A count of 1 gives "line", not "lines". A box is named only when the other box's count is zero,
// and different counts are both named.
INSTANTIATE_TEST_SUITE_P(
    Counts, ContentsFitMessageTest,
    ::testing::Values(
        MessageRow {"same_in_both", 7, 7,
                    "Even at 8 points, 7 lines of the contents will not print."},
        MessageRow {"one_line", 1, 1, "Even at 8 points, 1 line of the contents will not print."},
        MessageRow {"folder_only", 5, 0,
                    "Even at 8 points, 5 lines of the contents will not print on the folder."},
        MessageRow {"case_only", 0, 1,
                    "Even at 8 points, 1 line of the contents will not print on the case paper."},
        MessageRow {"each_its_own", 30, 2,
                    "Even at 8 points, 30 lines of the contents will not print on the folder, 2 "
                    "on the case paper."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
