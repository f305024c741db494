// libFuzzer target: a CUE sheet's bytes decoded and parsed as an import reads them. A parse
// ends with the parser's own error on a line of the sheet, or with a sheet whose tracks are
// within the bounds a sheet can hold: at most one past the track bound, numbers 1 to 99,
// starts under 1000 minutes, texts without control characters.
#include "CleanText.h"
#include "CueSheet.h"
#include "TextEncoding.h"
#include "TrackText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kMaxTracks = 64; // small, so that the bound is reached too

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text
        = decodeSheetText(std::string_view(reinterpret_cast<const char *>(data), size));
    const std::size_t lines = countTextLines(text, SIZE_MAX - 1);
    try {
        const CueSheet sheet = parseCueSheet(text, kMaxTracks);
        if (sheet.tracks.empty() || sheet.tracks.size() > kMaxTracks + 1)
            std::abort();
        if (!cleanText(sheet.title) || !cleanText(sheet.performer))
            std::abort();
        for (const CueTrack &track : sheet.tracks) {
            if (track.number < 1 || track.number > 99 || track.startFrames < 0
                || track.startFrames >= 1000LL * 60 * 75 || track.file.empty()
                || !cleanText(track.title) || !cleanText(track.performer))
                std::abort();
        }
    } catch (const CueParseError &e) {
        // The line of the error is a line of the sheet (the one after a last line end too).
        if (e.line() < 1 || static_cast<std::size_t>(e.line()) > lines + 1)
            std::abort();
    }
    return 0;
}
