// read-disc: a design whose title and contents come from the disc in a drive or a disc image.
#include "CliCommand.h"
#include "ContentsFit.h"
#include "DiscReader.h"
#include "DiscTrackList.h"
#include "OffscreenGui.h"
#include "TrackDesign.h"

#include <iostream>
#include <optional>

namespace {

struct ReadDiscOptions
{
    std::optional<std::string> source; // a drive or an image; the only drive when none
    std::string outName;
    std::optional<std::string> into;
};

std::optional<ReadDiscOptions> parseReadDiscOptions(const std::vector<std::string> &arguments)
{
    ReadDiscOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument == "--into") {
            if (i + 1 >= arguments.size() || options.into)
                return std::nullopt;
            options.into = arguments[++i];
        } else if (argument.size() >= 2 && argument.compare(0, 2, "--") == 0) {
            return std::nullopt;
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.empty() || positional.size() > 2)
        return std::nullopt;
    options.outName = positional.back();
    if (positional.size() == 2)
        options.source = positional.front();
    return options;
}

// The drive to read when none is named: the only one there is.
std::string onlyDrive()
{
    const std::vector<std::string> drives = discDrives();
    if (drives.empty())
        throw CliError("No CD drive found: name a drive or a disc image");
    if (drives.size() > 1) {
        std::cerr << "CD drives:\n";
        for (const std::string &drive : drives)
            std::cerr << "  " << drive << '\n';
        throw CliError("Several CD drives: name the one to read");
    }
    return drives.front();
}

} // namespace

int readDiscCommand(const std::vector<std::string> &arguments)
{
    const std::optional<ReadDiscOptions> options = parseReadDiscOptions(arguments);
    if (!options)
        return printCommandUsage("read-disc");
    const std::string source = options->source ? *options->source : onlyDrive();
    const DiscContents disc = readDisc(source);
    const ImportedTracks tracks = discTrackList(disc);

    const OffscreenGui gui; // the fonts of the check of the boxes
    const TrackDesignResult written
        = writeTrackDesign(tracks, options->outName, options->into, std::nullopt, {}, false);
    const ContentsOverflow &overflow = written.overflow;
    const std::string leftOut = linesLeftOutMessage(overflow.folderLines, overflow.caseLines);
    if (!leftOut.empty())
        std::cerr << leftOut << '\n';
    return kExitOk;
}
