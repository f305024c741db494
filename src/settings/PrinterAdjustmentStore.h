#pragma once

#include "DiscSheet.h"
#include "PagePainter.h"
#include "PaperKind.h"

#include <QString>
#include <optional>
#include <utility>

// What is kept for one printer: the paper it prints the cut-out form on, the correction for a
// printer that puts the page a little off, and the sheet it prints disc labels on. A plain
// sheet is the default DiscSheet (its paper is the printer's, above); a custom one has its own
// paper.
struct PrinterAdjustment
{
    PrinterAdjustment() = default;
    PrinterAdjustment(PaperKind paper, const PageCorrection &correction,
                      DiscSheet discSheet = DiscSheet())
        : paper(paper)
        , correction(correction)
        , discSheet(std::move(discSheet))
    {
    }

    PaperKind paper = PaperKind::A4;
    PageCorrection correction;
    DiscSheet discSheet;

    bool operator==(const PrinterAdjustment &other) const;
};

// The limits of a correction, in the adjustment dialog and on the command line: a move of at
// most 50 mm, a scale of at most a half either way.
inline constexpr double kMaxCorrectionOffsetMm = 50;
inline constexpr double kMinCorrectionScale = 0.5;
inline constexpr double kMaxCorrectionScale = 1.5;

// Whether every value of the correction lies within those limits.
bool correctionInRange(const PageCorrection &correction);

// The sheet disc labels print on with these values: a custom sheet as it is, plain paper on the
// printer's paper. A sheet's paper wins over the printer's.
DiscSheet discSheetOf(const PrinterAdjustment &adjustment);
// The same values, their paper that of the disc sheet: what a disc page prints with.
PrinterAdjustment discPrintAdjustment(const PrinterAdjustment &adjustment);

// What the settings file holds for one printer.
struct StoredAdjustment
{
    enum class State {
        None, // no file, or no value kept for the printer
        Kept, // values the dialog could hold, in adjustment
        Damaged, // a value missing, or not one the dialog could hold: key and value say which
        FileUnusable, // the file is not a regular file (a FIFO, folder, device) and is not read
    };
    State state = State::None;
    PrinterAdjustment adjustment;
    QString key; // Damaged: the first such value's key ("scale-x")
    QString value; // Damaged: its text as stored; null when the key is missing
    QString expected; // Damaged: what the key takes ("a number from 0.5 to 1.5")
};

// The printer adjustments in the user's settings file, one group per printer name. Nothing
// else is kept in that file. Each call reads or writes the file anew, so the window and the
// command-line tool see each other's changes.
class PrinterAdjustmentStore
{
public:
    // The user's file: QSettings of organisation and application "cdvennix", that is
    // ~/.config/cdvennix/cdvennix.conf (or under $XDG_CONFIG_HOME).
    PrinterAdjustmentStore();
    explicit PrinterAdjustmentStore(QString fileName);

    const QString &fileName() const { return fileName_; }

    // Whether the file is missing or a regular file (through links). Anything else (a FIFO, a
    // folder, a device) is never opened: reading a FIFO would wait for a writer for ever.
    bool fileUsable() const;
    // What the file holds for the printer, with the first value that is damaged.
    StoredAdjustment lookup(const QString &printerName) const;
    // The values stored for the printer; nothing unless lookup() finds them kept.
    std::optional<PrinterAdjustment> load(const QString &printerName) const;
    // The stored values, or the printer's default paper and no correction.
    PrinterAdjustment loadOr(const QString &printerName, PaperKind defaultPaper) const;
    // Keeps the values for the printer (over a damaged file). Throws AppError
    // "Unable to write to <file>" when the file cannot be written or is not a regular file,
    // which then stays as it is, and an AppError with the fault's sentence for a disc sheet
    // that cannot be printed. A plain disc sheet writes no key (and removes a custom one's).
    void save(const QString &printerName, const PrinterAdjustment &adjustment) const;

private:
    QString fileName_;
};

// The sheet on which disc labels print on that printer: the one kept for it in the user's
// settings file, plain paper on `printerPaper` when the printer has nothing kept or its entry
// is damaged. The window's disc printing and the command-line tool ask this.
DiscSheet discSheetForPrinter(const QString &printerName, PaperKind printerPaper = PaperKind::A4,
                              const PrinterAdjustmentStore &store = PrinterAdjustmentStore());

// What lookup() found, in a sentence for a message: that nothing is kept for the printer,
// which value is damaged and what it should be, or that the file is not a regular file ("" for
// values kept).
QString storedAdjustmentProblem(const StoredAdjustment &stored, const QString &printerName,
                                const QString &fileName);
