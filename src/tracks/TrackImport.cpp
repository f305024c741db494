#include "TrackImport.h"

#include "AudioTags.h"
#include "CueSheet.h"
#include "DesignFile.h"
#include "Playlist.h"
#include "TrackText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

// The unreadable files a message names before it only counts the rest.
constexpr std::size_t kNamedUnreadableFiles = 20;

struct Track
{
    int disc = 0;
    int number = 0; // 0: none in the source
    std::string sortName;
    std::string title;
    std::optional<long long> lengthMs;
    std::string artist;
};

struct AlbumNames
{
    std::string album;
    std::string albumArtist;
};

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string extensionOf(const fs::path &path)
{
    std::string extension = path.extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    return lower(extension);
}

// The file name without its extension, for a track without a title. Takes both kinds of
// separator, as CUE sheets and playlists written on Windows use backslashes.
std::string stemOf(const std::string &name)
{
    const std::size_t slash = name.find_last_of("/\\");
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0)
        base.erase(dot);
    return cleanTagText(base);
}

// A CUE sheet's or playlist's text, decoded; refused before it is parsed when it is beyond
// the bounds of a list.
std::string readListText(const fs::path &path, const TrackImportLimits &limits, bool alwaysUtf8)
{
    const std::string name = path.string();
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        throw TrackImportError("Cannot open file " + name);
    const std::uintmax_t size = fs::file_size(path, error);
    if (error)
        throw TrackImportError("Unable to read " + name);
    if (size > limits.listFileBytes) {
        throw TrackImportError(
            name + " is too large: a CUE sheet or playlist holds at most "
            + std::to_string(limits.listFileBytes / (std::uintmax_t {1024} * 1024)) + " MB");
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    {
        std::ifstream in(path, std::ios::binary);
        if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            throw TrackImportError("Unable to read " + name);
    }
    std::string text = alwaysUtf8 ? decodeUtf8Text(bytes) : decodeSheetText(bytes);
    if (countTextLines(text, limits.listLines) > limits.listLines) {
        throw TrackImportError(name + " has too many lines: a CUE sheet or playlist holds at most "
                               + std::to_string(limits.listLines) + " lines");
    }
    return text;
}

[[noreturn]] void failTooManyTracks(const std::string &source)
{
    throw TrackImportError(source + " has more tracks than a design holds: at most "
                           + std::to_string(kMaxContentsLines) + " contents lines");
}

// Reads the tags of the audio files an import names: each file once, and no more than the
// bound allows.
class AudioFileReader
{
public:
    explicit AudioFileReader(std::size_t maxFiles)
        : maxFiles_(maxFiles)
    {
    }

    // The file's tags, or nothing when it cannot be read; null when the bound was reached
    // before this file. A file read for the first time that has tags joins the import's audio
    // files (each once, however often the list names it).
    const std::optional<AudioFileTags> *read(const std::string &path, ImportedTracks &result)
    {
        const auto known = read_.find(path);
        if (known != read_.end())
            return &known->second;
        if (read_.size() >= maxFiles_) {
            stopped_ = true;
            return nullptr;
        }
        const std::optional<AudioFileTags> &tags
            = read_.emplace(path, readAudioFileTags(path)).first->second;
        if (tags)
            result.audioFiles.push_back(path);
        return &tags;
    }
    // A file was left unread at the bound.
    bool stopped() const { return stopped_; }
    std::string note(const std::string &source) const
    {
        return source + " names more than " + std::to_string(maxFiles_)
            + " audio files: only the first " + std::to_string(maxFiles_) + " were read.";
    }

private:
    std::size_t maxFiles_;
    std::unordered_map<std::string, std::optional<AudioFileTags>> read_;
    bool stopped_ = false;
};

// A file named in a CUE sheet or playlist: relative to the list's folder; a name written with
// backslashes is tried with slashes too.
fs::path resolveListedFile(const fs::path &folder, const std::string &name)
{
    fs::path path(name);
    if (path.is_relative())
        path = folder / path;
    std::error_code error;
    if (fs::exists(path, error) || name.find('\\') == std::string::npos)
        return path;
    std::string slashed = name;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    fs::path other(slashed);
    return other.is_relative() ? folder / other : other;
}

// "ARTIST - ALBUM": the album artist, else the artist every track shares; "ALBUM" alone
// without one; nothing without an album.
std::optional<std::string> albumTitle(const AlbumNames &names, const std::vector<Track> &tracks)
{
    if (names.album.empty())
        return std::nullopt;
    std::string artist = names.albumArtist;
    if (artist.empty()) {
        for (const Track &track : tracks) {
            if (track.artist.empty())
                continue;
            if (artist.empty()) {
                artist = track.artist;
            } else if (artist != track.artist) {
                artist.clear();
                break;
            }
        }
    }
    if (artist.empty())
        return shortenedText(names.album);
    return shortenedText(artist + " - " + names.album);
}

void takeAlbumNames(AlbumNames &names, const AudioFileTags &tags)
{
    if (names.album.empty())
        names.album = tags.album;
    if (names.albumArtist.empty())
        names.albumArtist = tags.albumArtist;
}

// Lines in list order; a "Disc N" line before each disc when the tracks lie on several.
std::vector<std::string> contentsOf(const std::vector<Track> &tracks)
{
    std::set<int> discs;
    for (const Track &track : tracks)
        discs.insert(track.disc);
    const bool severalDiscs = discs.size() > 1;
    std::vector<std::string> lines;
    lines.reserve(tracks.size() + (severalDiscs ? discs.size() : 0));
    int previousDisc = -1;
    int position = 0;
    for (const Track &track : tracks) {
        if (track.disc != previousDisc) {
            if (severalDiscs)
                lines.push_back("Disc " + std::to_string(track.disc));
            previousDisc = track.disc;
            position = 0;
        }
        ++position;
        lines.push_back(
            trackLine(track.number > 0 ? track.number : position, track.title, track.lengthMs));
    }
    return lines;
}

// The folder's cover picture: cover before folder before front, then by extension.
std::string coverFileIn(const std::vector<fs::path> &files)
{
    static const std::array<std::string, 3> names {"cover", "folder", "front"};
    static const std::array<std::string, 4> extensions {"jpg", "jpeg", "png", "bmp"};
    std::string best;
    std::size_t bestRank = names.size() * extensions.size();
    for (const fs::path &file : files) {
        const std::string stem = lower(file.stem().string());
        const std::string extension = extensionOf(file);
        const auto name = std::find(names.begin(), names.end(), stem);
        const auto kind = std::find(extensions.begin(), extensions.end(), extension);
        if (name == names.end() || kind == extensions.end())
            continue;
        const auto rank = static_cast<std::size_t>(name - names.begin()) * extensions.size()
            + static_cast<std::size_t>(kind - extensions.begin());
        if (rank < bestRank || (rank == bestRank && file.string() < best)) {
            bestRank = rank;
            best = file.string();
        }
    }
    return best;
}

ImportedTracks importFolder(const fs::path &folder, const TrackImportLimits &limits)
{
    ImportedTracks result;
    result.albumFolder = folder.string();

    std::vector<fs::path> files;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error)
        throw TrackImportError("Cannot open folder " + folder.string());
    std::size_t entries = 0;
    for (const fs::directory_entry &entry : it) {
        if (++entries > limits.folderEntries) {
            result.notes.push_back(folder.string() + " has more than "
                                   + std::to_string(limits.folderEntries)
                                   + " entries: only the first "
                                   + std::to_string(limits.folderEntries) + " were looked at.");
            break;
        }
        std::error_code kindError;
        if (entry.is_regular_file(kindError))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    result.coverFile = coverFileIn(files);

    struct Found
    {
        Track track;
        AudioFileTags tags;
        std::string path;
    };
    std::vector<Found> found;
    bool anyAudio = false;
    std::size_t audioFiles = 0;
    for (const fs::path &file : files) {
        if (!hasAudioExtension(file.string()))
            continue;
        anyAudio = true;
        if (++audioFiles > limits.audioFiles) {
            result.notes.push_back(folder.string() + " has more than "
                                   + std::to_string(limits.audioFiles)
                                   + " audio files: only the first "
                                   + std::to_string(limits.audioFiles) + " by name were imported.");
            break;
        }
        std::optional<AudioFileTags> tags = readAudioFileTags(file.string());
        if (!tags) {
            result.unreadable.push_back(file.filename().string());
            continue;
        }
        Track track;
        track.disc = tags->disc > 0 ? tags->disc : 1;
        track.number = tags->track;
        track.sortName = file.filename().string();
        track.title = tags->title.empty() ? stemOf(track.sortName) : tags->title;
        if (tags->lengthMs >= 0)
            track.lengthMs = tags->lengthMs;
        track.artist = tags->artist;
        found.push_back(Found {std::move(track), std::move(*tags), file.string()});
    }
    if (!anyAudio)
        throw TrackImportError("No audio files in " + folder.string());
    if (found.empty())
        throw TrackImportError(unreadableFilesMessage(result.unreadable));

    std::stable_sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        if (a.track.disc != b.track.disc)
            return a.track.disc < b.track.disc;
        if (a.track.number != b.track.number)
            return a.track.number < b.track.number;
        return a.track.sortName < b.track.sortName;
    });
    AlbumNames names;
    std::vector<Track> tracks;
    tracks.reserve(found.size());
    for (Found &item : found) {
        takeAlbumNames(names, item.tags);
        result.audioFiles.push_back(std::move(item.path));
        tracks.push_back(std::move(item.track));
    }
    result.title = albumTitle(names, tracks);
    result.contents = contentsOf(tracks);
    return result;
}

ImportedTracks importCueSheet(const fs::path &sheetPath, const TrackImportLimits &limits)
{
    CueSheet sheet;
    try {
        sheet = parseCueSheet(readListText(sheetPath, limits, false),
                              static_cast<std::size_t>(kMaxContentsLines));
    } catch (const CueParseError &e) {
        throw TrackImportError(sheetPath.filename().string() + ", line " + std::to_string(e.line())
                               + ": " + e.reason());
    }
    if (sheet.tracks.size() > static_cast<std::size_t>(kMaxContentsLines))
        failTooManyTracks(sheetPath.string());
    const fs::path folder = sheetPath.parent_path();
    ImportedTracks result;
    result.albumFolder = folder.string();

    // Each FILE's stream length, read once: none when the file is not there or not readable.
    std::unordered_map<std::string, std::optional<long long>> fileLengths;
    AudioFileReader reader(limits.audioFiles);
    auto lengthOfFile = [&](const std::string &name) -> std::optional<long long> {
        const auto known = fileLengths.find(name);
        if (known != fileLengths.end())
            return known->second;
        std::optional<long long> length;
        const fs::path path = resolveListedFile(folder, name);
        std::error_code error;
        if (fs::exists(path, error)) {
            if (const std::optional<AudioFileTags> *tags = reader.read(path.string(), result)) {
                if (!*tags)
                    result.unreadable.push_back(name);
                if (*tags && (*tags)->lengthMs >= 0)
                    length = (*tags)->lengthMs;
            }
        }
        fileLengths.emplace(name, length);
        return length;
    };

    // The next track in the same FILE, for each track: found in one pass from the end, so that
    // a sheet of many FILE lines costs no more than one of a few.
    constexpr std::size_t kNone = SIZE_MAX;
    std::vector<std::size_t> nextInFile(sheet.tracks.size(), kNone);
    {
        std::unordered_map<std::string_view, std::size_t> laterTrack;
        for (std::size_t i = sheet.tracks.size(); i-- > 0;) {
            auto [at, added] = laterTrack.try_emplace(sheet.tracks[i].file, i);
            if (!added) {
                nextInFile[i] = at->second;
                at->second = i;
            }
        }
    }

    std::vector<Track> tracks;
    tracks.reserve(sheet.tracks.size());
    for (std::size_t i = 0; i < sheet.tracks.size(); ++i) {
        const CueTrack &cue = sheet.tracks[i];
        Track track;
        track.number = cue.number;
        track.title = cue.title.empty() ? stemOf(cue.file) : cue.title;
        track.artist = cue.performer;
        // CD frames, 75 a second.
        const long long startMs = (cue.startFrames * 1000 + 37) / 75;
        const CueTrack *next = nextInFile[i] == kNone ? nullptr : &sheet.tracks[nextInFile[i]];
        if (next) {
            if (next->startFrames > cue.startFrames)
                track.lengthMs = (next->startFrames - cue.startFrames) * 1000 / 75;
        } else if (const std::optional<long long> fileMs = lengthOfFile(cue.file)) {
            if (*fileMs > startMs)
                track.lengthMs = *fileMs - startMs;
        }
        tracks.push_back(std::move(track));
    }
    if (reader.stopped())
        result.notes.push_back(reader.note(sheetPath.string()));
    AlbumNames names {sheet.title, sheet.performer};
    result.title = albumTitle(names, tracks);
    result.contents = contentsOf(tracks);
    return result;
}

ImportedTracks importPlaylist(const fs::path &listPath, const TrackImportLimits &limits)
{
    const std::vector<PlaylistEntry> entries
        = parsePlaylist(readListText(listPath, limits, extensionOf(listPath) == "m3u8"),
                        static_cast<std::size_t>(kMaxContentsLines));
    if (entries.empty())
        throw TrackImportError("No tracks in " + listPath.string());
    if (entries.size() > static_cast<std::size_t>(kMaxContentsLines))
        failTooManyTracks(listPath.string());
    AudioFileReader reader(limits.audioFiles);
    const fs::path folder = listPath.parent_path();
    ImportedTracks result;
    result.albumFolder = folder.string();
    AlbumNames names;
    std::vector<Track> tracks;
    for (const PlaylistEntry &entry : entries) {
        const std::string local = playlistLocationPath(entry.location);
        std::optional<AudioFileTags> tags;
        bool damaged = false;
        if (!local.empty()) {
            const fs::path path = resolveListedFile(folder, local);
            std::error_code error;
            if (fs::exists(path, error)) {
                if (const std::optional<AudioFileTags> *read = reader.read(path.string(), result)) {
                    tags = *read;
                    damaged = !tags;
                } else if (!entry.hasInfo) {
                    // Left unread at the bound: the track is there, its tags are not known.
                    Track track;
                    track.title = stemOf(local);
                    track.number = static_cast<int>(tracks.size()) + 1;
                    tracks.push_back(std::move(track));
                    continue;
                }
            }
        }
        if (damaged || (!tags && !entry.hasInfo)) {
            result.unreadable.push_back(entry.location);
            if (!entry.hasInfo)
                continue;
        }
        Track track;
        if (tags) {
            takeAlbumNames(names, *tags);
            track.artist = tags->artist;
            track.title = tags->title;
            if (tags->lengthMs >= 0)
                track.lengthMs = tags->lengthMs;
        }
        if (entry.hasInfo) {
            if (!entry.title.empty())
                track.title = entry.title;
            if (entry.lengthMs)
                track.lengthMs = entry.lengthMs;
        }
        if (track.title.empty())
            track.title = stemOf(local.empty() ? entry.location : local);
        // A playlist is its own order: its lines are numbered by their place in it.
        track.number = static_cast<int>(tracks.size()) + 1;
        tracks.push_back(std::move(track));
    }
    if (tracks.empty())
        throw TrackImportError(unreadableFilesMessage(result.unreadable));
    if (reader.stopped())
        result.notes.push_back(reader.note(listPath.string()));
    result.title = albumTitle(names, tracks);
    result.contents = contentsOf(tracks);
    return result;
}

} // namespace

TrackSourceKind trackSourceKind(const std::string &path)
{
    std::error_code error;
    if (fs::is_directory(path, error))
        return TrackSourceKind::Folder;
    const std::string extension = extensionOf(fs::path(path));
    if (extension == "cue")
        return TrackSourceKind::CueSheet;
    if (extension == "m3u" || extension == "m3u8")
        return TrackSourceKind::Playlist;
    return TrackSourceKind::None;
}

ImportedTracks importTracks(const std::string &source, const TrackImportLimits &limits)
{
    ImportedTracks tracks;
    switch (trackSourceKind(source)) {
    case TrackSourceKind::Folder:
        tracks = importFolder(fs::path(source), limits);
        break;
    case TrackSourceKind::CueSheet:
        tracks = importCueSheet(fs::path(source), limits);
        break;
    case TrackSourceKind::Playlist:
        tracks = importPlaylist(fs::path(source), limits);
        break;
    case TrackSourceKind::None: {
        std::error_code error;
        if (!fs::exists(source, error))
            throw TrackImportError("Cannot open file " + source);
        throw TrackImportError(source
                               + " is not a folder, a CUE sheet (.cue) or a playlist "
                                 "(.m3u, .m3u8)");
    }
    }
    // "Disc N" lines count too.
    if (tracks.contents.size() > static_cast<std::size_t>(kMaxContentsLines))
        failTooManyTracks(source);
    return tracks;
}

std::string unreadableFilesMessage(const std::vector<std::string> &files)
{
    if (files.empty())
        return {};
    std::string message = "These files could not be read:";
    const std::size_t named = std::min(files.size(), kNamedUnreadableFiles);
    for (std::size_t i = 0; i < named; ++i)
        message += "\n" + files[i];
    if (files.size() > named)
        message += "\nand " + std::to_string(files.size() - named) + " more";
    return message;
}

std::string linesLeftOutMessage(int folderLines, int caseLines)
{
    auto lines = [](int count) {
        return std::to_string(count) + (count == 1 ? " line" : " lines");
    };
    if (folderLines <= 0 && caseLines <= 0)
        return {};
    if (folderLines == caseLines)
        return lines(folderLines) + " of the contents will not print: the contents boxes are full.";
    if (caseLines <= 0)
        return lines(folderLines) + " of the contents will not print on the folder.";
    if (folderLines <= 0)
        return lines(caseLines) + " of the contents will not print on the case paper.";
    return lines(folderLines) + " of the contents will not print on the folder, "
        + std::to_string(caseLines) + " on the case paper.";
}
