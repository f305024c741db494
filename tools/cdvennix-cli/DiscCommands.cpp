// read-disc: a design whose title and contents come from the disc in a drive or a disc image.
#include "BitmapReader.h"
#include "CatalogueLookup.h"
#include "CliCommand.h"
#include "ContentsFit.h"
#include "DiscId.h"
#include "DiscReader.h"
#include "DiscTrackList.h"
#include "LookupSettings.h"
#include "NetworkModule.h"
#include "OffscreenGui.h"
#include "PictureFormat.h"
#include "TrackDesign.h"

#include <QEventLoop>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <optional>

namespace {

// The read-disc command line: each optional value stays unset until its option is given, and every
// option may appear once.
struct ReadDiscOptions
{
    std::optional<std::string> source; // a drive or an image; the only drive when none
    // The design file to write: always the last positional argument.
    std::string outName;
    std::optional<std::string> into;
    bool lookup = false; // also implied by --release and --cover
    std::optional<std::string> release;
    std::optional<std::string> coverOut;
    std::optional<std::string> musicBrainzServer;
    std::optional<std::string> coverArtServer;
};

std::optional<ReadDiscOptions> parseReadDiscOptions(const std::vector<std::string> &arguments)
{
    ReadDiscOptions options;
    std::vector<std::string> positional;
    // Each option that takes a value, bound to the member it fills, so one loop handles all five.
    const std::pair<const char *, std::optional<std::string> ReadDiscOptions::*> valued[] {
        {"--into", &ReadDiscOptions::into},
        {"--release", &ReadDiscOptions::release},
        {"--cover", &ReadDiscOptions::coverOut},
        {"--musicbrainz-server", &ReadDiscOptions::musicBrainzServer},
        {"--coverart-server", &ReadDiscOptions::coverArtServer},
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        const auto option
            = std::find_if(std::begin(valued), std::end(valued),
                           [&](const auto &entry) { return argument == entry.first; });
        if (option != std::end(valued)) {
            std::optional<std::string> &value = options.*(option->second);
            // An option with no following argument, or one given twice, makes the whole command
            // line unusable; the next argument is taken as the value even when it starts with
            // "--".
            if (i + 1 >= arguments.size() || value)
                return std::nullopt;
            value = arguments[++i];
        } else if (argument == "--lookup") {
            if (options.lookup)
                return std::nullopt;
            options.lookup = true;
        } else if (argument.size() >= 2 && argument.compare(0, 2, "--") == 0) {
            return std::nullopt;
        } else {
            positional.push_back(argument);
        }
    }
    // One positional is the output, with the source left to onlyDrive; two are source then output.
    // "/dev/sr0 album.vnx --cover front.jpg" gives source "/dev/sr0", outName "album.vnx" and
    // lookup true.
    if (positional.empty() || positional.size() > 2)
        return std::nullopt;
    options.outName = positional.back();
    if (positional.size() == 2)
        options.source = positional.front();
    options.lookup = options.lookup || options.release || options.coverOut;
    return options;
}

// The drive to read when none is named: the only one there is.
std::string onlyDrive()
{
    const std::vector<std::string> drives = discDrives();
    if (drives.empty())
        throw CliError("No CD drive found: name a drive or a disc image");
    // With several drives they are listed on stderr so the user can name one on the next run.
    if (drives.size() > 1) {
        std::cerr << "CD drives:\n";
        for (const std::string &drive : drives)
            std::cerr << "  " << drive << '\n';
        throw CliError("Several CD drives: name the one to read");
    }
    return drives.front();
}

// A service's base address given as an option: http or https with a host.
QUrl serverOption(const std::string &text, const char *option)
{
    QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != "https")
        || url.host().isEmpty())
        throw CliError(std::string(option) + " " + text + ": not an http or https address");
    return url;
}

// Runs the lookup's request to its end.
template<typename Result, typename Start> Result waitFor(Start start)
{
    Result result;
    bool ended = false;
    QEventLoop loop;
    // start gets a callback that stores the answer, marks the request ended and stops the loop.
    start([&](const Result &answer) {
        result = answer;
        ended = true;
        loop.quit();
    });
    // The answer may arrive inside start itself; the flag then skips exec, which would otherwise
    // wait for a quit that already came.
    if (!ended)
        loop.exec();
    return result;
}

// The release a lookup found for the disc: the one there is, or the one --release names;
// with several and none named, they are listed and the command fails.
const Release &chosenRelease(const std::vector<Release> &releases,
                             const std::optional<std::string> &named)
{
    if (named) {
        // IDs compare without regard to case, so an MBID typed in capitals still matches.
        const auto found = std::find_if(releases.begin(), releases.end(), [&](const Release &r) {
            return QString::fromStdString(r.id).compare(QString::fromStdString(*named),
                                                        Qt::CaseInsensitive)
                == 0;
        });
        if (found != releases.end())
            return *found;
    } else if (releases.size() == 1) {
        return releases.front();
    }
    // Reached when the named ID is not among the releases, or when none is named and there is not
    // exactly one; both print the list first.
    std::cerr << "Releases of this disc in MusicBrainz:\n";
    for (const Release &release : releases)
        std::cerr << "  " << release.id << "  " << releaseSummary(release) << '\n';
    if (named)
        throw CliError("The release " + *named + " is not one of this disc's");
    throw CliError("The disc is in " + std::to_string(releases.size())
                   + " releases: name one with --release MBID");
}

std::string lowerExtension(const std::string &path)
{
    // Only the last extension, lowercased: "Front.JPG" gives ".jpg", and a name without a dot
    // gives "".
    std::string extension = std::filesystem::path(path).extension().string();
    for (char &c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// The fetched cover checked as the picture reader reads it, its format named by the file.
void checkCover(const QByteArray &bytes, const std::string &path)
{
    // The format comes from the bytes, not from the server or the file name; anything but JPEG or
    // PNG fails.
    const std::optional<PictureFormat> format = pictureFormatOfContent(bytes);
    if (!format || (*format != PictureFormat::Jpeg && *format != PictureFormat::Png))
        throw CliError("The Cover Art Archive's picture is no JPEG or PNG picture");
    const bool jpeg = *format == PictureFormat::Jpeg;
    const std::string extension = lowerExtension(path);
    // The file name must agree with the content, so a PNG asked for as "cover.jpg" fails and tells
    // the user to name it ".png".
    if (jpeg ? (extension != ".jpg" && extension != ".jpeg") : extension != ".png") {
        throw CliError(std::string("The cover is a ") + (jpeg ? "JPEG" : "PNG")
                       + " picture: name the file ." + (jpeg ? "jpg" : "png"));
    }
    try {
        // Decoding once here makes a picture that cannot be decoded fail before any design is
        // written.
        decodePicture(bytes, *format);
    } catch (const std::runtime_error &e) {
        throw CliError(std::string("The Cover Art Archive's picture cannot be used: ") + e.what());
    }
}

} // namespace

int readDiscCommand(const std::vector<std::string> &arguments)
{
    const std::optional<ReadDiscOptions> options = parseReadDiscOptions(arguments);
    if (!options)
        return printCommandUsage("read-disc");
    // Checked before the disc is read or anything is fetched.
    if (options->coverOut)
        requireCoverApart(*options->coverOut, options->outName, options->into);
    CatalogueServers servers;
    // Servers and --release are checked only with a lookup; the settings' servers are the base,
    // and each option replaces one of them.
    if (options->lookup) {
        servers = LookupSettings().servers();
        if (options->musicBrainzServer)
            servers.musicBrainz = serverOption(*options->musicBrainzServer, "--musicbrainz-server");
        if (options->coverArtServer)
            servers.coverArt = serverOption(*options->coverArtServer, "--coverart-server");
        if (options->release && !isMbid(*options->release))
            throw CliError("--release " + *options->release + ": not a MusicBrainz release ID");
    }
    // The disc is read in every case; its own track list stands unless a lookup finds a release.
    const std::string source = options->source ? *options->source : onlyDrive();
    const DiscContents disc = readDisc(source);
    ImportedTracks tracks = discTrackList(disc);

    const OffscreenGui gui; // the network's event loop, the picture reader, the fonts
    std::optional<DesignCover> cover;
    if (options->lookup) {
        const std::string discId = musicBrainzDiscId(musicBrainzToc(disc));
        // Ended at the end of this block: the fetcher ends the network's threads with it, so
        // that none runs on while the tool writes the design and exits.
        CatalogueLookup lookup(servers, openNetworkFetcher());
        const auto found
            = waitFor<DiscLookup>([&](auto done) { lookup.lookUpDisc(discId, std::move(done)); });
        const Release *release = nullptr;
        // A found release gives the track list. With --release or --cover, a failed lookup is an
        // error, since what they ask for cannot be had. NotFound just prints its message, and any
        // other outcome warns and keeps the disc's tracks.
        if (found.outcome == DiscLookup::Outcome::Found) {
            release = &chosenRelease(found.releases, options->release);
            tracks = releaseTrackList(*release, discId, disc);
        } else if (options->release || options->coverOut) {
            throw CliError(found.message.toStdString());
        } else if (found.outcome == DiscLookup::Outcome::NotFound) {
            std::cerr << found.message.toStdString() << '\n';
        } else {
            printCliWarning(found.message.toStdString() + "; the tracks come from the disc");
        }
        // The cover is fetched only for a chosen release; with --cover, a lookup that found none
        // has already thrown.
        if (release && options->coverOut) {
            const auto fetched = waitFor<CoverFetch>(
                [&](auto done) { lookup.fetchCover(release->id, std::move(done)); });
            if (fetched.outcome != CoverFetch::Outcome::Found)
                throw CliError(fetched.message.toStdString());
            checkCover(fetched.bytes, *options->coverOut);
            // The cover travels as its bytes and the path given, for writeTrackDesign to write.
            cover = DesignCover {fetched.bytes.toStdString(), *options->coverOut};
        }
    }

    const TrackDesignResult written
        = writeTrackDesign(tracks, options->outName, options->into, cover, {}, false);
    const ContentsOverflow &overflow = written.overflow;
    // Lines that did not fit the folder or the case are reported on stderr, but the command still
    // succeeds.
    const std::string leftOut = linesLeftOutMessage(overflow.folderLines, overflow.caseLines);
    if (!leftOut.empty())
        std::cerr << leftOut << '\n';
    return kExitOk;
}
