#pragma once

#include "DiscContents.h"
#include "TrackImport.h"

// The disc's audio tracks as the track import gives a list: the CD-TEXT's album and
// performers, "Track N" for a track it names nothing for, lengths from the table of contents
// (the last audio track of an enhanced CD ends at the audio session's lead-out). Data tracks
// are left out.
ImportedTracks discTrackList(const DiscContents &disc);

// The length of each audio track in milliseconds, in the disc's order.
std::vector<long long> audioTrackLengths(const DiscContents &disc);
