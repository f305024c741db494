#pragma once

#include "AppError.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// An import that cannot give a track list; the message says why in the program's words:
// "No audio files in %s", "%s holds several albums: import one of them", a CUE sheet's line
// that does not parse, a source that cannot be read.
class TrackImportError : public AppErrorOf<ErrorKind::Io>
{
public:
    using AppErrorOf::AppErrorOf;
};

// A track list as the design takes it.
struct ImportedTracks
{
    // "ARTIST - ALBUM" or "ALBUM"; a playlist of several albums is titled after its file; none
    // when the source names no album (the title stays).
    std::optional<std::string> title;
    // One line a track, "N. TITLE  M:SS" ("N. ARTIST - TITLE  M:SS" when the tracks' artists
    // differ), with "Disc N" (or "Disc N: TITLE") before each disc of a several-disc album.
    std::vector<std::string> contents;
    // Files that could not be read and were left out, as their names appear in the source.
    std::vector<std::string> unreadable;
    // Where the import stopped at one of its bounds (entries of a folder, audio files read),
    // one sentence each.
    std::vector<std::string> notes;
    // The tracks' audio files that were read, in the list's order (to look for a cover).
    std::vector<std::string> audioFiles;
    // For a folder: its cover picture (cover.*, folder.*, front.*: PNG, JPEG or BMP), if any;
    // for an album in disc folders the one beside them, else the first disc's.
    std::string coverFile;
    // The folder that holds the source (the folder itself for a folder, the album's folder for
    // an album in disc folders).
    std::string albumFolder;
};

// The bounds of an import, so that any source is answered within seconds and a bounded
// amount of memory. A CUE sheet or playlist beyond the first two is refused before it is
// parsed; a list or folder giving more tracks than a design holds (kMaxContentsLines) is
// refused. A folder import looks at no more than maxFolderEntries entries and reads the tags
// of no more than maxAudioFiles files (the first by name); a list reads no more than
// maxAudioFiles files; each says so in a note when it stops there.
struct TrackImportLimits
{
    std::uintmax_t listFileBytes = std::uintmax_t {64} * 1024 * 1024;
    std::size_t listLines = std::size_t {4} * 1048576;
    std::size_t folderEntries = 1000000;
    std::size_t audioFiles = 10000;
};

// What kind of source a path is, by what it is on disk and by its name.
enum class TrackSourceKind { None, Folder, CueSheet, Playlist };
TrackSourceKind trackSourceKind(const std::string &path);

// A folder named as one disc of an album: "CD", "Disc" or "Disk" in any letter case, a number
// (spaces between them or none), and either nothing more or " - ", ": " or a space and the
// disc's title: "CD1", "Disc 2", "disc3", "CD 1 - Title", "Disc 2: Live".
struct DiscFolderName
{
    int number = 0;
    std::string title; // empty when the name gives none
};
std::optional<DiscFolderName> discFolderName(const std::string &name);

// The folder an audio file picked on its own stands for: its album. That is the folder that
// holds it, or, when that is a disc folder of an album laid out in disc folders, the album's
// folder above it.
std::string albumFolderOf(const std::string &audioFile);

// Reads a folder of audio files, a .cue sheet or an .m3u/.m3u8 playlist. A folder without
// audio files of its own whose subfolders with audio files are all disc folders is one album
// of several discs; one whose subfolders hold several albums is refused. Throws
// TrackImportError when there is no track list to give; files that cannot be read are
// listed in unreadable and the rest imported.
ImportedTracks importTracks(const std::string &source, const TrackImportLimits &limits = {});

// One track of a list that names its tracks itself (a disc's CD-TEXT, a catalogue's entry
// for a disc).
struct NamedTrack
{
    int number = 0; // 0: numbered by its place
    std::string title; // empty: "Track N"
    std::string artist; // empty: none named
    std::optional<long long> lengthMs;
};

// The title and contents of such a list by the import's rules: "ARTIST - ALBUM" (the album
// artist, else the artist every track shares), "ALBUM" alone, or no title when no album is
// named; one "N. TITLE  M:SS" line a track, "N. ARTIST - TITLE  M:SS" when the tracks' artists
// differ. Names are cleaned as tags are. Throws TrackImportError for more tracks than a design
// holds.
ImportedTracks namedTrackList(const std::string &album, const std::string &albumArtist,
                              const std::vector<NamedTrack> &tracks);

// One message for the files an import left out, or empty when there are none: the first 20
// names, then "and N more".
std::string unreadableFilesMessage(const std::vector<std::string> &files);

// After an import: how many contents lines the folder's and the case's contents boxes leave
// out, as one message; empty when every line prints.
std::string linesLeftOutMessage(int folderLines, int caseLines);
