// import: a design whose title and contents come from an album folder, a CUE sheet or a
// playlist.
#include "AudioTags.h"
#include "CliCommand.h"
#include "DesignFile.h"
#include "InputFile.h"
#include "OffscreenGui.h"
#include "TrackImport.h"
#include "Unit2.h"

#include <QGuiApplication>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

namespace {

struct ImportOptions
{
    std::vector<std::string> positional;
    std::optional<std::string> into;
    std::optional<std::string> coverOut;
};

std::optional<ImportOptions> parseImportOptions(const std::vector<std::string> &arguments)
{
    ImportOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument != "--into" && argument != "--extract-cover") {
            if (argument.size() >= 2 && argument.compare(0, 2, "--") == 0)
                return std::nullopt;
            options.positional.push_back(argument);
            continue;
        }
        if (i + 1 >= arguments.size())
            return std::nullopt;
        (argument == "--into" ? options.into : options.coverOut) = arguments[++i];
    }
    if (options.positional.size() != 2)
        return std::nullopt;
    return options;
}

std::string lowerExtension(const std::string &path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    for (char &c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// Writes the embedded cover of the imported files to path, whose extension must name the
// picture's own format.
void extractCover(const ImportedTracks &tracks, const std::string &source, const std::string &path)
{
    const std::optional<EmbeddedCover> cover = findEmbeddedCover(tracks.audioFiles);
    if (!cover)
        throw CliError("No embedded cover picture in " + source);
    const std::string extension = lowerExtension(path);
    const bool jpeg = cover->extension == "jpg";
    if (jpeg ? (extension != ".jpg" && extension != ".jpeg") : extension != ".png") {
        throw CliError(std::string("The embedded cover is a ") + (jpeg ? "JPEG" : "PNG")
                       + " picture: name the file ." + (jpeg ? "jpg" : "png"));
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(cover->bytes.data(), static_cast<std::streamsize>(cover->bytes.size()));
    out.close();
    if (!out) {
        std::error_code error;
        std::filesystem::remove(path, error);
        throw CliError("Unable to write to " + path);
    }
}

void choosePicture(CaseDesign &design, const std::string &path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    design.imagePath = error ? path : absolute.lexically_normal().string();
    if (design.imagePlacement == ImagePlacement::None)
        design.applyPlacement(ImagePlacement::FolderOnly);
}

} // namespace

int importCommand(const std::vector<std::string> &arguments)
{
    const std::optional<ImportOptions> options = parseImportOptions(arguments);
    if (!options)
        return printCommandUsage("import");
    const std::string &source = options->positional[0];
    const std::string &outName = options->positional[1];

    const ImportedTracks tracks = importTracks(source);

    CaseDesign design;
    if (options->into) {
        requireRegularFile(*options->into);
        // The stored picture path is kept as it is; the picture itself is not needed here.
        readDesignFile(design, *options->into);
    }
    if (tracks.title)
        design.title = *tracks.title;
    design.contents = tracks.contents;

    if (options->coverOut) {
        extractCover(tracks, source, *options->coverOut);
        choosePicture(design, *options->coverOut);
    } else if (!tracks.coverFile.empty()) {
        choosePicture(design, tracks.coverFile);
    }

    const std::string unreadable = unreadableFilesMessage(tracks.unreadable);
    if (!unreadable.empty())
        std::cerr << unreadable << '\n';
    {
        const OffscreenGui fonts;
        const ContentsOverflow overflow = contentsOverflow(design);
        const std::string leftOut = linesLeftOutMessage(overflow.folderLines, overflow.caseLines);
        if (!leftOut.empty())
            std::cerr << leftOut << '\n';
    }
    writeDesignFile(design, outName);
    return kExitOk;
}
