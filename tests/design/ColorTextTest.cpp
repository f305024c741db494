/*
 * Tests the text conversions of ColorText. StringToInteger is tested on the forms it accepts and
 * on the errors it throws, and TextToColor on reading a colour identifier or a number. ColorToText
 * is tested on writing an identifier or '$' with eight hex digits, and IntegerToText on plain
 * decimal. The kColorIdents table is checked for unique values and names. A failing parse must
 * throw EConvertError whose message quotes the whole input, and it is the EIntegerRangeError
 * subclass only when every character is a valid digit but the value does not fit. A round-trip
 * test checks that many 32-bit colour patterns come back unchanged from their text.
 */
#include "ColorText.h"

#include "NamedRows.h"

#include <cctype>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// value and outOfRange have defaults, so a failing row only needs its name, its text and false.
struct ParseCase
{
    const char *name;
    std::string text;
    bool ok;
    std::int32_t value = 0;
    bool outOfRange = false; // valid digits, too many of them: the same text, its own type
};

// Turns a row's name into its gtest name; the three converter suites share it.
std::string rowName(const char *name)
{
    return name;
}

class StringToIntegerCases : public testing::TestWithParam<ParseCase>
{
};

// A row that succeeds compares the parsed value. A row that fails must throw, and the message and
// the range subclass are then both checked.
TEST_P(StringToIntegerCases, ParsesOrFailsQuotingTheWholeText)
{
    const ParseCase &c = GetParam();
    if (c.ok) {
        EXPECT_EQ(StringToInteger(c.text), c.value);
        return;
    }
    try {
        StringToInteger(c.text);
        FAIL() << "parsed '" << c.text << "'";
    } catch (const EConvertError &e) {
        EXPECT_EQ(std::string(e.what()), "'" + c.text + "' is not a valid integer value");
        // The dynamic_cast shows whether the thrown error is the range subclass; it must be
        // exactly when the row marks its digits as out of range.
        EXPECT_EQ(dynamic_cast<const EIntegerRangeError *>(&e) != nullptr, c.outOfRange);
    }
}

// Leading spaces are skipped, but a tab or a trailing space is not. A sign is allowed only on
// decimal text. Hex may start with '$', 0x or x in either case. Hex of up to 32 bits wraps into
// the sign bit, so $FFFFFFFF is -1 and $80000000 is INT32_MIN. Decimal text is limited to
// ±2147483647, so -2147483648 is a range error. A range error needs every character to be a digit:
// "99999999999x" and "$100000000G" are plain conversion errors.
INSTANTIATE_TEST_SUITE_P(
    ColorText, StringToIntegerCases,
    testing::Values(
        ParseCase {"zero", "0", true, 0}, ParseCase {"leading_zeros", "007", true, 7},
        ParseCase {"two_leading_blanks", "  42", true, 42}, ParseCase {"plus", "+42", true, 42},
        ParseCase {"minus_zero", "-0", true, 0}, ParseCase {"negative", "-5", true, -5},
        ParseCase {"int_max", "2147483647", true, 2147483647},
        ParseCase {"int_max_negative", "-2147483647", true, -2147483647},
        ParseCase {"hex_dollar", "$FF", true, 255}, ParseCase {"hex_lower_0x", "0xff", true, 255},
        ParseCase {"hex_upper_0X", "0XFF", true, 255}, ParseCase {"hex_x", "xFF", true, 255},
        ParseCase {"hex_X", "XfF", true, 255},
        ParseCase {"hex_eight_digits", "$000000FF", true, 255},
        ParseCase {"hex_many_leading_zeros", "$0000000000000001", true, 1},
        ParseCase {"hex_all_ones", "$FFFFFFFF", true, -1},
        ParseCase {"hex_top_bit", "$80000000", true, INT32_MIN},
        ParseCase {"hex_after_blanks", "   $10", true, 16}, ParseCase {"empty", "", false},
        ParseCase {"blanks_only", "   ", false}, ParseCase {"trailing_blank", "42 ", false},
        ParseCase {"leading_tab", "\t42", false}, ParseCase {"dollar_alone", "$", false},
        ParseCase {"zero_x_alone", "0x", false}, ParseCase {"minus_alone", "-", false},
        ParseCase {"plus_alone", "+", false}, ParseCase {"exponent", "1e3", false},
        ParseCase {"word", "center", false},
        ParseCase {"int_max_plus_one", "2147483648", false, 0, true},
        ParseCase {"int_min", "-2147483648", false, 0, true},
        ParseCase {"huge_decimal", "99999999999999999999", false, 0, true},
        ParseCase {"huge_decimal_then_letter", "99999999999x", false},
        ParseCase {"minus_hex", "-$10", false}, ParseCase {"plus_hex", "+0x10", false},
        ParseCase {"blank_after_sign", "- 5", false},
        ParseCase {"hex_nine_digits", "$100000000", false, 0, true},
        ParseCase {"hex_nine_digits_then_bad_digit", "$100000000G", false},
        ParseCase {"hex_bad_digit", "$FG", false}, ParseCase {"double_sign", "--5", false},
        ParseCase {"decimal_point", "1.0", false}, ParseCase {"digit_then_control", "1\x01", false},
        ParseCase {"non_ascii_digit", "\xD9\xA1", false}),
    [](const testing::TestParamInfo<ParseCase> &info) { return rowName(info.param.name); });

// value defaults to 0 because failing rows do not use it.
struct ColorCase
{
    const char *name;
    std::string text;
    bool ok;
    TColor value = 0;
};

class TextToColorCases : public testing::TestWithParam<ColorCase>
{
};

// Successful rows compare the colour. Failing rows expect the integer error message quoting the
// text, even when the text looks like an identifier.
TEST_P(TextToColorCases, IdentifierOrNumber)
{
    const ColorCase &c = GetParam();
    if (c.ok) {
        EXPECT_EQ(TextToColor(c.text), c.value);
        return;
    }
    try {
        TextToColor(c.text);
        FAIL() << "converted '" << c.text << "'";
    } catch (const EConvertError &e) {
        EXPECT_EQ(std::string(e.what()), "'" + c.text + "' is not a valid integer value");
    }
}

// Identifiers match in any ASCII case. Numbers use StringToInteger's forms, so 255, $FF and 0xff
// all give clRed. System colours have the top bit set; a system value with no identifier, such as
// $80000019, is still accepted as a number. Blanks next to an identifier make it fail: " clRed" is
// neither a known name nor a number.
INSTANTIATE_TEST_SUITE_P(
    ColorText, TextToColorCases,
    testing::Values(
        ColorCase {"ident", "clRed", true, clRed}, ColorCase {"ident_upper", "CLRED", true, clRed},
        ColorCase {"ident_lower", "clred", true, clRed},
        ColorCase {"ident_mixed", "cLrEd", true, clRed}, ColorCase {"decimal", "255", true, clRed},
        ColorCase {"hex_short", "$FF", true, clRed},
        ColorCase {"hex_long", "$000000FF", true, clRed}, ColorCase {"hex_0x", "0xff", true, clRed},
        ColorCase {"hex_x", "xFF", true, clRed}, ColorCase {"none", "clNone", true, clNone},
        ColorCase {"system", "clBtnFace", true, static_cast<TColor>(0x8000000Fu)},
        ColorCase {"system_digit_ident", "CL3DLIGHT", true, static_cast<TColor>(0x80000016u)},
        ColorCase {"system_without_ident", "$80000019", true, static_cast<TColor>(0x80000019u)},
        ColorCase {"blank_before_ident", " clRed", false},
        ColorCase {"blank_after_ident", "clRed ", false},
        ColorCase {"unknown_ident", "clOrange", false}, ColorCase {"empty", "", false},
        // Only a to z fold: a Latin-1 capital in place of a letter is no identifier.
        ColorCase {"non_ascii_letter", "cl\xC3\x84qua", false}),
    [](const testing::TestParamInfo<ColorCase> &info) { return rowName(info.param.name); });

// A colour value and the exact text ColorToText must produce for it.
struct TextCase
{
    const char *name;
    TColor value;
    const char *text;
};

class ColorToTextCases : public testing::TestWithParam<TextCase>
{
};

// A value found in the identifier table gives that identifier. Any other value gives '$' and all
// eight hex digits of its 32-bit pattern, so 1 becomes "$00000001" and -1 becomes "$FFFFFFFF".
TEST_P(ColorToTextCases, IdentifierOrEightHexDigits)
{
    EXPECT_EQ(ColorToText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    ColorText, ColorToTextCases,
    testing::Values(TextCase {"red", clRed, "clRed"}, TextCase {"black", clBlack, "clBlack"},
                    TextCase {"white", clWhite, "clWhite"}, TextCase {"none", clNone, "clNone"},
                    TextCase {"btn_face", static_cast<TColor>(0x8000000Fu), "clBtnFace"},
                    TextCase {"info_bk", static_cast<TColor>(0x80000018u), "clInfoBk"},
                    TextCase {"plain_without_ident", 0x00FF8000, "$00FF8000"},
                    TextCase {"small_value_keeps_zeros", 0x00000001, "$00000001"},
                    TextCase {"system_index_25", static_cast<TColor>(0x80000019u), "$80000019"},
                    TextCase {"minus_one", -1, "$FFFFFFFF"},
                    TextCase {"top_bit_high_index", static_cast<TColor>(0x800000FFu), "$800000FF"}),
    [](const testing::TestParamInfo<TextCase> &info) { return rowName(info.param.name); });

TEST(ColorText, IntMinIsTheScrollBarIdentifier)
{
    // $80000000 is a row of the table, so it never takes the hexadecimal form.
    EXPECT_EQ(ColorToText(INT32_MIN), "clScrollBar");
}

// Upper-cased names must be unique so that a case-insensitive lookup has one answer, and values
// must be unique so that ColorToText has one answer. A negative entry, a system colour, may have
// bits set only in the top bit and the low byte, which is why the mask is 0x7FFFFF00. Each entry
// must also convert both ways, and the table must hold 42 entries, 25 of them system colours.
TEST(ColorText, IdentifierTableHasUniqueValuesAndNames)
{
    std::set<TColor> values;
    std::set<std::string> names;
    int systemColours = 0;
    for (const TIdentMapEntry &entry : kColorIdents) {
        values.insert(entry.value);
        std::string upper(entry.ident);
        for (char &c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        names.insert(upper);
        if (entry.value < 0) {
            EXPECT_EQ(static_cast<std::uint32_t>(entry.value) & 0x7FFFFF00u, 0u) << entry.ident;
            ++systemColours;
        }
        EXPECT_EQ(ColorToText(entry.value), entry.ident);
        EXPECT_EQ(TextToColor(entry.ident), entry.value);
    }
    EXPECT_EQ(values.size(), 42u);
    EXPECT_EQ(names.size(), 42u);
    EXPECT_EQ(systemColours, 25);
}

// Samples come from three sources. The first is each edge value plus and minus 0 to 2; unsigned
// arithmetic wraps, so 0 minus 1 gives 0xFFFFFFFF. The second is a fixed stride across the full
// 32-bit range, about 65,551 values. The third is 100,000 values from a seeded generator.
TEST(ColorText, EveryColourSurvivesItsText)
{
    std::vector<std::uint32_t> samples;
    for (std::uint32_t edge : {0u, 1u, 0xFFu, 0x100u, 0xFFFFFFu, 0x1000000u, 0x1FFFFFFEu,
                               0x1FFFFFFFu, 0x20000000u, 0x7FFFFFFEu, 0x7FFFFFFFu, 0x80000000u,
                               0x80000018u, 0x80000019u, 0x800000FFu, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
        for (std::uint32_t delta = 0; delta < 3; ++delta) {
            samples.push_back(edge + delta);
            samples.push_back(edge - delta);
        }
    }
    for (std::uint64_t v = 0; v <= 0xFFFFFFFFull; v += 65521) // a prime stride over the space
        samples.push_back(static_cast<std::uint32_t>(v));
    // The fixed seed makes each run draw the same samples, so a failure can be reproduced.
    std::mt19937 random(20240611);
    for (int i = 0; i < 100000; ++i)
        samples.push_back(static_cast<std::uint32_t>(random()));

    for (std::uint32_t bits : samples) {
        const auto color = static_cast<TColor>(bits);
        // ASSERT stops at the first colour that fails and prints its text, instead of reporting
        // thousands of failures.
        ASSERT_EQ(TextToColor(ColorToText(color)), color) << ColorToText(color);
    }
}

struct DecimalCase
{
    const char *name;
    std::int64_t value;
    const char *text;
};

class IntegerToTextCases : public testing::TestWithParam<DecimalCase>
{
};

// IntegerToText writes plain decimal. When the value is inside StringToInteger's range, which
// leaves out INT32_MIN, the text must also parse back to the same value.
TEST_P(IntegerToTextCases, PlainDecimal)
{
    EXPECT_EQ(IntegerToText(GetParam().value), GetParam().text);
    if (GetParam().value >= INT32_MIN + 1 && GetParam().value <= INT32_MAX) {
        EXPECT_EQ(StringToInteger(GetParam().text), GetParam().value);
    }
}

INSTANTIATE_TEST_SUITE_P(ColorText, IntegerToTextCases,
                         testing::Values(DecimalCase {"zero", 0, "0"},
                                         DecimalCase {"negative", -5, "-5"},
                                         DecimalCase {"positive", 1048576, "1048576"},
                                         DecimalCase {"int_max", INT32_MAX, "2147483647"}),
                         [](const testing::TestParamInfo<DecimalCase> &info) {
                             return rowName(info.param.name);
                         });

} // namespace
