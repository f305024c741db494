#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A tag value as one contents line can hold it: line ends, tabs and other control characters
// become spaces, and spaces at both ends are dropped.
std::string cleanTagText(std::string text);

// Text as names are compared without regard to letter case: spaces at both ends dropped and
// upper-case letters of the Latin, Greek and Cyrillic alphabets made lower case.
std::string foldedText(std::string_view text);

// Whether a file name comes before another as people number files: runs of digits compare by
// their value ("2" before "10"), other characters without regard to ASCII letter case.
bool naturalLess(std::string_view a, std::string_view b);

// A length as "M:SS", or "H:MM:SS" from one hour on; milliseconds round to the nearest second.
std::string formatTrackLength(long long milliseconds);

// "N. TITLE  M:SS"; without a length "N. TITLE". A line longer than a design file keeps
// (kMaxTrackTextChars) has its title shortened with "…", so the length at its end stays.
std::string trackLine(int number, const std::string &title, std::optional<long long> lengthMs);

// A design file gives back at most this many characters of a value: imported titles and lines
// are shortened to it.
inline constexpr std::size_t kMaxTrackTextChars = 2047;
// Text shortened to at most maxChars characters, its end replaced by "…" when it is cut; a
// character is never split.
std::string shortenedText(std::string text, std::size_t maxChars = kMaxTrackTextChars);

// Text of a CUE sheet or an .m3u playlist: UTF-16 (little or big endian) when it starts with
// that byte-order mark; otherwise its UTF-8 byte-order mark dropped, then UTF-8 when the bytes
// are valid UTF-8, else Windows-1252.
std::string decodeSheetText(std::string_view bytes);
// Text of an .m3u8 playlist: UTF-8, or UTF-16 with its byte-order mark; a byte that is not
// valid UTF-8 becomes U+FFFD.
std::string decodeUtf8Text(std::string_view bytes);

// The lines of decoded text, one at a time: CR LF, LF and a lone CR each end a line, and each
// line end starts a line (an empty one at the end of a text that ends with a line end).
class TextLines
{
public:
    explicit TextLines(std::string_view text)
        : rest_(text)
    {
    }
    // The next line without its end; false after the last one.
    bool next(std::string_view &line);

private:
    std::string_view rest_;
};

// The number of lines of the text as an editor shows them (a line end at the very end starts
// no further line), counted up to limit + 1 at most.
std::size_t countTextLines(std::string_view text, std::size_t limit);
