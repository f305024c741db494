// The "Read Disc" dialog, offscreen: a disc image read off the window's thread, the lookup
// against a web server on the loopback address that the test starts, the releases to choose
// from, the one-time consent and the cover offer.
#include "ReadDiscDialog.h"

#include "CoverPicture.h"
#include "DiscId.h"
#include "DiscImage.h"
#include "DiscReader.h"
#include "LocalHttpServer.h"
#include "ReleaseAnswers.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A cue sheet for two audio tracks, the second starting at one minute, with its audio in disc.bin.
// The tests expect the header "The Band - First Album", which joins PERFORMER and TITLE, and the
// track titles Opening and Closing.
const std::string kSheet = "PERFORMER \"The Band\"\nTITLE \"First Album\"\n"
                           "FILE \"disc.bin\" BINARY\n"
                           "  TRACK 01 AUDIO\n    TITLE \"Opening\"\n    INDEX 01 00:00:00\n"
                           "  TRACK 02 AUDIO\n    TITLE \"Closing\"\n    INDEX 01 01:00:00\n";
// Two different release ids, so the lookup can answer with two releases and the cover request can
// name the second one.
const std::string kRelease = "11111111-1111-1111-1111-111111111111";
const std::string kOtherRelease = "22222222-2222-2222-2222-222222222222";

// Runs the event loop until the condition holds, for ten seconds at most.
bool waitUntil(const std::function<bool()> &condition)
{
    // Polls rather than blocking, so the dialog's worker results and network replies are delivered
    // while the test waits.
    QElapsedTimer timer;
    timer.start();
    // Each pass runs queued events for at most 20 ms, so the condition is checked about every 20
    // ms until ten seconds have passed.
    while (!condition() && timer.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The condition is checked once more here, so one that became true during the last pass still
    // counts; a false result means the time ran out.
    return condition();
}

// Each test gets its own temporary directory, settings file and loopback server, and the ui
// callbacks record what the dialog asked of the user.
class ReadDiscDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The second track starts at 1:00 and the tests expect it to last 1:30, so the image runs
        // 150 seconds; at 75 CD frames per second that is 75 * 150 = 11250.
        image
            = writeCueImage(fs::path(dir.path().toStdString()), "disc", kSheet, 75L * 150).string();
        // The id is derived from the image the same way the lookup needs it, so that answerLookup
        // registers the path the dialog will request.
        discId = musicBrainzDiscId(musicBrainzToc(readDisc(image)));
        // Every LookupSettings built from this path reads and writes the same file, which is how
        // the tests see whether the consent was stored.
        settingsFile = dir.filePath(QStringLiteral("cdvennix.conf"));
        CatalogueServers servers;
        servers.musicBrainz = QUrl(QString::fromStdString(server.base()));
        servers.coverArt = QUrl(QString::fromStdString(server.base()));
        // Both the MusicBrainz and the cover art servers point at the loopback server, so no
        // request of these tests leaves the machine.
        LookupSettings(settingsFile).setServers(servers);
        // Counts each question and returns consentAnswer as it stands at that moment, so a test
        // can answer No and then Yes.
        ui.askConsent = [this] {
            ++consentAsked;
            return consentAnswer;
        };
        // Records the path the dialog proposes for the cover and returns coverAnswer, which is
        // empty unless a test sets it.
        ui.chooseCoverFile = [this](const std::string &proposed) -> std::optional<std::string> {
            proposedCover = proposed;
            return coverAnswer;
        };
        // Collects the texts the dialog would show in a message box; the cover test expects none.
        ui.showMessage = [this](const std::string &text) {
            messages.push_back(text);
        };
    }

    // Opens a dialog on the fixture's image and waits until the read has finished, signalled by
    // the OK button becoming enabled.
    std::unique_ptr<ReadDiscDialog> openRead()
    {
        FetchLimits limits;
        // No pause between requests and at most three seconds for each answer, so the lookups run
        // quickly.
        limits.minIntervalMs = 0;
        limits.answerMs = 3000;
        auto dialog = std::make_unique<ReadDiscDialog>(LookupSettings(settingsFile), limits, ui);
        dialog->readFrom(image);
        // EXPECT rather than ASSERT, so a read that did not finish in time prints the status line
        // and the caller still gets the dialog.
        EXPECT_TRUE(waitUntil([&] { return dialog->okButton->isEnabled(); }))
            << dialog->statusLine->text().toStdString();
        return dialog;
    }

    void answerLookup(const std::vector<ReleaseFixture> &releases)
    {
        // The answer is registered for the full path with its query, built from the disc id
        // computed in SetUp.
        server.answer("/ws/2/discid/" + discId + "?inc=recordings+artist-credits&fmt=json",
                      {HttpAnswer {200, discAnswer(releases), {}}});
    }

    ReleaseFixture release(const std::string &id, const std::string &title)
    {
        // A release with one entry that names the fixture's disc id and two track titles; in the
        // expected text the lengths 1:00 and 1:30 are the ones the disc itself gives.
        return ReleaseFixture {id, title, "The Artist", {{{discId}, {"Uno", "Dos"}, {}, ""}}};
    }

    QTemporaryDir dir;
    LocalHttpServer server;
    std::string image;
    std::string discId;
    QString settingsFile;
    ReadDiscUi ui;
    int consentAsked = 0;
    bool consentAnswer = true;
    std::optional<std::string> coverAnswer;
    std::string proposedCover;
    std::vector<std::string> messages;
};

TEST_F(ReadDiscDialogTest, ReadsTheDiscOffTheWindowsThreadAndGivesItsTracks)
{
    // openRead already waited for the read, so the dialog's state can be checked at once.
    auto dialog = openRead();
    EXPECT_EQ(dialog->statusLine->text(), QStringLiteral("The tracks come from the disc."));
    EXPECT_THAT(dialog->tracksView->toPlainText().toStdString(),
                HasSubstr("The Band - First Album\n\n1. Opening  1:00\n2. Closing  1:30"));
    EXPECT_TRUE(dialog->lookupButton->isEnabled());
    dialog->okButton->click();
    ASSERT_TRUE(dialog->choice());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->choice()->tracks.title, "The Band - First Album");
    EXPECT_EQ(dialog->choice()->coverPath, "");
    // Reading a disc and accepting it makes no request; the lookup only starts from its button.
    EXPECT_TRUE(server.requests().empty()); // nothing goes over the network unasked
}

TEST_F(ReadDiscDialogTest, ADamagedImageChangesNothing)
{
    // The cue sheet now names an audio file that is not there.
    fs::remove(fs::path(image).replace_extension(".bin"));
    ReadDiscDialog dialog(LookupSettings(settingsFile), {}, ui);
    dialog.readFrom(image);
    // OK never becomes enabled here, so the wait is on the image button, which becomes usable
    // again once the read has ended.
    ASSERT_TRUE(waitUntil([&] { return dialog.imageButton->isEnabled(); }));
    EXPECT_THAT(dialog.statusLine->text().toStdString(), HasSubstr("disc.bin is not beside it"));
    EXPECT_FALSE(dialog.okButton->isEnabled());
    EXPECT_FALSE(dialog.lookupButton->isEnabled());
    EXPECT_EQ(dialog.tracksView->toPlainText(), QString());
}

// The first lookup asks; a No sends nothing and is asked again next time, a Yes is kept.
TEST_F(ReadDiscDialogTest, AsksOnceBeforeTheFirstLookup)
{
    answerLookup({release(kRelease, "Looked Up")});
    auto dialog = openRead();
    consentAnswer = false;
    dialog->lookupButton->click();
    EXPECT_EQ(consentAsked, 1);
    EXPECT_TRUE(server.requests().empty());
    // A fresh LookupSettings reads the file, so this shows the No was not stored.
    EXPECT_FALSE(LookupSettings(settingsFile).consent());

    consentAnswer = true;
    dialog->lookupButton->click();
    EXPECT_EQ(consentAsked, 2);
    ASSERT_TRUE(waitUntil([&] {
        return dialog->statusLine->text() == QStringLiteral("The tracks come from MusicBrainz.");
    })) << dialog->statusLine->text().toStdString();
    EXPECT_TRUE(LookupSettings(settingsFile).consent());
    EXPECT_THAT(dialog->tracksView->toPlainText().toStdString(),
                HasSubstr("The Artist - Looked Up\n\n1. Uno  1:00\n2. Dos  1:30"));

    // A second dialog reads the stored Yes, so its lookup does not ask again and the count stays
    // at 2.
    auto again = openRead();
    again->lookupButton->click();
    EXPECT_EQ(consentAsked, 2);
}

TEST_F(ReadDiscDialogTest, ListsTheReleasesAndTakesTheChosenOnesCover)
{
    answerLookup({release(kRelease, "Looked Up"), release(kOtherRelease, "Looked Up Again")});
    // The front cover is answered with a redirect to another path, so the download must follow the
    // Location header to reach the picture.
    server.answer("/release/" + kOtherRelease + "/front-500",
                  {HttpAnswer {302, "", {{"Location", server.base() + "/ia/cover.jpg"}}}});
    server.answer("/ia/cover.jpg", {HttpAnswer {200, jpegPicture(), {}}});
    const std::string coverPath = dir.filePath(QStringLiteral("cover.jpg")).toStdString();
    coverAnswer = coverPath;
    auto dialog = openRead();
    dialog->lookupButton->click();
    ASSERT_TRUE(waitUntil([&] { return dialog->releaseList->count() == 2; }));
    EXPECT_FALSE(dialog->releaseList->isHidden());
    EXPECT_THAT(dialog->releaseList->item(1)->text().toStdString(),
                HasSubstr("Looked Up Again - The Artist (2001-05-04, GB"));
    // Choosing a row updates the track view at once, with no wait for the event loop.
    dialog->releaseList->setCurrentRow(1);
    EXPECT_THAT(dialog->tracksView->toPlainText().toStdString(),
                HasSubstr("The Artist - Looked Up Again"));
    dialog->okButton->click();
    // The cover is downloaded after OK, so the choice is only set once that download has finished.
    ASSERT_TRUE(waitUntil([&] { return dialog->choice().has_value(); }));
    EXPECT_EQ(dialog->choice()->tracks.title, "The Artist - Looked Up Again");
    EXPECT_EQ(dialog->choice()->coverPath, coverPath);
    // The proposed cover file is named cover.jpg, whatever its directory.
    EXPECT_EQ(fs::path(proposedCover).filename(), "cover.jpg");
    std::ifstream in(coverPath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file written must hold exactly the bytes the server sent.
    EXPECT_EQ(bytes, jpegPicture());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReadDiscDialogTest, KeepsTheDiscsTracksWhenTheLookupFails)
{
    struct Case
    {
        // name labels the trace, answer is what the server returns for the lookup, and status is a
        // substring the status line must contain.
        const char *name;
        HttpAnswer answer;
        const char *status;
    };
    const std::vector<Case> cases {
        {"not found", HttpAnswer {404, "", {}},
         "This disc is not in MusicBrainz; the tracks come from the disc"},
        {"malformed", HttpAnswer {200, "{]", {}},
         "The answer of MusicBrainz cannot be read; the tracks come from the disc"},
        {"server error", HttpAnswer {502, "", {}}, "answered HTTP 502"},
    };
    // Consent is stored beforehand, so no case depends on askConsent.
    LookupSettings(settingsFile).setConsent(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case registers its own answer and opens a new dialog, so no state carries over from
        // the case before.
        server.answer("/ws/2/discid/" + discId + "?inc=recordings+artist-credits&fmt=json",
                      {c.answer});
        auto dialog = openRead();
        dialog->lookupButton->click();
        ASSERT_TRUE(waitUntil([&] { return dialog->okButton->isEnabled(); }));
        EXPECT_THAT(dialog->statusLine->text().toStdString(), HasSubstr(c.status));
        EXPECT_THAT(dialog->tracksView->toPlainText().toStdString(), HasSubstr("1. Opening  1:00"));
        dialog->okButton->click();
        ASSERT_TRUE(dialog->choice());
        // With the lookup failed, OK still takes the tracks read from the disc.
        EXPECT_EQ(dialog->choice()->tracks.title, "The Band - First Album");
    }
}

// Cancel while the service takes its time: the dialog ends at once and takes nothing.
TEST_F(ReadDiscDialogTest, CancelEndsASlowLookup)
{
    LookupSettings(settingsFile).setConsent(true);
    // The answer carries 1500 besides its status and body, and Cancel is clicked without running
    // the event loop, so the lookup is still open when the dialog is cancelled.
    server.answer("/ws/2/discid/" + discId + "?inc=recordings+artist-credits&fmt=json",
                  {HttpAnswer {200, discAnswer({release(kRelease, "Late")}), {}, 1500}});
    auto dialog = openRead();
    dialog->lookupButton->click();
    EXPECT_TRUE(dialog->cancelButton->isEnabled());
    dialog->cancelButton->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // The dialog is destroyed before events run, so any late reply or worker result arrives after
    // it is gone; the test also checks that nothing fails then.
    dialog.reset();
    QApplication::processEvents();
}

// Refresh lists the drives again, so that a drive plugged in while the dialog is open can be
// read; the drive chosen stays chosen while it is there.
struct RefreshCase
{
    const char *name;
    std::vector<std::string> atOpen;
    // listed is the expected box contents after Refresh, current the expected current text, and
    // status the expected status line.
    std::string chosen; // chosen in the box before Refresh; empty: left as it is
    std::vector<std::string> afterwards;
    QStringList listed; // the box after Refresh
    QString current;
    const char *status;
};

// Gives gtest the row's name to print for a failing parameter.
void PrintTo(const RefreshCase &row, std::ostream *out)
{
    *out << row.name;
}

class ReadDiscRefreshTest : public ::testing::TestWithParam<RefreshCase>
{
};

TEST_P(ReadDiscRefreshTest, ListsTheDrivesThereAreNow)
{
    const RefreshCase &row = GetParam();
    QTemporaryDir dir;
    std::vector<std::string> drives = row.atOpen;
    int listed = 0;
    ReadDiscUi ui;
    // The lambda captures drives by reference, so setting it before Refresh changes what the
    // second listing returns; listed counts the calls.
    ui.listDrives = [&] {
        ++listed;
        return drives;
    };
    ReadDiscDialog dialog(LookupSettings(dir.filePath(QStringLiteral("cdvennix.conf"))), {}, ui);
    // The dialog lists the drives once while it is being built.
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(dialog.driveBox->count(), static_cast<int>(row.atOpen.size()));
    if (!row.chosen.empty())
        dialog.driveBox->setCurrentText(QString::fromStdString(row.chosen));

    drives = row.afterwards;
    ASSERT_TRUE(dialog.refreshButton->isEnabled());
    dialog.refreshButton->click();
    // Refresh lists them once more, without reopening the dialog.
    EXPECT_EQ(listed, 2);
    QStringList inBox;
    for (int i = 0; i < dialog.driveBox->count(); ++i)
        inBox << dialog.driveBox->itemText(i);
    EXPECT_EQ(inBox, row.listed);
    EXPECT_EQ(dialog.driveBox->currentText(), row.current);
    // The read button and the drive box are enabled only when at least one drive is listed.
    EXPECT_EQ(dialog.readButton->isEnabled(), !row.afterwards.empty());
    EXPECT_EQ(dialog.driveBox->isEnabled(), !row.afterwards.empty());
    EXPECT_EQ(dialog.statusLine->text(), QString::fromUtf8(row.status));
}

INSTANTIATE_TEST_SUITE_P(Drives, ReadDiscRefreshTest,
                         ::testing::Values(RefreshCase {"PluggedInAfterOpening",
                                                        {},
                                                        "",
                                                        {"/dev/sr0"},
                                                        {"/dev/sr0"},
                                                        "/dev/sr0",
                                                        "1 CD drive found."},
                                           RefreshCase {"ChosenDriveStays",
                                                        {"/dev/sr0", "/dev/sr1"},
                                                        "/dev/sr1",
                                                        {"/dev/sr0", "/dev/sr1", "/dev/sr2"},
                                                        {"/dev/sr0", "/dev/sr1", "/dev/sr2"},
                                                        "/dev/sr1",
                                                        "3 CD drives found."},
                                           RefreshCase {"ChosenDriveUnplugged",
                                                        {"/dev/sr0", "/dev/sr1"},
                                                        "/dev/sr1",
                                                        {"/dev/sr0"},
                                                        {"/dev/sr0"},
                                                        "/dev/sr0",
                                                        "1 CD drive found."},
                                           RefreshCase {"AllUnplugged",
                                                        {"/dev/sr0", "/dev/sr1"},
                                                        "",
                                                        {},
                                                        {},
                                                        "",
                                                        "No CD drive found: read a disc image."}),
                         [](const ::testing::TestParamInfo<RefreshCase> &info) {
                             // Each instance is named after its row; gtest allows only letters,
                             // digits and underscores in these names.
                             return std::string(info.param.name);
                         });

} // namespace

int main(int argc, char **argv)
{
    // Runs offscreen unless a platform is already set, so the tests need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication is built before the tests run, since every dialog needs it.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
