#pragma once

#include "CaseDesign.h"
#include "ContentsFit.h"
#include "TrackImport.h"

#include <optional>
#include <string>

// A cover picture to be written beside the design, which then shows it.
struct DesignCover
{
    std::string bytes;
    std::string path;
};

struct TrackDesignResult
{
    ContentsOverflow overflow; // the contents lines the boxes leave out, as written
    std::optional<ContentsFit> fit; // when the contents were fitted
};

// Writes OUT as a design whose title and contents are the track list: the design given with
// --into (or OUT itself where it exists) with them put in, its sections and comments kept.
// The cover, when given, is written first and the design shows it; else the design shows
// pictureFile when one is named. With fitContents the contents take the largest size at which
// every line prints, when some do not. Both files are written or neither. Needs a GUI
// application (fonts).
TrackDesignResult writeTrackDesign(const ImportedTracks &tracks, const std::string &outName,
                                   const std::optional<std::string> &into,
                                   const std::optional<DesignCover> &cover,
                                   const std::string &pictureFile, bool fitContents);

// Refuses a cover path that names the design being written or the one it starts from.
void requireCoverApart(const std::string &coverPath, const std::string &outName,
                       const std::optional<std::string> &into);
