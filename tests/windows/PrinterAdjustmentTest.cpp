// The printer adjustment from the window: the menu command and its dialog, the values kept per
// printer, and every print of the window and of the preview laid out on the printer's paper
// and printed with its correction.
#include "../support/RecordingPrinter.h"
#include "ApplicationSetup.h"
#include "DiscCheckPage.h"
#include "DiscLabelsDialog.h"
#include "ModalAnswers.h"
#include "NamedRows.h"
#include "PrinterAdjustmentDialog.h"
#include "ReportOperations.h"
#include "TQRPreview.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit4.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Printers that record what is drawn on them, a settings file in a temporary folder and an
// adjustment dialog that the test drives.
class RecordingPrinters : public PrintEnvironment
{
public:
    // Tests set installed to false to take the no-printer path.
    bool printerInstalled() override { return installed; }
    // The print owns the printer it opens; the recorder behind it stays here for the test.
    std::unique_ptr<QPrinter> openPrinter(const QString &printerName) override
    {
        // Names are recorded in order; an empty name stands for the default printer, as the
        // check-page test expects.
        openedNames.push_back(printerName);
        // The recorder stays in kept_ for the whole test, so its drawing can be inspected after
        // the print has destroyed the ForwardingPrinter it was handed.
        kept_.push_back(std::make_unique<RecordingPrinter>());
        printers.push_back(kept_.back().get());
        return std::make_unique<ForwardingPrinter>(*kept_.back());
    }
    // Office is the default printer, so values saved under Office are the ones that prints to the
    // default printer pick up.
    QString defaultPrinterName() override { return QStringLiteral("Office"); }
    // The printer name is ignored; every printer reports printerPaper.
    PaperKind defaultPaper(const QString &) override { return printerPaper; }
    PrinterAdjustmentStore &adjustments() override { return store; }
    bool execAdjustmentDialog(
        const QString &printerName, PrinterAdjustment &values,
        const std::function<void(const PrinterAdjustment &)> &printCheckPage,
        const std::function<void(const PrinterAdjustment &)> &printDiscCheckPage) override
    {
        // Records the call and the printer name, builds the real dialog, and stores its opening
        // values in shown so tests can see what a person would have seen first.
        ++dialogs;
        dialogPrinter = printerName;
        PrinterAdjustmentDialog dialog(printerName, values, printCheckPage, printDiscCheckPage);
        shown = dialog.values();
        // The test's user callback stands in for exec(); with no callback set, the dialog counts
        // as cancelled. The caller's values change only when the callback returns true.
        const bool ok = user ? user(dialog) : false;
        if (ok)
            values = dialog.values();
        return ok;
    }
    void showPrintProgress() override { }
    void hidePrintProgress() override { }

    QTemporaryDir dir;
    // The settings file lies in the temporary folder and does not exist until something saves to
    // it; the no-printer test checks that it is never created.
    PrinterAdjustmentStore store {dir.filePath(QStringLiteral("cdvennix.conf"))};
    bool installed = true;
    PaperKind printerPaper = PaperKind::A4;
    std::vector<QString> openedNames;
    std::vector<RecordingPrinter *> printers;
    int dialogs = 0;
    QString dialogPrinter;
    // The values the dialog opened with on its most recent showing.
    PrinterAdjustment shown;
    std::function<bool(PrinterAdjustmentDialog &)> user; // true: OK

private:
    // A QPrinter that draws through another printer's engines, so everything painted on it lands
    // in the RecordingPrinter.
    class ForwardingPrinter : public QPrinter
    {
    public:
        explicit ForwardingPrinter(RecordingPrinter &target)
        {
            // setEngines is a protected member of QPrinter, reachable only from a subclass.
            setEngines(target.printEngine(), target.paintEngine());
        }
    };
    // Owns every recorder for the lifetime of the environment; printers holds raw pointers to the
    // same objects, in the same order.
    std::vector<std::unique_ptr<RecordingPrinter>> kept_;
};

class PrinterAdjustmentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // As in the preview tests, windows are built over printers_ and destroyed first in
        // TearDown.
        windows_ = std::make_unique<ProgramWindows>(printers_);
        Form1->show();
    }
    void TearDown() override { windows_.reset(); }

    RecordingPrinters printers_; // made before the windows and gone after them
    std::unique_ptr<ProgramWindows> windows_;
};

// Where the folder's outline must land on a printer: the form on its paper, then the
// correction, in dots.
QRectF expectedFolderDots(PaperKind paper, const PageCorrection &c, double dotsPerMm)
{
    // The folder is a 120 by 120 mm box at (30, 20) mm on the form, moved by the placement for the
    // paper.
    const QRectF sheet = QRectF(30, 20, 120, 120).translated(formPlacementMm(paper));
    // The offset is added after scaling, so the scale works about the paper's origin. For example,
    // with offsetX 1.5 and scaleX 1.01, a point at x = 50 mm lands at 1.5 + 50.5 = 52 mm, then is
    // multiplied by dotsPerMm.
    const auto map = [&](QPointF p) {
        return QPointF((c.offsetXMm + c.scaleX * p.x()) * dotsPerMm,
                       (c.offsetYMm + c.scaleY * p.y()) * dotsPerMm);
    };
    return QRectF(map(sheet.topLeft()), map(sheet.bottomRight()));
}

// Every print of the window and of the preview: the printer's kept paper and correction.
struct PrintRow
{
    const char *name;
    // Performs one print of the window or of the preview.
    std::function<void()> print;
};

class CorrectedPrint : public PrinterAdjustmentTest, public testing::WithParamInterface<PrintRow>
{
};

TEST_P(CorrectedPrint, UsesThePrintersPaperAndCorrection)
{
    // Office, the default printer, keeps Letter and a small correction. Other has a large one, so
    // a print that took the wrong printer's values would miss the expected outline.
    const PrinterAdjustment kept {PaperKind::Letter, PageCorrection {1.5, -2.0, 1.01, 0.99}};
    printers_.store.save(QStringLiteral("Office"), kept);
    printers_.store.save(QStringLiteral("Other"),
                         PrinterAdjustment {PaperKind::A4, PageCorrection {-9, 9, 1, 1}});
    Form1->design().takeTitle("Corrected");
    GetParam().print();
    // Each print opens exactly one printer.
    ASSERT_EQ(printers_.printers.size(), 1u);
    const RecordingPrinter &printer = *printers_.printers[0];
    // The kept Letter wins over printerPaper, which is still A4 here.
    EXPECT_TRUE(printer.lastPageSize().isEquivalentTo(QPageSize(QPageSize::Letter)));
    const QRectF expected = expectedFolderDots(kept.paper, kept.correction, printer.dotsPerMm());
    const RecordingPrinter::Rect *folder = printer.outlineNear(expected);
    ASSERT_NE(folder, nullptr);
    // Whole dots of the box; the outline lies inside it, half its width in from the edges.
    const double inset = folder->penWidth / 2;
    EXPECT_NEAR(folder->dots.left() - inset, expected.left(), 1.0);
    EXPECT_NEAR(folder->dots.top() - inset, expected.top(), 1.0);
    EXPECT_NEAR(folder->dots.right() + inset, expected.right(), 1.0);
    EXPECT_NEAR(folder->dots.bottom() + inset, expected.bottom(), 1.0);
    // A cut line of at least 0.1 mm on paper.
    EXPECT_GE(folder->penWidth, 0.1 * printer.dotsPerMm() - 1e-9);
}

// The print button, the Print menu command and the preview's Print button must all take the same
// path to the kept values.
INSTANTIATE_TEST_SUITE_P(Prints, CorrectedPrint,
                         testing::Values(PrintRow {"window_print_button",
                                                   [] {
                                                       Form1->BitBtn1->click();
                                                   }},
                                         PrintRow {"window_print_menu",
                                                   [] {
                                                       Form1->Print1->trigger();
                                                   }},
                                         PrintRow {"preview_print_button",
                                                   [] {
                                                       Form1->BitBtn2->click();
                                                       Form4->ToolButton5->click();
                                                   }}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PrinterAdjustmentTest, PreviewAndPdfShowTheSheetThatWillBePrintedWithoutCorrection)
{
    // A 5 mm correction that would visibly move the box if the preview applied it.
    printers_.store.save(QStringLiteral("Office"),
                         PrinterAdjustment {PaperKind::Letter, PageCorrection {5, 5, 1, 1}});
    Form1->BitBtn2->click();
    const LaidOutPage *page = Form4->QRPreview1->shownPage();
    ASSERT_NE(page, nullptr);
    // US Letter in millimetres: the preview lays out on the kept paper.
    EXPECT_EQ(page->paperMm, QSizeF(215.9, 279.4));
    const FilledBox *folder = page->filledBox(QStringLiteral("QRShape1"));
    ASSERT_NE(folder, nullptr);
    // The folder sits where the Letter placement puts it; with the correction it would be 5 mm
    // further right and down.
    EXPECT_NEAR(folder->boxMm.left(), 32.95, 1e-9); // placed on Letter, not corrected
    EXPECT_NEAR(folder->boxMm.top(), 16.30, 1e-9);
}

TEST_F(PrinterAdjustmentTest, WithoutAStoredValueThePrinterDefaultPaperAndNoCorrection)
{
    // No value is stored, so the printer's own Letter paper is used, with the empty correction.
    printers_.printerPaper = PaperKind::Letter;
    Form1->BitBtn1->click();
    ASSERT_EQ(printers_.printers.size(), 1u);
    const RecordingPrinter &printer = *printers_.printers[0];
    EXPECT_TRUE(printer.lastPageSize().isEquivalentTo(QPageSize(QPageSize::Letter)));
    const QRectF expected = expectedFolderDots(PaperKind::Letter, {}, printer.dotsPerMm());
    const RecordingPrinter::Rect *folder = printer.outlineNear(expected);
    ASSERT_NE(folder, nullptr);
    EXPECT_NEAR(folder->dots.left() - folder->penWidth / 2, expected.left(), 1.0);
}

TEST_F(PrinterAdjustmentTest, MenuCommandKeepsTheDialogValuesForThePrinterOnOk)
{
    // Index 1 of the paper box is US Letter, as the dialog test below shows. scaleY is left
    // untouched and must come back as 1.0.
    printers_.user = [](PrinterAdjustmentDialog &dialog) {
        EXPECT_EQ(dialog.printerLabel->text(), "Office");
        dialog.paperBox->setCurrentIndex(1);
        dialog.offsetXBox->setValue(-1.2);
        dialog.offsetYBox->setValue(1.5);
        dialog.scaleXBox->setValue(1.004);
        return true;
    };
    Form1->PrinterAdjustment1->trigger();
    EXPECT_EQ(printers_.dialogs, 1);
    // The first showing has nothing stored, so the dialog opens with default values.
    EXPECT_EQ(printers_.shown, PrinterAdjustment()); // nothing kept yet: A4, no correction
    const auto kept = printers_.store.load(QStringLiteral("Office"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->paper, PaperKind::Letter);
    EXPECT_DOUBLE_EQ(kept->correction.offsetXMm, -1.2);
    EXPECT_DOUBLE_EQ(kept->correction.offsetYMm, 1.5);
    EXPECT_DOUBLE_EQ(kept->correction.scaleX, 1.004);
    EXPECT_DOUBLE_EQ(kept->correction.scaleY, 1.0);

    // Shown again the next time.
    printers_.user = [](PrinterAdjustmentDialog &) {
        return false;
    };
    Form1->PrinterAdjustment1->trigger();
    EXPECT_EQ(printers_.shown, *kept);
}

TEST_F(PrinterAdjustmentTest, CancelKeepsNothing)
{
    // The offset is changed before Cancel, so a store that saved on any close would be caught.
    printers_.user = [](PrinterAdjustmentDialog &dialog) {
        dialog.offsetXBox->setValue(3);
        return false;
    };
    Form1->PrinterAdjustment1->trigger();
    EXPECT_EQ(printers_.dialogs, 1);
    EXPECT_FALSE(printers_.store.load(QStringLiteral("Office")));
}

TEST_F(PrinterAdjustmentTest, WithoutAPrinterTheCommandDoesNothing)
{
    // The callback would press OK, so the only thing that keeps the store untouched is that the
    // dialog never opens.
    printers_.installed = false;
    printers_.user = [](PrinterAdjustmentDialog &) {
        return true;
    };
    Form1->PrinterAdjustment1->trigger();
    EXPECT_EQ(printers_.dialogs, 0);
    EXPECT_FALSE(QFile::exists(printers_.store.fileName()));
}

TEST_F(PrinterAdjustmentTest, CheckPagePrintsWithTheValuesInTheDialogBeforeOk)
{
    // The check page is clicked inside the dialog, before OK or Cancel, and must print with these
    // unsaved values: Letter, x offset 2.5, y scale 0.98.
    printers_.user = [this](PrinterAdjustmentDialog &dialog) {
        dialog.paperBox->setCurrentIndex(1);
        dialog.offsetXBox->setValue(2.5);
        dialog.scaleYBox->setValue(0.98);
        dialog.checkPageButton->click();
        EXPECT_FALSE(printers_.store.load(QStringLiteral("Office"))); // not kept before OK
        return false;
    };
    Form1->PrinterAdjustment1->trigger();
    ASSERT_EQ(printers_.printers.size(), 1u);
    EXPECT_EQ(printers_.openedNames[0], ""); // the printer prints go to: the default
    const RecordingPrinter &printer = *printers_.printers[0];
    EXPECT_TRUE(printer.lastPageSize().isEquivalentTo(QPageSize(QPageSize::Letter)));
    // The boxes not touched keep their defaults: y offset 0 and x scale 1.
    const PageCorrection tried {2.5, 0, 1, 0.98};
    const QRectF expected = expectedFolderDots(PaperKind::Letter, tried, printer.dotsPerMm());
    const RecordingPrinter::Rect *folder = printer.outlineNear(expected);
    ASSERT_NE(folder, nullptr);
    EXPECT_NEAR(folder->dots.left() - folder->penWidth / 2, expected.left(), 1.0);
    EXPECT_NEAR(folder->dots.bottom() + folder->penWidth / 2, expected.bottom(), 1.0);
}

// Sets the dialog's disc sheet to a custom one.
void chooseCustomSheet(PrinterAdjustmentDialog &dialog, PaperKind paper,
                       const std::vector<QPointF> &centres, double outer, double hole)
{
    // Index 1 of the sheet box is a custom sheet; index 0 is plain paper.
    dialog.sheetBox->setCurrentIndex(1);
    // Any paper other than Letter selects index 0, A4.
    dialog.sheetPaperBox->setCurrentIndex(paper == PaperKind::Letter ? 1 : 0);
    dialog.outerBox->setValue(outer);
    dialog.holeBox->setValue(hole);
    // centres.at(0) throws on an empty list, so at least one centre is required. Centres after the
    // second are ignored.
    dialog.label1XBox->setValue(centres.at(0).x());
    dialog.label1YBox->setValue(centres.at(0).y());
    // The second label is ticked exactly when a second centre is given.
    dialog.secondLabelBox->setChecked(centres.size() > 1);
    if (centres.size() > 1) {
        dialog.label2XBox->setValue(centres[1].x());
        dialog.label2YBox->setValue(centres[1].y());
    }
}

const DiscSheet kTwoOnA4 {DiscSheet::Kind::Custom, PaperKind::A4, {{105, 75}, {105, 222}}, 117, 41};

TEST_F(PrinterAdjustmentTest, MenuCommandKeepsTheCustomDiscSheetAndShowsItAgain)
{
    printers_.user = [](PrinterAdjustmentDialog &dialog) {
        dialog.paperBox->setCurrentIndex(1);
        // The printer's paper is Letter while the sheet keeps its own A4.
        chooseCustomSheet(dialog, PaperKind::A4, kTwoOnA4.centresMm, 117, 41);
        return true;
    };
    Form1->PrinterAdjustment1->trigger();
    const auto kept = printers_.store.load(QStringLiteral("Office"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->paper, PaperKind::Letter);
    EXPECT_EQ(kept->discSheet, kTwoOnA4);
    // What the window's disc printing asks: the sheet with its own paper.
    EXPECT_EQ(discSheetForPrinter(printers_, QString()), kTwoOnA4);
    EXPECT_EQ(reportDiscAdjustment(printers_, QString()).paper, PaperKind::A4);

    printers_.user = [](PrinterAdjustmentDialog &dialog) {
        // The dialog opens on the kept custom sheet, with the second label's fields enabled.
        EXPECT_EQ(dialog.sheetBox->currentText(), "Custom");
        EXPECT_TRUE(dialog.label2XBox->isEnabled());
        return false;
    };
    Form1->PrinterAdjustment1->trigger();
    EXPECT_EQ(printers_.shown, *kept);

    // Back to plain paper: on the printer's paper.
    printers_.user = [](PrinterAdjustmentDialog &dialog) {
        // Choosing plain paper disables the label and sheet-paper fields.
        dialog.sheetBox->setCurrentIndex(0);
        EXPECT_FALSE(dialog.label1XBox->isEnabled());
        EXPECT_FALSE(dialog.sheetPaperBox->isEnabled());
        return true;
    };
    Form1->PrinterAdjustment1->trigger();
    // A plain sheet takes the printer's Letter and keeps the 117 and 41 mm diameters.
    EXPECT_EQ(discSheetForPrinter(printers_, QStringLiteral("Office")),
              (DiscSheet {DiscSheet::Kind::Plain, PaperKind::Letter, {}, 117, 41}));
}

TEST_F(PrinterAdjustmentTest, DiscCheckPagePrintsTheSheetOnItsPaperWithTheDialogsCorrection)
{
    printers_.user = [this](PrinterAdjustmentDialog &dialog) {
        // The correction set here must reach the disc check page, while the page itself uses the
        // sheet's A4.
        dialog.paperBox->setCurrentIndex(1); // the printer's paper: Letter
        dialog.offsetXBox->setValue(2.5);
        dialog.scaleYBox->setValue(0.98);
        chooseCustomSheet(dialog, PaperKind::A4, kTwoOnA4.centresMm, 117, 41);
        EXPECT_TRUE(dialog.discCheckPageButton->isVisibleTo(&dialog));
        dialog.discCheckPageButton->click();
        EXPECT_FALSE(printers_.store.load(QStringLiteral("Office"))); // not kept before OK
        return false;
    };
    Form1->PrinterAdjustment1->trigger();
    ASSERT_EQ(printers_.printers.size(), 1u);
    const RecordingPrinter &printer = *printers_.printers[0];
    EXPECT_TRUE(printer.lastPageSize().isEquivalentTo(QPageSize(QPageSize::A4)));
    // The across arm of each label's cross, corrected.
    const double dots = printer.dotsPerMm();
    // Each label's centre is mapped like the folder: x moved by 2.5, y scaled by 0.98. The first
    // centre (105, 75) becomes (107.5, 73.5) mm. The arm reaches kDiscCheckCrossReachMm on each
    // side, and its height is the cross width scaled by 0.98.
    for (const QPointF centre : kTwoOnA4.centresMm) {
        SCOPED_TRACE(testing::Message() << centre.x() << ", " << centre.y());
        const QPointF c(2.5 + centre.x(), 0.98 * centre.y());
        const QRectF arm((c.x() - kDiscCheckCrossReachMm) * dots,
                         (c.y() - 0.98 * kDiscCheckCrossWidthMm / 2) * dots,
                         2 * kDiscCheckCrossReachMm * dots, 0.98 * kDiscCheckCrossWidthMm * dots);
        const auto found = std::find_if(printer.rects().begin(), printer.rects().end(),
                                        [&](const RecordingPrinter::Rect &rect) {
                                            // A filled rectangle matching within one dot on left,
                                            // top and right counts as the arm; the bottom is not
                                            // compared.
                                            return rect.filled
                                                && std::abs(rect.dots.left() - arm.left()) <= 1
                                                && std::abs(rect.dots.top() - arm.top()) <= 1
                                                && std::abs(rect.dots.right() - arm.right()) <= 1;
                                        });
        EXPECT_NE(found, printer.rects().end());
    }
}

// What the dialog lets a person keep: a sheet that cannot print is named under the values and
// holds OK and the disc check page back.
struct SheetChoiceRow
{
    const char *name;
    std::function<void(PrinterAdjustmentDialog &)> choose;
    // Also the exact text the problem label must show.
    const char *problem; // "": none, OK enabled
};

class DialogSheetChoice : public testing::TestWithParam<SheetChoiceRow>
{
};

TEST_P(DialogSheetChoice, NamesTheProblemAndHoldsOkBack)
{
    // Built directly with no windows: no check-page callback, and a disc check callback that does
    // nothing.
    PrinterAdjustmentDialog dialog(QStringLiteral("Office"), PrinterAdjustment(), {},
                                   [](const PrinterAdjustment &) {});
    GetParam().choose(dialog);
    // An empty problem string means the sheet is fine.
    const bool fine = !*GetParam().problem;
    EXPECT_EQ(dialog.sheetProblemLabel->text().toStdString(), GetParam().problem);
    EXPECT_EQ(dialog.sheetProblemLabel->isVisibleTo(&dialog), !fine);
    EXPECT_EQ(dialog.buttons->button(QDialogButtonBox::Ok)->isEnabled(), fine);
    EXPECT_EQ(dialog.discCheckPageButton->isEnabled(), fine);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, DialogSheetChoice,
    testing::Values(
        SheetChoiceRow {"plain_paper", [](PrinterAdjustmentDialog &) {}, ""},
        SheetChoiceRow {"custom_starts_with_one_label_in_the_middle",
                        [](PrinterAdjustmentDialog &dialog) {
                            // A new custom sheet starts with one label at (105, 148.5) mm, the
                            // middle of an A4 sheet (210 by 297 mm).
                            dialog.sheetBox->setCurrentIndex(1);
                            EXPECT_DOUBLE_EQ(dialog.label1XBox->value(), 105);
                            EXPECT_DOUBLE_EQ(dialog.label1YBox->value(), 148.5);
                            EXPECT_FALSE(dialog.label2XBox->isEnabled());
                        },
                        ""},
        SheetChoiceRow {"two_labels_on_a4",
                        [](PrinterAdjustmentDialog &dialog) {
                            chooseCustomSheet(dialog, PaperKind::A4, kTwoOnA4.centresMm, 117, 41);
                        },
                        ""},
        SheetChoiceRow {
            "second_label_unticked_is_not_checked",
            [](PrinterAdjustmentDialog &dialog) {
                chooseCustomSheet(dialog, PaperKind::A4, {{105, 75}, {105, 100}}, 117, 41);
                // Centres 25 mm apart would overlap, but with the second label unticked only the
                // first counts.
                dialog.secondLabelBox->setChecked(false);
            },
            ""},
        SheetChoiceRow {
            "labels_overlap",
            [](PrinterAdjustmentDialog &dialog) {
                // Centres 115 mm apart, less than the 117 mm diameter, so the labels overlap.
                chooseCustomSheet(dialog, PaperKind::A4, {{105, 75}, {105, 190}}, 117, 41);
            },
            "Label 2 lies on label 1."},
        SheetChoiceRow {"second_label_off_the_letter_paper",
                        [](PrinterAdjustmentDialog &dialog) {
                            chooseCustomSheet(dialog, PaperKind::Letter, kTwoOnA4.centresMm, 117,
                                              41);
                        },
                        "Label 2 reaches off the US Letter paper."},
        SheetChoiceRow {"hole_as_wide_as_the_label",
                        [](PrinterAdjustmentDialog &dialog) {
                            // A hole equal to the outer diameter is refused; the hole must be
                            // strictly smaller.
                            chooseCustomSheet(dialog, PaperKind::A4, {{105, 148.5}}, 60, 60);
                        },
                        "The hole must be smaller than the label."},
        SheetChoiceRow {"plain_again_after_a_bad_custom_sheet",
                        [](PrinterAdjustmentDialog &dialog) {
                            // A label at (10, 10) mm with a 58.5 mm radius would reach past the
                            // paper's edge. Switching back to plain paper clears the problem.
                            chooseCustomSheet(dialog, PaperKind::A4, {{10, 10}}, 117, 41);
                            dialog.sheetBox->setCurrentIndex(0);
                        },
                        ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Which labels a disc print takes: no question for a sheet of one label, else the person's
// choice of both, one or the other, or nothing when cancelled.
struct LabelsChoiceRow
{
    const char *name;
    DiscSheet sheet;
    // When set, the row expects exactly one dialog and answers it; when empty, any dialog that
    // opens still runs the check below, and the count catches it.
    std::function<void(DiscLabelsDialog &)> answer; // empty: no dialog may open
    // nullopt stands for a cancelled choice.
    std::optional<DiscLabels> labels;
};

class DiscLabelsChoice : public testing::TestWithParam<LabelsChoiceRow>
{
};

TEST_P(DiscLabelsChoice, AsksOnlyForATwoLabelSheet)
{
    const LabelsChoiceRow &row = GetParam();
    // A separate environment, since this test needs no windows.
    RecordingPrinters environment;
    int asked = 0;
    std::optional<DiscLabels> chosen;
    {
        // Every modal window that opens must be the labels dialog, with Both selected at first. A
        // failed ASSERT returns from this lambda only.
        ModalAnswers modals({[&](QWidget *window) {
            auto *dialog = qobject_cast<DiscLabelsDialog *>(window);
            ASSERT_NE(dialog, nullptr);
            ++asked;
            EXPECT_TRUE(dialog->bothButton->isChecked());
            row.answer(*dialog);
        }});
        // The block ends the modal answers before the results are checked.
        chosen = environment.chooseDiscLabels(row.sheet);
    }
    EXPECT_EQ(asked, row.answer ? 1 : 0);
    EXPECT_EQ(chosen, row.labels);
}

void acceptWith(DiscLabelsDialog &dialog, QRadioButton *button)
{
    button->setChecked(true);
    dialog.buttons->button(QDialogButtonBox::Ok)->click();
}

// One label in the middle of A4, which never asks the question.
const DiscSheet kOneLabel {DiscSheet::Kind::Custom, PaperKind::A4, {{105, 148.5}}, 117, 41};

INSTANTIATE_TEST_SUITE_P(
    Sheets, DiscLabelsChoice,
    testing::Values(
        LabelsChoiceRow {"plain_paper", DiscSheet(), {}, DiscLabels::Both},
        LabelsChoiceRow {"one_label", kOneLabel, {}, DiscLabels::Both},
        LabelsChoiceRow {"two_labels_both", kTwoOnA4,
                         [](DiscLabelsDialog &dialog) { acceptWith(dialog, dialog.bothButton); },
                         DiscLabels::Both},
        LabelsChoiceRow {"two_labels_first", kTwoOnA4,
                         [](DiscLabelsDialog &dialog) { acceptWith(dialog, dialog.firstButton); },
                         DiscLabels::First},
        LabelsChoiceRow {"two_labels_second", kTwoOnA4,
                         [](DiscLabelsDialog &dialog) { acceptWith(dialog, dialog.secondButton); },
                         DiscLabels::Second},
        LabelsChoiceRow {"two_labels_cancelled", kTwoOnA4,
                         [](DiscLabelsDialog &dialog) {
                             // Second is ticked before Cancel, so a choice that leaked through a
                             // cancel would show as Second.
                             dialog.secondButton->setChecked(true);
                             dialog.buttons->button(QDialogButtonBox::Cancel)->click();
                         },
                         std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PrinterAdjustmentTest, ValuesAreKeptForThePrinterChosenInPrinterSetup)
{
    // The printer picked in printer setup, not the default, names the entry that the dialog edits
    // and that OK saves.
    QuickReport2->printerSettings().printerName = QStringLiteral("Upstairs");
    printers_.user = [](PrinterAdjustmentDialog &dialog) {
        dialog.offsetYBox->setValue(-0.7);
        return true;
    };
    Form1->PrinterAdjustment1->trigger();
    EXPECT_EQ(printers_.dialogPrinter, "Upstairs");
    ASSERT_TRUE(printers_.store.load(QStringLiteral("Upstairs")));
    EXPECT_DOUBLE_EQ(printers_.store.load(QStringLiteral("Upstairs"))->correction.offsetYMm, -0.7);
    EXPECT_FALSE(printers_.store.load(QStringLiteral("Office")));
}

// Counts the status bar's messages that hold a piece of text.
class StatusMessages
{
public:
    // Listens for status bar changes and keeps a count and the last message containing the piece.
    // It dereferences Form1, so it is built while the program windows exist.
    explicit StatusMessages(const char *piece)
    {
        QObject::connect(Form1->StatusBar1, &QStatusBar::messageChanged,
                         [this, piece](const QString &message) {
                             if (message.contains(QString::fromUtf8(piece))) {
                                 ++count;
                                 last = message;
                             }
                         });
    }
    int count = 0;
    QString last;
};

TEST_F(PrinterAdjustmentTest, DamagedEntryPrintsUncorrectedOnTheDefaultPaperAndSaysSo)
{
    QFile file(printers_.store.fileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An offset of nan makes Office's entry damaged even though its paper says letter.
    file.write("[printer-Office]\npaper=letter\noffset-x=nan\noffset-y=0\nscale-x=1\nscale-y=1\n");
    file.close();
    printers_.printerPaper = PaperKind::A4;
    const StatusMessages said("is damaged");
    Form1->BitBtn1->click();
    ASSERT_EQ(printers_.printers.size(), 1u);
    const RecordingPrinter &printer = *printers_.printers[0];
    // A damaged entry is ignored entirely: the printer's own A4 is used, without the stored Letter
    // or any correction.
    EXPECT_TRUE(printer.lastPageSize().isEquivalentTo(QPageSize(QPageSize::A4)));
    const QRectF expected = expectedFolderDots(PaperKind::A4, {}, printer.dotsPerMm());
    EXPECT_NE(printer.outlineNear(expected), nullptr);
    // Exactly one message, which stays current in the status bar after the print.
    EXPECT_EQ(said.count, 1);
    EXPECT_EQ(said.last.toStdString(),
              "The printer adjustment kept for printer \"Office\" is damaged: \"offset-x\" in "
              "[printer-Office] of "
                  + printers_.store.fileName().toStdString()
                  + " is \"nan\", not a number from -50 to 50. Printed without correction.");
    EXPECT_EQ(Form1->StatusBar1->currentMessage(), said.last);
}

TEST_F(PrinterAdjustmentTest, DamagedSheetLeavesDiscLabelsOnPlainPaperAndSaysSo)
{
    QFile file(printers_.store.fileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The offset is valid, but a 200 mm hole larger than the 117 mm label damages the sheet.
    file.write("[printer-Office]\npaper=letter\noffset-x=1\noffset-y=0\nscale-x=1\nscale-y=1\n"
               "sheet=custom\nsheet-paper=a4\nlabel-outer-diameter=117\n"
               "label-hole-diameter=200\n");
    file.close();
    printers_.printerPaper = PaperKind::A4;
    const StatusMessages said("is damaged");
    const PrinterAdjustment disc = reportDiscAdjustment(printers_, QString());
    // A damaged sheet drops the whole adjustment for disc labels: a plain A4 sheet with 117 and 41
    // mm diameters and no correction, even though offset-x is 1.
    EXPECT_EQ(disc.discSheet, (DiscSheet {DiscSheet::Kind::Plain, PaperKind::A4, {}, 117, 41}));
    EXPECT_EQ(disc.paper, PaperKind::A4);
    EXPECT_EQ(disc.correction.offsetXMm, 0);
    EXPECT_EQ(said.count, 1);
    EXPECT_TRUE(said.last.contains(QStringLiteral("\"label-hole-diameter\"")))
        << said.last.toStdString();
    EXPECT_TRUE(
        said.last.endsWith(QStringLiteral("Disc labels print on plain paper without correction.")));
}

// A settings file that is not a regular file: never opened, said once in the status bar, and OK
// in the adjustment dialog fails without changing it.
struct NotRegularRow
{
    const char *name;
    // Creates the non-regular file at the path and reports whether that succeeded.
    std::function<bool(const QString &path)> make;
};

class NotARegularSettingsFile : public PrinterAdjustmentTest,
                                public testing::WithParamInterface<NotRegularRow>
{
};

bool isFifo(const QString &path)
{
    struct stat st
    {
    };
    // lstat does not follow a symbolic link; a failed call counts as not a FIFO.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

TEST_P(NotARegularSettingsFile, IsSaidOnceAndNeverOpened)
{
    const QString fileName = printers_.store.fileName();
    ASSERT_TRUE(GetParam().make(fileName));
    const bool fifo = isFifo(fileName);
    // A reader waiting on the FIFO for more than a second is let go by opening it for writing.
    std::atomic<bool> done {false};
    std::atomic<int> reliefs {0};
    // Runs for the whole test and only acts when the path is a FIFO.
    std::thread watchdog([&] {
        while (!done) {
            // Sleeps in 10 ms slices, so setting done ends the thread quickly.
            for (int i = 0; i < 100 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (done || !fifo)
                continue;
            // On a FIFO, a non-blocking open for writing succeeds only when a reader has it open,
            // so each success means a reader was blocked; that reader is released and counted.
            const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ++reliefs;
                ::close(fd);
            }
        }
    });

    const StatusMessages said("is not a regular file");
    // Both prints still happen, and together they produce only one message.
    Form1->BitBtn1->click();
    Form1->Print1->trigger();
    EXPECT_EQ(printers_.printers.size(), 2u);
    EXPECT_EQ(said.count, 1);
    EXPECT_EQ(said.last.toStdString(),
              fileName.toStdString()
                  + " is not a regular file: no printer adjustment is read from it.");

    printers_.user = [](PrinterAdjustmentDialog &dialog) {
        dialog.offsetXBox->setValue(2);
        return true;
    };
    {
        // pressOk answers the message box that reports the failed write.
        ModalAnswers modals({pressOk});
        Form1->PrinterAdjustment1->trigger();
        const SeenBox &box = modals.seen(0);
        EXPECT_TRUE(box.seen);
        EXPECT_EQ(box.text.toStdString(), "Unable to write to " + fileName.toStdString() + ".");
    }
    EXPECT_EQ(printers_.dialogs, 1);
    // The dialog's failed save adds no further status message.
    EXPECT_EQ(said.count, 1);
    done = true;
    watchdog.join();
    EXPECT_EQ(reliefs, 0) << "a reader waited on the FIFO";
    // The path is still the same kind of thing afterwards: nothing replaced or removed it.
    EXPECT_EQ(isFifo(fileName), fifo);
    EXPECT_TRUE(QFileInfo(fileName).exists());
    EXPECT_FALSE(QFileInfo(fileName).isFile());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotARegularSettingsFile,
    testing::Values(NotRegularRow {"fifo",
                                   [](const QString &path) {
                                       // The FIFO is readable and writable by its owner only.
                                       return ::mkfifo(QFile::encodeName(path).constData(), 0600)
                                           == 0;
                                   }},
                    NotRegularRow {"folder",
                                   [](const QString &path) {
                                       return QDir().mkdir(path);
                                   }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PrinterAdjustmentDialogTest, OffersTheRangesInTheirSteps)
{
    // Values that are not the defaults, to show they come back from values() unchanged.
    const PrinterAdjustment values {PaperKind::Letter, PageCorrection {-1.2, 0.5, 1.004, 0.996}};
    // Built with the three-argument constructor.
    PrinterAdjustmentDialog dialog(QStringLiteral("Office"), values, {});
    EXPECT_EQ(dialog.windowTitle(), "Printer Adjustment");
    EXPECT_EQ(dialog.values(), values);
    EXPECT_EQ(dialog.paperBox->count(), 2);
    EXPECT_EQ(dialog.paperBox->itemText(0), "A4");
    EXPECT_EQ(dialog.paperBox->itemText(1), "US Letter");
    // Offsets run from -50 to 50 mm in steps of 0.1, shown with one decimal.
    for (const QDoubleSpinBox *box : {dialog.offsetXBox, dialog.offsetYBox}) {
        EXPECT_EQ(box->minimum(), -50);
        EXPECT_EQ(box->maximum(), 50);
        EXPECT_DOUBLE_EQ(box->singleStep(), 0.1);
        EXPECT_EQ(box->decimals(), 1);
    }
    for (const QDoubleSpinBox *box : {dialog.scaleXBox, dialog.scaleYBox}) {
        // Scales run from 0.5 to 1.5.
        EXPECT_EQ(box->minimum(), 0.5);
        EXPECT_EQ(box->maximum(), 1.5);
    }
    EXPECT_EQ(dialog.checkPageButton->text(), "Print &check page");
}

} // namespace
