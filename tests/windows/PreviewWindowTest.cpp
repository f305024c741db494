/*
 * Tests the program's preview window: its frameless, maximised layout with a tool bar on the
 * right, zoom steps and the label that shows the zoom, and that each preview and each Print use
 * the design as it is at that moment. The fixture builds all windows over a PdfPrinters
 * environment, so every print becomes a numbered PDF in a temporary folder whose text is read back
 * with pdftotext. Tests drive the windows through the globals Form1, Form4 and QuickReport2, as
 * the handlers do. One test builds a TForm4 with no other windows. The ZoomShown suite runs rows
 * of a starting zoom, a change and the label text expected after it.
 */
#include "ApplicationSetup.h"
#include "ImageList.h"
#include "NamedRows.h"
#include "ReportOperations.h"
#include "TQRPreview.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit4.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Printers that write PDF files into a temporary folder, one file per print.
class PdfPrinters : public PrintEnvironment
{
public:
    // Reports a printer as present in every case, so the tests take the printing paths.
    bool printerInstalled() override { return true; }
    std::unique_ptr<QPrinter> openPrinter(const QString &) override
    {
        // The counter is raised before the file is named, so the first print writes print1.pdf and
        // printed always equals the number of printers opened, which the tests check after each
        // Print.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file(++printed));
        return printer;
    }
    // Empty hooks, so no progress window appears during a test.
    void showPrintProgress() override { }
    void hidePrintProgress() override { }

    // Numbers start at 1, matching the value printed has after that print.
    QString file(int number) const
    {
        return dir.filePath(QStringLiteral("print%1.pdf").arg(number));
    }
    QString text(int number) const
    {
        // The output name "-" sends the text to standard output. The wait is capped at 30 seconds;
        // if pdftotext is missing or fails, the result is an empty string and the contains checks
        // fail instead of hanging.
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {file(number), QStringLiteral("-")});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // The folder and every PDF in it go away when the environment is destroyed.
    QTemporaryDir dir;
    int printed = 0;
};

// The windows of a run of the program, made as start-up makes them and reached through their
// globals, as the handlers reach them.
class PreviewWindowTest : public testing::Test
{
protected:
    // Form4 is recorded right after start-up so a test can later see that Exit preview kept the
    // same object rather than making a new one.
    void SetUp() override
    {
        windows_ = std::make_unique<ProgramWindows>(printers_);
        form4_ = Form4;
        Form1->show();
    }
    // The windows are destroyed here, before printers_, which is declared first and so outlives
    // them.
    void TearDown() override { windows_.reset(); }

    // Sets the title the next layout uses, then clicks the main window's preview button, so each
    // call lays out a new page.
    void preview(const std::string &title)
    {
        Form1->design().takeTitle(title);
        Form1->BitBtn2->click();
    }

    // Reads the first QRLabel1 text run on the page now shown. An empty string comes back when no
    // page is shown or the run is absent, so a comparison with a title fails instead of
    // dereferencing null.
    static QString shownTitle()
    {
        const LaidOutPage *page = Form4->QRPreview1->shownPage();
        if (!page)
            return QString();
        const auto runs = page->textRuns(QStringLiteral("QRLabel1"));
        return runs.empty() ? QString() : runs.front()->text.trimmed();
    }

    PdfPrinters printers_; // made before the windows and gone after them
    std::unique_ptr<ProgramWindows> windows_;
    // Set in SetUp and compared with Form4 after the window is hidden.
    TForm4 *form4_ = nullptr;
};

TEST_F(PreviewWindowTest, BorderlessMaximisedWithTheToolBarOnTheRight)
{
    EXPECT_FALSE(Form4->isVisible()); // hidden until the first preview
    preview("Layout");
    ASSERT_TRUE(Form4->isVisible());
    EXPECT_TRUE(Form4->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Form4->windowTitle(), "Form4");
    // Either form of maximised is accepted: the window state flag, or a geometry equal to the
    // screen's available area.
    EXPECT_TRUE(Form4->isMaximized() || Form4->geometry() == Form4->screen()->availableGeometry());
    EXPECT_FALSE(Form4->isModal());

    // The bar is 40 pixels wide and flush with the right edge. QRect::right() is left + width - 1,
    // hence the - 1 here and the + 1 below that makes the view end exactly where the bar begins.
    EXPECT_EQ(Form4->ToolBar1->width(), 40);
    EXPECT_EQ(Form4->ToolBar1->geometry().right(), Form4->width() - 1);
    EXPECT_EQ(Form4->QRPreview1->geometry().left(), 0);
    EXPECT_EQ(Form4->QRPreview1->geometry().right() + 1, Form4->ToolBar1->geometry().left());
    EXPECT_EQ(Form4->QRPreview1->height(), Form4->height());

    // Top to bottom: zoom in, zoom out, print, exit. Each is 23 by 22, flat (autoRaise) and has an
    // icon.
    const QToolButton *column[]
        = {Form4->ToolButton1, Form4->ToolButton2, Form4->ToolButton5, Form4->ToolButton6};
    const char *hints[] = {"Zoom in", "Zoom out", "Print", "Exit preview"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(column[i]->toolTip(), hints[i]);
        EXPECT_EQ(column[i]->size(), QSize(23, 22));
        EXPECT_FALSE(column[i]->icon().isNull()) << hints[i];
        EXPECT_TRUE(column[i]->autoRaise());
    }
    // The first two buttons touch (22 high); a 5-pixel gap comes before Print and a 6-pixel gap
    // before Exit.
    EXPECT_EQ(Form4->ToolButton1->y() + 22, Form4->ToolButton2->y());
    EXPECT_EQ(Form4->ToolButton2->y() + 22 + 5, Form4->ToolButton5->y());
    EXPECT_EQ(Form4->ToolButton5->y() + 22 + 6, Form4->ToolButton6->y());
}

TEST_F(PreviewWindowTest, EachPreviewShowsANewPageOfTheDesignOfThatMoment)
{
    preview("First");
    EXPECT_EQ(shownTitle(), "First");
    // Kept so that the next preview can be shown to replace the page set rather than reuse it.
    const auto firstPages = Form4->QRPreview1->pageSet();

    Form1->design().takeTitle("Edited later"); // the page on screen does not follow
    EXPECT_EQ(shownTitle(), "First");

    preview("Second");
    EXPECT_EQ(shownTitle(), "Second");
    EXPECT_NE(Form4->QRPreview1->pageSet(), firstPages);
    // After the second preview, the window shows exactly the pages the report last laid out.
    EXPECT_EQ(Form4->QRPreview1->pageSet(), QuickReport2->previewPages());
}

TEST_F(PreviewWindowTest, ZoomStepsBy10AndOutlivesExitPreview)
{
    preview("Zoom");
    // Five steps of 10 from the starting 100 give 150.
    for (int i = 0; i < 5; ++i)
        Form4->ToolButton1->click();
    EXPECT_EQ(Form4->QRPreview1->zoom(), 150);

    Form4->ToolButton6->click();
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_EQ(Form4, form4_); // hidden, not destroyed

    preview("Zoom again");
    EXPECT_TRUE(Form4->isVisible());
    // The zoom set before Exit preview is still in force when the window comes back.
    EXPECT_EQ(Form4->QRPreview1->zoom(), 150);
    EXPECT_EQ(shownTitle(), "Zoom again");
    Form4->ToolButton2->click();
    EXPECT_EQ(Form4->QRPreview1->zoom(), 140);
}

TEST_F(PreviewWindowTest, PrintInThePreviewComposesTheDesignOfThatMoment)
{
    preview("On screen");
    // The title changes after the page is on screen, so the print and the screen differ: the print
    // takes "Printed" and the page shown keeps "On screen".
    Form1->design().takeTitle("Printed");
    Form4->ToolButton5->click();
    ASSERT_EQ(printers_.printed, 1);
    const QString text = printers_.text(1);
    EXPECT_TRUE(text.contains("Printed")) << text.toStdString();
    EXPECT_FALSE(text.contains("On screen"));
    EXPECT_EQ(shownTitle(), "On screen");

    Form1->BitBtn1->click(); // the main window's Print does the same
    ASSERT_EQ(printers_.printed, 2);
    EXPECT_TRUE(printers_.text(2).contains("Printed"));
}

// The disc label's preview is the same window with its zoom; its Print prints the disc label
// until the cut-out form's next preview takes the window back.
TEST_F(PreviewWindowTest, DiscLabelPreviewShowsAndPrintsTheLabelUntilTheFormsNextPreview)
{
    Form1->design().setText("Spinning", {});
    // A disc label whose title lies straight and whose contents lie below the hole. The form is
    // previewed first and zoomed once to 110, so the label preview can be seen to inherit the
    // zoom.
    Form1->design().applyDiscChoices(
        {DiscPicture::LikeFolder, DiscTitle::Straight, DiscLabelContents::BelowHole});
    preview("Spinning");
    Form4->ToolButton1->click();
    Form1->PreviewDiscLabel1->trigger();
    ASSERT_TRUE(Form4->isVisible());
    EXPECT_EQ(Form4->QRPreview1->zoom(), 110);
    const LaidOutPage *page = Form4->QRPreview1->shownPage();
    ASSERT_NE(page, nullptr);
    // One disc title and no form title show that the window now holds the label, laid out on A4
    // (210 by 297 mm).
    EXPECT_EQ(page->textRuns("DiscTitle").size(), 1u);
    EXPECT_TRUE(page->textRuns("QRLabel1").empty());
    EXPECT_EQ(page->paperMm, QSizeF(210, 297));

    // The title once on the disc; the form has it on the folder, the case and the spines.
    const auto titles = [this](int print) {
        // Counts the title in print n's text: 1 means the disc label was printed; more than 1
        // means the form was printed.
        return printers_.text(print).count("Spinning");
    };
    Form4->ToolButton5->click();
    ASSERT_EQ(printers_.printed, 1);
    EXPECT_EQ(titles(1), 1) << printers_.text(1).toStdString();
    Form1->PrintDiscLabel1->trigger(); // the main window's command does the same
    ASSERT_EQ(printers_.printed, 2);
    EXPECT_EQ(titles(2), 1);

    // A new preview of the form takes the window back, so its Print again prints the form, where
    // the title appears several times.
    preview("Spinning");
    Form4->ToolButton5->click();
    ASSERT_EQ(printers_.printed, 3);
    EXPECT_GT(titles(3), 1);
}

// The preview window needs no other window of the program: it shows the glyphs, the previews
// and the prints of what it is made with, whichever windows exist.
TEST(PreviewWindowOnItsOwn, UsesWhatItIsMadeWith)
{
    // No ProgramWindows exists in this test, so the globals stay null and the window can only use
    // what it is given.
    ASSERT_EQ(Form1, nullptr);
    ASSERT_EQ(QuickReport2, nullptr);
    const ImageList glyphs;
    DesignFields design;
    design.title = "On its own";
    TQuickReport2 report(&design);
    PdfPrinters printers;
    {
        // Scoped so the window is destroyed before the second reportPreview below.
        TForm4 preview(glyphs, report, printers);
        for (const QToolButton *button :
             {preview.ToolButton1, preview.ToolButton2, preview.ToolButton5, preview.ToolButton6})
            EXPECT_FALSE(button->icon().isNull()) << button->toolTip().toStdString();

        // The report's preview goes to this window, which shows its page and becomes visible.
        reportPreview(report, printers);
        ASSERT_NE(preview.QRPreview1->shownPage(), nullptr);
        EXPECT_TRUE(preview.isVisible());
        preview.ToolButton5->click();
        ASSERT_EQ(printers.printed, 1);
        EXPECT_TRUE(printers.text(1).contains("On its own"));
    }
    // Gone, it is no longer the form's preview: a preview now shows nothing anywhere.
    reportPreview(report, printers);
    // The report still lays out and keeps its pages even with no window to show them.
    EXPECT_NE(report.previewPages(), nullptr);
}

TEST_F(PreviewWindowTest, EachPreviewOpensAtTheTopLeftOfThePageWithTheZoomKept)
{
    preview("First");
    // At 400 the page is larger than the view; the two asserts confirm both scroll bars have a
    // range, or the scroll checks below would prove nothing.
    Form4->QRPreview1->setZoom(400);
    QScrollBar *across = Form4->QRPreview1->horizontalScrollBar();
    QScrollBar *down = Form4->QRPreview1->verticalScrollBar();
    ASSERT_GT(across->maximum(), across->minimum());
    ASSERT_GT(down->maximum(), down->minimum());
    across->setValue(across->maximum()); // the bottom-right corner
    down->setValue(down->maximum());
    Form4->ToolButton6->click();

    preview("Second");
    EXPECT_EQ(shownTitle(), "Second");
    EXPECT_EQ(Form4->QRPreview1->zoom(), 400);
    EXPECT_EQ(Form4->zoomLabel->text().toStdString(), "400 %");
    // The next preview scrolls back to the top left while keeping zoom 400 and the label text.
    EXPECT_EQ(across->value(), across->minimum());
    EXPECT_EQ(down->value(), down->minimum());
    const QRect page = Form4->QRPreview1->pageRect();
    // Checks that the page's top-left corner sits one pixel past the view's margin on each axis.
    EXPECT_EQ(page.topLeft(), QPoint(TQRPreview::kMargin + 1, TQRPreview::kMargin + 1));
}

// The tool bar shows the zoom under its buttons, after every change.
struct ZoomRow
{
    // Also becomes the suffix of the test's name.
    const char *name;
    int start; // set on the view before the change
    std::function<void()> change;
    // The exact label text expected after the change.
    const char *shown;
};

// Combines the full set of program windows with a ZoomRow parameter.
class ZoomShown : public PreviewWindowTest, public ::testing::WithParamInterface<ZoomRow>
{
};

void clickTimes(QToolButton *button, int times)
{
    for (int i = 0; i < times; ++i)
        button->click();
}

TEST_P(ZoomShown, AsAPercentageUnderTheButtons)
{
    // Each row starts from a fresh preview; the starting zoom is set straight on the view before
    // the row's change runs.
    preview("Zoom");
    Form4->QRPreview1->setZoom(GetParam().start);
    GetParam().change();
    EXPECT_EQ(Form4->zoomLabel->text().toStdString(), GetParam().shown);
    // Checks that the label follows the view's zoom however it was changed, not only the row's
    // expected text.
    EXPECT_EQ(Form4->zoomLabel->text(), QStringLiteral("%1 %").arg(Form4->QRPreview1->zoom()))
        << Form4->zoomLabel->text().toStdString();
    EXPECT_TRUE(Form4->zoomLabel->isVisible());
    EXPECT_EQ(Form4->zoomLabel->parentWidget(), Form4->ToolBar1);
    // The label lies below the bottom of the Exit button, inside the tool bar.
    EXPECT_GE(Form4->zoomLabel->y(), Form4->ToolButton6->geometry().bottom());
    // The widest zoom fits the tool bar.
    EXPECT_LE(Form4->zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("2000 %")),
              Form4->ToolBar1->width());
}

// Zoom stays between 10 and 2000: a step past either end leaves it unchanged. Three steps out from
// 100 give 70; a zoom set on the view also updates the label.
INSTANTIATE_TEST_SUITE_P(
    PreviewWindow, ZoomShown,
    ::testing::Values(
        ZoomRow {"as_it_starts", 100, [] {}, "100 %"},
        ZoomRow {"zoom_in", 100, [] { Form4->ToolButton1->click(); }, "110 %"},
        ZoomRow {"zoom_out_three_times", 100, [] { clickTimes(Form4->ToolButton2, 3); }, "70 %"},
        ZoomRow {"zoom_in_at_the_largest", 2000, [] { Form4->ToolButton1->click(); }, "2000 %"},
        ZoomRow {"zoom_out_at_the_smallest", 10, [] { Form4->ToolButton2->click(); }, "10 %"},
        ZoomRow {"set_on_the_view", 100, [] { Form4->QRPreview1->setZoom(400); }, "400 %"},
        ZoomRow {"space_on_the_focused_zoom_in_button", 100,
                 [] {
                     // Key events reach the button only when the window is active and the button
                     // has focus. A failed ASSERT here returns from this lambda only; the test
                     // then goes on to its checks.
                     Form4->activateWindow();
                     ASSERT_TRUE(QTest::qWaitForWindowActive(Form4));
                     Form4->ToolButton1->setFocus();
                     QTest::keyClick(Form4->ToolButton1, Qt::Key_Space);
                 },
                 "110 %"},
        ZoomRow {"kept_for_the_next_preview", 100,
                 [] {
                     // Two steps make 120; after Exit, a new preview through the main window's
                     // button still shows 120.
                     clickTimes(Form4->ToolButton1, 2);
                     Form4->ToolButton6->click();
                     Form1->BitBtn2->click();
                 },
                 "120 %"}),
    [](const ::testing::TestParamInfo<ZoomRow> &info) { return std::string(info.param.name); });

} // namespace
