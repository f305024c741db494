/*
 * Turns the table of contents into track lengths and the import's track list. audioTrackLengths
 * gives one length per audio track in disc order. discTrackList pairs the n-th audio track with
 * the n-th length, so both must skip the same data tracks.
 */
#include "DiscTrackList.h"

std::vector<long long> audioTrackLengths(const DiscContents &disc)
{
    std::vector<long long> lengths;
    const long audioEnd = audioLeadOut(disc);
    for (std::size_t i = 0; i < disc.tracks.size(); ++i) {
        if (!disc.tracks[i].audio)
            continue;
        // A track runs to the next track's start, or to the lead-out for the disc's last track.
        long end = i + 1 < disc.tracks.size() ? disc.tracks[i + 1].start : disc.leadOut;
        // The last audio track before a data session ends where the audio session does.
        if (i + 1 < disc.tracks.size() && !disc.tracks[i + 1].audio)
            end = audioEnd;
        // A track whose end is not after its start gets length 0.
        const long frames = end > disc.tracks[i].start ? end - disc.tracks[i].start : 0;
        // Frames to milliseconds: 13500 frames give 13500 * 1000 / 75 = 180000 ms.
        lengths.push_back(static_cast<long long>(frames) * 1000 / kFramesPerSecond);
    }
    return lengths;
}

ImportedTracks discTrackList(const DiscContents &disc)
{
    const std::vector<long long> lengths = audioTrackLengths(disc);
    std::vector<NamedTrack> tracks;
    for (const DiscTrack &track : disc.tracks) {
        if (!track.audio)
            continue;
        NamedTrack named;
        named.number = track.number;
        named.title = track.title;
        named.artist = track.performer;
        named.lengthMs = lengths[tracks.size()];
        tracks.push_back(std::move(named));
    }
    return namedTrackList(disc.albumTitle, disc.albumPerformer, tracks);
}
