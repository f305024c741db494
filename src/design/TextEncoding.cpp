/*
 * Converts design file bytes between Windows-1252, UTF-8 and UTF-16LE and the UTF-8 text the
 * program works in. The private helpers map bytes to code points and back through one table, write
 * UTF-8, and check one UTF-8 sequence strictly; every public function walks text with that check.
 * decodeFileText picks the encoding from a byte-order mark and then from the content, while
 * fileBytesKeepingNarrow picks it the same way but leaves narrow bytes as they are, for
 * narrowFileTextToUtf8, appendWindows1252 and appendUtf16Le to convert later. No decoding fails: a
 * byte that is not valid UTF-8 is read as its Windows-1252 character.
 */
#include "TextEncoding.h"

#include <cstdint>

namespace {

// Code points of the bytes 80 to 9F in Windows-1252; the undefined ones keep their C1 value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

char32_t windows1252CodePoint(unsigned char byte)
{
    // Only 80 to 9F differ from Latin-1, so every other byte is its own code point: 0x80 gives
    // U+20AC, 0xE9 gives U+00E9.
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int windows1252Byte(char32_t cp)
{
    // The inverse of windows1252CodePoint: U+2013 is found at table index 22 and gives 0x96. The
    // five C1 values kept in the table map back to their own bytes, while the other code points 80
    // to 9F give -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == cp)
            return 0x80 + i;
    }
    return -1;
}

// Writes the UTF-8 bytes of cp at out; returns the end of what it wrote.
char *putUtf8(char *out, char32_t cp)
{
    // The caller gives room for four bytes and a code point up to 10FFFF. For example, U+20AC
    // becomes E2 82 AC.
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

void appendUtf8(std::string &out, char32_t cp)
{
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(putUtf8(bytes, cp) - bytes));
}

// Length of the valid UTF-8 sequence at bytes[i], or 0 when none starts there.
std::size_t utf8SequenceAt(std::string_view bytes, std::size_t i, char32_t *cp)
{
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
        *cp = b0;
        return 1;
    }
    std::size_t length;
    char32_t value;
    char32_t minimum;
    // C0 and C1 could only start overlong two-byte forms, and a lead byte above F4 would exceed
    // 10FFFF, so these leads count as invalid.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        value = b0 & 0x1F;
        minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        value = b0 & 0x0F;
        minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        value = b0 & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, so the loop never reads past the end.
    if (bytes.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (b & 0x3F);
    }
    // This rejects overlong forms (E0 80 80 gives 0, below 0x800), values beyond 10FFFF, and
    // surrogates (ED A0 80 gives D800).
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *cp = value;
    return length;
}

std::size_t utf8Size(char32_t cp)
{
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// UTF-8 with any invalid byte taken as the Windows-1252 character of that byte.
std::string lenientUtf8(std::string_view bytes)
{
    // Sized before it is filled: a file of invalid bytes grows up to threefold, and growing
    // by doubling would hold twice that for a moment.
    std::size_t size = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const std::size_t length = utf8SequenceAt(bytes, i, &cp);
        // An invalid byte is counted as the UTF-8 size of its Windows-1252 character: 0x80 becomes
        // U+20AC, which takes three bytes.
        size += length == 0 ? utf8Size(windows1252CodePoint(static_cast<unsigned char>(bytes[i])))
                            : length;
        i += length == 0 ? 1 : length;
    }
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const std::size_t length = utf8SequenceAt(bytes, i, &cp);
        if (length == 0) {
            appendUtf8(out, windows1252CodePoint(static_cast<unsigned char>(bytes[i])));
            ++i;
        } else {
            out.append(bytes.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string utf16LeToUtf8(std::string_view bytes)
{
    const std::size_t units = bytes.size() / 2; // a trailing odd byte is no character
    auto unitAt = [&](std::size_t k) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * k])
                                     | (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
    };
    // Sized before it is filled (up to one and a half times the bytes): a surrogate pair
    // takes four bytes, any other unit one to three (a lone surrogate three, for U+FFFD).
    std::size_t size = 0;
    for (std::size_t k = 0; k < units; ++k)
        size += utf8Size(unitAt(k)); // a pair counts 3 + 3, at least the 4 it needs
    std::string out(size, '\0');
    char *end = out.data();
    for (std::size_t k = 0; k < units; ++k) {
        const char16_t u = unitAt(k);
        // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = U+1F600.
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
            const char16_t low = unitAt(k + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                end = putUtf8(end, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (low - 0xDC00));
                ++k;
                continue;
            }
        }
        // A surrogate that is not part of a pair, including a high one in the last unit, becomes
        // U+FFFD.
        end = putUtf8(end, u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
    }
    // Each pair was reserved six bytes but written in four, so the string is cut to what was
    // written.
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

void appendUtf16CodePoint(std::string &out, char32_t cp)
{
    auto unit = [&out](char32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>((u >> 8) & 0xFF);
    };
    // Code points beyond FFFF become a pair: U+1F600 minus 0x10000 is F600, which gives D83D and
    // DE00.
    if (cp >= 0x10000) {
        cp -= 0x10000;
        unit(0xD800 + (cp >> 10));
        unit(0xDC00 + (cp & 0x3FF));
    } else {
        unit(cp);
    }
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    // Empty text counts as valid.
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const std::size_t length = utf8SequenceAt(bytes, i, &cp);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

bool holdsMultibyteUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const std::size_t length = utf8SequenceAt(bytes, i, &cp);
        // Invalid bytes are stepped over one at a time and do not count, so a lone E9 byte gives
        // false.
        if (length > 1)
            return true;
        i += length == 0 ? 1 : length;
    }
    return false;
}

std::size_t utf8Length(std::string_view text)
{
    std::size_t chars = 0;
    // Every byte that is not a continuation byte counts as a character, an invalid lead byte
    // included.
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++chars;
    }
    return chars;
}

std::string windows1252ToUtf8(std::string_view bytes)
{
    std::size_t size = 0;
    for (char c : bytes)
        size += utf8Size(windows1252CodePoint(static_cast<unsigned char>(c)));
    std::string out;
    out.reserve(size);
    for (char c : bytes)
        appendUtf8(out, windows1252CodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string decodeFileText(std::string bytes, FileEncoding *detected)
{
    auto report = [detected](FileEncoding e) {
        if (detected)
            *detected = e;
    };
    // The UTF-16 mark is checked first. FF and FE can never start valid UTF-8, so no UTF-8 file is
    // taken for UTF-16.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF
        && static_cast<unsigned char>(bytes[1]) == 0xFE) {
        report(FileEncoding::Utf16LE);
        return utf16LeToUtf8(std::string_view(bytes).substr(2));
    }
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF
        && static_cast<unsigned char>(bytes[1]) == 0xBB
        && static_cast<unsigned char>(bytes[2]) == 0xBF) {
        report(FileEncoding::Utf8);
        // With a UTF-8 mark, invalid bytes are kept as Windows-1252 characters rather than making
        // the whole file Windows-1252.
        return lenientUtf8(std::string_view(bytes).substr(3));
    }
    bool ascii = true;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    // Pure ASCII is reported as Windows-1252. The text is the same in either encoding and is
    // returned without conversion.
    if (ascii) {
        report(FileEncoding::Windows1252);
        return bytes;
    }
    if (isValidUtf8(bytes)) {
        report(FileEncoding::Utf8);
        return bytes;
    }
    // Any non-ASCII content that is not valid UTF-8 as a whole is taken as Windows-1252
    // throughout.
    report(FileEncoding::Windows1252);
    return windows1252ToUtf8(bytes);
}

std::string fileBytesKeepingNarrow(std::string bytes, FileEncoding *detected)
{
    const auto byteAt = [&bytes](std::size_t i) {
        return static_cast<unsigned char>(bytes[i]);
    };
    // decodeFileText sets *detected to Utf16LE here. The other branches write *detected directly,
    // so it must point to storage.
    if (bytes.size() >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE)
        return decodeFileText(std::move(bytes), detected);
    if (bytes.size() >= 3 && byteAt(0) == 0xEF && byteAt(1) == 0xBB && byteAt(2) == 0xBF) {
        *detected = FileEncoding::Utf8;
        bytes.erase(0, 3); // in place: no second copy of a large file
        return bytes;
    }
    bool ascii = true;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    *detected = !ascii && isValidUtf8(bytes) ? FileEncoding::Utf8 : FileEncoding::Windows1252;
    return bytes;
}

std::string narrowFileTextToUtf8(std::string_view text, FileEncoding encoding)
{
    // Text from a UTF-16 file is already UTF-8, so lenientUtf8 copies it as it is.
    return encoding == FileEncoding::Windows1252 ? windows1252ToUtf8(text) : lenientUtf8(text);
}

bool appendWindows1252(std::string &out, std::string_view utf8)
{
    // The starting size is remembered so that a failed character undoes what this call already
    // appended.
    const std::size_t start = out.size();
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp;
        std::size_t length = utf8SequenceAt(utf8, i, &cp);
        if (length == 0) { // not UTF-8: the byte stands for itself
            cp = windows1252CodePoint(static_cast<unsigned char>(utf8[i]));
            length = 1;
        }
        // E2 82 AC (U+20AC) gives byte 0x80. A character beyond the code page, such as U+4E2D,
        // gives -1 and fails the whole call.
        const int byte = windows1252Byte(cp);
        if (byte < 0) {
            out.resize(start);
            return false;
        }
        out += static_cast<char>(byte);
        i += length;
    }
    return true;
}

void appendUtf16Le(std::string &out, std::string_view text, FileEncoding encoding)
{
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        // In Windows-1252 text each byte is one character, even where the bytes happen to form
        // valid UTF-8: C3 A9 gives two characters, not U+00E9.
        std::size_t length
            = encoding == FileEncoding::Windows1252 ? 0 : utf8SequenceAt(text, i, &cp);
        if (length == 0) {
            cp = windows1252CodePoint(static_cast<unsigned char>(text[i]));
            length = 1;
        }
        appendUtf16CodePoint(out, cp);
        i += length;
    }
}
