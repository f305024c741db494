/*
 * Tests KeyIndex, which maps a section's key names to the first line that holds each one. Insert
 * and find take a callback that gives the name of a line, with a scratch string it may fill,
 * rather than storing every name. The cases show the rules: names match with ASCII case folded but
 * other letters kept as they are, and digit keys count as numbers only when written plainly, so
 * "01" and "+1" are names of their own. Numbers that lie close together go into a dense table and
 * scattered ones into a hash table, and the size of the tables is checked.
 */
#include "KeyIndex.h"

#include "NamedRows.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A section's key lines as the index sees them: line i holds names[i].
struct Lines
{
    std::vector<std::string> names;

    auto nameOf() const
    {
        // The lambda captures this, so the Lines must outlive each call that is given it; names
        // are held here, so the scratch string is never used.
        return [this](std::size_t line, std::string &) -> std::string_view {
            return names[line];
        };
    }
};

KeyIndex indexOf(const Lines &lines)
{
    KeyIndex index;
    // Lines are inserted in order, so for a key that appears twice the index keeps the earlier
    // line.
    for (std::size_t i = 0; i < lines.names.size(); ++i)
        index.insert(lines.names[i], i, lines.nameOf());
    return index;
}

struct LookupCase
{
    const char *name;
    std::vector<std::string> lines;
    const char *key;
    std::size_t expected;
};

class KeyIndexLookup : public testing::TestWithParam<LookupCase>
{
};

TEST_P(KeyIndexLookup, FindsTheFirstLineOfTheKey)
{
    const LookupCase &c = GetParam();
    const Lines lines {c.lines};
    EXPECT_EQ(indexOf(lines).find(c.key, lines.nameOf()), c.expected);
}

// The line that find returns for a key it does not hold.
constexpr std::size_t kNone = KeyIndex::kNoLine;

INSTANTIATE_TEST_SUITE_P(
    KeyIndex, KeyIndexLookup,
    testing::Values(LookupCase {"empty", {}, "k", kNone},
                    LookupCase {"name", {"title", "text"}, "text", 1},
                    LookupCase {"ascii_case_ignored", {"Text"}, "tEXT", 0},
                    LookupCase {"non_ascii_case_kept", {"\xC3\x84rger"}, "\xC3\xA4rger", kNone},
                    LookupCase {"missing_name", {"a", "b"}, "c", kNone},
                    LookupCase {"first_line_wins", {"k", "K", "k"}, "k", 0},
                    LookupCase {"number", {"no", "1", "2", "3"}, "2", 2},
                    LookupCase {"zero_is_a_number", {"0"}, "0", 0},
                    LookupCase {"first_number_wins", {"1", "1"}, "1", 0},
                    LookupCase {"leading_zero_is_another_key", {"01", "1"}, "1", 1},
                    LookupCase {"leading_zero_found_by_name", {"1", "01"}, "01", 1},
                    LookupCase {"plus_sign_is_another_key", {"+1", "1"}, "+1", 0},
                    LookupCase {"missing_number", {"1", "2"}, "3", kNone},
                    LookupCase {"number_far_out", {"1", "2000000"}, "2000000", 1},
                    LookupCase {"number_beyond_dense_table", {"1", "99999999"}, "99999999", 1},
                    LookupCase {"missing_number_with_far_ones", {"2000000"}, "1999999", kNone},
                    LookupCase {"number_and_name_mixed", {"no", "1", "name", "2"}, "name", 2}),
    [](const testing::TestParamInfo<LookupCase> &info) { return std::string(info.param.name); });

TEST(KeyIndex, InsertTellsWhetherTheKeyWasNew)
{
    const Lines lines {{"a", "A", "7", "7"}};
    KeyIndex index;
    EXPECT_TRUE(index.insert("a", 0, lines.nameOf()));
    // "A" folds to the same key as "a" and the second "7" repeats a number, so both inserts return
    // false and the index holds 2 keys.
    EXPECT_FALSE(index.insert("A", 1, lines.nameOf()));
    EXPECT_TRUE(index.insert("7", 2, lines.nameOf()));
    EXPECT_FALSE(index.insert("7", 3, lines.nameOf()));
    EXPECT_EQ(index.size(), 2u);
}

// A design's contents: a million numbered keys and a name, each found at its line, through
// the table growing many times over.
TEST(KeyIndex, FindsEveryKeyOfALargeSection)
{
    Lines lines;
    lines.names.push_back("no");
    // 1048576 is 2^20 numbered keys, so the dense table has to grow many times; the names that
    // follow go through the name path.
    for (int i = 1; i <= 1048576; ++i)
        lines.names.push_back(std::to_string(i));
    for (int i = 0; i < 5000; ++i)
        lines.names.push_back("name" + std::to_string(i));
    const KeyIndex index = indexOf(lines);
    ASSERT_EQ(index.size(), lines.names.size());
    for (std::size_t i = 0; i < lines.names.size(); ++i)
        ASSERT_EQ(index.find(lines.names[i], lines.nameOf()), i) << lines.names[i];
    // One past the last number and one past the last name must both be absent.
    EXPECT_EQ(index.find("1048577", lines.nameOf()), kNone);
    EXPECT_EQ(index.find("name5000", lines.nameOf()), kNone);
}

// Scattered large numbers go to the hash table: the dense table grows only while it is at
// least half used, so a few keys cannot claim megabytes.
TEST(KeyIndex, FewFarNumbersKeepTheTablesSmall)
{
    Lines lines;
    for (int i = 0; i < 20; ++i)
        lines.names.push_back(std::to_string(2000000 - 97 * i));
    const KeyIndex index = indexOf(lines);
    for (std::size_t i = 0; i < lines.names.size(); ++i)
        EXPECT_EQ(index.find(lines.names[i], lines.nameOf()), i);
    EXPECT_LT(index.tableEntries(), 1000u);
}

} // namespace
