/*
 * Lets the user read a CD's table of contents from a drive or a disc image, shows its tracks,
 * optionally looks the disc up on MusicBrainz, and ends with the chosen tracks and an optional
 * saved cover in choice_. Every system dialog comes through the ReadDiscUi callbacks, and an empty
 * callback acts as a cancel or an empty answer. The disc is read on a worker thread watched by
 * reading_, and readEnded takes the result back on the dialog's thread. disc_, discId_, tracks_,
 * releases_ and release_, which points into releases_, hold what has been read and chosen. setBusy
 * disables the controls while a read, lookup or cover fetch runs, and setIdle enables them again
 * from that state.
 */
#include "ReadDiscDialog.h"

#include "AtomicFile.h"
#include "BitmapReader.h"
#include "CoverFileDialog.h"
#include "DiscId.h"
#include "DiscReader.h"
#include "DiscTrackList.h"
#include "NetworkFetcher.h"
#include "PictureFormat.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("Read Disc");

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

// Builds the real callbacks, each owning its dialog on parent.
ReadDiscUi readDiscDialogs(QWidget *parent)
{
    ReadDiscUi ui;
    ui.listDrives = discDrives;
    ui.chooseImage = [parent]() -> std::optional<std::string> {
        QFileDialog dialog(parent, QStringLiteral("Read Disc Image"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(QStringLiteral("Disc images (*.cue *.toc)"));
        // Both a cancelled dialog and an accepted one without a file count as no choice.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first().toStdString();
    };
    ui.askConsent = [parent] {
        // The hosts named in the question come from the configured servers, so the text names the
        // servers the lookup really uses.
        const CatalogueServers servers = LookupSettings().servers();
        QMessageBox question(
            QMessageBox::Question, QStringLiteral("Look up on MusicBrainz"),
            QStringLiteral(
                "To look the disc up, the program sends its disc ID (computed from the table of "
                "contents) to MusicBrainz (%1), and for a cover the release's ID to the Cover "
                "Art Archive (%2), which redirects to the Internet Archive. Each request "
                "carries the program's name, version and home page and, like any web request, "
                "this computer's address. Nothing else is sent.\n\nLook discs up on "
                "MusicBrainz?")
                .arg(servers.musicBrainz.host(), servers.coverArt.host()),
            QMessageBox::Yes | QMessageBox::No, parent);
        // Only Yes gives consent; No or closing the box refuses.
        return question.exec() == QMessageBox::Yes;
    };
    ui.chooseCoverFile = [parent](const std::string &proposedPath) {
        return askForCoverFile(parent, kTitle,
                               QStringLiteral("The Cover Art Archive has the release's front "
                                              "cover. Save it as a picture file and use it on the "
                                              "folder?"),
                               proposedPath);
    };
    ui.showMessage = [parent](const std::string &text) {
        QMessageBox box(QMessageBox::Information, kTitle, fromStd(text), QMessageBox::Ok, parent);
        box.exec();
    };
    return ui;
}

ReadDiscDialog::ReadDiscDialog(LookupSettings settings, FetchLimits limits, ReadDiscUi ui,
                               QWidget *parent)
    : QDialog(parent)
    , settings_(std::move(settings))
    , ui_(std::move(ui))
    , lookup_(settings_.servers(), std::make_unique<NetworkFetcher>(), limits)
{
    setWindowTitle(kTitle);
    auto *layout = new QVBoxLayout(this);
    auto *sourceRow = new QHBoxLayout;
    driveBox = new QComboBox(this);
    // Listed once, to fill the box, to enable the drive controls and to decide on the automatic
    // read below.
    const std::vector<std::string> drives = listDrives();
    for (const std::string &drive : drives)
        driveBox->addItem(fromStd(drive));
    auto *driveLabel = new QLabel(QStringLiteral("&Drive:"), this);
    driveLabel->setBuddy(driveBox);
    refreshButton = new QPushButton(QStringLiteral("Re&fresh"), this);
    refreshButton->setToolTip(QStringLiteral("List the CD drives again"));
    readButton = new QPushButton(QStringLiteral("&Read"), this);
    imageButton = new QPushButton(QStringLiteral("Disc &Image..."), this);
    sourceRow->addWidget(driveLabel);
    sourceRow->addWidget(driveBox, 1);
    sourceRow->addWidget(refreshButton);
    sourceRow->addWidget(readButton);
    sourceRow->addWidget(imageButton);
    layout->addLayout(sourceRow);

    tracksView = new QPlainTextEdit(this);
    tracksView->setReadOnly(true);
    tracksView->setMinimumSize(420, 220);
    layout->addWidget(tracksView, 1);

    lookupButton = new QPushButton(QStringLiteral("&Look up on MusicBrainz"), this);
    // No disc has been read yet, so there is no disc ID to look up.
    lookupButton->setEnabled(false);
    layout->addWidget(lookupButton, 0, Qt::AlignLeft);
    releaseList = new QListWidget(this);
    // The list is shown only when a lookup finds more than one release.
    releaseList->setVisible(false);
    releaseList->setMaximumHeight(120);
    layout->addWidget(releaseList);

    statusLine = new QLabel(this);
    statusLine->setWordWrap(true);
    layout->addWidget(statusLine);

    auto *buttons = new QDialogButtonBox(this);
    okButton = buttons->addButton(QStringLiteral("Use These Tracks"), QDialogButtonBox::AcceptRole);
    cancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    okButton->setEnabled(false);
    layout->addWidget(buttons);

    connect(readButton, &QPushButton::clicked, this, [this] {
        // With an empty drive box the index is -1 and nothing is read.
        if (driveBox->currentIndex() >= 0)
            readFrom(driveBox->currentText().toStdString());
    });
    connect(refreshButton, &QPushButton::clicked, this, &ReadDiscDialog::refreshDrives);
    connect(imageButton, &QPushButton::clicked, this, [this] {
        // An empty chooseImage callback counts as a cancelled dialog.
        if (const std::optional<std::string> image
            = ui_.chooseImage ? ui_.chooseImage() : std::nullopt)
            readFrom(*image);
    });
    connect(lookupButton, &QPushButton::clicked, this, &ReadDiscDialog::lookUp);
    connect(releaseList, &QListWidget::currentRowChanged, this, &ReadDiscDialog::releaseChosen);
    connect(okButton, &QPushButton::clicked, this, &ReadDiscDialog::takeTracks);
    // Cancel ends the dialog at any time: a read still running finishes unseen, a lookup is
    // cancelled with the dialog.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The worker's outcome is taken up on the dialog's thread once the future finishes.
    connect(&reading_, &QFutureWatcher<ReadOutcome>::finished, this, &ReadDiscDialog::readEnded);

    if (drives.empty())
        setIdle(QStringLiteral("No CD drive found: read a disc image."));
    readButton->setEnabled(!drives.empty());
    driveBox->setEnabled(!drives.empty());
    // The only drive is read at once.
    if (drives.size() == 1)
        readFrom(drives.front());
}

ReadDiscDialog::~ReadDiscDialog()
{
    // Cuts the watcher's signal before the members go, so a read finishing during destruction
    // cannot call readEnded on a half-destroyed dialog.
    reading_.disconnect(this);
}

std::vector<std::string> ReadDiscDialog::listDrives() const
{
    // Without the callback the dialog offers no drives, only disc images.
    return ui_.listDrives ? ui_.listDrives() : std::vector<std::string> {};
}

void ReadDiscDialog::refreshDrives()
{
    const QString chosen = driveBox->currentText();
    const std::vector<std::string> drives = listDrives();
    driveBox->clear();
    for (const std::string &drive : drives)
        driveBox->addItem(fromStd(drive));
    // The drive chosen before stays chosen when it is still listed. Otherwise findText gives -1
    // and the first drive is taken; for example, "D:" gone and "E:", "F:" listed selects "E:".
    driveBox->setCurrentIndex(std::max(0, driveBox->findText(chosen)));
    if (drives.empty())
        setIdle(QStringLiteral("No CD drive found: read a disc image."));
    else
        setIdle(drives.size() == 1 ? QStringLiteral("1 CD drive found.")
                                   : QStringLiteral("%1 CD drives found.").arg(drives.size()));
}

void ReadDiscDialog::setBusy(const QString &status)
{
    statusLine->setText(status);
    // Cancel is left out, so the dialog can be closed during any busy step.
    for (QWidget *control : std::initializer_list<QWidget *> {
             readButton, refreshButton, imageButton, lookupButton, okButton, driveBox, releaseList})
        control->setEnabled(false);
}

void ReadDiscDialog::setIdle(const QString &status)
{
    statusLine->setText(status);
    // Enabling is worked out again from the state each time, not restored from before setBusy.
    readButton->setEnabled(driveBox->count() > 0);
    driveBox->setEnabled(driveBox->count() > 0);
    refreshButton->setEnabled(true);
    imageButton->setEnabled(true);
    // Look up and Use These Tracks need a disc that was read and whose disc ID and track list were
    // built.
    lookupButton->setEnabled(disc_.has_value());
    releaseList->setEnabled(true);
    okButton->setEnabled(disc_.has_value());
}

void ReadDiscDialog::readFrom(const std::string &source)
{
    // A second request while a read runs is dropped rather than queued.
    if (reading_.isRunning())
        return;
    // Only the last path part is shown, so a source of "/images/album.cue" reads as "Reading
    // album.cue...".
    setBusy(QStringLiteral("Reading %1...").arg(QFileInfo(fromStd(source)).fileName()));
    // A drive can take seconds to spin up: the disc is read on a worker thread.
    reading_.setFuture(QtConcurrent::run([source]() -> ReadOutcome {
        try {
            return readDisc(source);
        } catch (const std::exception &e) {
            // Errors become the string alternative of ReadOutcome, so nothing is thrown on the
            // worker thread.
            return std::string(e.what());
        } catch (...) {
            return std::string("The disc cannot be read");
        }
    }));
}

void ReadDiscDialog::readEnded()
{
    const ReadOutcome outcome = reading_.result();
    if (const std::string *error = std::get_if<std::string>(&outcome)) {
        // A failed read changes nothing: the track list read before stays.
        setIdle(fromStd(*error));
        return;
    }
    // A new disc drops the releases and release choice of the previous one.
    disc_ = std::get<DiscContents>(outcome);
    releases_.clear();
    release_ = nullptr;
    releaseList->clear();
    releaseList->setVisible(false);
    try {
        // If the disc ID or track list cannot be built, disc_ is reset so neither lookup nor
        // accepting is possible. The text of the previous disc stays in the view.
        discId_ = musicBrainzDiscId(musicBrainzToc(*disc_));
        tracks_ = discTrackList(*disc_);
    } catch (const std::exception &e) {
        disc_.reset();
        setIdle(fromStd(e.what()));
        return;
    }
    showTracks(tracks_);
    setIdle(QStringLiteral("The tracks come from the disc."));
}

void ReadDiscDialog::showTracks(const ImportedTracks &tracks)
{
    // With a title the view shows it, a blank line, then one line per track.
    QString text = tracks.title ? fromStd(*tracks.title) + QStringLiteral("\n\n") : QString();
    for (const std::string &line : tracks.contents)
        text += fromStd(line) + QLatin1Char('\n');
    tracksView->setPlainText(text);
}

void ReadDiscDialog::lookUp()
{
    if (!disc_)
        return;
    // Consent is asked once and remembered in settings_, so later lookups go ahead without the
    // question.
    if (!settings_.consent()) {
        if (!ui_.askConsent || !ui_.askConsent())
            return;
        settings_.setConsent(true);
    }
    setBusy(QStringLiteral("Asking MusicBrainz about the disc..."));
    // The callback uses this; its Cancelled outcome, which comes when the dialog ends the lookup,
    // returns without touching the dialog.
    lookup_.lookUpDisc(discId_, [this](const DiscLookup &found) {
        if (found.outcome == DiscLookup::Outcome::Cancelled)
            return;
        if (found.outcome != DiscLookup::Outcome::Found) {
            // The disc's own track list stays.
            setIdle(found.message.endsWith(QStringLiteral("the tracks come from the disc"))
                        ? found.message
                        : found.message + QStringLiteral("; the tracks come from the disc"));
            return;
        }
        releases_ = found.releases;
        releaseList->clear();
        for (const Release &release : releases_)
            releaseList->addItem(fromStd(releaseSummary(release)));
        // A single release skips the list and is taken straight away below.
        releaseList->setVisible(releases_.size() > 1);
        setIdle(
            releases_.size() > 1
                ? QStringLiteral("The disc is in %1 releases: choose one.").arg(releases_.size())
                : QStringLiteral("The tracks come from MusicBrainz."));
        if (releases_.size() == 1)
            releaseChosen(0);
    });
}

void ReadDiscDialog::releaseChosen(int row)
{
    // A cleared list reports row -1, and a row past the releases is ignored just as safely.
    if (!disc_ || row < 0 || static_cast<std::size_t>(row) >= releases_.size())
        return;
    try {
        tracks_ = releaseTrackList(releases_[static_cast<std::size_t>(row)], discId_, *disc_);
        // release_ is set only after the release's track list was built, so a cover is fetched
        // only for the release whose tracks are in use.
        release_ = &releases_[static_cast<std::size_t>(row)];
        statusLine->setText(QStringLiteral("The tracks come from MusicBrainz."));
    } catch (const CatalogueAnswerError &e) {
        release_ = nullptr;
        // On a bad answer the tracks fall back to the disc's own list and no cover will be asked
        // for.
        tracks_ = discTrackList(*disc_);
        statusLine->setText(fromStd(e.what()) + QStringLiteral("; the tracks come from the disc"));
    }
    showTracks(tracks_);
}

void ReadDiscDialog::takeTracks()
{
    if (!disc_)
        return;
    // Without a chosen release there is no cover to fetch: the disc's tracks are accepted at once.
    if (!release_) {
        choice_ = ReadDiscChoice {tracks_, {}};
        accept();
        return;
    }
    setBusy(QStringLiteral("Asking the Cover Art Archive for the front cover..."));
    cancelButton->setEnabled(true);
    lookup_.fetchCover(release_->id, [this](const CoverFetch &cover) {
        if (cover.outcome == CoverFetch::Outcome::Cancelled)
            return;
        // The tracks are chosen in every outcome except Cancelled; the cover is only added to
        // them.
        choice_ = ReadDiscChoice {tracks_, {}};
        if (cover.outcome == CoverFetch::Outcome::Failed && ui_.showMessage)
            ui_.showMessage("The cover was left out: " + cover.message.toStdString());
        if (cover.outcome == CoverFetch::Outcome::Found) {
            const std::optional<PictureFormat> format = pictureFormatOfContent(cover.bytes);
            std::string refusal;
            // Only JPEG and PNG are taken, and decodePicture is run only to prove the bytes
            // decode; its result is not kept.
            if (!format || (*format != PictureFormat::Jpeg && *format != PictureFormat::Png)) {
                refusal = "it is no JPEG or PNG picture";
            } else {
                try {
                    decodePicture(cover.bytes, *format);
                } catch (const std::runtime_error &e) {
                    refusal = e.what();
                }
            }
            if (!refusal.empty()) {
                if (ui_.showMessage)
                    ui_.showMessage("The Cover Art Archive's picture was left out: " + refusal);
            } else {
                // The proposed file lies in the home folder with an extension that matches the
                // format, for example cover.png for a PNG.
                const std::string proposed
                    = QDir::home()
                          .filePath(*format == PictureFormat::Png ? QStringLiteral("cover.png")
                                                                  : QStringLiteral("cover.jpg"))
                          .toStdString();
                // Nothing is written unless the person chooses a file.
                const std::optional<std::string> path
                    = ui_.chooseCoverFile ? ui_.chooseCoverFile(proposed) : std::nullopt;
                if (path) {
                    try {
                        AtomicFileWriter file(*path);
                        file.write(cover.bytes.toStdString());
                        file.commit();
                        // The cover path is recorded only after the commit returned, so a failed
                        // write leaves choice_ without a cover.
                        choice_->coverPath = *path;
                    } catch (const std::exception &e) {
                        if (ui_.showMessage)
                            ui_.showMessage(e.what());
                    }
                }
            }
        }
        // The dialog is accepted in every outcome but Cancelled, with or without a cover.
        accept();
    });
}
