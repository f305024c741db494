/*
 * Builds the table MusicBrainz computes a disc ID from, then gets the ID from libdiscid.
 * musicBrainzToc shifts each counted track start and the audio session's lead-out by the lead-in
 * and checks the track numbers. musicBrainzDiscId hands that table to libdiscid and turns its
 * refusal into a DiscReadError.
 */
#include "DiscId.h"

#include <algorithm>
#include <discid/discid.h>
#include <memory>

MusicBrainzToc musicBrainzToc(const DiscContents &disc)
{
    // Searching from the back finds the last audio track, so data tracks after it fall outside
    // first..last.
    const auto lastAudio = std::find_if(disc.tracks.rbegin(), disc.tracks.rend(),
                                        [](const DiscTrack &track) { return track.audio; });
    if (lastAudio == disc.tracks.rend())
        throw DiscReadError("The disc holds no audio tracks");
    MusicBrainzToc toc;
    toc.first = disc.tracks.front().number;
    toc.last = lastAudio->number;
    if (toc.first < 1 || toc.last > 99 || toc.last < toc.first)
        throw DiscReadError("The disc's table of contents is damaged");
    // Only numbers in first..last get an offset; the rest stay 0. A track starting at sector 0
    // becomes 150.
    for (const DiscTrack &track : disc.tracks) {
        if (track.number >= toc.first && track.number <= toc.last)
            toc.offsets[static_cast<std::size_t>(track.number)] = track.start + kLeadInFrames;
    }
    // audioLeadOut rather than leadOut, so an enhanced CD's lead-out is where its audio session
    // ends.
    toc.offsets[0] = audioLeadOut(disc) + kLeadInFrames;
    return toc;
}

std::string musicBrainzDiscId(const MusicBrainzToc &toc)
{
    struct Free
    {
        void operator()(DiscId *id) const { discid_free(id); }
    };
    // The unique_ptr with Free releases the libdiscid handle on every path, the throws below
    // included.
    const std::unique_ptr<DiscId, Free> id(discid_new());
    if (!id)
        throw DiscReadError("Not enough memory for the disc ID");
    std::array<int, 100> offsets {};
    for (std::size_t i = 0; i < offsets.size(); ++i)
        offsets[i] = static_cast<int>(std::clamp(toc.offsets[i], 0L, 1L << 30));
    if (!discid_put(id.get(), toc.first, toc.last, offsets.data()))
        throw DiscReadError(std::string("The disc's table of contents gives no disc ID: ")
                            + discid_get_error_msg(id.get()));
    return discid_get_id(id.get());
}
