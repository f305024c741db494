#pragma once

#include "PrinterAdjustmentStore.h"
#include "QuickRep.h"
#include "SystemPrinters.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QPrintDialog;
class QPrinter;
class QWidget;

// What the print dialog offers: the page range the user may choose from, and the range it
// shows first.
struct PrintDialogRange
{
    int minPage = 0;
    int maxPage = 9999;
    bool pageRangeChosen = false; // false: "all pages" is chosen
    int fromPage = 0;
    int toPage = 0;
};

// The system's printers, the print dialog, the PDF file dialog and the printing progress
// window, as the report operations reach them. The windows own one and hand it to every
// operation; tests give them a subclass instead.
class PrintEnvironment
{
public:
    // The printers of CUPS (systemPrinters()), or those given.
    PrintEnvironment();
    explicit PrintEnvironment(std::unique_ptr<SystemPrinters> printers);
    virtual ~PrintEnvironment();

    // The system's printers, which the three below ask: found the same way as the
    // command-line tool finds them.
    SystemPrinters &printers() { return *printers_; }

    // Whether the system knows at least one printer.
    virtual bool printerInstalled();
    // A printer at its full resolution: the named one, or the system's default for "".
    virtual std::unique_ptr<QPrinter> openPrinter(const QString &printerName);
    // The system's print dialog on `printer`, without a selection range and without print to
    // file. true for OK, after which `printer` holds the choices.
    virtual bool execPrintDialog(QPrinter &printer, const PrintDialogRange &range);
    // The system's default printer; "" when there is none.
    virtual QString defaultPrinterName();
    // A printer's default paper when that is A4 or Letter, else A4.
    virtual PaperKind defaultPaper(const QString &printerName);
    // The printer adjustments kept for each printer (the user's settings file).
    virtual PrinterAdjustmentStore &adjustments();
    // The printer adjustment dialog for the printer, showing `values`; its "Print check page"
    // button calls printCheckPage, its "Print disc check page" printDiscCheckPage, with the
    // values it shows then. true for OK, after which `values` holds the dialog's values.
    virtual bool
    execAdjustmentDialog(const QString &printerName, PrinterAdjustment &values,
                         const std::function<void(const PrinterAdjustment &)> &printCheckPage,
                         const std::function<void(const PrinterAdjustment &)> &printDiscCheckPage);
    // Which labels of the sheet to print: all of a one-label sheet or plain paper without a
    // question, else as DiscLabelsDialog answers; nothing when cancelled.
    virtual std::optional<DiscLabels> chooseDiscLabels(const DiscSheet &sheet);
    // The save dialog for a PDF file; "" when cancelled.
    virtual QString choosePdfFile();
    // The small window that stands on the screen while a page goes to the printer.
    virtual void showPrintProgress();
    virtual void hidePrintProgress();

    // Where the operations say something in passing: the main window's status bar, once the
    // window sets it; nothing until then.
    std::function<void(const QString &message)> showStatus;
    // The printer's entry in the settings file as lookup() finds it. A settings file that is
    // not a regular file is said in the status bar the first time only.
    StoredAdjustment lookUpAdjustment(const QString &printerName);

private:
    bool unusableSettingsShown_ = false;
    std::unique_ptr<SystemPrinters> printers_;
    std::unique_ptr<QWidget> progress_;
    std::unique_ptr<PrinterAdjustmentStore> adjustments_;
};

// The object names of the print dialog's widgets for a free list of pages ("1-3, 5"), which
// Qt's dialog shows beside all pages and from-to and has no public setting to hide.
inline constexpr const char *kPrintDialogPageListWidgets[] = {"pagesRadioButton", "pagesLineEdit"};

// Trims Qt's print dialog to what Printer Setup offers: its button says OK, and the free list
// of pages is hidden. Gives what it did not find (nothing while Qt keeps the names above).
QStringList trimPrintDialog(QPrintDialog &dialog);

// The operations the windows run on a report form. Each does nothing while the form is busy
// with a run. Failures of the printer or of a file are thrown as std::runtime_error for the
// command's error box.

// The printer the form prints on: the one Printer Setup chose, else the system's default.
QString reportPrinterName(const TQuickRep &form, PrintEnvironment &environment);
// That printer's adjustment: the values kept for it, else its default paper and no
// correction; A4 and no correction without any printer installed.
PrinterAdjustment reportPrinterAdjustmentValues(const TQuickRep &form,
                                                PrintEnvironment &environment);

// A new run straight to the stored printer (the system's default until Printer Setup chose
// one) with the stored settings, no dialog; nothing at all when no printer is installed. The
// page is laid out on the printer's paper and printed with its correction; with a damaged
// entry for the printer, on its default paper without correction, which the status bar says.
void reportPrint(TQuickRep &form, PrintEnvironment &environment);

// A new run into a new page set that the form's preview hook shows, on the printer's paper.
void reportPreview(TQuickRep &form, PrintEnvironment &environment);

// The print dialog, preset with the stored printer, copies and orientation. OK stores them
// and the page range (all pages as 0 and 0) in the form; Cancel changes nothing. Nothing at
// all when no printer is installed.
void reportPrinterSetup(TQuickRep &form, PrintEnvironment &environment);

// A new run written as a PDF file (real size, the paper and orientation of the printer, no
// correction).
void reportExportPdf(TQuickRep &form, PrintEnvironment &environment);
// The PDF file the user chooses to export to, ".pdf" added to a name without an ending; "" when
// the choice is cancelled.
QString reportPdfFileName(PrintEnvironment &environment);

// The printer adjustment dialog for the form's printer, preset with its adjustment. OK keeps
// the dialog's values for that printer; Cancel changes nothing. "Print check page" prints
// checkPage(values) on that printer with the dialog's values, through `guard` (which shows
// an error in the program's error box); "Print disc check page" the disc sheet's check page
// (discCheckPage) on the sheet's paper with the dialog's correction, the same way. Nothing at
// all when no printer is installed or the form is busy.
void reportPrinterAdjustment(TQuickRep &form,
                             const std::function<LaidOutPage(const PrinterAdjustment &)> &checkPage,
                             const std::function<void(const std::function<void()> &)> &guard,
                             PrintEnvironment &environment);

// The sheet disc labels print on with the printer ("" the default): the sheet kept for it, else
// plain paper on its default paper; a damaged entry is said in the status bar as the form's
// print says it. Its paper is the paper of a disc page; print it with reportDiscAdjustment's
// correction.
DiscSheet discSheetForPrinter(PrintEnvironment &environment, const QString &printerName);
// What a disc page prints with on the printer: its kept correction and sheet, on the sheet's
// paper (the printer's for plain paper). A damaged entry: plain paper, no correction.
PrinterAdjustment reportDiscAdjustment(PrintEnvironment &environment, const QString &printerName);

// A page on the named printer ("" the default), on the adjustment's paper and with its
// correction, one copy.
void reportPrintPage(const LaidOutPage &page, const QString &printerName,
                     const PrinterAdjustment &adjustment, PrintEnvironment &environment);
