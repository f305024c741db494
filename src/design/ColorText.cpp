/*
 * Converts colours between their text form and TColor values, and parses 32-bit whole numbers from
 * text. ColorToText and TextToColor first search the shared constant table kColorIdents. A value
 * with no entry becomes "$" and eight hex digits; a text with no entry is passed to
 * StringToInteger. StringToInteger throws EConvertError for text that is not a number, and
 * EIntegerRangeError for well-formed digits that overflow 32 bits.
 */
#include "ColorText.h"

#include <algorithm>
#include <cstdint>

// Both conversions search this table from front to back, so an identifier or value that is not
// listed falls through to hex text or to integer parsing.
const TIdentMapEntry kColorIdents[42] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clNone, "clNone"},
    // System colours: the top bit set, the low byte indexes a desktop element.
    {static_cast<TColor>(0x80000000u), "clScrollBar"},
    {static_cast<TColor>(0x80000001u), "clBackground"},
    {static_cast<TColor>(0x80000002u), "clActiveCaption"},
    {static_cast<TColor>(0x80000003u), "clInactiveCaption"},
    {static_cast<TColor>(0x80000004u), "clMenu"},
    {static_cast<TColor>(0x80000005u), "clWindow"},
    {static_cast<TColor>(0x80000006u), "clWindowFrame"},
    {static_cast<TColor>(0x80000007u), "clMenuText"},
    {static_cast<TColor>(0x80000008u), "clWindowText"},
    {static_cast<TColor>(0x80000009u), "clCaptionText"},
    {static_cast<TColor>(0x8000000Au), "clActiveBorder"},
    {static_cast<TColor>(0x8000000Bu), "clInactiveBorder"},
    {static_cast<TColor>(0x8000000Cu), "clAppWorkSpace"},
    {static_cast<TColor>(0x8000000Du), "clHighlight"},
    {static_cast<TColor>(0x8000000Eu), "clHighlightText"},
    {static_cast<TColor>(0x8000000Fu), "clBtnFace"},
    {static_cast<TColor>(0x80000010u), "clBtnShadow"},
    {static_cast<TColor>(0x80000011u), "clGrayText"},
    {static_cast<TColor>(0x80000012u), "clBtnText"},
    {static_cast<TColor>(0x80000013u), "clInactiveCaptionText"},
    {static_cast<TColor>(0x80000014u), "clBtnHighlight"},
    {static_cast<TColor>(0x80000015u), "cl3DDkShadow"},
    {static_cast<TColor>(0x80000016u), "cl3DLight"},
    {static_cast<TColor>(0x80000017u), "clInfoText"},
    {static_cast<TColor>(0x80000018u), "clInfoBk"},
};

namespace {

char asciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only the letters a to z match their capitals; every other byte compares exactly.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiUpper(a[i]) != asciiUpper(b[i]))
            return false;
    }
    return true;
}

[[noreturn]] void failInteger(std::string_view text)
{
    std::string message = "'";
    message += text;
    message += "' is not a valid integer value";
    throw EConvertError(message);
}

// A number whose digits are all valid but too many: out of range rather than no number.
[[noreturn]] void failRange(std::string_view text)
{
    // The message is built by failInteger and thrown again as the derived range error, so both
    // errors carry the same text.
    try {
        failInteger(text);
    } catch (const EConvertError &e) {
        throw EIntegerRangeError(e.what());
    }
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Callers treat any negative result as "not a hex digit".
    return -1;
}

} // namespace

std::string ColorToText(TColor color)
{
    for (const TIdentMapEntry &entry : kColorIdents) {
        if (entry.value == color)
            return std::string(entry.ident);
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto bits = static_cast<std::uint32_t>(color);
    std::string text = "$";
    // The nibbles are taken from the highest down and leading zeros are kept. For example,
    // 0x00C0C0C1 gives "$00C0C0C1", and an unlisted system colour 0x80000019 gives "$80000019".
    for (int shift = 28; shift >= 0; shift -= 4)
        text += kHex[(bits >> shift) & 0xFu];
    return text;
}

TColor TextToColor(std::string_view text)
{
    for (const TIdentMapEntry &entry : kColorIdents) {
        if (equalsIgnoringAsciiCase(text, entry.ident))
            return entry.value;
    }
    // For example, "$00FF0000" parses to clBlue's value, and "clblue" has already matched in the
    // loop above. A text that is neither a name nor a number throws from StringToInteger.
    return static_cast<TColor>(StringToInteger(text));
}

std::int32_t StringToInteger(std::string_view text)
{
    std::size_t i = 0;
    // Only leading spaces are skipped. A trailing space is not a digit and fails the parse.
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size())
        failInteger(text); // empty, or blanks only

    bool negative = false;
    bool hex = false;
    // After a sign, only decimal digits are accepted. "-$10" fails at '$', because the hex branch
    // is never reached.
    if (text[i] == '-' || text[i] == '+') {
        negative = text[i] == '-';
        ++i; // decimal digits must follow at once
    } else if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
        hex = true;
        ++i;
    } else if (text[i] == '0' && i + 1 < text.size()
               && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size())
        failInteger(text); // a sign or prefix without a digit

    if (hex) {
        std::uint32_t value = 0;
        for (; i < text.size(); ++i) {
            const int digit = hexDigitValue(text[i]);
            if (digit < 0)
                failInteger(text);
            // If the top nibble is already set, the next shift would lose bits. For example,
            // "$123456789" holds 0x12345678 after eight digits and then fails. Leading zeros never
            // set that nibble. The failure is a range error only if every remaining character is a
            // hex digit.
            if ((value >> 28) != 0) {
                if (std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                                [](char c) { return hexDigitValue(c) >= 0; }))
                    failRange(text);
                failInteger(text);
            }
            value = (value << 4) | static_cast<std::uint32_t>(digit);
        }
        // Values above $7FFFFFFF wrap to negative, which is how the system colours read back.
        return static_cast<std::int32_t>(value); // $FFFFFFFF is -1
    }

    // The magnitude is at most 2147483647 for either sign.
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            failInteger(text);
        magnitude = magnitude * 10 + (c - '0');
        // The check runs after each digit, so the 64-bit magnitude cannot overflow. "2147483648"
        // is a range error, and so is "-2147483648", because the same bound applies to both signs.
        if (magnitude > 2147483647) {
            if (std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                            [](char d) { return d >= '0' && d <= '9'; }))
                failRange(text);
            failInteger(text);
        }
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string IntegerToText(std::int64_t value)
{
    return std::to_string(value);
}
