/*
 * Drives the print, preview, printer setup and PDF export operations on a TQuickReport2 form
 * through a fake PrintEnvironment, so no real printer or dialog is touched. The fake hands out PDF
 * printers writing into a temporary folder and records what the print dialog was offered. Written
 * files are read back with the pdftotext and pdfinfo tools. Each test starts from a fresh fixture
 * titled "Night Drive", changes the design or stored printer settings, calls the operations and
 * checks counters, stored settings and the PDF's text and page size. The last tests cover the
 * trimmed Qt print dialog and the lookup of system printers.
 */
#include "ReportOperations.h"

#include "NamedRows.h"
#include "Unit2.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Text of a PDF file through poppler's pdftotext ("" when the file is missing).
QString pdfText(const QString &fileName)
{
    // Returns empty for a missing file without starting the tool; a run longer than 30 s returns a
    // marker text that no expected title contains.
    if (!QFile::exists(fileName))
        return QString();
    QProcess process;
    // The "-" argument makes pdftotext write to standard output, which is read once the process
    // has ended.
    process.start(QStringLiteral("pdftotext"), {fileName, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return QStringLiteral("<pdftotext did not finish>");
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "Pages:" and "Page size:" lines of pdfinfo.
QString pdfInfo(const QString &fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {fileName});
    if (!process.waitForFinished(30000))
        return QString();
    // Only these two lines are compared; simplified() collapses the padding pdfinfo puts after the
    // colon, giving lines such as "Pages: 1".
    QStringList wanted;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:"))
            || line.startsWith(QStringLiteral("Page size:")))
            wanted << line.simplified();
    return wanted.join('\n');
}

// Printers that write PDF files into a temporary folder, a print dialog that acts as the
// test says, and a PDF file dialog that answers a fixed name.
class FakeEnvironment : public PrintEnvironment
{
public:
    bool printerInstalled() override { return installed; }
    // Each call opens a new high-resolution PDF printer on the same printed.pdf, so a later print
    // overwrites an earlier one. The requested name is kept so tests can see which printer was
    // asked for.
    std::unique_ptr<QPrinter> openPrinter(const QString &printerName) override
    {
        ++printersOpened;
        openedName = printerName;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printedFile());
        return printer;
    }
    // Records the offered range, copies, orientation and all-pages preset before the user callback
    // can change the printer. With no callback set the dialog counts as cancelled.
    bool execPrintDialog(QPrinter &printer, const PrintDialogRange &range) override
    {
        ++dialogs;
        offered = range;
        offeredCopies = printer.copyCount();
        offeredOrientation = printer.pageLayout().orientation();
        offeredAllPages = printer.printRange() == QPrinter::AllPages;
        return user ? user(printer) : false;
    }
    // Tests set pdfAnswer beforehand; CancelledExportWritesNothing shows that an empty answer
    // makes the export write nothing.
    QString choosePdfFile() override
    {
        ++pdfDialogs;
        return pdfAnswer;
    }
    void showPrintProgress() override
    {
        ++progressShown;
        progressVisible = true;
    }
    void hidePrintProgress() override { progressVisible = false; }

    QString printedFile() const { return dir.filePath(QStringLiteral("printed.pdf")); }

    // Removed with the fixture, taking every written PDF with it.
    QTemporaryDir dir;
    bool installed = true;
    int printersOpened = 0;
    QString openedName;
    int dialogs = 0;
    PrintDialogRange offered;
    int offeredCopies = 0;
    QPageLayout::Orientation offeredOrientation = QPageLayout::Portrait;
    bool offeredAllPages = false;
    std::function<bool(QPrinter &)> user; // what the user does in the print dialog
    int pdfDialogs = 0;
    QString pdfAnswer;
    int progressShown = 0;
    bool progressVisible = false;
};

class ReportOperations : public testing::Test
{
protected:
    // Every test starts from this title, so finding it in a PDF shows what the run composed.
    ReportOperations() { design_.title = "Night Drive"; }

    // Reads the first preview page through the text runs of QRLabel1, the label the title lands
    // in. The result is empty when no preview was made or page 1 is missing.
    QString shownTitle() const
    {
        const auto &pages = form_.previewPages();
        if (!pages || !pages->page(1))
            return QString();
        const auto runs = pages->page(1)->textRuns(QStringLiteral("QRLabel1"));
        return runs.empty() ? QString() : runs.front()->text.trimmed();
    }

    DesignFields design_;
    // form_ keeps a pointer to design_, which is declared first, so it is built before the form
    // and destroyed after it.
    TQuickReport2 form_ {&design_};
    FakeEnvironment env_;
};

TEST_F(ReportOperations, WithoutPrinterPrintAndSetupDoNothing)
{
    env_.installed = false;
    // With no printer installed both calls return before opening a printer, a dialog or the
    // progress display.
    reportPrint(form_, env_);
    reportPrinterSetup(form_, env_);
    EXPECT_EQ(env_.printersOpened, 0);
    EXPECT_EQ(env_.dialogs, 0);
    EXPECT_EQ(env_.progressShown, 0);
    EXPECT_EQ(form_.QRLabel1.caption(), "Title"); // no run was composed
}

TEST_F(ReportOperations, PrintComposesTheDesignOfTheMomentNotThePreviewPage)
{
    // The title changes after this preview; the print must compose afresh from the design and
    // leave the preview's page set untouched.
    reportPreview(form_, env_);
    EXPECT_EQ(shownTitle(), "Night Drive");

    design_.title = "Morning Walk";
    reportPrint(form_, env_);
    EXPECT_EQ(env_.printersOpened, 1);
    EXPECT_EQ(env_.openedName, ""); // the system's default until Printer Setup chose one
    EXPECT_EQ(env_.progressShown, 1);
    EXPECT_FALSE(env_.progressVisible);
    const QString printed = pdfText(env_.printedFile());
    EXPECT_TRUE(printed.contains("Morning Walk")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("Night Drive"));
    EXPECT_EQ(shownTitle(), "Night Drive"); // the preview's page is left as it was
    // One A4 page in portrait, 595 x 842 points.
    EXPECT_EQ(pdfInfo(env_.printedFile()).toStdString(), "Pages: 1\nPage size: 595 x 842 pts (A4)");
}

TEST_F(ReportOperations, SecondPreviewReplacesTheFirstPageSet)
{
    reportPreview(form_, env_);
    // Kept to compare pointer identity: a second preview must build a new page set.
    const auto first = form_.previewPages();
    design_.title = "Second";
    reportPreview(form_, env_);
    EXPECT_NE(form_.previewPages(), first);
    EXPECT_EQ(shownTitle(), "Second");
}

TEST_F(ReportOperations, RequestsDuringARunAreIgnored)
{
    int nested = 0;
    // Called whenever a run lets events through; every nested request here must be ignored because
    // the form is busy with the outer run.
    form_.setProcessEvents([&] {
        ++nested;
        reportPrint(form_, env_);
        reportPreview(form_, env_);
        reportPrinterSetup(form_, env_);
        reportExportPdf(form_, env_);
    });
    // Gives the export an answer so that a nested export, if not ignored, would show up as a
    // counted file dialog.
    env_.pdfAnswer = env_.dir.filePath(QStringLiteral("export.pdf"));
    reportPreview(form_, env_);
    EXPECT_GE(nested, 1);
    EXPECT_EQ(env_.printersOpened, 0);
    EXPECT_EQ(env_.dialogs, 0);
    EXPECT_EQ(env_.pdfDialogs, 0);
    EXPECT_FALSE(form_.busy());

    reportPrint(form_, env_); // the run of the print lets messages through too
    // The nested calls still fire but add nothing: one printer for the outer print and no dialog,
    // since print itself shows none.
    EXPECT_EQ(env_.printersOpened, 1);
    EXPECT_EQ(env_.dialogs, 0);
    EXPECT_FALSE(form_.busy());
}

TEST_F(ReportOperations, FailedRunLeavesTheFormReadyForTheNext)
{
    // The exception escapes from inside the run; on the way out the form must clear its busy state
    // and hide the progress.
    form_.setProcessEvents([] { throw std::runtime_error("The printer is out of paper"); });
    EXPECT_THROW(reportPrint(form_, env_), std::runtime_error);
    EXPECT_FALSE(form_.busy());
    EXPECT_FALSE(env_.progressVisible);
    // With the hook removed, the next print runs normally and writes the design's title.
    form_.setProcessEvents(nullptr);
    reportPrint(form_, env_);
    EXPECT_TRUE(pdfText(env_.printedFile()).contains("Night Drive"));
}

// The expected values come in two groups: what execPrintDialog is offered and what the form holds
// after the dialog closes.
struct SetupCase
{
    std::string name;
    bool previewFirst;
    TQRPrinterSettings storedBefore;
    std::function<bool(QPrinter &)> user;
    // What the dialog is offered.
    int minPage, maxPage, fromPage, toPage;
    bool allPagesPreset;
    // What the form holds afterwards.
    int copies, firstPage, lastPage;
    QPageLayout::Orientation orientation;
};

class PrinterSetup : public ReportOperations, public testing::WithParamInterface<SetupCase>
{
};

// Printer settings holding only copies and a page range; in these cases a range of 0 to 0 is
// offered as all pages.
TQRPrinterSettings stored(int copies, int first, int last)
{
    TQRPrinterSettings s;
    s.copies = copies;
    s.firstPage = first;
    s.lastPage = last;
    return s;
}

// Changes the printer and then cancels, to show that changes made in a cancelled dialog are not
// stored.
bool cancel(QPrinter &printer)
{
    printer.setCopyCount(7);
    printer.setPageOrientation(QPageLayout::Landscape);
    return false;
}

bool landscapeThreeCopiesPages2To4(QPrinter &printer)
{
    printer.setCopyCount(3);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 4);
    return true;
}

// Used after a stored range was preset: accepting all pages stores the range as 0, 0 again.
bool allPages(QPrinter &printer)
{
    printer.setPrintRange(QPrinter::AllPages);
    return true;
}

TEST_P(PrinterSetup, OffersAndStoresTheSettings)
{
    const SetupCase &c = GetParam();
    // Replaced before any preview or dialog, so the dialog is built from these settings.
    form_.printerSettings() = c.storedBefore;
    if (c.previewFirst)
        reportPreview(form_, env_);
    env_.user = c.user;
    reportPrinterSetup(form_, env_);

    ASSERT_EQ(env_.dialogs, 1);
    EXPECT_EQ(env_.offered.minPage, c.minPage);
    EXPECT_EQ(env_.offered.maxPage, c.maxPage);
    EXPECT_EQ(env_.offered.fromPage, c.fromPage);
    EXPECT_EQ(env_.offered.toPage, c.toPage);
    EXPECT_EQ(env_.offeredAllPages, c.allPagesPreset);
    EXPECT_EQ(env_.offeredCopies, c.storedBefore.copies);
    EXPECT_EQ(env_.offeredOrientation, QPageLayout::Portrait);

    EXPECT_EQ(form_.printerSettings().copies, c.copies);
    EXPECT_EQ(form_.printerSettings().firstPage, c.firstPage);
    EXPECT_EQ(form_.printerSettings().lastPage, c.lastPage);
    EXPECT_EQ(form_.page().orientation, c.orientation);
}

// Without a preview the dialog offers pages 0 to 9999; once a preview holds its one page it offers
// 1 to 1. A stored range of 3 to 5 is preset with all pages off. In every case copies are offered
// from the stored value and orientation as portrait.
INSTANTIATE_TEST_SUITE_P(
    ReportOperations, PrinterSetup,
    testing::Values(SetupCase {"cancel_changes_nothing", false, stored(2, 0, 0), cancel, 0, 9999, 0,
                               0, true, 2, 0, 0, QPageLayout::Portrait},
                    SetupCase {"ok_stores_copies_orientation_and_range", false, stored(1, 0, 0),
                               landscapeThreeCopiesPages2To4, 0, 9999, 0, 0, true, 3, 2, 4,
                               QPageLayout::Landscape},
                    SetupCase {"stored_range_is_preset", false, stored(1, 3, 5), allPages, 0, 9999,
                               3, 5, false, 1, 0, 0, QPageLayout::Portrait},
                    SetupCase {"preview_page_held_offers_1_to_1", true, stored(1, 0, 0), cancel, 1,
                               1, 1, 1, true, 1, 0, 0, QPageLayout::Portrait}),
    [](const testing::TestParamInfo<SetupCase> &info) { return info.param.name; });

TEST_F(ReportOperations, LandscapeKeepsThePositionsInMillimetres)
{
    // Runs the report directly, with no printer, once before and once after Printer Setup switches
    // to landscape.
    const auto portrait = form_.run();
    env_.user = landscapeThreeCopiesPages2To4;
    reportPrinterSetup(form_, env_);
    const auto landscape = form_.run();
    ASSERT_TRUE(portrait && landscape);
    // Landscape A4 is 297 x 210 mm, and each of the three shapes must keep its millimetre box on
    // the turned paper.
    EXPECT_EQ(landscape->page(1)->paperMm, QSizeF(297, 210));
    for (const char *element : {"QRShape1", "QRShape2", "QRShape3"}) {
        const FilledBox *before = portrait->page(1)->filledBox(QString::fromLatin1(element));
        const FilledBox *after = landscape->page(1)->filledBox(QString::fromLatin1(element));
        ASSERT_TRUE(before && after) << element;
        EXPECT_EQ(before->boxMm, after->boxMm) << element;
    }
}

TEST_F(ReportOperations, RangeWithoutPage1PrintsNothing)
{
    // The report has one page, so a range of 2 to 3 selects none: the printer is still opened but
    // nothing is written to its file.
    form_.printerSettings() = stored(1, 2, 3);
    reportPrint(form_, env_);
    EXPECT_EQ(env_.printersOpened, 1);
    EXPECT_FALSE(QFile::exists(env_.printedFile()));
}

TEST_F(ReportOperations, ExportPdfWritesAFreshA4PageWithTheTitle)
{
    design_.fileName = "/somewhere/night.vnx";
    design_.contents = {"Track one", "Track two"};
    // Given without a suffix, the export adds .pdf, so the file checked is night.pdf.
    env_.pdfAnswer = env_.dir.filePath(QStringLiteral("night")); // the suffix is added
    reportExportPdf(form_, env_);
    const QString file = env_.dir.filePath(QStringLiteral("night.pdf"));
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains("Night Drive")) << text.toStdString();
    EXPECT_TRUE(text.contains("Track two"));
    // A fixed line of the form, printed along with the design's fields.
    EXPECT_TRUE(text.contains("CD Vennix Designer cut out form."));
    EXPECT_EQ(pdfInfo(file).toStdString(), "Pages: 1\nPage size: 595 x 842 pts (A4)");
    // Exporting must neither rename the design nor mark it changed.
    EXPECT_EQ(design_.fileName, "/somewhere/night.vnx");
    EXPECT_FALSE(design_.modified);
    EXPECT_EQ(env_.printersOpened, 0);
}

TEST_F(ReportOperations, ExportPdfFollowsTheStoredOrientation)
{
    // Sets the orientation straight on the form's page, without going through Printer Setup.
    form_.page().orientation = QPageLayout::Landscape;
    env_.pdfAnswer = env_.dir.filePath(QStringLiteral("wide.pdf"));
    reportExportPdf(form_, env_);
    // Landscape A4 swaps the sizes to 842 x 595 points.
    EXPECT_EQ(pdfInfo(env_.pdfAnswer).toStdString(), "Pages: 1\nPage size: 842 x 595 pts (A4)");
}

TEST_F(ReportOperations, CancelledExportWritesNothing)
{
    // An empty answer is a cancelled file dialog: the dialog is asked once and the temporary
    // folder stays empty.
    env_.pdfAnswer.clear();
    reportExportPdf(form_, env_);
    EXPECT_EQ(env_.pdfDialogs, 1);
    EXPECT_TRUE(QDir(env_.dir.path()).isEmpty());
}

// Printer Setup trims Qt's print dialog through the names of Qt's own widgets. Should Qt
// rename them, the trimming would silently do nothing; here it fails instead.
TEST(PrintDialogTrim, FindsEveryWidgetItTrims)
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    // The trim is expected to hand back an empty list; each name in kPrintDialogPageListWidgets
    // must then be found on the dialog and hidden.
    EXPECT_EQ(trimPrintDialog(dialog), QStringList());
    for (const char *name : kPrintDialogPageListWidgets) {
        const auto *widget = dialog.findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_TRUE(widget->isHidden()) << name;
    }
    const auto *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    // The OK button must still read "OK" after the trim.
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), "OK");
}

// Printers of the test's own in place of CUPS', with their default papers (none: another
// paper).
class ListedPrinters : public SystemPrinters
{
public:
    ListedPrinters(QString defaultName, std::map<QString, std::optional<PaperKind>> papers)
        : default_(std::move(defaultName))
        , papers_(std::move(papers))
    {
    }
    QStringList printerNames() override
    {
        // Names come in std::map order, sorted by name, not in the order the test gave them.
        QStringList names;
        for (const auto &entry : papers_)
            names << entry.first;
        return names;
    }
    QString defaultPrinterName() override { return default_; }
    std::optional<PaperKind> defaultPaper(const QString &printerName) override
    {
        const auto found = papers_.find(printerName);
        // An unknown name and a printer mapped to no value both give no paper.
        return found == papers_.end() ? std::nullopt : found->second;
    }
    // The windows print through Qt, never through this.
    std::optional<QString> print(const PrintJob &) override
    {
        return QStringLiteral("not for the windows");
    }

private:
    QString default_;
    std::map<QString, std::optional<PaperKind>> papers_;
};

// The window's printer environment on given printers, with an empty settings file.
class ListedEnvironment : public PrintEnvironment
{
public:
    explicit ListedEnvironment(std::unique_ptr<SystemPrinters> printers)
        : PrintEnvironment(std::move(printers))
    {
    }
    // Settings go to a file inside a temporary folder owned by this object, so each environment
    // starts with none kept.
    PrinterAdjustmentStore &adjustments() override { return store_; }

private:
    QTemporaryDir dir_;
    // dir_ is declared before store_, so the folder already exists when the store's file path is
    // taken.
    PrinterAdjustmentStore store_ {dir_.filePath(QStringLiteral("cdvennix.conf"))};
};

// The window finds the printers, the default printer and its paper through the system's
// printers, as the command-line tool does: with nothing kept, a printer prints on its default
// paper when that is A4 or Letter, else on A4.
TEST(PrintEnvironmentPrinters, PrinterAndPaperComeFromTheSystemsPrinters)
{
    DesignFields design;
    TQuickReport2 form(&design);

    // No printers and no default: nothing counts as installed and the paper falls back to A4.
    ListedEnvironment none(std::make_unique<ListedPrinters>(
        QString(), std::map<QString, std::optional<PaperKind>> {}));
    EXPECT_FALSE(none.printerInstalled());
    EXPECT_EQ(reportPrinterAdjustmentValues(form, none).paper, PaperKind::A4);

    // Office is the default with Letter paper, while Lab has some other paper and so prints on A4.
    ListedEnvironment listed(std::make_unique<ListedPrinters>(
        QStringLiteral("Office"),
        std::map<QString, std::optional<PaperKind>> {{QStringLiteral("Office"), PaperKind::Letter},
                                                     {QStringLiteral("Lab"), std::nullopt}}));
    EXPECT_TRUE(listed.printerInstalled());
    EXPECT_EQ(reportPrinterName(form, listed), QStringLiteral("Office"));
    EXPECT_EQ(reportPrinterAdjustmentValues(form, listed).paper, PaperKind::Letter);
    // Naming a printer in the form's settings takes over from the system's default printer.
    form.printerSettings().printerName = QStringLiteral("Lab");
    EXPECT_EQ(reportPrinterAdjustmentValues(form, listed).paper, PaperKind::A4);
}

} // namespace
