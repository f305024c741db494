/*
 * Runs the report operations the windows offer (print, preview, printer setup, PDF export, printer
 * adjustment and single pages such as check pages) through a PrintEnvironment, which gathers the
 * system printers, the dialogs and the progress window so that tests can swap them in a subclass.
 * Most operations first resolve the printer, either the one Printer Setup stored or the system
 * default, then take that printer's kept adjustment or its defaults. They set the form's paper
 * from it before the form runs, so layout and print share one paper. The adjustment store is made
 * once per environment and then shared. Every print to a printer sits inside a ProgressScope, so
 * the progress window goes away even when printing throws.
 */
#include "ReportOperations.h"

#include "DiscCheckPage.h"
#include "DiscLabelsDialog.h"
#include "FileDialogLook.h"
#include "PageOutput.h"
#include "PrinterAdjustmentDialog.h"
#include "QRPrinterSettings.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Hides the progress window however the printing ends.
class ProgressScope
{
public:
    // Shows the window at construction; the matching hide is left to the destructor, so no exit
    // path can skip it.
    explicit ProgressScope(PrintEnvironment &environment)
        : environment_(environment)
    {
        environment_.showPrintProgress();
    }
    ~ProgressScope() { environment_.hidePrintProgress(); }
    // Not copyable: a copy would hide the window a second time on its own destruction.
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

private:
    PrintEnvironment &environment_;
};

} // namespace

// The default environment asks the printers that systemPrinters() gives.
PrintEnvironment::PrintEnvironment()
    : PrintEnvironment(systemPrinters())
{
}

PrintEnvironment::PrintEnvironment(std::unique_ptr<SystemPrinters> printers)
    : printers_(std::move(printers))
{
}

PrintEnvironment::~PrintEnvironment() = default;

bool PrintEnvironment::printerInstalled()
{
    return !printers_->printerNames().isEmpty();
}

std::unique_ptr<QPrinter> PrintEnvironment::openPrinter(const QString &printerName)
{
    // HighResolution gives the printer's own device resolution, not the screen's; an empty name
    // leaves QPrinter on its default printer.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!printerName.isEmpty())
        printer->setPrinterName(printerName);
    return printer;
}

bool PrintEnvironment::execPrintDialog(QPrinter &printer, const PrintDialogRange &range)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // These bounds limit the dialog's from and to fields; PrintDialogRange defaults to 0 through
    // 9999.
    dialog.setMinMax(range.minPage, range.maxPage);
    // Trimmed before exec so the page list is never seen; the names it could not find are ignored
    // here.
    trimPrintDialog(dialog);
    return dialog.exec() == QDialog::Accepted;
}

QStringList trimPrintDialog(QPrintDialog &dialog)
{
    QStringList missing;
    // This dialog sets the printer up; it prints nothing, so its button says OK.
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    // The button box or its OK button may be absent from the dialog's widgets; either case is
    // returned as "OK button".
    QPushButton *ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    if (ok)
        ok->setText(QStringLiteral("OK"));
    else
        missing << QStringLiteral("OK button");
    // Of the ranges it offers all pages and from-to, not a free list of pages. Qt has no
    // setting for that: its own widgets for the list are found by their names.
    for (const char *name : kPrintDialogPageListWidgets) {
        if (auto *widget = dialog.findChild<QWidget *>(QLatin1String(name)))
            widget->hide();
        else
            missing << QLatin1String(name);
    }
    return missing;
}

QString PrintEnvironment::defaultPrinterName()
{
    return printers_->defaultPrinterName();
}

PaperKind PrintEnvironment::defaultPaper(const QString &printerName)
{
    // When the system gives no paper for the printer, the result is A4.
    return printers_->defaultPaper(printerName).value_or(PaperKind::A4);
}

PrinterAdjustmentStore &PrintEnvironment::adjustments()
{
    // Made on the first call only; each later call returns the same store, so its lookups and
    // fileName() stay consistent.
    if (!adjustments_)
        adjustments_ = std::make_unique<PrinterAdjustmentStore>();
    return *adjustments_;
}

bool PrintEnvironment::execAdjustmentDialog(
    const QString &printerName, PrinterAdjustment &values,
    const std::function<void(const PrinterAdjustment &)> &printCheckPage,
    const std::function<void(const PrinterAdjustment &)> &printDiscCheckPage)
{
    PrinterAdjustmentDialog dialog(printerName, values, printCheckPage, printDiscCheckPage,
                                   QApplication::activeWindow());
    // On Cancel, `values` keeps what it held before.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    values = dialog.values();
    return true;
}

std::optional<DiscLabels> PrintEnvironment::chooseDiscLabels(const DiscSheet &sheet)
{
    // A sheet with fewer than two label positions has nothing to choose between, so it gets Both
    // without a dialog; with two or more positions, the dialog decides.
    if (discCentresMm(sheet, DiscLabels::Both).size() < 2)
        return DiscLabels::Both;
    DiscLabelsDialog dialog(QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.labels();
}

QString PrintEnvironment::choosePdfFile()
{
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Export PDF"));
    // Qt's own dialog, as the design file dialogs.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    tidyFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setNameFilter(QStringLiteral("PDF Files (*.pdf)"));
    // An accepted dialog with no selected file also gives "".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void PrintEnvironment::showPrintProgress()
{
    {
        // A new top-level window for each print; assigning it deletes any earlier one. With
        // CustomizeWindowHint and only the title hint, it has a title bar without close buttons.
        progress_ = std::make_unique<QWidget>(
            nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        progress_->setWindowTitle(QApplication::applicationDisplayName());
        progress_->setWindowModality(Qt::ApplicationModal);
        auto *layout = new QVBoxLayout(progress_.get());
        layout->addWidget(new QLabel(QStringLiteral("Printing page 1"), progress_.get()));
        auto *bar = new QProgressBar(progress_.get());
        // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a percentage.
        bar->setRange(0, 0); // busy: one page, no steps to count
        layout->addWidget(bar);
        // At least 220 pixels wide, and fixed so it cannot be resized.
        progress_->setFixedSize(progress_->sizeHint().expandedTo(QSize(220, 0)));
    }
    progress_->show();
    progress_->raise();
    // Let it paint before the page goes out; keyboard and mouse wait until it is gone.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Made for each print and gone after it: no window outlives the application object.
void PrintEnvironment::hidePrintProgress()
{
    // Deleting the widget closes it.
    progress_.reset();
}

StoredAdjustment PrintEnvironment::lookUpAdjustment(const QString &printerName)
{
    PrinterAdjustmentStore &store = adjustments();
    StoredAdjustment stored = store.lookup(printerName);
    // Only FileUnusable is reported here, and only on the first such lookup for this environment;
    // every state is still returned to the caller.
    if (stored.state == StoredAdjustment::State::FileUnusable && !unusableSettingsShown_) {
        unusableSettingsShown_ = true;
        // showStatus stays empty until a window sets it; the flag is set even then, so nothing is
        // reported later.
        if (showStatus)
            showStatus(storedAdjustmentProblem(stored, printerName, store.fileName()) + '.');
    }
    return stored;
}

QString reportPrinterName(const TQuickRep &form, PrintEnvironment &environment)
{
    const QString chosen = form.printerSettings().printerName;
    // The result is "" when nothing was chosen and the system has no default.
    return chosen.isEmpty() ? environment.defaultPrinterName() : chosen;
}

namespace {

// The printer's kept values, else its default paper and no correction; `stored` tells which.
PrinterAdjustment adjustmentOf(const QString &printerName, PrintEnvironment &environment,
                               StoredAdjustment &stored)
{
    stored = environment.lookUpAdjustment(printerName);
    // Any state other than Kept falls back to the printer's default paper and a default-made
    // PrinterAdjustment.
    if (stored.state == StoredAdjustment::State::Kept)
        return stored.adjustment;
    PrinterAdjustment adjustment;
    adjustment.paper = environment.defaultPaper(printerName);
    return adjustment;
}

} // namespace

PrinterAdjustment reportPrinterAdjustmentValues(const TQuickRep &form,
                                                PrintEnvironment &environment)
{
    // Without printers, the defaults come from PrinterAdjustment itself, without asking the system
    // for a paper.
    if (!environment.printerInstalled())
        return PrinterAdjustment();
    StoredAdjustment stored;
    return adjustmentOf(reportPrinterName(form, environment), environment, stored);
}

void reportPrint(TQuickRep &form, PrintEnvironment &environment)
{
    if (!environment.printerInstalled() || form.busy())
        return;
    const QString name = reportPrinterName(form, environment);
    StoredAdjustment stored;
    const PrinterAdjustment adjustment = adjustmentOf(name, environment, stored);
    // The paper is set before print(), so the run lays out on the same paper the printer gets.
    form.page().paper = adjustment.paper;
    // Opened by the stored name, not `name`: an empty name leaves the choice to QPrinter's
    // default, while `name` only picked the adjustment.
    std::unique_ptr<QPrinter> printer = environment.openPrinter(form.printerSettings().printerName);
    applyPrinterSettings(*printer, form.printerSettings(), form.page());
    {
        // The scope closes before the status message, so the progress window is gone when it
        // appears.
        ProgressScope progress(environment);
        form.print(*printer, adjustment.correction);
    }
    // A damaged entry is reported after every print, unlike the one-time report of an unusable
    // file.
    if (stored.state == StoredAdjustment::State::Damaged && environment.showStatus) {
        QString problem
            = storedAdjustmentProblem(stored, name, environment.adjustments().fileName());
        // Upper-cased because the problem text opens the message here.
        problem[0] = problem[0].toUpper();
        environment.showStatus(problem + QStringLiteral(". Printed without correction."));
    }
}

void reportPreview(TQuickRep &form, PrintEnvironment &environment)
{
    if (form.busy())
        return;
    // Unlike print, preview runs without an installed printer, on the fallback paper.
    form.page().paper = reportPrinterAdjustmentValues(form, environment).paper;
    form.preview();
}

void reportPrinterSetup(TQuickRep &form, PrintEnvironment &environment)
{
    if (!environment.printerInstalled() || form.busy())
        return;
    TQRPrinterSettings &settings = form.printerSettings();
    std::unique_ptr<QPrinter> printer = environment.openPrinter(settings.printerName);
    printer->setCopyCount(settings.copies);
    printer->setPageOrientation(form.page().orientation);

    PrintDialogRange range;
    // A stored 0 and 0 means all pages; any other pair is a range. For example, 2 and 5 preset
    // "from 2 to 5".
    range.pageRangeChosen = !(settings.firstPage == 0 && settings.lastPage == 0);
    range.fromPage = settings.firstPage;
    range.toPage = settings.lastPage;
    // While the form holds the complete pages of a preview, the range is that of its pages.
    if (const auto &pages = form.previewPages(); pages && pages->complete()) {
        range.minPage = 1;
        range.maxPage = pages->pageCount();
        range.fromPage = 1;
        range.toPage = pages->pageCount();
    }
    printer->setFromTo(range.fromPage, range.toPage);
    printer->setPrintRange(range.pageRangeChosen ? QPrinter::PageRange : QPrinter::AllPages);

    if (!environment.execPrintDialog(*printer, range))
        return;
    // Only reached after OK; the printer now holds the dialog's choices.
    settings.copies = printer->copyCount();
    settings.printerName = printer->printerName();
    form.page().orientation = printer->pageLayout().orientation();
    if (printer->printRange() == QPrinter::PageRange) {
        settings.firstPage = printer->fromPage();
        settings.lastPage = printer->toPage();
    } else {
        // All pages is stored back as 0 and 0, the form the next preset reads.
        settings.firstPage = 0;
        settings.lastPage = 0;
    }
}

QString reportPdfFileName(PrintEnvironment &environment)
{
    QString fileName = environment.choosePdfFile();
    // "report" becomes "report.pdf", and "report.txt" stays as it is.
    if (!fileName.isEmpty() && QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    return fileName;
}

void reportExportPdf(TQuickRep &form, PrintEnvironment &environment)
{
    if (form.busy())
        return;
    const QString fileName = reportPdfFileName(environment);
    if (fileName.isEmpty())
        return;
    form.page().paper = reportPrinterAdjustmentValues(form, environment).paper;
    const std::shared_ptr<TQRPageSet> pages = form.run();
    // A failed run or a run without pages writes no file.
    if (!pages || pages->pageCount() == 0)
        return;
    // Only the first page is written.
    writePdf(fileName, *pages->page(1));
}

void reportPrinterAdjustment(TQuickRep &form,
                             const std::function<LaidOutPage(const PrinterAdjustment &)> &checkPage,
                             const std::function<void(const std::function<void()> &)> &guard,
                             PrintEnvironment &environment)
{
    if (!environment.printerInstalled() || form.busy())
        return;
    const QString name = reportPrinterName(form, environment);
    PrinterAdjustment values = reportPrinterAdjustmentValues(form, environment);
    // The raw choice, "" for the default, is what check pages print on; `name` is only used to
    // look up and save values.
    const QString chosen = form.printerSettings().printerName;
    // These lambdas hold references to locals, so they are only valid during execAdjustmentDialog
    // below, the only place that calls them.
    const auto printCheckPage = [&](const PrinterAdjustment &shown) {
        guard([&] { reportPrintPage(checkPage(shown), chosen, shown, environment); });
    };
    const auto printDiscCheckPage = [&](const PrinterAdjustment &shown) {
        guard([&] {
            // The disc check page uses the sheet derived from the shown values, and
            // discPrintAdjustment supplies the paper for that sheet.
            reportPrintPage(discCheckPage(discSheetOf(shown), shown.correction), chosen,
                            discPrintAdjustment(shown), environment);
        });
    };
    if (!environment.execAdjustmentDialog(name, values, printCheckPage, printDiscCheckPage))
        return;
    // Saved under the resolved name, so the default printer's entry is keyed by its real name and
    // found again after Printer Setup chooses it.
    environment.adjustments().save(name, values);
}

DiscSheet discSheetForPrinter(PrintEnvironment &environment, const QString &printerName)
{
    return reportDiscAdjustment(environment, printerName).discSheet;
}

PrinterAdjustment reportDiscAdjustment(PrintEnvironment &environment, const QString &printerName)
{
    const QString name = printerName.isEmpty() ? environment.defaultPrinterName() : printerName;
    StoredAdjustment stored;
    PrinterAdjustment adjustment = adjustmentOf(name, environment, stored);
    // As in reportPrint, a damaged entry is reported on every call.
    if (stored.state == StoredAdjustment::State::Damaged && environment.showStatus) {
        QString problem
            = storedAdjustmentProblem(stored, name, environment.adjustments().fileName());
        problem[0] = problem[0].toUpper();
        environment.showStatus(
            problem + QStringLiteral(". Disc labels print on plain paper without correction."));
    }
    // The sheet is filled in before discPrintAdjustment, which uses it to choose the paper.
    adjustment.discSheet = discSheetOf(adjustment);
    return discPrintAdjustment(adjustment);
}

void reportPrintPage(const LaidOutPage &page, const QString &printerName,
                     const PrinterAdjustment &adjustment, PrintEnvironment &environment)
{
    std::unique_ptr<QPrinter> printer = environment.openPrinter(printerName);
    // Default-made settings: one copy and no duplex, for a single page.
    TQRPrinterSettings settings;
    TQRPageSettings pageSettings;
    pageSettings.paper = adjustment.paper;
    applyPrinterSettings(*printer, settings, pageSettings);
    TQRPageSet pages;
    pages.addPage(page);
    // The scope lasts to the function's end, so it covers paintPages and closes the window if
    // painting throws.
    ProgressScope progress(environment);
    paintPages(*printer, pages, adjustment.correction);
}
