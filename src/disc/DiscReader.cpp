#include "DiscReader.h"

#include <algorithm>
#include <cctype>
#include <cdio/cdio.h>
#include <cdio/cdtext.h>
#include <cdio/logging.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A cue sheet or .toc file names at most 99 tracks with a few lines each and their CD-TEXT:
// anything far larger is no table of contents.
constexpr std::uintmax_t kMaxImageFileBytes = std::uintmax_t {1} << 20;

// libcdio writes its warnings to standard error; the program says what went wrong in its own
// words instead.
void quietLog(cdio_log_level_t, const char *) { }

void silenceLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { cdio_log_set_handler(quietLog); });
}

struct CdioCloser
{
    void operator()(CdIo_t *cdio) const { cdio_destroy(cdio); }
};
using Cdio = std::unique_ptr<CdIo_t, CdioCloser>;

std::string lowerExtension(const std::string &path)
{
    std::string extension = fs::path(path).extension().string();
    for (char &c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

std::string fileName(const std::string &path)
{
    const std::string name = fs::path(path).filename().string();
    return name.empty() ? path : name;
}

std::string textOf(cdtext_t *text, cdtext_field_t field, track_t track)
{
    const char *value = text ? cdtext_get_const(text, field, track) : nullptr;
    return value ? std::string(value) : std::string();
}

// libcdio reads the CD-TEXT of a cue sheet and of a cdrdao .toc file as a disc's, in
// ISO-8859-1, and gives it as UTF-8. A sheet written in UTF-8 comes out doubly encoded
// ("Ã\u0085" for "Å"): when every character read is a byte and those bytes are UTF-8 with
// more than ASCII in it, they are the text.
std::string sheetText(const std::string &read)
{
    std::string bytes;
    bool wide = false;
    for (std::size_t i = 0; i < read.size();) {
        const auto lead = static_cast<unsigned char>(read[i]);
        if (lead < 0x80) {
            bytes += read[i++];
            continue;
        }
        if ((lead != 0xC2 && lead != 0xC3) || i + 1 >= read.size())
            return read;
        const auto next = static_cast<unsigned char>(read[i + 1]);
        bytes += static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F));
        wide = true;
        i += 2;
    }
    if (!wide)
        return read;
    // The bytes must be UTF-8 throughout.
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6         ? 2
            : (lead >> 4) == 0xE         ? 3
            : (lead >> 3) == 0x1E        ? 4
                                         : 0;
        if (length == 0 || (length == 2 && lead < 0xC2) || i + length > bytes.size())
            return read;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return read;
        }
        i += length;
    }
    return bytes;
}

// libcdio opens the files a .toc names from the current folder, not the .toc's. A copy of the
// .toc with those names made absolute (from the .toc's folder) is what it reads instead;
// removed once the image is open.
class AbsoluteToc
{
public:
    explicit AbsoluteToc(const std::string &tocPath)
    {
        std::ifstream in(tocPath, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const fs::path folder = fs::absolute(tocPath).parent_path();
        // Each quoted name after FILE, AUDIOFILE or DATAFILE.
        std::string rewritten;
        rewritten.reserve(text.size());
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t word = text.find("FILE", at);
            if (word == std::string::npos)
                break;
            std::size_t quote = word + 4;
            while (quote < text.size() && (text[quote] == ' ' || text[quote] == '\t'))
                ++quote;
            const std::size_t close = quote > word + 4 && quote < text.size() && text[quote] == '"'
                ? text.find_first_of("\"\n", quote + 1)
                : std::string::npos;
            if (close == std::string::npos || text[close] != '"') {
                rewritten.append(text, at, word + 4 - at);
                at = word + 4;
                continue;
            }
            fs::path name(text.substr(quote + 1, close - quote - 1));
            if (name.is_relative() && !name.empty())
                name = folder / name;
            rewritten.append(text, at, quote - at);
            rewritten += '"' + name.string() + '"';
            at = close + 1;
        }
        if (at < text.size())
            rewritten.append(text, at, std::string::npos);
        std::string pattern = (fs::temp_directory_path() / "cdvennix-XXXXXX.toc").string();
        const int fd = ::mkstemps(pattern.data(), 4);
        if (fd < 0)
            throw DiscReadError("No room for a temporary file to read " + tocPath);
        path_ = pattern;
        const bool written = ::write(fd, rewritten.data(), rewritten.size())
            == static_cast<ssize_t>(rewritten.size());
        ::close(fd);
        if (!written) {
            std::error_code ignored;
            fs::remove(path_, ignored);
            throw DiscReadError("No room for a temporary file to read " + tocPath);
        }
    }
    ~AbsoluteToc()
    {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    AbsoluteToc(const AbsoluteToc &) = delete;
    AbsoluteToc &operator=(const AbsoluteToc &) = delete;
    const std::string &path() const { return path_; }

private:
    std::string path_;
};

// Opens a drive by its device or an image by its extension.
Cdio openSource(const std::string &source)
{
    struct stat status
    {
    };
    if (::stat(source.c_str(), &status) != 0)
        throw DiscReadError(source + ": no such drive or disc image");
    if (S_ISBLK(status.st_mode) || S_ISCHR(status.st_mode)) {
        Cdio cdio(cdio_open(source.c_str(), DRIVER_DEVICE));
        if (!cdio)
            throw DiscReadError("The drive " + source + " cannot be opened");
        return cdio;
    }
    const std::string extension = lowerExtension(source);
    if (!S_ISREG(status.st_mode) || (extension != ".cue" && extension != ".toc")) {
        throw DiscReadError(source
                            + " is neither a CD drive nor a disc image (a .cue sheet or a "
                              "cdrdao .toc file)");
    }
    if (static_cast<std::uintmax_t>(status.st_size) > kMaxImageFileBytes)
        throw DiscReadError(fileName(source)
                            + " is too large for a disc image's table of contents");
    Cdio cdio;
    if (extension == ".cue") {
        cdio.reset(cdio_open(source.c_str(), DRIVER_BINCUE));
    } else {
        // libcdio's toc reader takes CD-TEXT blocks whose braces open on the line that names
        // them, and a LANGUAGE_MAP on a single line ("LANGUAGE_MAP { 0 : EN }"): the map over
        // several lines, as cdrdao writes it, has a "0 : EN" line that it does not know, and it
        // refuses the whole file (reported as damaged below).
        const AbsoluteToc toc(source);
        cdio.reset(cdio_open(toc.path().c_str(), DRIVER_CDRDAO));
    }
    if (!cdio && extension == ".cue") {
        // libcdio reads the audio of a cue sheet from the .bin file of the sheet's own name.
        const std::string bin = fs::path(source).stem().string() + ".bin";
        throw DiscReadError(fileName(source) + " cannot be read: the sheet is damaged, or " + bin
                            + " is not beside it");
    }
    if (!cdio)
        throw DiscReadError(fileName(source) + " is damaged, or a file it names is missing");
    return cdio;
}

} // namespace

long audioLeadOut(const DiscContents &disc)
{
    const auto lastAudio = std::find_if(disc.tracks.rbegin(), disc.tracks.rend(),
                                        [](const DiscTrack &track) { return track.audio; });
    if (lastAudio == disc.tracks.rend())
        return 0;
    const auto next = lastAudio.base(); // the track after the last audio track
    if (next == disc.tracks.end())
        return disc.leadOut;
    const long end = next->start - kSessionGapFrames;
    return end > lastAudio->start ? end : next->start;
}

std::vector<std::string> discDrives()
{
    silenceLibrary();
    std::vector<std::string> drives;
    char **list = cdio_get_devices(DRIVER_DEVICE);
    if (!list)
        return drives;
    for (char **device = list; *device; ++device)
        drives.emplace_back(*device);
    cdio_free_device_list(list);
    std::sort(drives.begin(), drives.end());
    drives.erase(std::unique(drives.begin(), drives.end()), drives.end());
    return drives;
}

DiscContents readDisc(const std::string &source)
{
    silenceLibrary();
    const Cdio cdio = openSource(source);
    const bool drive = cdio_get_driver_id(cdio.get()) != DRIVER_BINCUE
        && cdio_get_driver_id(cdio.get()) != DRIVER_CDRDAO;
    const track_t first = cdio_get_first_track_num(cdio.get());
    const track_t count = cdio_get_num_tracks(cdio.get());
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
        throw DiscReadError(drive ? "No disc in " + source + ", or the disc cannot be read"
                                  : fileName(source) + " holds no tracks");
    }
    if (first < 1 || first + count - 1 > CDIO_CD_MAX_TRACKS)
        throw DiscReadError("The table of contents of " + fileName(source) + " is damaged");

    DiscContents disc;
    cdtext_t *text = cdio_get_cdtext(cdio.get());
    if (text)
        cdtext_set_language_index(text, 0);
    const auto textFor = [&](cdtext_field_t field, track_t track) {
        const std::string read = textOf(text, field, track);
        return drive ? read : sheetText(read);
    };
    disc.albumTitle = textFor(CDTEXT_FIELD_TITLE, 0);
    disc.albumPerformer = textFor(CDTEXT_FIELD_PERFORMER, 0);
    for (int number = first; number < first + count; ++number) {
        const auto track = static_cast<track_t>(number);
        const lsn_t start = cdio_get_track_lsn(cdio.get(), track);
        const track_format_t format = cdio_get_track_format(cdio.get(), track);
        if (start == CDIO_INVALID_LSN || start < 0 || format == TRACK_FORMAT_ERROR
            || (!disc.tracks.empty() && start <= disc.tracks.back().start)) {
            throw DiscReadError("The table of contents of " + fileName(source) + " is damaged");
        }
        DiscTrack entry;
        entry.number = number;
        entry.start = start;
        entry.audio = format == TRACK_FORMAT_AUDIO;
        entry.title = textFor(CDTEXT_FIELD_TITLE, track);
        entry.performer = textFor(CDTEXT_FIELD_PERFORMER, track);
        disc.tracks.push_back(std::move(entry));
    }
    const lsn_t leadOut = cdio_get_track_lsn(cdio.get(), CDIO_CDROM_LEADOUT_TRACK);
    if (leadOut == CDIO_INVALID_LSN || leadOut <= disc.tracks.back().start)
        throw DiscReadError("The table of contents of " + fileName(source) + " is damaged");
    disc.leadOut = leadOut;
    if (audioLeadOut(disc) == 0)
        throw DiscReadError(fileName(source) + " holds no audio tracks");
    return disc;
}
