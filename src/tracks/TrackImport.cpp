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
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The unreadable files a message names before it only counts the rest.
constexpr std::size_t kNamedUnreadableFiles = 20;

struct Track
{
    int disc = 0;
    int number = 0; // 0: none in the source
    std::string sortName; // the file's name, from the album's folder on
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

// An album artist that names no one: the tracks' artists differ.
bool namesVariousArtists(const std::string &albumArtist)
{
    const std::string folded = foldedText(albumArtist);
    return folded == "various artists" || folded == "various" || folded == "va";
}

// Whether the tracks are by more than one artist, their names compared without regard to
// letter case; a track without an artist counts for none.
bool artistsDiffer(const std::vector<Track> &tracks)
{
    std::string first;
    for (const Track &track : tracks) {
        if (track.artist.empty())
            continue;
        std::string artist = foldedText(track.artist);
        if (first.empty())
            first = std::move(artist);
        else if (artist != first)
            return true;
    }
    return false;
}

// "ARTIST - ALBUM": a real album artist, else the artist every track shares; "ALBUM" alone
// without one; nothing without an album.
std::optional<std::string> albumTitle(const AlbumNames &names, const std::vector<Track> &tracks)
{
    if (names.album.empty())
        return std::nullopt;
    std::string artist = namesVariousArtists(names.albumArtist) ? std::string() : names.albumArtist;
    if (artist.empty() && !artistsDiffer(tracks)) {
        const auto byArtist = std::find_if(
            tracks.begin(), tracks.end(), [](const Track &track) { return !track.artist.empty(); });
        if (byArtist != tracks.end())
            artist = byArtist->artist;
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

// A track's title on its line: "ARTIST - TITLE" when the album's artists differ, unless the
// title already starts so (as an #EXTINF title often does).
std::string lineTitle(const Track &track, bool byArtist)
{
    if (!byArtist || track.artist.empty())
        return track.title;
    const std::string prefix = track.artist + " - ";
    if (foldedText(track.title.substr(0, prefix.size())) == foldedText(track.artist + " -"))
        return track.title;
    return prefix + track.title;
}

// Numbers the tracks of one disc of a list (a CUE sheet) in the list's order: by their own
// numbers while these rise from track to track, else by their places, so that no two lines of
// a disc share a number.
void numberListTracks(std::vector<Track> &tracks)
{
    bool rising = true;
    for (std::size_t i = 0; i < tracks.size() && rising; ++i)
        rising = tracks[i].number > 0 && (i == 0 || tracks[i].number > tracks[i - 1].number);
    if (rising)
        return;
    for (std::size_t i = 0; i < tracks.size(); ++i)
        tracks[i].number = static_cast<int>(i) + 1;
}

// Puts a folder's tracks in order: by disc, then within a disc by track number when every
// file of the disc has its own, else by file name in natural order ("2" before "10"), numbered
// by place.
void orderFolderTracks(std::vector<Track> &tracks, std::vector<std::size_t> &order)
{
    order.resize(tracks.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (tracks[a].disc != tracks[b].disc)
            return tracks[a].disc < tracks[b].disc;
        return naturalLess(tracks[a].sortName, tracks[b].sortName);
    });
    for (auto first = order.begin(); first != order.end();) {
        const int disc = tracks[*first].disc;
        const auto last = std::find_if(first, order.end(),
                                       [&](std::size_t i) { return tracks[i].disc != disc; });
        std::set<int> numbers;
        bool ownNumbers = true;
        for (auto it = first; it != last && ownNumbers; ++it)
            ownNumbers = tracks[*it].number > 0 && numbers.insert(tracks[*it].number).second;
        if (ownNumbers) {
            std::stable_sort(first, last, [&](std::size_t a, std::size_t b) {
                return tracks[a].number < tracks[b].number;
            });
        } else {
            int place = 0;
            for (auto it = first; it != last; ++it)
                tracks[*it].number = ++place;
        }
        first = last;
    }
}

// Lines in list order; a "Disc N" line (with the disc's title, "Disc N: TITLE", where there
// is one) before each disc when the tracks lie on several.
std::vector<std::string> contentsOf(const std::vector<Track> &tracks,
                                    const std::map<int, std::string> &discTitles = {})
{
    std::set<int> discs;
    for (const Track &track : tracks)
        discs.insert(track.disc);
    const bool severalDiscs = discs.size() > 1;
    const bool byArtist = artistsDiffer(tracks);
    std::vector<std::string> lines;
    lines.reserve(tracks.size() + (severalDiscs ? discs.size() : 0));
    int previousDisc = -1;
    int position = 0;
    for (const Track &track : tracks) {
        if (track.disc != previousDisc) {
            if (severalDiscs) {
                std::string line = "Disc " + std::to_string(track.disc);
                const auto title = discTitles.find(track.disc);
                if (title != discTitles.end() && !title->second.empty())
                    line += ": " + title->second;
                lines.push_back(shortenedText(std::move(line)));
            }
            previousDisc = track.disc;
            position = 0;
        }
        ++position;
        lines.push_back(trackLine(track.number > 0 ? track.number : position,
                                  lineTitle(track, byArtist), track.lengthMs));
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

// The entries of folders an import looks at, counted across all of an album's folders.
class FolderEntries
{
public:
    FolderEntries(fs::path album, std::size_t limit)
        : album_(std::move(album))
        , limit_(limit)
    {
    }

    // The regular files and the folders in folder, each sorted; false when it cannot be opened.
    bool list(const fs::path &folder, std::vector<fs::path> &files, std::vector<fs::path> &folders)
    {
        std::error_code error;
        fs::directory_iterator it(folder, error);
        if (error)
            return false;
        for (const fs::directory_entry &entry : it) {
            if (stopped_)
                break;
            if (++count_ > limit_) {
                stopped_ = true;
                break;
            }
            std::error_code kindError;
            if (entry.is_regular_file(kindError))
                files.push_back(entry.path());
            else if (entry.is_directory(kindError))
                folders.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        std::sort(folders.begin(), folders.end());
        return true;
    }
    // The note of an import that stopped at the bound, or empty.
    std::string note() const
    {
        if (!stopped_)
            return {};
        return album_.string() + " has more than " + std::to_string(limit_)
            + " entries: only the first " + std::to_string(limit_) + " were looked at.";
    }

private:
    fs::path album_;
    std::size_t limit_;
    std::size_t count_ = 0;
    bool stopped_ = false;
};

bool holdsAudioFiles(const std::vector<fs::path> &files)
{
    return std::any_of(files.begin(), files.end(),
                       [](const fs::path &file) { return hasAudioExtension(file.string()); });
}

// The folder of an album, or one disc of it, and the files in it.
struct AlbumPart
{
    fs::path folder;
    std::vector<fs::path> files;
    std::optional<DiscFolderName> disc; // for a disc folder
    int discNumber = 0; // the disc folder's number, else 0
};

struct AlbumLayout
{
    std::vector<fs::path> rootFiles;
    // The album's own folder, or its disc folders by disc number.
    std::vector<AlbumPart> parts;
};

// How an album folder is laid out: audio files of its own make it the album; without them,
// its subfolders that hold audio files are the discs of one album when every one is named as a
// disc. Throws when the folder holds no album or several.
AlbumLayout albumLayout(const fs::path &folder, FolderEntries &entries)
{
    AlbumLayout layout;
    std::vector<fs::path> subfolders;
    if (!entries.list(folder, layout.rootFiles, subfolders))
        throw TrackImportError("Cannot open folder " + folder.string());
    if (holdsAudioFiles(layout.rootFiles)) {
        layout.parts.push_back(AlbumPart {folder, layout.rootFiles, std::nullopt, 0});
        return layout;
    }
    bool allDiscs = true;
    for (const fs::path &subfolder : subfolders) {
        AlbumPart part {subfolder, {}, discFolderName(subfolder.filename().string())};
        part.discNumber = part.disc ? part.disc->number : 0;
        std::vector<fs::path> deeper;
        if (!entries.list(subfolder, part.files, deeper) || !holdsAudioFiles(part.files))
            continue;
        allDiscs = allDiscs && part.disc;
        layout.parts.push_back(std::move(part));
    }
    if (layout.parts.empty() || (!allDiscs && layout.parts.size() == 1))
        throw TrackImportError("No audio files in " + folder.string());
    if (!allDiscs)
        throw TrackImportError(folder.string() + " holds several albums: import one of them");
    std::stable_sort(
        layout.parts.begin(), layout.parts.end(),
        [](const AlbumPart &a, const AlbumPart &b) { return a.discNumber < b.discNumber; });
    return layout;
}

ImportedTracks importFolder(const fs::path &folder, const TrackImportLimits &limits)
{
    ImportedTracks result;
    result.albumFolder = folder.string();

    FolderEntries entries(folder, limits.folderEntries);
    const AlbumLayout layout = albumLayout(folder, entries);
    if (std::string note = entries.note(); !note.empty())
        result.notes.push_back(std::move(note));
    result.coverFile = coverFileIn(layout.rootFiles);
    if (result.coverFile.empty() && layout.parts.front().disc)
        result.coverFile = coverFileIn(layout.parts.front().files);

    std::vector<Track> tracks;
    std::vector<AudioFileTags> tags;
    std::vector<std::string> paths;
    std::map<int, std::string> discTitles;
    std::size_t audioFiles = 0;
    bool stopped = false;
    std::size_t files = 0;
    for (const AlbumPart &part : layout.parts)
        files += part.files.size();
    files = std::min(files, limits.audioFiles);
    tracks.reserve(files);
    tags.reserve(files);
    paths.reserve(files);
    for (const AlbumPart &part : layout.parts) {
        if (part.disc)
            discTitles.emplace(part.discNumber, part.disc->title);
        for (const fs::path &file : part.files) {
            if (stopped || !hasAudioExtension(file.string()))
                continue;
            if (++audioFiles > limits.audioFiles) {
                result.notes.push_back(
                    folder.string() + " has more than " + std::to_string(limits.audioFiles)
                    + " audio files: only the first " + std::to_string(limits.audioFiles)
                    + " by name were imported.");
                stopped = true;
                continue;
            }
            // Named from the album's folder on, so that a file of a disc folder says which.
            const std::string name = file.lexically_relative(folder).string();
            std::optional<AudioFileTags> fileTags = readAudioFileTags(file.string());
            if (!fileTags) {
                result.unreadable.push_back(name);
                continue;
            }
            Track track;
            // A disc folder's name decides its disc, whatever the files' tags say.
            track.disc = part.disc ? part.discNumber : (fileTags->disc > 0 ? fileTags->disc : 1);
            track.number = fileTags->track;
            track.sortName = name;
            track.title
                = fileTags->title.empty() ? stemOf(file.filename().string()) : fileTags->title;
            if (fileTags->lengthMs >= 0)
                track.lengthMs = fileTags->lengthMs;
            track.artist = fileTags->artist;
            tracks.push_back(std::move(track));
            tags.push_back(std::move(*fileTags));
            paths.push_back(file.string());
        }
    }
    if (tracks.empty())
        throw TrackImportError(unreadableFilesMessage(result.unreadable));

    std::vector<std::size_t> order;
    orderFolderTracks(tracks, order);
    AlbumNames names;
    std::vector<Track> ordered;
    ordered.reserve(tracks.size());
    for (const std::size_t i : order) {
        takeAlbumNames(names, tags[i]);
        result.audioFiles.push_back(std::move(paths[i]));
        ordered.push_back(std::move(tracks[i]));
    }
    result.title = albumTitle(names, ordered);
    result.contents = contentsOf(ordered, discTitles);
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
    numberListTracks(tracks);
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
    // The albums of the tracks, compared without regard to letter case.
    std::set<std::string> albums;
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
            if (!tags->album.empty())
                albums.insert(foldedText(tags->album));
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
    // A list of several albums is an album of its own, named as its file is.
    if (albums.size() > 1)
        result.title = shortenedText(stemOf(listPath.filename().string()));
    else
        result.title = albumTitle(names, tracks);
    result.contents = contentsOf(tracks);
    return result;
}

} // namespace

std::optional<DiscFolderName> discFolderName(const std::string &name)
{
    // More digits than this name no disc.
    constexpr std::size_t kMaxDigits = 4;
    static const std::array<std::string, 3> words {"disc", "disk", "cd"};
    const std::string folded = lower(name);
    const auto word = std::find_if(words.begin(), words.end(), [&](const std::string &w) {
        return folded.compare(0, w.size(), w) == 0;
    });
    if (word == words.end())
        return std::nullopt;
    std::size_t at = word->size();
    while (at < name.size() && name[at] == ' ')
        ++at;
    const std::size_t digits = at;
    DiscFolderName disc;
    while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at]))) {
        if (at - digits == kMaxDigits)
            return std::nullopt;
        disc.number = disc.number * 10 + (name[at] - '0');
        ++at;
    }
    if (at == digits)
        return std::nullopt;
    const std::string_view rest = std::string_view(name).substr(at);
    for (const std::string_view separator : {" - ", ": ", " "}) {
        if (rest.substr(0, separator.size()) == separator) {
            disc.title = cleanTagText(std::string(rest.substr(separator.size())));
            return disc;
        }
    }
    if (!rest.empty())
        return std::nullopt;
    return disc;
}

std::string albumFolderOf(const std::string &audioFile)
{
    const fs::path folder = fs::path(audioFile).parent_path();
    const fs::path album = folder.parent_path();
    if (!discFolderName(folder.filename().string()) || album.empty() || album == folder)
        return folder.string();
    try {
        FolderEntries entries(album, TrackImportLimits {}.folderEntries);
        if (albumLayout(album, entries).parts.front().disc)
            return album.string();
    } catch (const TrackImportError &) {
        // Not an album of discs: the disc folder is the album.
    }
    return folder.string();
}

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

ImportedTracks namedTrackList(const std::string &album, const std::string &albumArtist,
                              const std::vector<NamedTrack> &named)
{
    if (named.size() > static_cast<std::size_t>(kMaxContentsLines))
        failTooManyTracks(cleanTagText(album).empty() ? "The list" : cleanTagText(album));
    std::vector<Track> tracks;
    tracks.reserve(named.size());
    for (std::size_t i = 0; i < named.size(); ++i) {
        Track track;
        track.number = named[i].number;
        track.title = cleanTagText(named[i].title);
        if (track.title.empty()) {
            const int number = named[i].number > 0 ? named[i].number : static_cast<int>(i) + 1;
            track.title = "Track " + std::to_string(number);
        }
        track.artist = cleanTagText(named[i].artist);
        track.lengthMs = named[i].lengthMs;
        tracks.push_back(std::move(track));
    }
    numberListTracks(tracks);
    ImportedTracks result;
    result.title = albumTitle({cleanTagText(album), cleanTagText(albumArtist)}, tracks);
    result.contents = contentsOf(tracks);
    return result;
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
