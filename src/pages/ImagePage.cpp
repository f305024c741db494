#include "ImagePage.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// Something is there, but no file the picture could be read from: a folder, FIFO, device or
// socket. Its type is looked up without opening it, so a FIFO never waits for a writer.
bool existsButIsNoRegularFile(const std::string &path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

} // namespace

ImagePage::ImagePage(CaseDesign &design, ImagePageView &view, BitmapLoader loadBitmap)
    : design_(design)
    , view_(view)
    , loadBitmap_(std::move(loadBitmap))
{
    design_.addObserver(this);
}

ImagePage::~ImagePage()
{
    design_.removeObserver(this);
}

void ImagePage::placementChosen(ImagePlacement placement)
{
    if (placement != design_.imagePlacement()) {
        design_.applyPlacement(placement); // switches the controls through placementChanged
        return;
    }
    // The design already holds it (the button and the design were out of step): the handler
    // still does both of its steps.
    switchControls(placement);
    design_.setModified(true);
}

void ImagePage::placementChanged(ImagePlacement placement)
{
    view_.showPlacement(placement);
    switchControls(placement);
}

void ImagePage::switchControls(ImagePlacement placement)
{
    const bool usable = placement != ImagePlacement::None;
    for (FileSystemControl control : kFileSystemControls) {
        view_.setControlEnabled(control, usable);
        view_.setControlColor(control, usable ? kUsableControlColor : kUnusableControlColor);
    }
}

void ImagePage::setPicture(std::shared_ptr<const Picture> picture)
{
    design_.setPicture(std::move(picture));
}

void ImagePage::pictureChanged()
{
    view_.showPicture(design_.picture());
}

void ImagePage::fileListChanged()
{
    takeSelectedFile(loadBitmap_);
}

void ImagePage::takeSelectedFile(const BitmapLoader &loadBitmap)
{
    const std::string path = view_.selectedFilePath();
    design_.setImagePath(path);
    if (path.empty()) {
        setPicture(nullptr);
        return;
    }
    setPicture(loadBitmap(path));
}

void ImagePage::selectFileByPath(const std::string &path)
{
    if (path.empty())
        return;
    const FileSelection selection = view_.selectFilePath(path);
    if (selection.reread) { // the re-read's change report, with nothing selected yet
        design_.setImagePath({});
        setPicture(nullptr);
    }
    if (!selection.selected) {
        if (existsButIsNoRegularFile(path)) // as the picture reader says of it
            throw EFileError("Cannot open file " + path);
        throw EFileError("Invalid file name - " + path);
    }
    design_.setImagePath(view_.selectedFilePath());
}

void ImagePage::pictureFileChosen(const std::string &path)
{
    std::shared_ptr<const Picture> picture = loadBitmap_(path);
    if (design_.imagePlacement() == ImagePlacement::None)
        placementChosen(ImagePlacement::FolderOnly);
    // A file the list does not show (a hidden one) is still the picture; the list then has
    // nothing selected.
    view_.selectFilePath(path);
    design_.setImagePath(path);
    setPicture(std::move(picture));
}

void ImagePage::selectImageFile(CaseDesign &, const std::string &path)
{
    selectFileByPath(path);
}

void ImagePage::loadChosenImage(CaseDesign &)
{
    fileListChanged();
}

void ImagePage::loadChosenImageFrom(CaseDesign &, const PictureSource &pictures)
{
    takeSelectedFile(pictures);
}
