#pragma once

#include "AppError.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// One audio track of a CUE sheet.
struct CueTrack
{
    int number = 0; // TRACK nn
    std::string title; // TITLE inside the track; empty when it has none
    std::string performer; // PERFORMER inside the track
    std::string file; // the FILE the track lies in, as the sheet writes it
    long long startFrames = 0; // INDEX 01, in CD frames (75 a second) from the file's start
};

// The parts of a CUE sheet a track list needs. TITLE and PERFORMER before the first TRACK
// belong to the album.
struct CueSheet
{
    std::string title;
    std::string performer;
    std::vector<CueTrack> tracks; // audio tracks only, in the sheet's order
};

// A sheet that does not parse: the line (from 1) and what is wrong with it.
class CueParseError : public AppErrorOf<ErrorKind::Parse>
{
public:
    CueParseError(int line, const std::string &reason);
    int line() const { return line_; }
    const std::string &reason() const { return reason_; }

private:
    int line_;
    std::string reason_;
};

// Parses decoded (UTF-8) sheet text. Commands a track list does not need (REM, FLAGS, ISRC,
// PREGAP, POSTGAP, CATALOG, SONGWRITER, ...) are passed over; FILE, TRACK and INDEX must be
// well formed, every track needs an INDEX 01, and the sheet at least one audio track. CR LF,
// LF and a lone CR end a line. Parsing stops once the sheet has more than maxTracks audio
// tracks: the caller refuses it.
CueSheet parseCueSheet(const std::string &text, std::size_t maxTracks = SIZE_MAX);
