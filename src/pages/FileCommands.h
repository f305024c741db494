#pragma once

#include "CaseDesign.h"
#include "DesignFile.h"

#include <functional>
#include <optional>
#include <string>

// The answers of the save-first question.
enum class SaveFirstAnswer { Yes, No, Cancel };

// What the file commands need of the windowing system. The main window answers with its
// message boxes and file dialogs; tests answer with scripted values. The status bar is not
// here: it follows the design's file name through DesignObserver::fileNameChanged.
class FileCommandUi
{
public:
    virtual ~FileCommandUi() = default;
    // "Do you want to save first?" under the command's caption ("New...", "Open...",
    // "Exit..."), with Yes, No and Cancel (Escape and the close box: Cancel).
    virtual SaveFirstAnswer askSaveFirst(const std::string &caption) = 0;
    // The open dialog: a full path, or nothing when cancelled. A name that does not exist is
    // accepted.
    virtual std::optional<std::string> chooseFileToOpen() = 0;
    // The save dialog: a full path, or nothing when cancelled. No question for an existing name.
    virtual std::optional<std::string> chooseFileToSave() = 0;
    // A plain message box with the application title as caption.
    virtual void showMessage(const std::string &text) = 0;
};

// New, Open, Save and Save As on the one current design, and the two operations under them:
// Sejva (write under the current name) and Ny (make the design new). Errors of the design
// file are not caught here; they end the command and reach the window's error box.
//
// Before a command drops the design (New, Open, ending the program) it asks whether to save
// first when the design has unsaved changes: modified is set, or a field that the design file
// stores differs from the baseline, the design as it was last made new, opened or saved.
// Values are compared, not edits: a letter typed and deleted again is no change.
class FileCommands
{
public:
    using Reader = std::function<void(CaseDesign &, const std::string &, ImageFileChooser *)>;
    using Writer = std::function<void(const CaseDesign &, const std::string &)>;

    FileCommands(CaseDesign &design, FileCommandUi &ui);
    // Its reader points back at it.
    FileCommands(const FileCommands &) = delete;
    FileCommands &operator=(const FileCommands &) = delete;

    // The Image page's part of a load (moving its file lists, loading the picture).
    void setImageFileChooser(ImageFileChooser *chooser) { images_ = chooser; }
    // The design file reader and writer; readDesignFile and writeDesignFile unless replaced.
    void setReader(Reader reader) { read_ = std::move(reader); }
    void setWriter(Writer writer) { write_ = std::move(writer); }
    void setUi(FileCommandUi &ui) { ui_ = &ui; }
    // A reader's word about the file it read (keys it could not read and took defaults for):
    // shown in a message once the load is complete, not after a load that failed.
    void noteLoadWarning(std::string text) { loadWarning_ = std::move(text); }

    void New();
    void Open();
    void Save();
    void SaveAs();
    void Sejva();
    void Ny();

    // Opens the design file at path, after the save-first question with the caption "Open...".
    // False when the user kept the design (Cancel, or a save that did not happen). Open and
    // every other way of opening a named file come through here.
    bool openFile(const std::string &path);

    // modified is set, or the design differs from its baseline in a stored field.
    bool hasUnsavedChanges() const;
    // When the design has unsaved changes, asks "Do you want to save first?" under caption.
    // Yes saves (Save As while untitled); No drops the changes. True when the command that
    // asked may go on: nothing to lose, No, or Yes and the design was written. A failed write
    // is thrown.
    bool askToSaveFirst(const std::string &caption);

private:
    // Asks, then takes the name (the open dialog, or a given path), then loads.
    bool openNamed(const std::function<std::optional<std::string>()> &chooseName);
    void load(const std::string &path);
    // The design as it now stands becomes the baseline.
    void takeBaseline();

    CaseDesign &design_;
    FileCommandUi *ui_;
    ImageFileChooser *images_ = nullptr;
    Reader read_;
    Writer write_;
    // Without its picture: the baseline must not keep a replaced picture in memory.
    DesignFields baseline_;
    std::string loadWarning_;
};
