/*
 * Decodes the bytes of CUE sheets and playlists into UTF-8 text, and shapes names and lines for
 * track lists: case folding, natural file-name order, track lengths and shortening to what a
 * design file keeps. Decoding tries a UTF-16 byte-order mark first, then drops a UTF-8 mark.
 * utf8SequenceLength is the one check of a UTF-8 sequence that folding and lossy decoding step
 * through text with. trackLine builds on formatTrackLength and shortenedText, foldedText ends in
 * cleanTagText, and TextLines walks decoded text line by line without copying it.
 */
#include "TrackText.h"

#include "TextEncoding.h"

#include <algorithm>
#include <cstring>

namespace {

// The byte-order marks the decoders look for, and the UTF-8 forms of the replacement character and
// of the ellipsis that shortened text ends with.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// Drops one UTF-8 byte-order mark at the start; text without one comes back as it is.
std::string_view withoutMark(std::string_view bytes)
{
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark)
        bytes.remove_prefix(kUtf8Mark.size());
    return bytes;
}

// Length of the valid UTF-8 sequence at the start of bytes, or 0.
std::size_t utf8SequenceLength(std::string_view bytes)
{
    // Callers call this only while bytes is not empty.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    if (lead < 0x80)
        return 1;
    // The lead byte gives the sequence length; 0xC0, 0xC1 and 0xF5 upward never start a valid
    // sequence, so they answer 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    // A sequence cut off by the end of the text gives 0; otherwise isValidUtf8 judges exactly
    // these length bytes, so a bad continuation byte also gives 0.
    if (bytes.size() < length)
        return 0;
    return isValidUtf8(bytes.substr(0, length)) ? length : 0;
}

// Encodes one code point in up to four bytes; c must be below 0x110000, as every caller's value
// is: a decoded sequence, a UTF-16 unit or pair, or a lowered letter.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 after its byte-order mark, in the byte order the mark gave. An unpaired surrogate
// and an odd last byte become U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    std::string text;
    // A two-byte unit gives at most three UTF-8 bytes and a four-byte surrogate pair gives four,
    // so one and a half times the input is enough.
    text.reserve(bytes.size() + bytes.size() / 2);
    auto unitAt = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t unit = unitAt(i);
        // A high surrogate pairs only when a whole second unit follows it; example: units D83D
        // DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // Reached by a lone low surrogate or a high one not followed by a low: each becomes one
        // U+FFFD, and the next unit is read afresh.
        if (unit >= 0xD800 && unit <= 0xDFFF)
            text += kReplacement;
        else
            appendUtf8(text, unit);
    }
    // One byte is left over only when the byte count is odd.
    if (i < bytes.size())
        text += kReplacement;
    return text;
}

// UTF-16 text by its byte-order mark; nothing without one.
std::optional<std::string> decodeMarkedUtf16(std::string_view bytes)
{
    // Only a mark selects UTF-16.
    if (bytes.substr(0, 2) == kUtf16LeMark)
        return utf16ToUtf8(bytes.substr(2), false);
    if (bytes.substr(0, 2) == kUtf16BeMark)
        return utf16ToUtf8(bytes.substr(2), true);
    return std::nullopt;
}

// The lower-case letter of an upper-case one of the Latin, Greek and Cyrillic alphabets; any
// other character as it is.
char32_t lowerLetter(char32_t c)
{
    // In these ranges upper and lower case lie 0x20 apart; each range leaves out the code point in
    // it that is not an upper-case letter.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) // Latin-1
        || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) // Greek
        || (c >= 0x410 && c <= 0x42F)) // Cyrillic
        return c + 0x20;
    // The Cyrillic letters before the basic range have their lower case 0x50 higher: 0x401 gives
    // 0x451.
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    // Latin Extended-A: pairs of upper and lower case, upper first, with a few exceptions.
    if (c >= 0x100 && c <= 0x137 && c != 0x130 && c % 2 == 0)
        return c + 1;
    if (c >= 0x139 && c <= 0x148 && c % 2 == 1)
        return c + 1;
    if (c >= 0x14A && c <= 0x177 && c % 2 == 0)
        return c + 1;
    // The one upper-case letter of this block whose lower case lies in Latin-1.
    if (c == 0x178)
        return 0xFF;
    if (c >= 0x179 && c <= 0x17E && c % 2 == 1)
        return c + 1;
    return c;
}

} // namespace

// A byte that starts no valid sequence is copied unchanged; any other character is decoded,
// lowered and encoded again, then cleanTagText turns control characters into spaces and trims.
std::string foldedText(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = utf8SequenceLength(text);
        if (length == 0) {
            folded += text.front();
            text.remove_prefix(1);
            continue;
        }
        char32_t c = static_cast<unsigned char>(text[0]);
        if (length > 1) {
            // Keeps the lead byte's payload bits (mask 0x1F for two bytes, 0x0F for three, 0x07
            // for four); each continuation byte then adds six bits.
            c &= 0x7F >> length;
            for (std::size_t i = 1; i < length; ++i)
                c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        appendUtf8(folded, lowerLetter(c));
        text.remove_prefix(length);
    }
    return cleanTagText(std::move(folded));
}

// Digit runs compare with digit runs by value, anything else byte by byte after ASCII
// lower-casing; example: "track2" comes before "track10" because the run "2" is shorter than "10".
bool naturalLess(std::string_view a, std::string_view b)
{
    auto isDigit = [](char c) {
        return c >= '0' && c <= '9';
    };
    auto lowerAscii = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Leading zeros do not count; then the longer run is the larger number.
            while (i < a.size() && a[i] == '0')
                ++i;
            while (j < b.size() && b[j] == '0')
                ++j;
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && isDigit(a[endA]))
                ++endA;
            while (endB < b.size() && isDigit(b[endB]))
                ++endB;
            if (endA - i != endB - j)
                return endA - i < endB - j;
            // Runs of equal length compare as text, which for digits is numeric order.
            const int order = a.substr(i, endA - i).compare(b.substr(j, endB - j));
            if (order != 0)
                return order < 0;
            i = endA;
            j = endB;
            continue;
        }
        const char x = lowerAscii(a[i]);
        const char y = lowerAscii(b[j]);
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        ++i;
        ++j;
    }
    // One string ran out first: that one, a prefix of the other by this comparison, comes first.
    if (i < a.size() || j < b.size())
        return j < b.size();
    // Equal but for letter case or leading zeros: an order all the same.
    return a < b;
}

// Bytes below 0x20 and DEL become spaces; the bytes of multi-byte UTF-8 are all 0x80 or above and
// stay. An empty or all-space text gives an empty string.
std::string cleanTagText(std::string text)
{
    for (char &c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = ' ';
    }
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string formatTrackLength(long long milliseconds)
{
    // Negative lengths count as zero, and adding 500 rounds half a second up: 61,499 ms gives 61
    // s, "1:01"; 3,599,600 ms gives 3,600 s, "1:00:00".
    const long long seconds = (std::max(milliseconds, 0LL) + 500) / 1000;
    const long long hours = seconds / 3600;
    const long long minutes = seconds / 60 % 60;
    const long long rest = seconds % 60;
    auto twoDigits = [](long long value) {
        return (value < 10 ? "0" : "") + std::to_string(value);
    };
    if (hours > 0)
        return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(rest);
    return std::to_string(minutes) + ":" + twoDigits(rest);
}

std::string shortenedText(std::string text, std::size_t maxChars)
{
    // Handled first because maxChars - 1 below would wrap around.
    if (maxChars == 0)
        return {};
    // Where the character after the first maxChars - 1 begins, and whether there are more
    // than maxChars.
    std::size_t chars = 0;
    std::size_t cut = std::string::npos;
    // Continuation bytes are skipped, so the checks below run only where a character begins.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (chars == maxChars - 1)
            cut = i;
        // Reached only when a character beyond maxChars exists: the text is cut before the
        // maxChars-th character and the ellipsis takes its place, keeping maxChars characters.
        // Example: "abcde" with 3 gives "ab…"; a text of exactly maxChars characters comes back
        // unchanged.
        if (chars == maxChars) {
            text.erase(cut);
            text += kEllipsis;
            return text;
        }
        ++chars;
    }
    return text;
}

std::string trackLine(int number, const std::string &title, std::optional<long long> lengthMs)
{
    const std::string head = std::to_string(number) + ". ";
    const std::string tail = lengthMs ? "  " + formatTrackLength(*lengthMs) : std::string();
    // Both ends are ASCII: their bytes are their characters.
    const std::size_t room = kMaxTrackTextChars - head.size() - tail.size();
    // Example: track 12 of 3:05 has head "12. " and tail "  3:05", leaving 2047 - 4 - 6 = 2037
    // characters for the title.
    return head + shortenedText(title, room) + tail;
}

std::string decodeSheetText(std::string_view bytes)
{
    if (std::optional<std::string> text = decodeMarkedUtf16(bytes))
        return std::move(*text);
    bytes = withoutMark(bytes);
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return windows1252ToUtf8(bytes);
}

std::string decodeUtf8Text(std::string_view bytes)
{
    if (std::optional<std::string> text = decodeMarkedUtf16(bytes))
        return std::move(*text);
    bytes = withoutMark(bytes);
    std::string text;
    text.reserve(bytes.size());
    // Unlike decodeSheetText this never falls back to another encoding: each byte that starts no
    // valid sequence becomes its own U+FFFD, and the valid sequences around it are kept.
    while (!bytes.empty()) {
        const std::size_t length = utf8SequenceLength(bytes);
        if (length == 0) {
            text += kReplacement;
            bytes.remove_prefix(1);
            continue;
        }
        text.append(bytes.substr(0, length));
        bytes.remove_prefix(length);
    }
    return text;
}

bool TextLines::next(std::string_view &line)
{
    // A view with no data marks the end: it is set below after the last line, and a
    // default-constructed view gives no lines at all.
    if (rest_.data() == nullptr)
        return false;
    const std::size_t end = rest_.find_first_of("\r\n");
    // No line end is left, so the rest is the last line; after a trailing line end it is an empty
    // one, so "a\n" gives "a" and then "".
    if (end == std::string_view::npos) {
        line = rest_;
        rest_ = std::string_view();
        return true;
    }
    line = rest_.substr(0, end);
    // CR followed by LF is one line end; any other CR ends a line by itself.
    const std::size_t endLength
        = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n' ? 2 : 1;
    rest_ = rest_.substr(end + endLength);
    return true;
}

std::size_t countTextLines(std::string_view text, std::size_t limit)
{
    std::size_t ends = 0;
    // A CR counts only when no LF follows it, so CR LF counts once; counting stops once ends
    // passes limit, which bounds the work on a long text.
    for (std::size_t i = 0; i < text.size() && ends <= limit; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++ends;
    }
    // A last line without an end counts too: "a\nb" gives 2, "a\n" gives 1 and the empty text 0;
    // the result never exceeds limit + 1.
    const bool lastLineOpen = !text.empty() && text.back() != '\n' && text.back() != '\r';
    return std::min(ends + (lastLineOpen ? 1 : 0), limit + 1);
}
