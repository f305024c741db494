// Starting the program with arguments: which ones it takes, and the design file given on the
// command line open once the main window shows, as File > Open opens it.
#include "StartArguments.h"

#include "NamedRows.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct ArgumentsCase
{
    const char *name;
    QStringList arguments;
    StartArguments::Kind kind;
    QString designFile;
};

class ReadStartArguments : public ::testing::TestWithParam<ArgumentsCase>
{
};

// Compares both fields for each row, so a row with the right kind still fails if it leaves a file
// name behind for WrongUsage or Help.
TEST_P(ReadStartArguments, TakesNothingOrOneDesignFile)
{
    const StartArguments start = readStartArguments(GetParam().arguments);
    EXPECT_EQ(start.kind, GetParam().kind);
    EXPECT_EQ(start.designFile, GetParam().designFile);
}

using Kind = StartArguments::Kind;
// The rows fix the rules. One plain argument is a design file, kept as typed whether relative or
// of any extension. Anything starting with "-", even a lone "-", "--" or "--open=", is wrong
// usage, as are an empty argument and two files. -h or --help gives Help even after a file name.
// The lambda turns each row's name into the test name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadStartArguments,
    ::testing::Values(
        ArgumentsCase {"none", {}, Kind::Nothing, {}},
        ArgumentsCase {"one_design", {"/cds/album.vnx"}, Kind::DesignFile, "/cds/album.vnx"},
        ArgumentsCase {"relative_name", {"album.vnx"}, Kind::DesignFile, "album.vnx"},
        ArgumentsCase {"other_extension", {"notes.txt"}, Kind::DesignFile, "notes.txt"},
        ArgumentsCase {"two_files", {"a.vnx", "b.vnx"}, Kind::WrongUsage, {}},
        ArgumentsCase {"short_option", {"-x"}, Kind::WrongUsage, {}},
        ArgumentsCase {"long_option", {"--open=a.vnx"}, Kind::WrongUsage, {}},
        ArgumentsCase {"lone_dash", {"-"}, Kind::WrongUsage, {}},
        ArgumentsCase {"end_of_options", {"--", "a.vnx"}, Kind::WrongUsage, {}},
        ArgumentsCase {"empty_argument", {""}, Kind::WrongUsage, {}},
        ArgumentsCase {"help_short", {"-h"}, Kind::Help, {}},
        ArgumentsCase {"help_long", {"--help"}, Kind::Help, {}},
        ArgumentsCase {"help_after_a_file", {"a.vnx", "--help"}, Kind::Help, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UsageLine, NamesTheOneOptionalDesignFile)
{
    EXPECT_EQ(usageLine(), "Usage: cdvennix [FILE.vnx]\n");
}

// Presses OK on the error box that opens next and keeps its text.
class ErrorBoxAnswer
{
public:
    // Polls every 20 ms while an event loop runs. Whenever the active modal widget is a message
    // box, it keeps that box's text and icon and presses Ok. If several boxes appear, the last
    // one's text stays; a tick with no box does nothing.
    ErrorBoxAnswer()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start(20);
    }
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;

private:
    // Owned by the answerer, so the polling stops when the answerer goes out of scope at the end
    // of the test.
    QTimer timer_;
};

struct StartUpCase
{
    const char *name;
    // What the command line names; "%1" stands for the working directory.
    QString argument;
    // Made in the working directory first: none when empty, a folder when it ends in "/".
    QString made;
    std::string content;
    // The status bar afterwards, relative to the working directory; none: "Untitled".
    std::optional<QString> status;
    // The design title afterwards. In the broken-file row it is the title read before the bad
    // value, although the status goes back to Untitled.
    std::string title;
    // The error box's text; "%1" stands for the working directory.
    QString error;
};

// Runs each row inside a fresh temporary folder made the process's working directory, so relative
// arguments resolve there. TearDown restores the previous directory, since the working directory
// is shared by the whole process.
class OpenAtStartUp : public ::testing::TestWithParam<StartUpCase>
{
protected:
    void SetUp() override
    {
        previous_ = QDir::currentPath();
        ASSERT_TRUE(dir_.isValid());
        QDir::setCurrent(dir_.path());
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    QTemporaryDir dir_;

private:
    QString previous_;
};

TEST_P(OpenAtStartUp, OpensTheDesignOnceTheWindowShows)
{
    const StartUpCase &row = GetParam();
    const QDir here(dir_.path());
    // A made value ending in "/" becomes a folder; any other non-empty value becomes a file, with
    // its parent folders made first. For example, "cds/album.vnx" makes "cds", while "album.vnx"
    // has parent ".", which already exists.
    if (row.made.endsWith('/')) {
        here.mkpath(row.made);
    } else if (!row.made.isEmpty()) {
        here.mkpath(QFileInfo(row.made).path());
        // The stream is a temporary, so it is closed and the file complete before the open starts.
        std::ofstream(here.filePath(row.made).toStdString()) << row.content;
    }

    TForm1 form;
    form.show();
    // Made after show and before openAtStartUp, so its polling already runs when the deferred open
    // shows an error box.
    ErrorBoxAnswer errors;
    // Only "%1" rows get the folder filled in: "%1/album.vnx" becomes the temporary folder's path
    // followed by "/album.vnx".
    openAtStartUp(form, row.argument.contains("%1") ? row.argument.arg(here.path()) : row.argument);
    EXPECT_EQ(form.statusPanelText(), "Untitled"); // not before the message loop runs
    // cleanPath gives the status as a full, tidy path. "cds/album.vnx" expects
    // <folder>/cds/album.vnx, which is also how "cds/../cds/album.vnx" must be shown. The row
    // named Untitled expects <folder>/Untitled, not the bare word.
    const QString expected
        = row.status ? QDir::cleanPath(here.filePath(*row.status)) : QString("Untitled");
    QTRY_COMPARE_WITH_TIMEOUT(form.statusPanelText(), expected, 5000);
    // Rows that stay Untitled can pass the wait above before the deferred open has run, so this
    // short wait gives the open and its error box time to finish.
    QTest::qWait(50);
    EXPECT_EQ(form.design().title(), row.title);
    EXPECT_FALSE(form.design().modified());
    EXPECT_EQ(errors.text, row.error.contains("%1") ? row.error.arg(here.path()) : row.error);
    if (!row.error.isEmpty()) {
        EXPECT_EQ(errors.icon, QMessageBox::Critical);
    }
}

// A missing file still shows its full path as the status, with an empty title and no box. A bad
// integer inside the file, or a folder given as the file, shows a Critical box and keeps the
// status Untitled.
INSTANTIATE_TEST_SUITE_P(
    Rows, OpenAtStartUp,
    ::testing::Values(StartUpCase {"full_path",
                                   "%1/album.vnx",
                                   "album.vnx",
                                   "[title]\ntext=Low\n",
                                   "album.vnx",
                                   "Low",
                                   {}},
                      StartUpCase {"relative_name_becomes_a_full_path",
                                   "cds/../cds/album.vnx",
                                   "cds/album.vnx",
                                   "[title]\ntext=Heroes\n",
                                   "cds/album.vnx",
                                   "Heroes",
                                   {}},
                      StartUpCase {"name_that_reads_untitled_is_still_a_file",
                                   "Untitled",
                                   "Untitled",
                                   "[title]\ntext=Lodger\n",
                                   "Untitled",
                                   "Lodger",
                                   {}},
                      StartUpCase {"missing_file_gives_a_new_design_under_that_name",
                                   "new.vnx",
                                   {},
                                   {},
                                   "new.vnx",
                                   "",
                                   {}},
                      StartUpCase {"broken_file_shows_the_error_and_stays_untitled", "broken.vnx",
                                   "broken.vnx", "[title]\ntext=Half\n[ftf]\nsize=big\n",
                                   std::nullopt, "Half", "'big' is not a valid integer value."},
                      StartUpCase {"folder_shows_the_error_and_stays_untitled",
                                   "folder.vnx",
                                   "folder.vnx/",
                                   {},
                                   std::nullopt,
                                   "",
                                   "Unable to read %1/folder.vnx."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
