// render and print: the composed cut-out form of a design file as PDF, PNG or SVG, or on a
// printer.
#include "BitmapFileChooser.h"
#include "CliCommand.h"
#include "OffscreenGui.h"
#include "DesignFile.h"
#include "PageOutput.h"
#include "PrinterAdjustmentStore.h"
#include "Unit2.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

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

// Why the path names no design file that can be read, or nothing when it names a regular
// file. A FIFO, device or socket is never opened: reading one could wait for ever.
std::optional<std::string> notADesignFile(const std::string &fileName)
{
    struct stat st
    {
    };
    if (::stat(fileName.c_str(), &st) != 0) {
        switch (errno) {
        case ENOENT:
            return fileName + ": no such file";
        case ELOOP:
            return fileName + ": a loop of symbolic links, no file at its end";
        case ENOTDIR:
            return fileName + ": a part of the path is not a folder";
        case EACCES:
            return fileName + ": permission denied";
        case ENAMETOOLONG:
            return fileName + ": the name is too long";
        default:
            return fileName + ": " + std::strerror(errno);
        }
    }
    if (S_ISREG(st.st_mode))
        return std::nullopt;
    if (S_ISDIR(st.st_mode))
        return fileName + ": is a folder, not a design file";
    if (S_ISFIFO(st.st_mode))
        return fileName + ": is a FIFO (named pipe), not a design file";
    if (S_ISSOCK(st.st_mode))
        return fileName + ": is a socket, not a design file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return fileName + ": is a device, not a design file";
    return fileName + ": is not a regular file";
}

// Reads the design file; nullptr after an error message.
std::unique_ptr<CaseDesign> loadDesign(const std::string &fileName)
{
    if (const std::optional<std::string> problem = notADesignFile(fileName)) {
        printCliError(*problem);
        return nullptr;
    }
    auto design = std::make_unique<CaseDesign>();
    PictureFiles pictures(fileName);
    readDesignFile(*design, fileName, &pictures);
    return design;
}

QString lowerSuffix(const std::string &fileName)
{
    return QFileInfo(QString::fromStdString(fileName)).suffix().toLower();
}

int render(const std::vector<std::string> &arguments)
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
    if (!design)
        return kExitFailure;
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

int print(const std::vector<std::string> &arguments)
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
    if (!design)
        return kExitFailure;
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
    // the tool thus needs no print support library and no widgets.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        printCliError("no room for the page to print");
        return kExitFailure;
    }
    const QString pdf = folder.filePath(QStringLiteral("cut-out-form.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setCreator(QStringLiteral("CD Vennix Designer"));
        writer.setTitle(QStringLiteral("CD Vennix Designer cut out form"));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        form.print(writer, correction);
    }

    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty()) {
        printCliError("no print system: the lp command of CUPS is missing");
        return kExitFailure;
    }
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
        printCliError(reason.isEmpty() ? std::string("the print system did not take the page")
                                       : reason.toStdString());
        return kExitFailure;
    }
    return kExitOk;
}

// CORRECTION moves and scales the whole page for a printer that puts it a little off:
// --offset-x MM, --offset-y MM (up to 50), --scale-x F, --scale-y F (0.5 to 1.5).
// print takes the printer's kept adjustment; each option given replaces one of its values.
const CliCommandRegistration renderCommand {
    {"render",
     "FILE.vnx OUT.pdf|.png|.svg [--dpi N] [--paper a4|letter] [--printer-correction NAME] "
     "[CORRECTION]",
     "write the cut-out form (PNG at --dpi, default 300; paper default a4; no correction "
     "unless the one kept for printer NAME or CORRECTION: --offset-x/-y MM, --scale-x/-y F)",
     render}};
const CliCommandRegistration printCommand {
    {"print", "FILE.vnx [--printer NAME] [--copies N] [--paper a4|letter] [CORRECTION]",
     "print the cut-out form through CUPS (the default printer unless --printer), on its paper "
     "and with its correction as kept by the window's Printer Adjustment",
     print}};

} // namespace
