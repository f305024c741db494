// render and print: the composed cut-out form or the disc label of a design file as PDF, PNG
// or SVG, or on a printer.
#include "BitmapFileChooser.h"
#include "CliCommand.h"
#include "CutOutCheckPage.h"
#include "DesignFile.h"
#include "DesignLoad.h"
#include "DiscCheckPage.h"
#include "DiscLabel.h"
#include "InputFile.h"
#include "OffscreenGui.h"
#include "PageOutput.h"
#include "PrinterAdjustmentStore.h"
#include "RenderOptions.h"
#include "SystemPrinters.h"
#include "Unit2.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// The picture step of a design file, as the program's Image page would take it; a stored path
// that is not absolute is taken from the design file's folder.
class PictureFiles : public BitmapFileChooser
{
public:
    explicit PictureFiles(const std::string &designFile)
        : folder_(QFileInfo(QString::fromStdString(designFile)).absoluteDir())
    {
    }

    void selectImageFile(CaseDesign &design, const std::string &path) override
    {
        BitmapFileChooser::selectImageFile(
            design, folder_.absoluteFilePath(QString::fromStdString(path)).toStdString());
    }

private:
    QDir folder_;
};

// The correction of the options over a stored one.
PageCorrection correctionOf(const RenderOptions &options, const PageCorrection &stored)
{
    return PageCorrection {
        options.offsetXMm.value_or(stored.offsetXMm), options.offsetYMm.value_or(stored.offsetYMm),
        options.scaleX.value_or(stored.scaleX), options.scaleY.value_or(stored.scaleY)};
}

// Reads the design file, its picture taken as PictureFiles says. Throws CliError when the path
// names no regular file, and the reader's errors.
std::unique_ptr<CaseDesign> loadDesign(const std::string &fileName)
{
    requireRegularFile(fileName);
    auto design = std::make_unique<CaseDesign>();
    PictureFiles pictures(fileName);
    loadDesignFile(*design, fileName, &pictures);
    return design;
}

// The adjustment kept for the printer. A settings file that is not a regular file is not read:
// a warning, and nothing kept. A damaged entry fails, naming the printer and the key, and so
// does a printer named on the command line with nothing kept or nothing readable: the
// correction asked for would silently not be applied.
std::optional<PrinterAdjustment> keptAdjustment(const QString &printer, bool named)
{
    const PrinterAdjustmentStore store;
    const StoredAdjustment stored = store.lookup(printer);
    const auto problem = [&] {
        return storedAdjustmentProblem(stored, printer, store.fileName()).toStdString();
    };
    switch (stored.state) {
    case StoredAdjustment::State::Kept:
        return stored.adjustment;
    case StoredAdjustment::State::FileUnusable:
        printCliWarning(problem());
        if (!named)
            return std::nullopt;
        // Nothing can be read for the printer named: as when nothing is kept for it.
        throw CliError(
            storedAdjustmentProblem(StoredAdjustment {}, printer, store.fileName()).toStdString());
    case StoredAdjustment::State::None:
        if (!named)
            return std::nullopt;
        break;
    case StoredAdjustment::State::Damaged:
        break;
    }
    throw CliError(problem());
}

// The sheet the disc label prints on: the printer's kept sheet (plain paper on the printer's
// paper when none is kept), each sheet option given in place of what it names, and --paper
// over any paper. Throws CliError for a sheet that cannot print.
DiscSheet discSheetFor(const RenderOptions &options, const std::optional<PrinterAdjustment> &kept,
                       PaperKind printerPaper)
{
    DiscSheet sheet;
    if (kept) {
        PrinterAdjustment onPrinterPaper = *kept;
        onPrinterPaper.paper = printerPaper;
        sheet = discSheetOf(onPrinterPaper);
    } else
        sheet.paper = printerPaper;
    if (options.sheet == DiscSheet::Kind::Plain) {
        sheet = DiscSheet();
        sheet.paper = printerPaper;
    }
    if (!options.discCentresMm.empty()) {
        sheet.kind = DiscSheet::Kind::Custom;
        sheet.centresMm = options.discCentresMm;
    }
    if (options.discOuterMm) {
        sheet.outerDiameterMm = *options.discOuterMm;
        sheet.holeDiameterMm = options.discHoleMm.value_or(sheet.holeDiameterMm);
    }
    if (options.paper)
        sheet.paper = *options.paper;
    if (const std::optional<DiscSheetFault> fault = discSheetFault(sheet))
        throw CliError(fault->text.toStdString());
    return sheet;
}

// The page the options ask for: the cut-out form on the paper, the disc labels of the sheet, or
// the check page of either.
LaidOutPage pieceOf(const DesignFields *design, const RenderOptions &options, PaperKind paper,
                    const DiscSheet &sheet, const PageCorrection &correction)
{
    if (options.checkPage)
        return options.disc ? discCheckPage(sheet, correction) : cutOutCheckPage(paper, correction);
    if (!options.disc) {
        TQuickReport2 form(design);
        form.page().paper = paper;
        return *form.run()->page(1);
    }
    if (discCentresMm(sheet, options.labels).empty())
        throw CliError("the sheet has no second label");
    return layOutDiscLabels(*design, sheet, options.labels).page;
}

QString lowerSuffix(const std::string &fileName)
{
    return QFileInfo(QString::fromStdString(fileName)).suffix().toLower();
}

} // namespace

int renderCommand(const std::vector<std::string> &arguments)
{
    RenderOptions options;
    try {
        options = parseRenderOptions(arguments, false);
    } catch (const std::invalid_argument &error) {
        printCliError(error.what());
        return printCommandUsage("render");
    }
    // The check page needs no design: its one file is the output.
    const std::size_t files = options.checkPage ? 1 : 2;
    if (options.positional.size() != files)
        return printCommandUsage("render");
    const std::string designFile = options.checkPage ? std::string() : options.positional[0];
    const std::string &outFile = options.positional[files - 1];
    const QString out = QString::fromStdString(outFile);
    const QString type = lowerSuffix(outFile);
    if (type != QLatin1String("pdf") && type != QLatin1String("png")
        && type != QLatin1String("svg")) {
        printCliError("the output file must end in .pdf, .png or .svg");
        return kExitUsage;
    }
    if (options.dpi && type != QLatin1String("png")) {
        printCliError("--dpi is for PNG output only");
        return kExitUsage;
    }

    OffscreenGui app;
    const std::unique_ptr<CaseDesign> design = options.checkPage ? nullptr : loadDesign(designFile);
    // A printer's kept adjustment gives its correction, its paper and its disc sheet; without
    // one, A4 and plain paper.
    std::optional<PrinterAdjustment> kept;
    if (options.correctionPrinter) {
        const QString printer = QString::fromStdString(*options.correctionPrinter);
        kept = keptAdjustment(printer, true);
    }
    const PageCorrection correction
        = correctionOf(options, kept ? kept->correction : PageCorrection());
    const PaperKind printerPaper = options.paper.value_or(kept ? kept->paper : PaperKind::A4);
    const DiscSheet sheet = options.disc ? discSheetFor(options, kept, printerPaper) : DiscSheet();
    const LaidOutPage page
        = pieceOf(design ? &design->fields() : nullptr, options, printerPaper, sheet, correction);
    if (type == QLatin1String("pdf"))
        writePdf(out, page, correction);
    else if (type == QLatin1String("png"))
        writePng(out, page, options.dpi.value_or(300), correction);
    else
        writeSvg(out, page, correction);
    return kExitOk;
}

int printCommand(const std::vector<std::string> &arguments)
{
    RenderOptions options;
    try {
        options = parseRenderOptions(arguments, true);
    } catch (const std::invalid_argument &error) {
        printCliError(error.what());
        return printCommandUsage("print");
    }
    if (options.positional.size() != (options.checkPage ? 0 : 1))
        return printCommandUsage("print");

    OffscreenGui app;
    const std::unique_ptr<CaseDesign> design
        = options.checkPage ? nullptr : loadDesign(options.positional[0]);
    // The printer's kept adjustment (the window's Printer Adjustment), each value given here
    // in its place; its paper, else the printer's default when that is A4 or Letter, else A4.
    // The printers are found as the window finds them.
    const std::unique_ptr<SystemPrinters> printers = systemPrinters();
    const QString printer = options.printer ? QString::fromStdString(*options.printer)
                                            : printers->defaultPrinterName();
    const std::optional<PrinterAdjustment> stored
        = printer.isEmpty() ? std::nullopt : keptAdjustment(printer, options.printer.has_value());
    const PageCorrection correction
        = correctionOf(options, stored ? stored->correction : PageCorrection());
    PaperKind paper = PaperKind::A4;
    if (options.paper)
        paper = *options.paper;
    else if (stored)
        paper = stored->paper;
    else if (const std::optional<PaperKind> byDefault = printers->defaultPaper(printer))
        paper = *byDefault;
    // A disc label sheet's paper wins over the printer's.
    const DiscSheet sheet = options.disc ? discSheetFor(options, stored, paper) : DiscSheet();
    if (options.disc)
        paper = sheet.paper;

    const int copies = options.copies.value_or(1);

    // The page goes to the print system as PDF, the way Qt's own printing hands it to CUPS,
    // written as render and Export PDF write it; the tool thus needs no print support library
    // and no widgets. It goes to the printer whose paper and correction it has, even should the
    // default change meanwhile, at real size: the form's paper and no scaling to the printable
    // area.
    PrintJob job;
    job.printer = printer;
    job.title = options.checkPage ? QStringLiteral("CD Vennix Designer check page")
        : options.disc            ? QStringLiteral("CD Vennix Designer disc label")
                                  : QStringLiteral("CD Vennix Designer cut out form");
    job.pdf
        = pdfData(pieceOf(design ? &design->fields() : nullptr, options, paper, sheet, correction),
                  correction);
    job.options = {
        {"copies", QByteArray::number(copies)},
        {"media", paper == PaperKind::Letter ? "Letter" : "A4"},
        {"print-scaling", "none"},
    };
    if (const std::optional<QString> refused = printers->print(job)) {
        const QString message = printer.isEmpty()
            ? QStringLiteral("nothing printed: %1").arg(*refused)
            : QStringLiteral("printer \"%1\" did not take the page: %2").arg(printer, *refused);
        throw CliError(message.toStdString());
    }
    return kExitOk;
}
