/*
 * Tests FileCommands, which runs New, Open, Save, Save As and Sejva over one CaseDesign and
 * decides when to ask whether to save first. The fixture replaces every outside effect: ScriptedUi
 * answers the question and the file dialogs from fields set beforehand and counts each, the writer
 * and reader lambdas record paths instead of touching disk, and StatusBar observes the design's
 * file-name notices. A SaveFirstRow holds a design's state, the answer and save outcome to come,
 * and what must be asked and written; arrange() builds that state and expectAskedAndSaved() checks
 * it, for the New and Open tables alike. Unsaved changes are judged by the values against the
 * design as last made new, opened or saved, and by the modified flag.
 */
#include "FileCommands.h"

#include "../support/DesignChanges.h"
#include "AppText.h"
#include "NamedRows.h"

#include <cstdio>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Answers the commands' questions and dialogs from a script and records what was shown.
class ScriptedUi : public FileCommandUi
{
public:
    // Returned by every question; Cancel unless a test sets another.
    SaveFirstAnswer answer = SaveFirstAnswer::Cancel;
    // An empty value stands for a dialog the user cancelled; the same holds for savePath.
    std::optional<std::string> openPath;
    std::optional<std::string> savePath;
    int questions = 0;
    std::string caption; // of the last question
    int openDialogs = 0;
    int saveDialogs = 0;
    std::vector<std::string> messages;

    SaveFirstAnswer askSaveFirst(const std::string &questionCaption) override
    {
        ++questions;
        caption = questionCaption;
        return answer;
    }
    std::optional<std::string> chooseFileToOpen() override
    {
        ++openDialogs;
        return openPath;
    }
    std::optional<std::string> chooseFileToSave() override
    {
        ++saveDialogs;
        return savePath;
    }
    // Messages are collected, not shown, so tests can tell warnings that are shown from errors
    // that come as exceptions.
    void showMessage(const std::string &text) override { messages.push_back(text); }
};

// The status bar as the main window shows it.
class StatusBar : public DesignObserver
{
public:
    std::string text;
    // Counts the notices, so tests see whether a command showed the file name again or left it.
    int updates = 0;
    void fileNameChanged(const std::string &fileName) override
    {
        text = fileName;
        ++updates;
    }
};

// What one save wrote: the path, and the title at the moment of writing, which shows whether the
// save came before the design was replaced.
struct Write
{
    std::string path;
    std::string title;
};

// A row of the tables of the commands that ask "Do you want to save first?": the design as it
// stands and the answers given, and what the question and the save must do.
struct SaveFirstRow
{
    const char *name;
    bool edited; // a title typed and a colour changed
    // The flag as set after the edits; false with edited true gives changed values under a cleared
    // flag.
    bool modified;
    const char *fileName;
    SaveFirstAnswer answer;
    // The path the Save As dialog returns; nullopt cancels the dialog.
    std::optional<std::string> savePath;
    bool writeFails;
    // expected
    bool asks;
    bool showsSaveDialog;
    const char *writtenTo; // nullptr: nothing written
};

class FileCommandsTest : public ::testing::Test
{
protected:
    CaseDesign design;
    ScriptedUi ui;
    StatusBar status;
    // Declared after design and ui, which it holds by reference, so both are built before it.
    FileCommands commands {design, ui};
    std::vector<Write> writes;
    std::vector<std::string> reads;
    bool writeFails = false;
    bool readFails = false;

    void SetUp() override
    {
        // Registered before the first showFileName, so the bar starts with the design's name.
        design.addObserver(&status);
        design.showFileName();
        // Writes never reach disk: with writeFails set the writer throws EFileError naming the
        // path, otherwise it records the path and title.
        commands.setWriter([this](const CaseDesign &d, const std::string &path) {
            if (writeFails)
                throw EFileError("Unable to write to " + path);
            writes.push_back({path, d.title()});
        });
        // A reader that gets part of the way and then meets a bad value when asked to.
        commands.setReader([this](CaseDesign &d, const std::string &path, ImageFileChooser *) {
            reads.push_back(path);
            d.takeTitle("loaded");
            // An alignment step like a real load's; Open must still end unmodified although the
            // load changed a setting.
            d.applyAlignment(TextSlot::FolderTitle, TextAlignment::Left);
            if (readFails)
                throw EConvertError("'x' is not a valid integer value");
        });
    }

    // Sets the name quietly, then shows it once, so the status bar gets one update for it.
    void name(const std::string &fileName)
    {
        design.setFileNameUnshown(fileName);
        design.showFileName();
    }

    // A design with edits: a title and a colour change.
    void edit(const std::string &fileName)
    {
        name(fileName);
        design.takeTitle("My CD");
        changeFields(design, [&](DesignFields &f) { f.folderBackground = clRed; });
        design.setModified(true);
    }

    // The design as a row of the question tables has it, and the answer and the save to come.
    void arrange(const SaveFirstRow &row)
    {
        if (row.edited)
            edit(row.fileName);
        else
            name(row.fileName);
        // Overrides the true that edit() set, so rows can pair edited values with a cleared flag
        // and untouched values with a raised one.
        design.setModified(row.modified);
        ui.answer = row.answer;
        ui.savePath = row.savePath;
        writeFails = row.writeFails;
    }

    // The question with its caption, the Save As dialog and the file written before the command
    // went on, as the row expects them.
    void expectAskedAndSaved(const SaveFirstRow &row, const char *caption)
    {
        EXPECT_EQ(ui.questions, row.asks ? 1 : 0);
        if (row.asks) {
            EXPECT_EQ(ui.caption, caption);
        }
        EXPECT_EQ(ui.saveDialogs, row.showsSaveDialog ? 1 : 0);
        if (row.writtenTo) {
            ASSERT_EQ(writes.size(), 1u);
            EXPECT_EQ(writes[0].path, row.writtenTo);
            EXPECT_EQ(writes[0].title, "My CD"); // written before the command went on
        } else {
            EXPECT_TRUE(writes.empty());
        }
    }

    // The state New must produce: empty title, white folder background, the untitled name and no
    // modified flag.
    bool isNew() const
    {
        return design.title().empty() && design.folderBackground() == clWhite
            && design.fileName() == kUntitled && !design.modified();
    }
};

// New

struct NewCase : SaveFirstRow
{
    // Whether New must end in the isNew() state.
    bool resets;
    // Whether New must throw EFileError.
    bool throws;
};

class NewCommand : public FileCommandsTest, public ::testing::WithParamInterface<NewCase>
{
};

// Runs New on the arranged design; a kept design must keep its values, name, flag and status text
// exactly.
TEST_P(NewCommand, FollowsTheAnswer)
{
    const NewCase &c = GetParam();
    arrange(c);

    if (c.throws)
        EXPECT_THROW(commands.New(), EFileError);
    else
        EXPECT_NO_THROW(commands.New());

    expectAskedAndSaved(c, "New...");
    if (c.resets) {
        EXPECT_TRUE(isNew());
        EXPECT_EQ(status.text, kUntitled);
    } else {
        EXPECT_EQ(design.title(), c.edited ? "My CD" : "");
        EXPECT_EQ(design.folderBackground(), c.edited ? clRed : clWhite);
        EXPECT_EQ(design.fileName(), c.fileName);
        EXPECT_EQ(design.modified(), c.modified);
        EXPECT_EQ(status.text, c.fileName);
    }
    // Failures reach the caller as exceptions; New itself shows no message.
    EXPECT_TRUE(ui.messages.empty());
}

// As the rows expect, New asks when values differ from the baseline or the flag is raised; Cancel
// keeps everything, No resets without writing, Yes writes under the current name or, when
// untitled, asks for a name in the Save As dialog; a cancelled dialog keeps the design, and a
// failed write keeps it and throws.
INSTANTIATE_TEST_SUITE_P(
    FileCommands, NewCommand,
    ::testing::Values(
        NewCase {{"unchanged_resets_without_question", false, false, "/cds/a.vnx",
                  SaveFirstAnswer::Cancel, std::nullopt, false, false, false, nullptr},
                 true,
                 false},
        NewCase {{"typed_unmodified_cancel_keeps", true, false, "/cds/a.vnx",
                  SaveFirstAnswer::Cancel, std::nullopt, false, true, false, nullptr},
                 false,
                 false},
        NewCase {{"typed_unmodified_no_drops_the_edits", true, false, "/cds/a.vnx",
                  SaveFirstAnswer::No, std::nullopt, false, true, false, nullptr},
                 true,
                 false},
        NewCase {{"typed_unmodified_yes_writes", true, false, "/cds/a.vnx", SaveFirstAnswer::Yes,
                  std::nullopt, false, true, false, "/cds/a.vnx"},
                 true,
                 false},
        NewCase {{"modified_unchanged_values_asks", false, true, "/cds/a.vnx",
                  SaveFirstAnswer::Cancel, std::nullopt, false, true, false, nullptr},
                 false,
                 false},
        NewCase {{"cancel_changes_nothing", true, true, "/cds/a.vnx", SaveFirstAnswer::Cancel,
                  std::nullopt, false, true, false, nullptr},
                 false,
                 false},
        NewCase {{"no_drops_the_edits", true, true, "/cds/a.vnx", SaveFirstAnswer::No, std::nullopt,
                  false, true, false, nullptr},
                 true,
                 false},
        NewCase {{"yes_with_name_writes_without_dialog", true, true, "/cds/a.vnx",
                  SaveFirstAnswer::Yes, std::nullopt, false, true, false, "/cds/a.vnx"},
                 true,
                 false},
        NewCase {{"yes_untitled_save_dialog_cancelled", true, true, kUntitled, SaveFirstAnswer::Yes,
                  std::nullopt, false, true, true, nullptr},
                 false,
                 false},
        NewCase {{"yes_untitled_save_dialog_confirmed", true, true, kUntitled, SaveFirstAnswer::Yes,
                  "/cds/new.vnx", false, true, true, "/cds/new.vnx"},
                 true,
                 false},
        NewCase {{"typed_unmodified_yes_untitled_save_dialog_cancelled", true, false, kUntitled,
                  SaveFirstAnswer::Yes, std::nullopt, false, true, true, nullptr},
                 false,
                 false},
        NewCase {{"yes_with_name_write_fails", true, true, "/ro/a.vnx", SaveFirstAnswer::Yes,
                  std::nullopt, true, true, false, nullptr},
                 false,
                 true},
        NewCase {{"yes_untitled_write_fails", true, true, kUntitled, SaveFirstAnswer::Yes,
                  "/ro/new.vnx", true, true, true, nullptr},
                 false,
                 true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FileCommandsTest, NewAsksAgainAfterAFailedSave)
{
    edit("/ro/a.vnx");
    ui.answer = SaveFirstAnswer::Yes;
    writeFails = true;
    EXPECT_THROW(commands.New(), EFileError);
    writeFails = false;
    // With writing working again, New asks a second time and resets; the failed save recorded
    // nothing, so there is one write in all.
    commands.New();
    EXPECT_EQ(ui.questions, 2);
    EXPECT_EQ(writes.size(), 1u);
    EXPECT_TRUE(isNew());
}

TEST_F(FileCommandsTest, NewKeepsTheActiveImageFileAndTheFontsCharsets)
{
    // New resets the design's values but must leave the active picture file and the fonts'
    // charsets as they were.
    design.setImagePath("/pics/a.bmp");
    changeFields(design,
                 [&](DesignFields &f) { f.style(TextSlot::CaseTitle).charset = SYMBOL_CHARSET; });
    edit("/cds/a.vnx");
    ui.answer = SaveFirstAnswer::No;
    commands.New();
    EXPECT_EQ(design.imagePath(), "/pics/a.bmp");
    EXPECT_EQ(design.style(TextSlot::CaseTitle).charset, SYMBOL_CHARSET);
}

// Open

TEST_F(FileCommandsTest, OpenCancelledChangesNothing)
{
    // Answered No, then the open dialog returns no path because openPath is unset: nothing is read
    // and the edited design stays modified under its name.
    edit("/cds/a.vnx");
    ui.answer = SaveFirstAnswer::No;
    commands.Open();
    EXPECT_EQ(ui.openDialogs, 1);
    EXPECT_TRUE(reads.empty());
    EXPECT_EQ(design.title(), "My CD");
    EXPECT_EQ(design.fileName(), "/cds/a.vnx");
    EXPECT_TRUE(design.modified());
}

// Open, and opening a named file (openFile), ask before they drop a design with unsaved changes.

struct OpenCase : SaveFirstRow
{
    bool named; // openFile(path) instead of the open dialog
    // Whether the file must be read and become the design.
    bool opens;
    // Whether EFileError must be thrown, as when the save before the open fails.
    bool throws;
};

class OpenCommand : public FileCommandsTest, public ::testing::WithParamInterface<OpenCase>
{
};

TEST_P(OpenCommand, AsksFirstAndFollowsTheAnswer)
{
    const OpenCase &c = GetParam();
    arrange(c);
    ui.openPath = "/cds/b.vnx";
    // Counted from here, so the notices made by arrange() don't count.
    const int updatesBefore = status.updates;

    bool opened = false;
    // Covers both entries: openFile returns whether it opened, while Open returns nothing and
    // shows its own dialog.
    const auto open = [&] {
        if (c.named)
            opened = commands.openFile("/cds/b.vnx");
        else
            commands.Open();
    };
    if (c.throws)
        EXPECT_THROW(open(), EFileError);
    else
        EXPECT_NO_THROW(open());

    // The same question as for New, with Open's caption.
    expectAskedAndSaved(c, "Open...");
    // The question comes before the open dialog, which a kept design never sees.
    EXPECT_EQ(ui.openDialogs, !c.named && c.opens ? 1 : 0);
    if (c.named) {
        EXPECT_EQ(opened, c.opens);
    }
    if (c.opens) {
        ASSERT_EQ(reads, std::vector<std::string> {"/cds/b.vnx"});
        EXPECT_EQ(design.title(), "loaded");
        EXPECT_EQ(design.fileName(), "/cds/b.vnx");
        EXPECT_EQ(status.text, "/cds/b.vnx");
        // Shown once when the load is complete (and once by a Save As before it).
        EXPECT_EQ(status.updates, updatesBefore + (c.showsSaveDialog ? 2 : 1));
        EXPECT_FALSE(design.modified()); // although the load applied alignments
        // The baseline is taken once the load is done, so the loaded values count as saved.
        EXPECT_FALSE(commands.hasUnsavedChanges());
    } else {
        EXPECT_TRUE(reads.empty());
        EXPECT_EQ(design.title(), c.edited ? "My CD" : "");
        EXPECT_EQ(design.fileName(), c.fileName);
        EXPECT_EQ(status.text, c.fileName);
        EXPECT_EQ(status.updates, updatesBefore);
        // Every kept row has edits, so the kept design still has unsaved changes.
        EXPECT_TRUE(commands.hasUnsavedChanges());
    }
}

// The same question rules as New, for both Open and openFile; openFile shows no open dialog, and a
// kept design means no file is read.
INSTANTIATE_TEST_SUITE_P(
    FileCommands, OpenCommand,
    ::testing::Values(
        OpenCase {{"unchanged_opens_without_question", false, false, "/cds/a.vnx",
                   SaveFirstAnswer::Cancel, std::nullopt, false, false, false, nullptr},
                  false,
                  true,
                  false},
        OpenCase {{"named_unchanged_opens_without_question", false, false, "/cds/a.vnx",
                   SaveFirstAnswer::Cancel, std::nullopt, false, false, false, nullptr},
                  true,
                  true,
                  false},
        OpenCase {{"modified_cancel_keeps_without_dialog", true, true, "/cds/a.vnx",
                   SaveFirstAnswer::Cancel, std::nullopt, false, true, false, nullptr},
                  false,
                  false,
                  false},
        OpenCase {{"typed_unmodified_cancel_keeps", true, false, "/cds/a.vnx",
                   SaveFirstAnswer::Cancel, std::nullopt, false, true, false, nullptr},
                  false,
                  false,
                  false},
        OpenCase {{"named_typed_cancel_keeps", true, false, "/cds/a.vnx", SaveFirstAnswer::Cancel,
                   std::nullopt, false, true, false, nullptr},
                  true,
                  false,
                  false},
        OpenCase {{"modified_no_opens_without_writing", true, true, "/cds/a.vnx",
                   SaveFirstAnswer::No, std::nullopt, false, true, false, nullptr},
                  false,
                  true,
                  false},
        OpenCase {{"named_no_opens_without_writing", true, false, "/cds/a.vnx", SaveFirstAnswer::No,
                   std::nullopt, false, true, false, nullptr},
                  true,
                  true,
                  false},
        OpenCase {{"yes_with_name_writes_then_opens", true, true, "/cds/a.vnx",
                   SaveFirstAnswer::Yes, std::nullopt, false, true, false, "/cds/a.vnx"},
                  false,
                  true,
                  false},
        OpenCase {{"yes_untitled_save_dialog_cancelled_keeps", true, false, kUntitled,
                   SaveFirstAnswer::Yes, std::nullopt, false, true, true, nullptr},
                  false,
                  false,
                  false},
        OpenCase {{"named_yes_untitled_save_dialog_cancelled_keeps", true, true, kUntitled,
                   SaveFirstAnswer::Yes, std::nullopt, false, true, true, nullptr},
                  true,
                  false,
                  false},
        OpenCase {{"yes_untitled_saves_then_opens", true, false, kUntitled, SaveFirstAnswer::Yes,
                   "/cds/new.vnx", false, true, true, "/cds/new.vnx"},
                  false,
                  true,
                  false},
        OpenCase {{"yes_write_fails_keeps", true, true, "/ro/a.vnx", SaveFirstAnswer::Yes,
                   std::nullopt, true, true, false, nullptr},
                  false,
                  false,
                  true},
        OpenCase {{"named_yes_write_fails_keeps", true, true, "/ro/a.vnx", SaveFirstAnswer::Yes,
                   std::nullopt, true, true, false, nullptr},
                  true,
                  false,
                  true}),
    [](const auto &info) { return std::string(info.param.name); });

// Open makes the opened path the design's name, so the following Save writes there without a
// dialog.
TEST_F(FileCommandsTest, OpenThenSaveWritesToTheOpenedFile)
{
    ui.openPath = "/cds/b.vnx";
    commands.Open();
    commands.Save();
    EXPECT_EQ(ui.saveDialogs, 0);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].path, "/cds/b.vnx");
}

// A half-loaded design must not keep the name of the file it failed to load: a later Save
// would overwrite that file with it.
TEST_F(FileCommandsTest, FailedOpenLeavesTheHalfLoadedDesignUntitled)
{
    edit("/cds/a.vnx");
    ui.answer = SaveFirstAnswer::No;
    ui.openPath = "/cds/broken.vnx";
    readFails = true;
    EXPECT_THROW(commands.Open(), EConvertError);
    EXPECT_EQ(design.title(), "loaded"); // the steps before the error stay applied
    // After the failed read the design is untitled, and the status bar shows that.
    EXPECT_EQ(design.fileName(), kUntitled);
    EXPECT_EQ(status.text, kUntitled);
    EXPECT_TRUE(design.modified()); // not cleared by a failed Open

    // Save then needs a name; the cancelled dialog means nothing is written, so broken.vnx is not
    // overwritten.
    ui.savePath = std::nullopt;
    commands.Save();
    EXPECT_EQ(ui.saveDialogs, 1);
    EXPECT_TRUE(writes.empty());
}

TEST_F(FileCommandsTest, OpenHandsTheImagePageToTheReader)
{
    // An image chooser that does nothing, used only for its address.
    struct NoImages : ImageFileChooser
    {
        void selectImageFile(CaseDesign &, const std::string &) override { }
        void loadChosenImage(CaseDesign &) override { }
    } images;
    ImageFileChooser *seen = nullptr;
    commands.setImageFileChooser(&images);
    // Replaces the recording reader with one that keeps only the chooser it is handed.
    commands.setReader(
        [&](CaseDesign &, const std::string &, ImageFileChooser *chooser) { seen = chooser; });
    ui.openPath = "/cds/b.vnx";
    commands.Open();
    // The chooser set on the commands is the one the reader receives.
    EXPECT_EQ(seen, &images);
}

// A reader's warning about the file shows once the load is done, after the file name; a
// load that fails shows the error alone, and the next load does not repeat an old warning.
struct LoadWarningRow
{
    const char *name;
    const char *warning; // what the reader notes; nullptr: nothing
    bool fails;
    std::vector<std::string> messages;
};

class LoadWarning : public FileCommandsTest, public testing::WithParamInterface<LoadWarningRow>
{
};

TEST_P(LoadWarning, ShowsOnceTheLoadIsDone)
{
    // The status text at the moment a message is shown.
    std::string statusWhenShown;
    // Passes each message on to ScriptedUi's record, then runs onMessage, so the test sees the
    // state at that moment.
    struct WatchingUi : ScriptedUi
    {
        std::function<void()> onMessage;
        void showMessage(const std::string &text) override
        {
            ScriptedUi::showMessage(text);
            onMessage();
        }
    } watching;
    watching.onMessage = [&] {
        statusWhenShown = status.text;
    };
    // From here the commands ask and show through watching, not through the fixture's ui.
    commands.setUi(watching);
    const LoadWarningRow &row = GetParam();
    commands.setReader([&](CaseDesign &, const std::string &, ImageFileChooser *) {
        // The reader notes the warning while the load is still running; it may be shown only once
        // the load is done.
        if (row.warning)
            commands.noteLoadWarning(row.warning);
        if (row.fails)
            throw EConvertError("'x' is not a valid integer value");
    });
    if (row.fails) {
        EXPECT_THROW(commands.openFile("/cds/a.vnx"), EConvertError);
    } else {
        EXPECT_TRUE(commands.openFile("/cds/a.vnx"));
    }
    EXPECT_EQ(watching.messages, row.messages);
    if (!row.messages.empty()) {
        // The status already shows the opened file when the warning appears, so the warning
        // follows the file name.
        EXPECT_EQ(statusWhenShown, "/cds/a.vnx");
    }
    // A second load whose reader notes nothing shows nothing more.
    commands.setReader([](CaseDesign &, const std::string &, ImageFileChooser *) {});
    EXPECT_TRUE(commands.openFile("/cds/b.vnx"));
    // The first load's warning was used up; none is repeated.
    EXPECT_EQ(watching.messages, row.messages);
}

// An empty warning shows nothing, and a warning noted by a load that then fails is dropped, the
// error reaching the caller as the exception.
INSTANTIATE_TEST_SUITE_P(FileCommands, LoadWarning,
                         testing::Values(LoadWarningRow {"none", nullptr, false, {}},
                                         LoadWarningRow {"empty", "", false, {}},
                                         LoadWarningRow {
                                             "shown",
                                             "The disc label's \"title\" was not readable.",
                                             false,
                                             {"The disc label's \"title\" was not readable."}},
                                         LoadWarningRow {"failed_load", "never shown", true, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

// The reader a file command uses unless replaced names a damaged disc section's keys.
TEST(FileCommandsReader, NamesTheDamagedDiscKeysOfTheFile)
{
    // No setReader here, so the commands read this real file.
    const std::string path = testing::TempDir() + "damaged-disc.vnx";
    {
        std::FILE *file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // A title section with text=Album and a disc section whose title key holds a value the
        // reader cannot take, with CRLF line ends.
        std::fputs("[title]\r\ntext=Album\r\n[disc]\r\ntitle=sideways\r\n", file);
        std::fclose(file);
    }
    CaseDesign design;
    ScriptedUi ui;
    FileCommands commands(design, ui);
    // The file still opens and its readable title is kept; the damaged key is reported in the one
    // message that damagedDiscKeysMessage builds.
    EXPECT_TRUE(commands.openFile(path));
    EXPECT_EQ(design.title(), "Album");
    EXPECT_EQ(ui.messages, std::vector<std::string> {damagedDiscKeysMessage({"title"})});
    std::remove(path.c_str());
}

// Save, Save As, Sejva

TEST_F(FileCommandsTest, SaveOnAnUntitledDesignIsSaveAs)
{
    edit(kUntitled);
    ui.savePath = "/cds/new.vnx";
    // Untitled, so Save shows the Save As dialog, writes to the chosen path, makes it the name and
    // clears modified.
    commands.Save();
    EXPECT_EQ(ui.saveDialogs, 1);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].path, "/cds/new.vnx");
    EXPECT_EQ(design.fileName(), "/cds/new.vnx");
    EXPECT_EQ(status.text, "/cds/new.vnx");
    EXPECT_FALSE(design.modified());
}

TEST_F(FileCommandsTest, SaveWithANameWritesEvenWhenUnmodifiedAndLeavesTheStatusBar)
{
    edit("/cds/a.vnx");
    design.setModified(false);
    const int updatesBefore = status.updates;
    // Save writes whatever the flag says; the name does not change, so the status bar gets no
    // notice.
    commands.Save();
    EXPECT_EQ(ui.saveDialogs, 0);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].path, "/cds/a.vnx");
    EXPECT_EQ(status.updates, updatesBefore);
}

TEST_F(FileCommandsTest, SaveAsThenSaveWritesTwiceToTheSamePath)
{
    edit("/cds/a.vnx");
    ui.savePath = "/cds/b.vnx";
    // Save As makes b.vnx the name, so the following Save writes there without a second dialog.
    commands.SaveAs();
    commands.Save();
    EXPECT_EQ(ui.saveDialogs, 1);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].path, "/cds/b.vnx");
    EXPECT_EQ(writes[1].path, "/cds/b.vnx");
}

TEST_F(FileCommandsTest, SaveAsCancelledChangesNothing)
{
    edit("/cds/a.vnx");
    // savePath is unset, so the dialog is cancelled: nothing is written and name, status and flag
    // stay.
    commands.SaveAs();
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(design.fileName(), "/cds/a.vnx");
    EXPECT_EQ(status.text, "/cds/a.vnx");
    EXPECT_TRUE(design.modified());
}

// Nothing was written under the new name, so Save goes on writing to the previous one.
TEST_F(FileCommandsTest, FailedSaveAsKeepsThePreviousName)
{
    edit("/cds/a.vnx");
    ui.savePath = "/ro/b.vnx";
    writeFails = true;
    // Caught by hand to check the error text, which names the path that could not be written.
    try {
        commands.SaveAs();
        FAIL() << "Save As did not fail";
    } catch (const EFileError &e) {
        EXPECT_STREQ(e.what(), "Unable to write to /ro/b.vnx");
    }
    EXPECT_EQ(design.fileName(), "/cds/a.vnx");
    EXPECT_EQ(status.text, "/cds/a.vnx");
    EXPECT_TRUE(design.modified());
}

TEST_F(FileCommandsTest, FailedSaveAsOfAnUntitledDesignStaysUntitled)
{
    edit(kUntitled);
    ui.savePath = "/ro/b.vnx";
    writeFails = true;
    // Save on an untitled design goes through Save As; the failed write leaves it untitled.
    EXPECT_THROW(commands.Save(), EFileError);
    EXPECT_EQ(design.fileName(), kUntitled);
    EXPECT_EQ(status.text, kUntitled);
    EXPECT_TRUE(design.modified());
}

TEST_F(FileCommandsTest, SejvaRefusesTheUntitledName)
{
    edit(kUntitled);
    // Sejva on an untitled design only shows a message; it writes nothing and throws nothing.
    commands.Sejva();
    EXPECT_EQ(ui.messages, std::vector<std::string> {"No filename selected"});
    EXPECT_TRUE(writes.empty());
    EXPECT_TRUE(design.modified());
}

// What counts as unsaved: values against the design as it was last made new, opened or saved.

class UnsavedChanges;

// UnsavedChanges is declared ahead, since each row's steps take the fixture defined below.
struct BaselineCase
{
    const char *name;
    std::function<void(UnsavedChanges &)> steps;
    bool unsaved;
};

// The public helpers give the table's lambdas, which are not members, access to the fixture's
// protected design, commands, ui and write failure.
class UnsavedChanges : public FileCommandsTest, public ::testing::WithParamInterface<BaselineCase>
{
public:
    void type(const std::string &title) { design.takeTitle(title); }
    CaseDesign &theDesign() { return design; }
    FileCommands &theCommands() { return commands; }
    ScriptedUi &theUi() { return ui; }
    void failWrites() { writeFails = true; }
    // A reader that gets as far as the title and then fails, without setting modified.
    void failReadsAfterTheTitle()
    {
        // Replaces the fixture's reader entirely; modified stays as it was before the Open.
        commands.setReader([](CaseDesign &d, const std::string &, ImageFileChooser *) {
            d.takeTitle("half");
            throw EConvertError("'x' is not a valid integer value");
        });
    }
};

TEST_P(UnsavedChanges, FollowTheBaseline)
{
    GetParam().steps(*this);
    EXPECT_EQ(commands.hasUnsavedChanges(), GetParam().unsaved);
}

using U = UnsavedChanges;

// As the rows expect: a title typed and deleted again leaves nothing unsaved, since values are
// compared, not keystrokes; a raised flag alone counts, a file name alone doesn't; a successful
// Save, Ny or Open sets a new baseline, a cancelled or failed Save doesn't; a failed Open makes
// the half-loaded design the baseline but keeps a raised flag.
INSTANTIATE_TEST_SUITE_P(
    FileCommands, UnsavedChanges,
    ::testing::Values(
        BaselineCase {"at_start", [](U &) {}, false},
        BaselineCase {"title_typed", [](U &t) { t.type("My CD"); }, true},
        BaselineCase {"title_typed_and_deleted",
                      [](U &t) {
                          t.type("My CD");
                          t.type("");
                      },
                      false},
        BaselineCase {"modified_alone", [](U &t) { t.theDesign().setModified(true); }, true},
        BaselineCase {"file_name_alone",
                      [](U &t) { t.theDesign().setFileNameUnshown("/cds/a.vnx"); }, false},
        BaselineCase {"saved",
                      [](U &t) {
                          t.type("My CD");
                          t.theUi().savePath = "/cds/a.vnx";
                          t.theCommands().Save();
                      },
                      false},
        BaselineCase {"typed_after_saving",
                      [](U &t) {
                          t.theUi().savePath = "/cds/a.vnx";
                          t.theCommands().Save();
                          t.type("My CD");
                      },
                      true},
        BaselineCase {"save_dialog_cancelled",
                      [](U &t) {
                          t.type("My CD");
                          t.theCommands().Save();
                      },
                      true},
        BaselineCase {"save_failed",
                      [](U &t) {
                          t.type("My CD");
                          t.theUi().savePath = "/ro/a.vnx";
                          t.failWrites();
                          EXPECT_THROW(t.theCommands().Save(), EFileError);
                      },
                      true},
        BaselineCase {"made_new",
                      [](U &t) {
                          t.type("My CD");
                          t.theCommands().Ny();
                      },
                      false},
        BaselineCase {"opened",
                      [](U &t) {
                          t.theUi().openPath = "/cds/b.vnx";
                          t.theCommands().Open();
                      },
                      false},
        BaselineCase {"typed_back_to_the_opened_value",
                      [](U &t) {
                          t.theUi().openPath = "/cds/b.vnx";
                          t.theCommands().Open();
                          t.type("My CD");
                          t.type("loaded");
                      },
                      false},
        // The half-loaded design is what the user now sees, and what a question protects.
        BaselineCase {"failed_open",
                      [](U &t) {
                          t.theUi().openPath = "/cds/broken.vnx";
                          t.failReadsAfterTheTitle();
                          EXPECT_THROW(t.theCommands().Open(), EConvertError);
                          EXPECT_EQ(t.theDesign().title(), "half");
                      },
                      false},
        BaselineCase {"typed_after_a_failed_open",
                      [](U &t) {
                          t.theUi().openPath = "/cds/broken.vnx";
                          t.failReadsAfterTheTitle();
                          EXPECT_THROW(t.theCommands().Open(), EConvertError);
                          t.type("My CD");
                      },
                      true},
        // A failed Open does not clear modified.
        BaselineCase {"failed_open_of_a_modified_design",
                      [](U &t) {
                          t.theDesign().setModified(true);
                          t.theUi().answer = SaveFirstAnswer::No;
                          t.theUi().openPath = "/cds/broken.vnx";
                          t.failReadsAfterTheTitle();
                          EXPECT_THROW(t.theCommands().Open(), EConvertError);
                      },
                      true}),
    [](const auto &info) { return std::string(info.param.name); });

// The error box's text

struct ErrorTextCase
{
    const char *name;
    const char *message;
    const char *shown;
};

class ErrorBoxText : public ::testing::TestWithParam<ErrorTextCase>
{
};

// The rows fit one rule: a full stop is added when the last byte comes after '.' in ASCII order,
// bytes above 127 included, as the last byte of é is; a full stop, closing bracket, exclamation
// mark or hyphen at the end is left as it is, and empty text stays empty.
TEST_P(ErrorBoxText, AddsAFullStopAfterCharactersAboveIt)
{
    EXPECT_EQ(errorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    AppText, ErrorBoxText,
    ::testing::Values(
        ErrorTextCase {"empty", "", ""},
        ErrorTextCase {"letter", "Unable to write to /a.vnx", "Unable to write to /a.vnx."},
        ErrorTextCase {"digit", "Error 5", "Error 5."},
        ErrorTextCase {"convert_error", "'x' is not a valid integer value",
                       "'x' is not a valid integer value."},
        ErrorTextCase {"full_stop", "Bitmap image is not valid.", "Bitmap image is not valid."},
        ErrorTextCase {"closing_bracket", "Failed (read)", "Failed (read)"},
        ErrorTextCase {"exclamation_mark", "Stop!", "Stop!"},
        ErrorTextCase {"question_mark", "Why?", "Why?."},
        ErrorTextCase {"slash", "in /tmp/", "in /tmp/."}, ErrorTextCase {"hyphen", "a -", "a -"},
        ErrorTextCase {"non_ascii_letter", "Caf\xc3\xa9", "Caf\xc3\xa9."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
