/*
 * Tests the two conversions between a contents list and the text of its edit box: contentsBoxText
 * ends every line with a break, and contentsFromBoxLines turns the box's lines back into a list by
 * dropping only a final empty line, the one a trailing break leaves. A round trip through
 * boxLinesOf must give the list back unchanged.
 */
#include "ContentsLines.h"

#include "NamedRows.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

struct ShownRow
{
    const char *name;
    Lines shown;
    Lines contents;
};

class ContentsFromBoxLines : public ::testing::TestWithParam<ShownRow>
{
};

TEST_P(ContentsFromBoxLines, dropsOnlyAnEmptyLastLine)
{
    EXPECT_EQ(contentsFromBoxLines(GetParam().shown), GetParam().contents);
}

// Only one empty line at the end goes: two trailing breaks keep one empty entry, and a line
// holding a space counts as text.
INSTANTIATE_TEST_SUITE_P(
    Rows, ContentsFromBoxLines,
    ::testing::Values(ShownRow {"emptyBox", {}, {}}, ShownRow {"oneEmptyLine", {""}, {}},
                      ShownRow {"textWithoutBreak", {"a", "b"}, {"a", "b"}},
                      ShownRow {"textEndingInBreak", {"a", "b", ""}, {"a", "b"}},
                      ShownRow {"twoBreaksAtTheEnd", {"a", "", ""}, {"a", ""}},
                      ShownRow {"emptyLinesInside", {"", "a", "", "b"}, {"", "a", "", "b"}},
                      ShownRow {"blankIsNotEmpty", {"a", " "}, {"a", " "}}),
    [](const ::testing::TestParamInfo<ShownRow> &info) { return std::string(info.param.name); });

TEST(ContentsBoxText, everyLineEndsWithABreak)
{
    EXPECT_EQ(contentsBoxText({}), "");
    EXPECT_EQ(contentsBoxText({"a"}), "a\n");
    EXPECT_EQ(contentsBoxText({"a", "", "b"}), "a\n\nb\n");
}

// The box's lines for a text: the text split at the breaks.
Lines boxLinesOf(const std::string &text)
{
    // Starts with one empty line and opens a new one at each break, so "" gives {""} and "a\n"
    // gives {"a", ""}, a trailing break showing as an empty last line.
    Lines lines {""};
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

TEST(ContentsBoxText, readingTheBoxBackGivesTheSameLines)
{
    // For {} the text is "", the box lines {""}, and dropping that empty last line gives {} again;
    // for {""} the text "\n" gives {"", ""} and back {""}. The 3000-character line checks that a
    // long line comes back whole.
    for (const Lines &contents : {Lines {}, Lines {""}, Lines {"a"}, Lines {"a", ""},
                                  Lines {"", ""}, Lines {"Track 1", "", "Track 2", " "},
                                  Lines {std::string(3000, 'w') + " and words after it"}}) {
        EXPECT_EQ(contentsFromBoxLines(boxLinesOf(contentsBoxText(contents))), contents);
    }
}

} // namespace
