#pragma once

#include "CatalogueLookup.h"
#include "DiscContents.h"
#include "LookupSettings.h"
#include "TrackImport.h"

#include <QDialog>
#include <QFutureWatcher>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// What the dialog asks of the person beyond itself; the tests answer in its place.
struct ReadDiscUi
{
    // The CD drives there are now: listed when the dialog opens and again on Refresh, so that
    // a drive plugged in later is found. None when empty.
    std::function<std::vector<std::string>()> listDrives;
    // A disc image to read (.cue or .toc), or none.
    std::function<std::optional<std::string>()> chooseImage;
    // The one-time question before the first lookup: what is sent, and to whom.
    std::function<bool()> askConsent;
    // The cover was found: where to save it (proposed: cover.jpg or cover.png), or none.
    std::function<std::optional<std::string>(const std::string &proposed)> chooseCoverFile;
    std::function<void(const std::string &)> showMessage;
};

// The track list the person took, and the cover saved for it (empty: none).
struct ReadDiscChoice
{
    ImportedTracks tracks;
    std::string coverPath;
};

// "Read Disc": reads the disc in a drive (or a disc image) off the window's thread with a
// progress line and Cancel, shows its track list, and on request looks it up on MusicBrainz
// (asking once for consent, kept in the settings), lists the releases to choose from and
// offers the chosen release's front cover from the Cover Art Archive.
class ReadDiscDialog : public QDialog
{
    Q_OBJECT
public:
    ReadDiscDialog(LookupSettings settings, FetchLimits limits, ReadDiscUi ui,
                   QWidget *parent = nullptr);
    ~ReadDiscDialog() override;

    // Reads a drive or an image; the drive box's choice with the Read button.
    void readFrom(const std::string &source);
    void lookUp();
    // Lists the drives again; the one chosen stays chosen while it is there.
    void refreshDrives();
    // Set when the person took a track list.
    const std::optional<ReadDiscChoice> &choice() const { return choice_; }

    QComboBox *driveBox = nullptr;
    QPushButton *refreshButton = nullptr;
    QPushButton *imageButton = nullptr;
    QPushButton *readButton = nullptr;
    QPushButton *lookupButton = nullptr;
    QListWidget *releaseList = nullptr;
    QPlainTextEdit *tracksView = nullptr;
    QLabel *statusLine = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

private:
    using ReadOutcome = std::variant<DiscContents, std::string>;
    void readEnded();
    void showTracks(const ImportedTracks &tracks);
    void releaseChosen(int row);
    void takeTracks();
    void setBusy(const QString &status);
    void setIdle(const QString &status);
    std::vector<std::string> listDrives() const;

    LookupSettings settings_;
    ReadDiscUi ui_;
    CatalogueLookup lookup_;
    QFutureWatcher<ReadOutcome> reading_;
    std::optional<DiscContents> disc_;
    std::string discId_;
    std::vector<Release> releases_;
    const Release *release_ = nullptr;
    ImportedTracks tracks_;
    std::optional<ReadDiscChoice> choice_;
};

// The default answers: the system's drives, Qt's dialogs and message boxes over the parent.
ReadDiscUi readDiscDialogs(QWidget *parent);
