// The File menu's "Read Disc...": the track list of a disc (or disc image), looked up on
// MusicBrainz on request, into the title and contents as an import puts it.
#include "CommandGuard.h"
#include "ReadDiscDialog.h"
#include "TrackImport.h"
#include "Unit1.h"

void TForm1::ReadDisc1Click()
{
    runGuarded([this] {
        ReadDiscDialog dialog(LookupSettings(), FetchLimits {}, readDiscDialogs(this), this);
        if (dialog.exec() != QDialog::Accepted || !dialog.choice())
            return;
        ImportedTracks tracks = dialog.choice()->tracks;
        // The cover the dialog saved becomes the picture, as an album folder's cover does.
        tracks.coverFile = dialog.choice()->coverPath;
        applyTrackList(tracks, [this, &tracks] { return takeImportedCover(tracks, {}); });
    });
}
