// libFuzzer target: an answer of MusicBrainz about a disc mapped to releases and to the track
// list of a 12-track disc. It ends with the mapping's own error, or with releases that all
// have an ID, at most the bound of them, and track lists of clean text, one line a track.
#include "CleanText.h"
#include "ReleaseJson.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

DiscContents twelveTracks()
{
    DiscContents disc;
    for (int i = 0; i < 12; ++i) {
        DiscTrack track;
        track.number = i + 1;
        track.start = 75L * 200 * i;
        disc.tracks.push_back(track);
    }
    disc.leadOut = 75L * 200 * 12;
    return disc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const DiscContents disc = twelveTracks();
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        const std::vector<Release> releases = parseDiscIdAnswer(text);
        if (releases.size() > kMaxReleases)
            std::abort();
        for (const Release &release : releases) {
            if (release.id.empty())
                std::abort();
            (void)releaseSummary(release);
            try {
                const ImportedTracks tracks = releaseTrackList(release, "disc-id", disc);
                if (tracks.contents.empty() || tracks.contents.size() > 99)
                    std::abort();
                if (tracks.title && !cleanText(*tracks.title))
                    std::abort();
                for (const std::string &line : tracks.contents) {
                    if (!cleanText(line))
                        std::abort();
                }
            } catch (const CatalogueAnswerError &) {
                // No medium of the release is the disc.
            }
        }
    } catch (const CatalogueAnswerError &) {
        // Not an answer of MusicBrainz.
    }
    return 0;
}
