// The main window's Disc page and the disc label's commands in the File menu.
#include "ColorsSheet.h"
#include "CommandGuard.h"
#include "DiscPageWidget.h"
#include "ReportOperations.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit4.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

// A question with one button per answer and Cancel; the index of the answer pressed, or none
// for Cancel, Escape and the close box.
std::optional<std::size_t> askAmong(QWidget *parent, const QString &caption, const QString &text,
                                    const QStringList &answers)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    std::vector<QAbstractButton *> buttons;
    for (const QString &answer : answers)
        buttons.push_back(box.addButton(answer, QMessageBox::AcceptRole));
    box.setDefaultButton(qobject_cast<QPushButton *>(buttons.front()));
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i])
            return i;
    }
    return std::nullopt;
}

} // namespace

void TForm1::buildDiscPage()
{
    discPage_ = new DiscPageWidget(design_);
    TabSheet5 = discPage_;
    // The fifth tab, named after its place like the four before it.
    discPage_->setObjectName(QStringLiteral("TabSheet%1").arg(PageControl1->count() + 1));
    PageControl1->addTab(discPage_, QStringLiteral("Disc"));
    // A click on the label's title or contents selects its colour on the Colours page, which
    // comes into sight with it.
    discPage_->selectColourTarget = [this](ColorTarget target) {
        colorsSheet_->selectTarget(target);
        PageControl1->setCurrentWidget(TabSheet2);
    };
    choosePdfPiece = [this]() -> std::optional<PdfPiece> {
        const std::optional<std::size_t> answer
            = askAmong(this, QStringLiteral("Export PDF..."),
                       QStringLiteral("Which piece do you want to export?"),
                       {QStringLiteral("&Case inserts"), QStringLiteral("&Disc label")});
        if (!answer)
            return std::nullopt;
        return *answer == 0 ? PdfPiece::CaseInserts : PdfPiece::DiscLabel;
    };
    // The printing environment's question (the labels dialog), asked for a sheet of two.
    chooseDiscLabels = [this](const DiscSheet &sheet) {
        return printers_->chooseDiscLabels(sheet);
    };
}

void TForm1::addDiscLabelMenuItems(QAction *before)
{
    PreviewDiscLabel1 = new QAction(QStringLiteral("Preview Disc &Label..."), File1);
    PrintDiscLabel1 = new QAction(QStringLiteral("Print Disc La&bel..."), File1);
    File1->insertAction(before, PreviewDiscLabel1);
    File1->insertAction(before, PrintDiscLabel1);
    connect(PreviewDiscLabel1, &QAction::triggered, this, &TForm1::PreviewDiscLabel1Click);
    connect(PrintDiscLabel1, &QAction::triggered, this, &TForm1::PrintDiscLabel1Click);
}

void TForm1::PreviewDiscLabel1Click()
{
    runGuarded([this] { handover.previewDisc(); });
}

void TForm1::PrintDiscLabel1Click()
{
    runGuarded([this] { handover.printDisc(); });
}

void TForm1::exportChosenPdf()
{
    const std::optional<PdfPiece> piece
        = choosePdfPiece ? choosePdfPiece() : std::optional<PdfPiece>(PdfPiece::CaseInserts);
    if (!piece)
        return;
    if (*piece == PdfPiece::CaseInserts)
        handover.exportPdf();
    else
        handover.exportDiscPdf();
}

// The preview window shows the disc label's page; its Print button prints the disc label.
void TForm1::previewDiscLabel()
{
    if (!cutOutForm_ || !previewWindow_)
        return;
    std::shared_ptr<TQRPageSet> pages
        = discLabelPreview(design_.fields(), *cutOutForm_, *printers_, chooseDiscLabels);
    if (pages)
        previewWindow_->showOtherPages(std::move(pages), [this] { printDiscLabel(); });
}

void TForm1::printDiscLabel()
{
    if (cutOutForm_)
        discLabelPrint(design_.fields(), *cutOutForm_, *printers_, chooseDiscLabels);
}

void TForm1::exportDiscLabelPdf()
{
    if (cutOutForm_)
        discLabelExportPdf(design_.fields(), *cutOutForm_, *printers_, chooseDiscLabels);
}
