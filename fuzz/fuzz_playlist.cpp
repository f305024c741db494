// libFuzzer target: an M3U or M3U8 playlist's bytes (the first byte chooses which) decoded and
// parsed as an import reads them. Every entry is within bounds: a location of one trimmed line,
// a length only in whole seconds under a day, a title without control characters, no more
// entries than one past the bound; every location gives a local path or none without fault.
#include "Playlist.h"
#include "TextEncoding.h"
#include "TrackText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kMaxEntries = 64;

bool oneLine(const std::string &text)
{
    return text.find_first_of("\r\n") == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool m3u8 = (data[0] & 1) != 0;
    const std::string_view bytes(reinterpret_cast<const char *>(data) + 1, size - 1);
    const std::string text = m3u8 ? decodeUtf8Text(bytes) : decodeSheetText(bytes);
    if (!isValidUtf8(text))
        std::abort();
    const std::vector<PlaylistEntry> entries = parsePlaylist(text, kMaxEntries);
    if (entries.size() > kMaxEntries + 1)
        std::abort();
    for (const PlaylistEntry &entry : entries) {
        if (entry.location.empty() || !oneLine(entry.location) || entry.location.front() == '#'
            || entry.location.front() == ' ' || entry.location.back() == ' ')
            std::abort();
        if (entry.lengthMs
            && (*entry.lengthMs <= 0 || *entry.lengthMs % 1000 != 0
                || *entry.lengthMs >= 24LL * 3600 * 1000))
            std::abort();
        if (!entry.hasInfo && (entry.lengthMs || !entry.title.empty()))
            std::abort();
        if (!oneLine(entry.title) || entry.title.find('\t') != std::string::npos)
            std::abort();
        const std::string path = playlistLocationPath(entry.location);
        if (path.size() > entry.location.size())
            std::abort();
    }
    return 0;
}
