#pragma once

#include "DiscContents.h"

#include <array>
#include <string>

// A disc's table of contents as MusicBrainz counts it: sector addresses that include the
// 150-sector lead-in, trailing data tracks not counted, and the lead-out of the audio session.
struct MusicBrainzToc
{
    int first = 0; // the first track's number
    int last = 0; // the last audio track's number
    // [0] the lead-out, [n] track n's start; 0 for numbers outside first..last.
    std::array<long, 100> offsets {};
};

// The sectors before a disc's first track, which MusicBrainz's addresses count.
inline constexpr long kLeadInFrames = 150;

// The table MusicBrainz computes the disc's ID from: tracks from the first through the last
// audio track (data tracks after it, as on an enhanced CD, are not counted), each track's
// start plus the lead-in, and the audio session's lead-out. Throws DiscReadError for a disc
// without audio.
MusicBrainzToc musicBrainzToc(const DiscContents &disc);

// The disc's MusicBrainz ID (28 characters), computed by libdiscid. Throws DiscReadError for a
// table libdiscid refuses.
std::string musicBrainzDiscId(const MusicBrainzToc &toc);
