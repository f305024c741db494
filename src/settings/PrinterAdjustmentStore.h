#pragma once

#include "PagePainter.h"
#include "PaperKind.h"

#include <QString>
#include <optional>

// What is kept for one printer: the paper it prints the cut-out form on and the correction
// for a printer that puts the page a little off.
struct PrinterAdjustment
{
    PaperKind paper = PaperKind::A4;
    PageCorrection correction;

    bool operator==(const PrinterAdjustment &other) const;
};

// The limits of a correction, in the adjustment dialog and on the command line: a move of at
// most 50 mm, a scale of at most a half either way.
inline constexpr double kMaxCorrectionOffsetMm = 50;
inline constexpr double kMinCorrectionScale = 0.5;
inline constexpr double kMaxCorrectionScale = 1.5;

// Whether every value of the correction lies within those limits.
bool correctionInRange(const PageCorrection &correction);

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

    // The values stored for the printer; nothing when none are, or when the file is missing or
    // damaged or one of the printer's values is not a value it could hold.
    std::optional<PrinterAdjustment> load(const QString &printerName) const;
    // The stored values, or the printer's default paper and no correction.
    PrinterAdjustment loadOr(const QString &printerName, PaperKind defaultPaper) const;
    // Keeps the values for the printer (over a damaged file). Throws std::runtime_error
    // when the file cannot be written.
    void save(const QString &printerName, const PrinterAdjustment &adjustment) const;

private:
    QString fileName_;
};

// A4 or Letter by a paper's name in CUPS or Qt ("iso_a4_210x297mm", "Letter", "na_letter");
// nothing for another paper.
std::optional<PaperKind> paperNamed(const QString &name);
// A printer's default paper as CUPS has it (`lpoptions -p NAME`, else the default of its
// driver's page sizes), when it is A4 or Letter; nothing for another paper, an unknown printer
// or without CUPS.
std::optional<PaperKind> cupsDefaultPaper(const QString &printerName);
// The name of the printer CUPS prints on without -d (`lpstat -d`); "" when there is none.
QString cupsDefaultPrinter();
