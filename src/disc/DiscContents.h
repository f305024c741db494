#pragma once

#include "AppError.h"

#include <string>
#include <vector>

// CD sectors ("frames"): 75 a second of audio.
inline constexpr long kFramesPerSecond = 75;

// One track of a disc's table of contents.
struct DiscTrack
{
    int number = 0;
    long start = 0; // the first sector, counted from the start of the first track's pre-gap
    bool audio = true; // false for a data track
    std::string title; // CD-TEXT, UTF-8; empty when the disc names none
    std::string performer;
};

// What a disc says about itself: its table of contents and its CD-TEXT.
struct DiscContents
{
    std::vector<DiscTrack> tracks; // in the disc's order, data tracks included
    long leadOut = 0; // the sector after the last track
    std::string albumTitle; // CD-TEXT of the disc, UTF-8
    std::string albumPerformer;
};

// A disc, drive or disc image that gives no table of contents, in the program's words: "No
// disc in /dev/sr0", "album.cue is damaged or its .bin is missing", ...
class DiscReadError : public AppErrorOf<ErrorKind::Io>
{
public:
    using AppErrorOf::AppErrorOf;
};

// The sectors between the start of a disc that holds audio and then data (an enhanced CD) and
// the data session: the audio session's lead-out ends this far before the data track starts.
inline constexpr long kSessionGapFrames = 11400;

// The sector after the last audio track: the lead-out of a disc of audio only; for a disc
// whose audio tracks are followed by a data track, that track's start less the gap between
// the sessions (the data track's start itself when the image leaves no such gap). 0 when the
// disc holds no audio track.
long audioLeadOut(const DiscContents &disc);
