// libFuzzer target: the text decoding of CUE sheets and playlists, their line splitting and the
// contents lines made of what they hold. Decoded text is valid UTF-8 whatever the bytes; the
// lines hold no line end and agree with the line count; a track line made from any title is
// valid UTF-8 within what a design file gives back, its time kept at its end; names fold and
// file names order consistently.
#include "TextEncoding.h"
#include "TrackText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::string sheet = decodeSheetText(bytes);
    const std::string utf8 = decodeUtf8Text(bytes);
    if (!isValidUtf8(sheet) || !isValidUtf8(utf8))
        std::abort();

    TextLines lines(sheet);
    std::string_view line;
    std::size_t count = 0;
    while (lines.next(line)) {
        if (line.find_first_of("\r\n") != std::string_view::npos)
            std::abort();
        ++count;
    }
    // TextLines gives the empty line after a last line end, the count does not.
    const bool endsWithLineEnd = !sheet.empty() && (sheet.back() == '\n' || sheet.back() == '\r');
    const std::size_t counted = countTextLines(sheet, SIZE_MAX - 1);
    if (sheet.empty() ? counted != 0 : counted + (endsWithLineEnd ? 1 : 0) != count)
        std::abort();

    // Titles come cleaned of control characters; the bounds hold for any length.
    const std::string title = cleanTagText(utf8);
    const long long lengthMs = static_cast<long long>(size) * 997;
    const std::string trackText = trackLine(static_cast<int>(size % 200) + 1, title, lengthMs);
    const std::string time = "  " + formatTrackLength(lengthMs);
    if (!isValidUtf8(trackText) || utf8Length(trackText) > kMaxTrackTextChars
        || trackText.size() < time.size()
        || trackText.compare(trackText.size() - time.size(), time.size(), time) != 0)
        std::abort();
    const std::string shortened = shortenedText(title, size % 50);
    if (!isValidUtf8(shortened) || utf8Length(shortened) > size % 50)
        std::abort();

    // Artists are compared folded: folding keeps text valid and changes folded text no more.
    const std::string folded = foldedText(utf8);
    if (!isValidUtf8(folded) || foldedText(folded) != folded)
        std::abort();
    // File names are sorted by naturalLess: never before themselves, never both ways round.
    const std::string_view first = bytes.substr(0, size / 2);
    const std::string_view second = bytes.substr(size / 2);
    if (naturalLess(first, first) || (naturalLess(first, second) && naturalLess(second, first)))
        std::abort();
    return 0;
}
