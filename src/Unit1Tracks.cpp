#include "AtomicFile.h"
#include "AudioTags.h"
#include "BitmapReader.h"
#include "CommandGuard.h"
#include "ContentsFit.h"
#include "ContentsLines.h"
#include "CoverFileDialog.h"
#include "TextSheet.h"
#include "TrackImport.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QByteArray>
#include <QFileDialog>
#include <QRadioButton>
#include <filesystem>

namespace {

QString audioNameFilter()
{
    QStringList patterns {QStringLiteral("*.cue"), QStringLiteral("*.m3u"),
                          QStringLiteral("*.m3u8")};
    for (const std::string &extension : audioFileExtensions())
        patterns << QStringLiteral("*.") + QString::fromStdString(extension);
    return QStringLiteral("Albums, CUE sheets and playlists (%1)").arg(patterns.join(u' '));
}

// Qt's own dialog: a CUE sheet, a playlist, or any audio file of an album folder.
std::optional<std::string> chooseTrackSource(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("Import Tracks"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(audioNameFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> chooseCoverFile(QWidget *parent, const std::string &proposedPath)
{
    return askForCoverFile(parent, QStringLiteral("Import Tracks"),
                           QStringLiteral("The album's audio files carry a cover picture. Save it "
                                          "as a picture file and use it on the folder?"),
                           proposedPath);
}

// Written as design files are: whole or not at all (EFileError "Unable to write to PATH").
void writeCoverFile(const EmbeddedCover &cover, const std::string &path)
{
    AtomicFileWriter file(path);
    file.write(cover.bytes);
    file.commit();
}

// Why the picture reader refuses the cover, or empty when it takes it.
std::string coverRefusal(const EmbeddedCover &cover)
{
    try {
        decodePicture(QByteArray::fromStdString(cover.bytes),
                      cover.extension == "png" ? PictureFormat::Png : PictureFormat::Jpeg);
    } catch (const std::runtime_error &e) {
        return e.what();
    }
    return {};
}

// Replaces a box's whole text as one edit that the box's own undo takes back.
std::string importedSource(const std::string &chosen)
{
    // An audio file stands for its album: the folder that holds it, or the album above it
    // when that folder is one of its discs.
    if (trackSourceKind(chosen) == TrackSourceKind::None && hasAudioExtension(chosen))
        return albumFolderOf(chosen);
    return chosen;
}

} // namespace

void TForm1::setUpTrackImport()
{
    trackImportUi.chooseSource = [this] {
        return chooseTrackSource(this);
    };
    trackImportUi.chooseCoverFile = [this](const std::string &proposed) {
        return chooseCoverFile(this, proposed);
    };
    trackImportUi.showMessage = [](const std::string &text) {
        showPlainMessage(QString::fromStdString(text));
    };
    trackImportUi.offerFit = [](const std::string &text) {
        return showPlainMessageOffering(QString::fromStdString(text),
                                        QStringLiteral("Fit to the boxes"));
    };
}

void TForm1::Import1Click()
{
    runGuarded([this] {
        const std::optional<std::string> chosen = trackImportUi.chooseSource();
        if (chosen)
            importTracksFrom(importedSource(*chosen));
    });
}

void TForm1::importTracksFrom(const std::string &source)
{
    const ImportedTracks tracks = importTracks(source);
    applyTrackList(tracks, [this, &tracks, &source] { return takeImportedCover(tracks, source); });
}

void TForm1::applyTrackList(const ImportedTracks &tracks,
                            const std::function<std::string()> &takeCover)
{
    std::optional<QString> title;
    if (tracks.title)
        title = QString::fromStdString(*tracks.title);
    textSheet_->replaceAsEdits(title, QString::fromStdString(contentsBoxText(tracks.contents)));
    design_.setModified(true);

    // The track list stays when the cover cannot be saved or read: that error is shown and
    // the import goes on to its messages.
    std::string coverLeftOut;
    runGuarded([&takeCover, &coverLeftOut] { coverLeftOut = takeCover(); });

    const ContentsOverflow overflow = contentsOverflow(design_.fields());
    std::string message;
    auto add = [&message](const std::string &part) {
        if (!part.empty())
            message += (message.empty() ? "" : "\n\n") + part;
    };
    for (const std::string &note : tracks.notes)
        add(note);
    add(unreadableFilesMessage(tracks.unreadable));
    add(coverLeftOut);
    const std::string leftOut = linesLeftOutMessage(overflow.folderLines, overflow.caseLines);
    add(leftOut);
    if (message.empty())
        return;
    if (leftOut.empty()) {
        trackImportUi.showMessage(message);
        return;
    }
    // Fitting changes the contents' size as the Fonts page does; the page shows the new size.
    if (trackImportUi.offerFit(message))
        trackImportUi.showMessage(contentsFitMessage(fitContentsToBoxes(design_)));
}

std::string TForm1::takeImportedCover(const ImportedTracks &tracks, const std::string &source)
{
    std::string cover = tracks.coverFile;
    if (cover.empty() && trackSourceKind(source) == TrackSourceKind::Folder) {
        if (const std::optional<EmbeddedCover> embedded = findEmbeddedCover(tracks.audioFiles)) {
            // A cover the picture reader refuses would only fail later, when it is used.
            if (const std::string refusal = coverRefusal(*embedded); !refusal.empty())
                return "The cover picture in the audio files was left out: " + refusal;
            const std::string proposed
                = (std::filesystem::path(tracks.albumFolder) / ("cover." + embedded->extension))
                      .string();
            // Nothing is written unless the user chooses a file.
            if (const std::optional<std::string> path = trackImportUi.chooseCoverFile(proposed)) {
                writeCoverFile(*embedded, *path);
                cover = *path;
            }
        }
    }
    if (cover.empty())
        return {};
    // Choosing a placement is an edit of its own: it sets modified.
    if (design_.imagePlacement() == ImagePlacement::None)
        RadioButton10->setChecked(true);
    imagePage_->selectImageFile(design_, cover);
    imagePage_->loadChosenImage(design_);
    return {};
}
