// render and print: the composed cut-out form of a design file as PDF, PNG or SVG, or on a
// printer.
#include "BitmapFileChooser.h"
#include "CliCommand.h"
#include "DesignFile.h"
#include "InputFile.h"
#include "OffscreenGui.h"
#include "PageOutput.h"
#include "PrinterAdjustmentStore.h"
#include "Unit2.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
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

struct Options
{
    std::vector<std::string> positional;
    // Each value given replaces that one of the stored correction (none: no correction).
    std::optional<double> offsetXMm;
    std::optional<double> offsetYMm;
    std::optional<double> scaleX;
    std::optional<double> scaleY;
    std::optional<std::string> correctionPrinter; // render --printer-correction NAME
    std::optional<double> dpi;
    std::optional<std::string> printer;
    std::optional<int> copies;
    std::optional<PaperKind> paper;
};

// A bound as a person writes it: "1", "0.5", "-50".
std::string numberText(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

double parseNumber(const std::string &option, const std::string &text, double low, double high)
{
    errno = 0;
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value) || value < low
        || value > high) {
        throw std::invalid_argument(option + " takes a number from " + numberText(low) + " to "
                                    + numberText(high) + ", not '" + text + "'");
    }
    return value;
}

int parseWhole(const std::string &option, const std::string &text, int low, int high)
{
    const double value = parseNumber(option, text, low, high);
    if (value != std::floor(value))
        throw std::invalid_argument(option + " takes a whole number, not '" + text + "'");
    return static_cast<int>(value);
}

// Parses the arguments of render or print; the allowed options depend on the command.
Options parseOptions(const std::vector<std::string> &arguments, bool forPrinting)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            options.positional.push_back(argument);
            continue;
        }
        if (i + 1 >= arguments.size())
            throw std::invalid_argument(argument + " needs a value");
        const std::string &value = arguments[++i];
        // The correction moves the page by at most 50 mm and scales it by at most a half.
        if (argument == "--offset-x")
            options.offsetXMm = parseNumber(argument, value, -50, 50);
        else if (argument == "--offset-y")
            options.offsetYMm = parseNumber(argument, value, -50, 50);
        else if (argument == "--scale-x")
            options.scaleX = parseNumber(argument, value, 0.5, 1.5);
        else if (argument == "--scale-y")
            options.scaleY = parseNumber(argument, value, 0.5, 1.5);
        else if (argument == "--printer-correction" && !forPrinting)
            options.correctionPrinter = value;
        else if (argument == "--paper") {
            options.paper = paperFromKeyword(QString::fromStdString(value));
            if (!options.paper)
                throw std::invalid_argument("--paper takes a4 or letter, not '" + value + "'");
        } else if (argument == "--dpi" && !forPrinting)
            options.dpi = parseWhole(argument, value, 10, 1200);
        else if (argument == "--printer" && forPrinting)
            options.printer = value;
        else if (argument == "--copies" && forPrinting)
            options.copies = parseWhole(argument, value, 1, 999);
        else
            throw std::invalid_argument("unknown option " + argument);
    }
    return options;
}

// The correction of the options over a stored one.
PageCorrection correctionOf(const Options &options, const PageCorrection &stored)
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
    readDesignFile(*design, fileName, &pictures);
    return design;
}

QString lowerSuffix(const std::string &fileName)
{
    return QFileInfo(QString::fromStdString(fileName)).suffix().toLower();
}

} // namespace

int renderCommand(const std::vector<std::string> &arguments)
{
    Options options;
    try {
        options = parseOptions(arguments, false);
    } catch (const std::invalid_argument &error) {
        printCliError(error.what());
        return printCommandUsage("render");
    }
    if (options.positional.size() != 2)
        return printCommandUsage("render");
    const std::string &designFile = options.positional[0];
    const QString out = QString::fromStdString(options.positional[1]);
    const QString type = lowerSuffix(options.positional[1]);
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
    const std::unique_ptr<CaseDesign> design = loadDesign(designFile);
    PageCorrection stored;
    if (options.correctionPrinter) {
        const QString printer = QString::fromStdString(*options.correctionPrinter);
        if (const auto adjustment = PrinterAdjustmentStore().load(printer))
            stored = adjustment->correction;
    }
    const PageCorrection correction = correctionOf(options, stored);
    TQuickReport2 form(design.get());
    form.page().paper = options.paper.value_or(PaperKind::A4);
    const std::shared_ptr<TQRPageSet> pages = form.run();
    const LaidOutPage &page = *pages->page(1);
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
    Options options;
    try {
        options = parseOptions(arguments, true);
    } catch (const std::invalid_argument &error) {
        printCliError(error.what());
        return printCommandUsage("print");
    }
    if (options.positional.size() != 1)
        return printCommandUsage("print");

    OffscreenGui app;
    const std::unique_ptr<CaseDesign> design = loadDesign(options.positional[0]);
    // The printer's kept adjustment (the window's Printer Adjustment), each value given here
    // in its place; its paper, else the printer's default when that is A4 or Letter, else A4.
    const QString printer
        = options.printer ? QString::fromStdString(*options.printer) : cupsDefaultPrinter();
    const std::optional<PrinterAdjustment> stored
        = printer.isEmpty() ? std::nullopt : PrinterAdjustmentStore().load(printer);
    const PageCorrection correction
        = correctionOf(options, stored ? stored->correction : PageCorrection());
    PaperKind paper = PaperKind::A4;
    if (options.paper)
        paper = *options.paper;
    else if (stored)
        paper = stored->paper;
    else if (const std::optional<PaperKind> byDefault = cupsDefaultPaper(printer))
        paper = *byDefault;

    TQuickReport2 form(design.get());
    form.printerSettings().copies = options.copies.value_or(1);
    form.page().paper = paper;

    // The page goes to the print system as PDF, the way Qt's own printing hands it to CUPS;
    // the tool thus needs no print support library and no widgets. The PDF is written as
    // render and Export PDF write it.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw CliError("no room for the page to print");
    const QString pdf = folder.filePath(QStringLiteral("cut-out-form.pdf"));
    const std::shared_ptr<TQRPageSet> pages = form.run();
    writePdf(pdf, *pages->page(1), correction);

    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty())
        throw CliError("no print system: the lp command of CUPS is missing");
    QStringList lpArguments;
    if (options.printer)
        lpArguments << QStringLiteral("-d") << QString::fromStdString(*options.printer);
    // Real size: the form's paper and no scaling to the printable area.
    const QString media = form.page().paper == PaperKind::Letter ? QStringLiteral("media=Letter")
                                                                 : QStringLiteral("media=A4");
    lpArguments << QStringLiteral("-n") << QString::number(form.printerSettings().copies)
                << QStringLiteral("-o") << media << QStringLiteral("-o")
                << QStringLiteral("print-scaling=none") << QStringLiteral("-t")
                << QStringLiteral("CD Vennix Designer cut out form") << QStringLiteral("--") << pdf;
    QProcess process;
    process.start(lp, lpArguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        throw CliError(reason.isEmpty() ? std::string("the print system did not take the page")
                                        : reason.toStdString());
    }
    return kExitOk;
}
