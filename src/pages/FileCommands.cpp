#include "FileCommands.h"

#include <utility>

FileCommands::FileCommands(CaseDesign &design, FileCommandUi &ui)
    : design_(design)
    , ui_(&ui)
    , read_([this](CaseDesign &d, const std::string &name, ImageFileChooser *images) {
        std::string warning;
        readDesignFile(d, name, images, nullptr, {}, &warning);
        noteLoadWarning(std::move(warning));
    })
    , write_([](const CaseDesign &d, const std::string &name) { writeDesignFile(d, name); })
{
    takeBaseline();
}

void FileCommands::takeBaseline()
{
    baseline_ = design_.fields();
    baseline_.picture.reset();
}

bool FileCommands::hasUnsavedChanges() const
{
    return design_.modified() || !sameSavedFields(design_.fields(), baseline_);
}

bool FileCommands::askToSaveFirst(const std::string &caption)
{
    if (!hasUnsavedChanges())
        return true;
    switch (ui_->askSaveFirst(caption)) {
    case SaveFirstAnswer::Yes:
        Save();
        // Changes left: the save dialog was cancelled, so the design stays.
        return !hasUnsavedChanges();
    case SaveFirstAnswer::No:
        return true;
    case SaveFirstAnswer::Cancel:
        break;
    }
    return false;
}

void FileCommands::New()
{
    if (askToSaveFirst("New..."))
        Ny();
}

void FileCommands::Open()
{
    openNamed([this] { return ui_->chooseFileToOpen(); });
}

bool FileCommands::openFile(const std::string &path)
{
    return openNamed([&path] { return std::optional<std::string>(path); });
}

bool FileCommands::openNamed(const std::function<std::optional<std::string>()> &chooseName)
{
    // The question comes first: after Yes the open dialog follows the save dialog.
    if (!askToSaveFirst("Open..."))
        return false;
    const std::optional<std::string> path = chooseName();
    if (!path)
        return false;
    load(*path);
    return true;
}

void FileCommands::load(const std::string &path)
{
    // The status bar keeps the old name until the load is complete.
    design_.setFileNameUnshown(path);
    loadWarning_.clear();
    try {
        read_(design_, path, images_);
    } catch (...) {
        loadWarning_.clear();
        // The design is now half loaded. Under the chosen name a later Save would overwrite
        // the user's good file with it, so the design loses its name and Save asks for one.
        design_.setFileName(kUntitled);
        // What the user sees now is what the next question protects; modified stays as it was.
        takeBaseline();
        throw;
    }
    design_.showFileName();
    design_.setModified(false);
    // The design as the load left it: the contents box gives the loaded lines back as they are.
    takeBaseline();
    if (!loadWarning_.empty())
        ui_->showMessage(std::exchange(loadWarning_, std::string()));
}

void FileCommands::Save()
{
    if (design_.fileName() == kUntitled)
        SaveAs();
    else
        Sejva();
}

void FileCommands::SaveAs()
{
    const std::optional<std::string> path = ui_->chooseFileToSave();
    if (!path)
        return;
    const std::string previousName = design_.fileName();
    design_.setFileNameUnshown(*path);
    try {
        Sejva();
    } catch (...) {
        // Nothing was saved under the new name: Save keeps writing where it wrote before.
        design_.setFileNameUnshown(previousName);
        throw;
    }
    design_.showFileName();
}

void FileCommands::Sejva()
{
    if (design_.fileName() == kUntitled) {
        ui_->showMessage("No filename selected");
        return;
    }
    write_(design_, design_.fileName());
    design_.setModified(false);
    takeBaseline();
}

void FileCommands::Ny()
{
    design_.resetToNew();
    takeBaseline();
}
