#pragma once

#include <string>

// What a file or folder dropped onto the main window is taken for.
enum class DroppedFileKind {
    Design, // a design file (.vnx): opened as File > Open opens it
    Picture, // a picture file: chosen as the design's picture
    TrackSource, // a folder, a CUE sheet or an M3U/M3U8 playlist: a track list to import
    Other, // not taken
};

// Decided by the path's extension in any letter case, and for a folder by its being one. A
// folder is a track source whatever its name; a design or picture name must be a regular file
// (after following links).
DroppedFileKind droppedFileKind(const std::string &path);
