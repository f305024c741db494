// The track import on the main window: the boxes take the list as edits that Ctrl+Z takes
// back, the design counts as modified, covers and drops.
#include "CoverFixture.h"
#include "DesignFile.h"
#include "FileListBox.h"
#include "ModalAnswers.h"
#include "NamedControl.h"
#include "NamedRows.h"
#include "SaveFaults.h"
#include "ScreenLook.h"
#include "TrackImport.h"
#include "Unit1.h"
#include "Unit2.h"
#include "WrappingMemo.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Root of the track fixtures, ending in "/" so each test appends a relative source such as
// "cue/album.cue".
const std::string kTracks = std::string(CDV_TEST_DATA_DIR) + "/tracks/";

// Replaces the form's import dialogs with recording hooks before each test. Shown messages and fit
// offers land in messages, and each proposed cover path lands in proposedCovers and is answered
// with coverAnswer. Choosing a source picks nothing, and every fit offer is declined, so the
// contents size stays as it was.
class TrackImportWindowTest : public ::testing::Test
{
protected:
    TForm1 form;
    std::vector<std::string> messages;
    std::vector<std::string> proposedCovers;
    // The cover dialog's answer; nullopt, the starting value, means the user declined to save the
    // cover.
    std::optional<std::string> coverAnswer;

    void SetUp() override
    {
        form.trackImportUi.showMessage = [this](const std::string &text) {
            messages.push_back(text);
        };
        form.trackImportUi.chooseCoverFile = [this](const std::string &proposed) {
            proposedCovers.push_back(proposed);
            return coverAnswer;
        };
        form.trackImportUi.chooseSource = [] {
            return std::optional<std::string>();
        };
        form.trackImportUi.offerFit = [this](const std::string &text) {
            messages.push_back(text);
            return false;
        };
    }

    // Focuses the box first so the keys arrive as the user's typing, which the box can take back
    // with Ctrl+Z.
    void typeInto(QWidget *box, const QString &text)
    {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
};

TEST_F(TrackImportWindowTest, ReplacesTitleAndContentsAndCountsAsAChange)
{
    form.show();
    typeInto(control<QLineEdit>(form, "Edit1"), QStringLiteral("Typed title"));
    typeInto(control<WrappingMemo>(form, "Memo1"), QStringLiteral("typed line"));
    // Typing alone leaves modified false, so the true after the import comes from the import
    // itself.
    ASSERT_FALSE(form.design().modified());

    form.importTracksFrom(kTracks + "cue/album.cue");

    EXPECT_EQ(control<QLineEdit>(form, "Edit1")->text(), "Sheet Band - Sheet Album");
    EXPECT_EQ(form.design().title(), "Sheet Band - Sheet Album");
    // Each line is number, title, two spaces and m:ss, with non-ASCII titles kept as they are.
    EXPECT_EQ(form.design().contents(),
              (std::vector<std::string> {"1. Opening  0:03", "2. Middle Ünïcode  0:04",
                                         "3. Last  0:03"}));
    EXPECT_TRUE(form.design().modified());
    EXPECT_TRUE(messages.empty());
}

// Ctrl+Z in either box brings back the text typed before the import, and the design follows each
// box. So the import reaches both boxes as edits of their own.
TEST_F(TrackImportWindowTest, CtrlZInEachBoxTakesTheImportBack)
{
    form.show();
    typeInto(control<QLineEdit>(form, "Edit1"), QStringLiteral("Typed title"));
    typeInto(control<WrappingMemo>(form, "Memo1"), QStringLiteral("typed line"));

    form.importTracksFrom(kTracks + "cue/album.cue");

    control<QLineEdit>(form, "Edit1")->setFocus();
    QTest::keyClick(control<QLineEdit>(form, "Edit1"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(control<QLineEdit>(form, "Edit1")->text(), "Typed title");
    EXPECT_EQ(form.design().title(), "Typed title");

    control<WrappingMemo>(form, "Memo1")->setFocus();
    QTest::keyClick(control<WrappingMemo>(form, "Memo1"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(control<WrappingMemo>(form, "Memo1")->toPlainText(), "typed line");
    EXPECT_EQ(form.design().contents(), std::vector<std::string> {"typed line"});
}

TEST_F(TrackImportWindowTest, SourceWithoutAlbumLeavesTheTitle)
{
    form.show();
    typeInto(control<QLineEdit>(form, "Edit1"), QStringLiteral("Kept"));
    form.importTracksFrom(kTracks + "untagged");
    EXPECT_EQ(control<QLineEdit>(form, "Edit1")->text(), "Kept");
    EXPECT_EQ(form.design().contents(),
              (std::vector<std::string> {"1. First Thing  0:01", "2. Second Thing  1:01"}));
}

// An empty source and a broken cue sheet both throw before anything is put in, so the typed text
// and the unmodified state survive both.
TEST_F(TrackImportWindowTest, FailedImportChangesNothing)
{
    form.show();
    typeInto(control<QLineEdit>(form, "Edit1"), QStringLiteral("Kept"));
    typeInto(control<WrappingMemo>(form, "Memo1"), QStringLiteral("kept line"));
    EXPECT_THROW(form.importTracksFrom(kTracks + "nothing"), TrackImportError);
    EXPECT_THROW(form.importTracksFrom(kTracks + "cue/bad.cue"), TrackImportError);
    EXPECT_EQ(control<QLineEdit>(form, "Edit1")->text(), "Kept");
    EXPECT_EQ(control<WrappingMemo>(form, "Memo1")->toPlainText(), "kept line");
    EXPECT_FALSE(form.design().modified());
}

// Unreadable files are left out, while the others keep their own track numbers, 1 and 3. All the
// bad names come in one message after the import, not one box each.
TEST_F(TrackImportWindowTest, DamagedFilesAreListedInOneMessageAtTheEnd)
{
    form.importTracksFrom(kTracks + "damaged");
    EXPECT_EQ(form.design().contents(),
              (std::vector<std::string> {"1. Good One  0:01", "3. Good Two  0:01"}));
    EXPECT_EQ(messages,
              std::vector<std::string> {"These files could not be read:\n02.flac\n04.mp3"});
}

TEST_F(TrackImportWindowTest, SaysHowManyLinesWillNotPrint)
{
    QTemporaryDir dir;
    const std::string list = dir.path().toStdString() + "/long.m3u";
    {
        std::ofstream out(list);
        for (int i = 1; i <= 40; ++i)
            out << "#EXTINF:100,Song " << i << "\nsong" << i << ".flac\n";
    }
    form.importTracksFrom(list);
    ASSERT_EQ(form.design().contents().size(), 40U);
    ASSERT_EQ(messages.size(), 1U);
    // 10-point lines: the 93 mm boxes hold about 22 of them.
    EXPECT_NE(messages[0].find("lines of the contents will not print: the contents boxes are "
                               "full."),
              std::string::npos)
        << messages[0];
    // stoi reads the count from the message's leading digits. Forty lines less the roughly 22 that
    // fit puts it near 18, and the range allows for font differences.
    EXPECT_GE(std::stoi(messages[0]), 10);
    EXPECT_LE(std::stoi(messages[0]), 25);
}

// A Folder.bmp beside the track becomes the picture, with folder-only placement and its radio
// button checked, and no cover file is proposed.
TEST_F(TrackImportWindowTest, FolderCoverBecomesThePictureOnTheFolder)
{
    QTemporaryDir dir;
    const QString album = dir.path();
    ASSERT_TRUE(
        QFile::copy(QString::fromStdString(kTracks + "multidisc/a.flac"), album + "/a.flac"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CDV_TEST_DATA_DIR "/render-picture.bmp"),
                            album + "/Folder.bmp"));
    ASSERT_EQ(form.design().imagePlacement(), ImagePlacement::None);

    form.importTracksFrom(album.toStdString());

    EXPECT_EQ(form.design().imagePlacement(), ImagePlacement::FolderOnly);
    EXPECT_TRUE(form.RadioButton10->isChecked());
    EXPECT_EQ(std::filesystem::path(form.design().imagePath()).filename(), "Folder.bmp");
    EXPECT_NE(form.design().picture(), nullptr);
    EXPECT_TRUE(form.design().modified());
    EXPECT_TRUE(proposedCovers.empty());
}

TEST_F(TrackImportWindowTest, EmbeddedCoverIsOfferedAndNothingIsWrittenWhenDeclined)
{
    QTemporaryDir dir;
    const QString album = dir.path();
    ASSERT_TRUE(
        QFile::copy(QString::fromStdString(kTracks + "album/02-mp3.mp3"), album + "/02-mp3.mp3"));
    // Declining: the cover is still proposed once, as cover.jpg in the album folder, but no file
    // is written and placement stays None. The tracks still come in.
    coverAnswer = std::nullopt;

    form.importTracksFrom(album.toStdString());

    ASSERT_EQ(proposedCovers.size(), 1U);
    EXPECT_EQ(proposedCovers[0], (album + "/cover.jpg").toStdString());
    EXPECT_FALSE(QFile::exists(album + "/cover.jpg"));
    EXPECT_EQ(form.design().imagePlacement(), ImagePlacement::None);
    EXPECT_EQ(form.design().title(), "The Testers - Fixture Album");
}

TEST_F(TrackImportWindowTest, EmbeddedCoverSavedThroughTheDialogBecomesThePicture)
{
    QTemporaryDir dir;
    const QString album = dir.path();
    ASSERT_TRUE(
        QFile::copy(QString::fromStdString(kTracks + "album/02-mp3.mp3"), album + "/02-mp3.mp3"));
    // Accepting with a path makes the import write the embedded picture there and use it, and the
    // file list shows that file.
    coverAnswer = (album + "/cover.jpg").toStdString();

    form.importTracksFrom(album.toStdString());

    ASSERT_EQ(proposedCovers.size(), 1U);
    EXPECT_TRUE(QFile::exists(album + "/cover.jpg"));
    EXPECT_EQ(form.design().imagePlacement(), ImagePlacement::FolderOnly);
    EXPECT_EQ(std::filesystem::path(form.design().imagePath()).filename(), "cover.jpg");
    EXPECT_NE(form.design().picture(), nullptr);
    EXPECT_EQ(form.FileListBox1->fileName(), album + "/cover.jpg");
}

// Returns an empty string when the file cannot be opened, so a missing file and an empty one read
// the same.
std::string fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The names in a folder that a save left behind.
std::vector<std::string> temporaryFilesIn(const QString &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder.toStdString())) {
        const std::string name = entry.path().filename().string();
        // rfind at position 0 is a prefix test, matching only names that begin with ".cdvennix-".
        if (name.rfind(".cdvennix-", 0) == 0)
            names.push_back(name);
    }
    return names;
}

// Answers the error box of a command as soon as it opens, keeping its text. The test runs the
// event loop once after the command (settleErrorBox), so that the answer never reaches a box of
// a later test.
void closeErrorBoxSoon(QString *text)
{
    // A zero-delay single shot runs at the next pass of any event loop, which is the error box's
    // own modal loop if the command opens one. Only a QMessageBox's text is kept; any other modal
    // widget is just closed.
    QTimer::singleShot(0, [text] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            if (auto *messageBox = qobject_cast<QMessageBox *>(box))
                *text = messageBox->text();
            box->close();
        }
    });
}

void settleErrorBox()
{
    // Lets a single shot still queued because no box opened run now, with no modal widget present,
    // so it does nothing instead of closing a later test's box.
    QCoreApplication::processEvents();
}

TEST_F(TrackImportWindowTest, FailedCoverSaveKeepsTheOldFileAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    const QString album = dir.path() + "/album";
    ASSERT_TRUE(QDir().mkpath(album));
    ASSERT_TRUE(
        QFile::copy(QString::fromStdString(kTracks + "album/02-mp3.mp3"), album + "/02-mp3.mp3"));
    // Saved outside the album folder, which would otherwise have a cover file of its own.
    const QString pictures = dir.path() + "/pictures";
    ASSERT_TRUE(QDir().mkpath(pictures));
    {
        QFile old(pictures + "/cover.jpg");
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old cover");
    }
    coverAnswer = (pictures + "/cover.jpg").toStdString();
    // The hook is asked about each step of the save and returns true only for the rename, which
    // the expectations show makes that step fail. It is cleared right after the import so later
    // saves are untouched.
    save_faults::setHook([](save_faults::Call call) { return call == save_faults::Call::Rename; });
    QString error;
    closeErrorBoxSoon(&error);

    form.importTracksFrom(album.toStdString());
    save_faults::setHook({});
    settleErrorBox();

    // A failed rename leaves the old bytes in place and no temporary file behind. The tracks still
    // come in, while the picture placement stays None.
    EXPECT_EQ(error.toStdString(), "Unable to write to " + *coverAnswer + ".");
    EXPECT_EQ(fileBytes(pictures + "/cover.jpg"), "old cover");
    EXPECT_TRUE(temporaryFilesIn(pictures).empty());
    EXPECT_EQ(form.design().title(), "The Testers - Fixture Album");
    EXPECT_EQ(form.design().imagePlacement(), ImagePlacement::None);
}

// In a world-writable sticky folder such as /tmp, a link of another user is not followed:
// the cover save fails and the file the link points to stays as it was.
TEST_F(TrackImportWindowTest, CoverSaveFollowsNoOtherUsersLinkInAStickyFolder)
{
    // Giving a link another owner with lchown takes root, so the test is skipped for other users.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    QTemporaryDir dir;
    const QString album = dir.path() + "/album";
    const QString shared = dir.path() + "/shared";
    ASSERT_TRUE(QDir().mkpath(album));
    ASSERT_TRUE(QDir().mkpath(shared));
    // Mode 01777 makes the shared folder world-writable with the sticky bit set.
    ASSERT_EQ(::chmod(shared.toLocal8Bit().constData(), 01777), 0);
    ASSERT_TRUE(
        QFile::copy(QString::fromStdString(kTracks + "album/02-mp3.mp3"), album + "/02-mp3.mp3"));
    const QString victim = dir.path() + "/victim.jpg";
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not yours");
    }
    const QString link = shared + "/cover.jpg";
    ASSERT_EQ(::symlink(victim.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
    // lchown changes the owner of the link itself, not of the file it points to; 4242 serves as an
    // owner other than root.
    ASSERT_EQ(::lchown(link.toLocal8Bit().constData(), 4242, 4242), 0);
    coverAnswer = link.toStdString();
    QString error;
    closeErrorBoxSoon(&error);

    form.importTracksFrom(album.toStdString());
    settleErrorBox();

    // The same error as any failed cover save, and the linked-to file keeps its bytes.
    EXPECT_EQ(error.toStdString(), "Unable to write to " + link.toStdString() + ".");
    EXPECT_EQ(fileBytes(victim), "not yours");
}

// The picture bytes and MIME type embedded in a copy of the fixture MP3, and the reason the
// message must end with.
struct RefusedCoverCase
{
    const char *name;
    std::string picture;
    const char *mimeType;
    const char *reason;
};

class RefusedCoverTest : public TrackImportWindowTest,
                         public ::testing::WithParamInterface<RefusedCoverCase>
{
};

// An embedded cover the picture reader refuses is not offered; the tracks come in and the
// message says why the cover was left out.
TEST_P(RefusedCoverTest, IsNotOfferedAndTheMessageSaysWhy)
{
    const RefusedCoverCase &c = GetParam();
    QTemporaryDir dir;
    copyMp3WithCover(kTracks + "album/02-mp3.mp3", dir.path().toStdString() + "/02-mp3.mp3",
                     c.picture, c.mimeType);
    // Set so a cover, if it were offered, would be accepted and written. The empty error, the
    // empty proposedCovers and the folder holding only the MP3 show it was not.
    coverAnswer = (dir.path() + "/cover.jpg").toStdString();
    QString error; // a cover taken would fail only now, in an error box
    closeErrorBoxSoon(&error);

    form.importTracksFrom(dir.path().toStdString());
    settleErrorBox();

    EXPECT_EQ(error, QString());
    EXPECT_TRUE(proposedCovers.empty());
    EXPECT_EQ(form.design().title(), "The Testers - Fixture Album");
    EXPECT_EQ(form.design().imagePlacement(), ImagePlacement::None);
    EXPECT_EQ(messages,
              std::vector<std::string> {
                  std::string("The cover picture in the audio files was left out: ") + c.reason});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"02-mp3.mp3"});
}

// Keeps the first 150 bytes of a real JPEG, so the data starts like a JPEG but stops short; an
// unreadable fixture gives an empty string.
std::string cutShortJpeg()
{
    QFile file(QString::fromStdString(kTracks + "multidisc/cover.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.read(150).toStdString() : std::string();
}

// pngHeaderOnly gives a PNG header claiming 30000 by 30000 pixels, which the reader refuses as too
// large.
INSTANTIATE_TEST_SUITE_P(
    Pictures, RefusedCoverTest,
    ::testing::Values(RefusedCoverCase {"jpeg_cut_short", cutShortJpeg(), "image/jpeg",
                                        "Image file is not valid"},
                      RefusedCoverCase {"png_too_large", pngHeaderOnly(30000, 30000), "image/png",
                                        "Bitmap image is too large (30000 × 30000 pixels)"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrackImportWindowTest, DroppedFolderOrListIsImported)
{
    // Both sources are dropped and run in turn. The expectations hold what the playlist, dropped
    // last, brings in, its first line named from the playlist's own track info.
    for (const char *source : {"untagged", "playlist/with-info.m3u"}) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(kTracks + source))});
        const std::function<void()> command = form.dropCommand(&data);
        // dropCommand returns an empty function for data it does not take, so a non-empty command
        // means the drop was accepted.
        ASSERT_TRUE(command) << source;
        command();
    }
    EXPECT_EQ(form.design().title(), "The Testers - Fixture Album");
    EXPECT_EQ(form.design().contents().front(), "1. Custom Title  2:05");
}

TEST_F(TrackImportWindowTest, DroppedSourceThatFailsChangesNothing)
{
    form.show();
    typeInto(control<QLineEdit>(form, "Edit1"), QStringLiteral("Kept"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(kTracks + "nothing"))});
    const std::function<void()> command = form.dropCommand(&data);
    ASSERT_TRUE(command);
    // The error box of the failed import: answered as soon as it opens.
    QTimer::singleShot(0, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    // The failed import's box is closed by the queued single shot, so this returns with the typed
    // title and the unmodified state untouched.
    command();
    EXPECT_EQ(control<QLineEdit>(form, "Edit1")->text(), "Kept");
    EXPECT_FALSE(form.design().modified());
}

// Real albums taken in through a drop of their folder and through the import dialog, where a
// picked file stands for its whole album (of all its discs).
struct AlbumRow
{
    const char *name;
    bool dropped; // else picked in the import dialog
    const char *source; // under the track fixtures
    const char *title;
    std::vector<std::string> contents;
};

class RealAlbums : public TrackImportWindowTest, public ::testing::WithParamInterface<AlbumRow>
{
};

TEST_P(RealAlbums, ComeInAsOneAlbum)
{
    const AlbumRow &row = GetParam();
    const std::string source = kTracks + row.source;
    QString error; // an import that fails shows its error box
    closeErrorBoxSoon(&error);
    // A drop goes through dropCommand. A pick goes through Import1Click, with the source hook
    // returning the file. Either way the whole album must come in with no error box and no
    // message.
    if (row.dropped) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(source))});
        const std::function<void()> command = form.dropCommand(&data);
        ASSERT_TRUE(command);
        command();
    } else {
        form.trackImportUi.chooseSource = [source] {
            return std::optional<std::string>(source);
        };
        form.Import1Click();
    }
    settleErrorBox();
    EXPECT_EQ(error, QString());
    EXPECT_EQ(control<QLineEdit>(form, "Edit1")->text().toStdString(), row.title);
    EXPECT_EQ(form.design().contents(), row.contents);
    EXPECT_TRUE(messages.empty());
}

// Two discs give a heading line per disc, with numbering that starts again at 1 on each.
const std::vector<std::string> kTwoDiscLines {
    "Disc 1", "1. Disc 1 Song 1  0:01", "2. Disc 1 Song 2  0:01",
    "Disc 2", "1. Disc 2 Song 1  0:01", "2. Disc 2 Song 2  0:01"};
// On a compilation each line names its artist, kept in the case the file gives, such as "ALPHA".
const std::vector<std::string> kCompilationLines {
    "1. Alpha - Morning  0:01", "2. Beta Band - Noon  0:01", "3. ALPHA - Night  0:01"};

// Picking one file inside CD2 or Disc 1 imports every disc of the album, just as dropping the
// album folder does.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, RealAlbums,
    ::testing::Values(AlbumRow {"two_discs_dropped", true, "albums/two-discs",
                                "The Pairs - Double Feature", kTwoDiscLines},
                      AlbumRow {"two_discs_file_of_the_second_disc_picked", false,
                                "albums/two-discs/CD2/02 Disc 2 Song 2.flac",
                                "The Pairs - Double Feature", kTwoDiscLines},
                      AlbumRow {"titled_discs_file_picked",
                                false,
                                "albums/titled-discs/Disc 1/01.flac",
                                "The Pairs - Studio and Stage",
                                {"Disc 1", "1. Studio Opener  0:01", "2. Studio Closer  0:01",
                                 "Disc 2: Live", "1. Stage Opener  0:01"}},
                      AlbumRow {"compilation_dropped", true, "albums/compilation", "Mixed Bag",
                                kCompilationLines},
                      AlbumRow {"compilation_file_picked", false, "albums/compilation/03.flac",
                                "Mixed Bag", kCompilationLines}),
    [](const auto &info) { return std::string(info.param.name); });

// An album whose tracks lie in disc folders still gets its folder.png as the picture when dropped.
TEST_F(TrackImportWindowTest, DroppedAlbumInDiscFoldersTakesItsCover)
{
    QString error;
    closeErrorBoxSoon(&error);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(kTracks + "albums/titled-discs"))});
    const std::function<void()> command = form.dropCommand(&data);
    ASSERT_TRUE(command);
    command();
    settleErrorBox();
    EXPECT_EQ(error, QString());
    EXPECT_EQ(form.design().imagePlacement(), ImagePlacement::FolderOnly);
    EXPECT_EQ(std::filesystem::path(form.design().imagePath()).filename(), "folder.png");
    EXPECT_NE(form.design().picture(), nullptr);
}

// How many of the lines a contents memo of the page prints, each whole (a line the box wraps
// prints as several runs, one after the other); -1 when what it prints is not the first of
// the lines, whole.
int wholeLinesPrinted(const LaidOutPage &page, const char *memo,
                      const std::vector<std::string> &lines)
{
    // Joins every run of the memo, so the pieces of a wrapped line join back into that line.
    std::string printed;
    for (const TextRun *run : page.textRuns(QString::fromLatin1(memo)))
        printed += run->text.toStdString();
    std::string whole;
    // Grows whole, the first i lines joined, until it equals printed. With lines {"a","b"},
    // printed "ab" gives 2, "a" gives 1 and nothing gives 0, while "ax" matches no prefix and
    // gives -1. i runs to lines.size() so all the lines can be counted.
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        if (whole == printed)
            return static_cast<int>(i);
        if (i < lines.size())
            whole += lines[i];
    }
    return -1;
}

// An album of twenty tracks whose lines are 70 to 90 characters long, imported as a person
// would: the boxes wrap each line in two, so at the contents' 10 points the window says how many
// lines will not print and offers to fit them; the person takes the offer, saves, and the
// printed page holds every track, whole, in both boxes.
TEST_F(TrackImportWindowTest, LongTitlesAlbumPrintsEveryTrackWhole)
{
    QTemporaryDir dir;
    std::vector<std::string> offered;
    // Accepts the fit offer and keeps its text, so the counts of lines left out can be checked
    // exactly.
    form.trackImportUi.offerFit = [&offered](const std::string &text) {
        offered.push_back(text);
        return true;
    };
    form.show();
    form.importTracksFrom(kTracks + "albums/long-titles");
    const std::vector<std::string> imported = form.design().contents();
    ASSERT_EQ(imported.size(), 20U);
    for (std::size_t i = 0; i < imported.size(); ++i) {
        EXPECT_EQ(imported[i].rfind(std::to_string(i + 1) + ". ", 0), 0U) << imported[i];
        EXPECT_GE(imported[i].size(), 70U) << imported[i];
        EXPECT_LE(imported[i].size(), 90U) << imported[i];
    }
    // The offer counts the lines left out on each paper; after accepting, the single message is
    // the "Contents set to" result.
    EXPECT_EQ(offered,
              std::vector<std::string> {"9 lines of the contents will not print on the "
                                        "folder, 2 on the case paper."});
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].rfind("Contents set to ", 0), 0U) << messages[0];

    const QString saved = dir.filePath(QStringLiteral("long.vnx"));
    {
        ModalAnswers modals({chooseFile(saved)});
        form.SaveAs1->trigger();
    }
    CaseDesign reopened;
    readDesignFile(reopened, saved.toStdString());
    ASSERT_EQ(reopened.contents(), imported);

    // The report prints the reopened design, not the form, so the saved file alone must carry a
    // size at which page 1 prints all 20 lines in both memos.
    TQuickReport2 report(&reopened.fields());
    const std::shared_ptr<TQRPageSet> pages = report.run();
    ASSERT_TRUE(pages && pages->page(1));
    EXPECT_EQ(wholeLinesPrinted(*pages->page(1), "QRMemo1", imported), 20);
    EXPECT_EQ(wholeLinesPrinted(*pages->page(1), "QRMemo2", imported), 20);
}

// Twenty tracks whose lines are wider than the contents box but narrower than the paper's
// boxes, put in as the user would: imported, or typed line by line.
struct WholeLinesRow
{
    const char *name;
    // The rows' captureless lambdas convert to this plain function pointer.
    void (*putIn)(TForm1 &form, const std::string &playlist);
};

// For number 3 this gives "3. A long track title that the box wraps, part 3  4:05"; the 245
// seconds in each playlist entry give the 4:05.
std::string longTrackLine(int number)
{
    return std::to_string(number) + ". A long track title that the box wraps, part "
        + std::to_string(number) + "  4:05";
}

class WholeLines : public TrackImportWindowTest, public ::testing::WithParamInterface<WholeLinesRow>
{
};

// Each line the user put in is one contents line in the design, in the saved file and on
// the printed page, however narrow the box on screen is.
TEST_P(WholeLines, TwentyLongLinesAreSavedAndPrintedWhole)
{
    QTemporaryDir dir;
    const std::string playlist = dir.path().toStdString() + "/long titles.m3u";
    {
        std::ofstream out(playlist);
        for (int i = 1; i <= 20; ++i)
            out << "#EXTINF:245,A long track title that the box wraps, part " << i << "\ntrack" << i
                << ".flac\n";
    }
    std::vector<std::string> expected;
    for (int i = 1; i <= 20; ++i)
        expected.push_back(longTrackLine(i));

    form.show();
    GetParam().putIn(form, playlist);
    // More than 30 shown lines for 20 entries means the box wrapped them, yet the design still
    // holds one entry per line.
    ASSERT_GT(control<WrappingMemo>(form, "Memo1")->shownLines().size(), 30)
        << "the box shows the lines wrapped";
    EXPECT_EQ(form.design().contents(), expected);

    const QString saved = QString::fromStdString(dir.path().toStdString() + "/saved.vnx");
    {
        ModalAnswers modals({chooseFile(saved)});
        form.SaveAs1->trigger();
    }
    CaseDesign reopened;
    readDesignFile(reopened, saved.toStdString());
    EXPECT_EQ(reopened.contents(), expected);

    TQuickReport2 report(&reopened.fields());
    const std::shared_ptr<TQRPageSet> pages = report.run();
    ASSERT_TRUE(pages && pages->page(1));
    for (const char *memo : {"QRMemo1", "QRMemo2"}) {
        std::vector<std::string> printed;
        // Each run, trimmed, must be one whole line, so the paper's wider boxes print every line
        // unbroken and in order.
        for (const TextRun *run : pages->page(1)->textRuns(QString::fromLatin1(memo)))
            printed.push_back(run->text.trimmed().toStdString());
        EXPECT_EQ(printed, expected) << memo;
    }
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, WholeLines,
    ::testing::Values(WholeLinesRow {"imported",
                                     [](TForm1 &form, const std::string &playlist) {
                                         form.importTracksFrom(playlist);
                                     }},
                      WholeLinesRow {
                          "typed",
                          [](TForm1 &form, const std::string &) {
                              control<WrappingMemo>(form, "Memo1")->setFocus();
                              // Return goes only between lines, so no empty last line is left
                              // behind.
                              for (int i = 1; i <= 20; ++i) {
                                  if (i > 1)
                                      QTest::keyClick(control<WrappingMemo>(form, "Memo1"),
                                                      Qt::Key_Return);
                                  QTest::keyClicks(control<WrappingMemo>(form, "Memo1"),
                                                   QString::fromStdString(longTrackLine(i)));
                              }
                          }}),
    [](const ::testing::TestParamInfo<WholeLinesRow> &info) {
        return std::string(info.param.name);
    });

// A playlist of `tracks` lines in dir, each with its title and length, so no audio file is read.
std::string longPlaylist(const QTemporaryDir &dir, int tracks)
{
    std::string list = dir.path().toStdString() + "/long.m3u";
    std::ofstream out(list);
    // Each #EXTINF line gives the title and 100 seconds, so the import reads only the playlist.
    for (int i = 1; i <= tracks; ++i)
        out << "#EXTINF:100,Song " << i << "\nsong" << i << ".flac\n";
    return list;
}

Answer pressButton(const QString &text)
{
    // Clicks the button whose text matches. If none does, it records a failure and closes the box
    // so the import does not wait forever.
    return [text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString() << " in " << box->text().toStdString();
        box->close();
    };
}

struct FitAnswerCase
{
    const char *name;
    int tracks;
    bool pressFit;
    // After "Fit to the boxes": whether a size was found.
    bool sizeFound;
};

class FitToTheBoxesTest : public ::testing::TestWithParam<FitAnswerCase>
{
};

// The real message box of an import whose contents will not all print, answered as a person
// answers it.
TEST_P(FitToTheBoxesTest, MessageOffersToFitTheContents)
{
    const FitAnswerCase &c = GetParam();
    // A plain form with no hooks replaced, so the import shows its real message boxes, answered in
    // order by ModalAnswers.
    TForm1 form;
    form.show();
    QTemporaryDir dir;
    const std::string list = longPlaylist(dir, c.tracks);
    // The first answer goes to the overflow box; pressing Fit adds a second Ok for the box that
    // reports the result.
    std::vector<Answer> answers {c.pressFit ? pressButton(QStringLiteral("Fit to the boxes"))
                                            : Answer(pressOk)};
    if (c.pressFit)
        answers.emplace_back(pressOk);
    ModalAnswers modal(std::move(answers));

    form.importTracksFrom(list);

    ASSERT_TRUE(modal.seen(0).seen);
    EXPECT_NE(modal.seen(0).text.indexOf("of the contents will not print"), -1)
        << modal.seen(0).text.toStdString();
    EXPECT_EQ(modal.seen(0).buttons, QMessageBox::Ok);
    const DesignFields &design = form.design().fields();
    const int folderSize = design.style(TextSlot::FolderContents).size;
    // Both contents slots always share one size: 10 when untouched, or the size the fit chose.
    EXPECT_EQ(design.style(TextSlot::CaseContents).size, folderSize);
    if (!c.pressFit) {
        EXPECT_EQ(folderSize, 10);
        return;
    }
    ASSERT_TRUE(modal.seen(1).seen);
    const std::string result = modal.seen(1).text.toStdString();
    if (!c.sizeFound) {
        EXPECT_EQ(folderSize, 10);
        // With 40 lines even 8 points leaves lines out, so the size stays 10 and the result says
        // so.
        EXPECT_EQ(result.rfind("Even at 8 points, ", 0), 0U) << result;
        return;
    }
    EXPECT_LT(folderSize, 10);
    EXPECT_EQ(result,
              "Contents set to " + std::to_string(folderSize) + " points so every line prints.");
    const ContentsOverflow overflow = contentsOverflow(design);
    EXPECT_EQ(overflow.folderLines, 0);
    EXPECT_EQ(overflow.caseLines, 0);
    // The Fonts page shows the new size.
    const QString line = QStringLiteral("Arial, %1p").arg(folderSize);
    EXPECT_EQ(form.summaryLine(TextSlot::FolderContents)->text(), line);
    EXPECT_EQ(form.summaryLine(TextSlot::CaseContents)->text(), line);
    // The folder title keeps 18 points, because fitting changes only the two contents sizes.
    EXPECT_EQ(form.summaryLine(TextSlot::FolderTitle)->text(), "Arial, 18p");
    // The sample's pixel size follows screenFont of the new style, so the Fonts page redraws its
    // sample as well.
    EXPECT_EQ(form.fontSample(TextSlot::CaseContents)->font().pixelSize(),
              screenFont(design.style(TextSlot::CaseContents)).pixelSize());
}

// 25 tracks fit at some size below 10 points; 40 do not fit even at 8.
INSTANTIATE_TEST_SUITE_P(
    Answers, FitToTheBoxesTest,
    ::testing::Values(FitAnswerCase {"ok_keeps_the_size", 25, false, false},
                      FitAnswerCase {"fit_sets_both_contents_sizes", 25, true, true},
                      FitAnswerCase {"fit_says_when_even_8_points_leave_lines_out", 40, true,
                                     false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
