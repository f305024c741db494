// import: a design whose title and contents come from an album folder, a CUE sheet or a
// playlist.
#include "AtomicFile.h"
#include "AudioTags.h"
#include "BitmapReader.h"
#include "CliCommand.h"
#include "ContentsFit.h"
#include "DesignFile.h"
#include "DesignLoad.h"
#include "InputFile.h"
#include "OffscreenGui.h"
#include "ProfileFile.h"
#include "TrackDesign.h"
#include "TrackImport.h"
#include "Unit2.h"

#include <QByteArray>
#include <QGuiApplication>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

namespace {

namespace fs = std::filesystem;

struct ImportOptions
{
    std::vector<std::string> positional;
    std::optional<std::string> into;
    std::optional<std::string> coverOut;
    bool fit = false;
};

std::optional<ImportOptions> parseImportOptions(const std::vector<std::string> &arguments)
{
    ImportOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument == "--fit" && !options.fit) {
            options.fit = true;
            continue;
        }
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
    std::string extension = fs::path(path).extension().string();
    for (char &c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// Whether two names lead to the same file: the file a save to each would replace (links
// followed as the writer follows them), the same file on disk where both exist, else the same
// canonical path.
bool sameFile(const std::string &a, const std::string &b)
{
    std::string targetA = atomicWriteTarget(a);
    std::string targetB = atomicWriteTarget(b);
    if (targetA.empty())
        targetA = a;
    if (targetB.empty())
        targetB = b;
    std::error_code error;
    if (fs::exists(targetA, error) && fs::exists(targetB, error))
        return fs::equivalent(targetA, targetB, error);
    const fs::path canonicalA = fs::weakly_canonical(targetA, error);
    if (error)
        return false;
    const fs::path canonicalB = fs::weakly_canonical(targetB, error);
    return !error && canonicalA == canonicalB;
}

// The embedded cover of the imported files, to be written to path: its extension must name
// the picture's own format, and the picture reader must take it within its limits, so that
// the design that uses it renders.
EmbeddedCover coverToExtract(const ImportedTracks &tracks, const std::string &source,
                             const std::string &path)
{
    std::optional<EmbeddedCover> cover = findEmbeddedCover(tracks.audioFiles);
    if (!cover)
        throw CliError("No embedded cover picture in " + source);
    const std::string extension = lowerExtension(path);
    const bool jpeg = cover->extension == "jpg";
    if (jpeg ? (extension != ".jpg" && extension != ".jpeg") : extension != ".png") {
        throw CliError(std::string("The embedded cover is a ") + (jpeg ? "JPEG" : "PNG")
                       + " picture: name the file ." + (jpeg ? "jpg" : "png"));
    }
    try {
        decodePicture(QByteArray::fromStdString(cover->bytes),
                      jpeg ? PictureFormat::Jpeg : PictureFormat::Png);
    } catch (const std::runtime_error &e) {
        throw CliError("The embedded cover picture of " + source + " cannot be used: " + e.what());
    }
    return std::move(*cover);
}

} // namespace

void requireCoverApart(const std::string &coverPath, const std::string &outName,
                       const std::optional<std::string> &into)
{
    for (const std::string *other : {&outName, into ? &*into : nullptr}) {
        if (other && sameFile(coverPath, *other)) {
            throw CliError("The cover picture " + coverPath + " and the design " + *other
                           + " are the same file: name another file for the cover");
        }
    }
}

namespace {

void choosePicture(CaseDesign &design, const std::string &path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    design.setImagePath(error ? path : absolute.lexically_normal().string());
    if (design.imagePlacement() == ImagePlacement::None)
        design.applyPlacement(ImagePlacement::FolderOnly);
}

} // namespace

TrackDesignResult writeTrackDesign(const ImportedTracks &tracks, const std::string &outName,
                                   const std::optional<std::string> &into,
                                   const std::optional<DesignCover> &cover,
                                   const std::string &pictureFile, bool fitContents)
{
    // The design is written as a save over the design it starts from would write it: a
    // design given with --into keeps its own sections and comments, and so does an existing
    // OUT without one.
    TrackDesignResult result;
    CaseDesign design;
    ProfileFile profile;
    if (into) {
        requireRegularFile(*into);
        profile = ProfileFile::load(*into);
        // The stored picture path is kept as it is; the picture itself is not needed here.
        try {
            readDesignProfile(design, profile);
        } catch (const EDesignValueError &error) {
            throw CliError(designValueMessage(*into, error));
        }
    } else {
        try {
            profile = ProfileFile::load(outName);
        } catch (const EFileError &) {
            throw EFileError("Unable to write to " + outName);
        }
    }
    if (tracks.title)
        design.takeTitle(*tracks.title);
    design.takeContents(tracks.contents);

    if (cover)
        choosePicture(design, cover->path);
    else if (!pictureFile.empty())
        choosePicture(design, pictureFile);
    // Fitted as the window's "Fit to the boxes" fits, only when lines will not print.
    if (fitContents) {
        const ContentsOverflow before = contentsOverflow(design.fields());
        if (before.folderLines > 0 || before.caseLines > 0)
            result.fit = fitContentsToBoxes(design);
    }
    writeDesignProfile(design, profile);

    // Both files are written or neither: the cover first, put back as it was when the design
    // cannot be written.
    std::unique_ptr<AtomicFileWriter> coverFile;
    if (cover) {
        coverFile = std::make_unique<AtomicFileWriter>(cover->path);
        coverFile->write(cover->bytes);
        coverFile->keepReplacedFile();
        coverFile->commit();
    }
    try {
        profile.commit(outName);
    } catch (...) {
        if (coverFile && !coverFile->undo())
            printCliError("Unable to restore " + cover->path);
        throw;
    }
    result.overflow = contentsOverflow(design.fields());
    return result;
}

int importCommand(const std::vector<std::string> &arguments)
{
    const std::optional<ImportOptions> options = parseImportOptions(arguments);
    if (!options)
        return printCommandUsage("import");
    const std::string &source = options->positional[0];
    const std::string &outName = options->positional[1];
    if (options->coverOut)
        requireCoverApart(*options->coverOut, outName, options->into);

    const ImportedTracks tracks = importTracks(source);

    const OffscreenGui gui; // the picture reader's plug-ins and the fonts of the fit check
    std::optional<DesignCover> cover;
    if (options->coverOut) {
        cover = DesignCover {coverToExtract(tracks, source, *options->coverOut).bytes,
                             *options->coverOut};
    }
    const TrackDesignResult written
        = writeTrackDesign(tracks, outName, options->into, cover, tracks.coverFile, options->fit);
    const std::optional<ContentsFit> &fit = written.fit;

    // What the import left out, once the design is written.
    for (const std::string &note : tracks.notes)
        std::cerr << note << '\n';
    const std::string unreadable = unreadableFilesMessage(tracks.unreadable);
    if (!unreadable.empty())
        std::cerr << unreadable << '\n';
    const ContentsOverflow &overflow = written.overflow;
    const std::string leftOut = linesLeftOutMessage(overflow.folderLines, overflow.caseLines);
    if (!leftOut.empty())
        std::cerr << leftOut << '\n';
    if (fit)
        (fit->size ? std::cout : std::cerr) << contentsFitMessage(*fit) << '\n';
    return kExitOk;
}
