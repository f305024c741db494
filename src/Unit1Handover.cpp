// The commands the main window hands over to the cut-out form (print, preview, printer
// set-up) and to the about box.
#include "CommandGuard.h"
#include "CutOutCheckPage.h"
#include "ReportOperations.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

void TForm1::takeCompanionWindows(TQuickReport2 &cutOutForm, TAboutBox &aboutBox, TForm4 &preview)
{
    cutOutForm_ = &cutOutForm;
    aboutBox_ = &aboutBox;
    previewWindow_ = &preview;
}

void TForm1::printCutOutForm()
{
    if (cutOutForm_)
        reportPrint(*cutOutForm_, *printers_);
}

// The cut-out form's preview hook shows the preview window (Unit4) with the new page.
void TForm1::previewCutOutForm()
{
    if (cutOutForm_)
        reportPreview(*cutOutForm_, *printers_);
}

void TForm1::runPrinterSetup()
{
    if (cutOutForm_)
        reportPrinterSetup(*cutOutForm_, *printers_);
}

// The check page's printing shows its errors in the error box and leaves the dialog open.
void TForm1::runPrinterAdjustment()
{
    if (!cutOutForm_)
        return;
    reportPrinterAdjustment(
        *cutOutForm_,
        [](const PrinterAdjustment &values) {
            return cutOutCheckPage(values.paper, values.correction);
        },
        [](const std::function<void()> &print) { runGuarded(print); }, *printers_);
}

void TForm1::exportCutOutFormPdf()
{
    if (cutOutForm_)
        reportExportPdf(*cutOutForm_, *printers_);
}

void TForm1::showAboutBox()
{
    if (aboutBox_)
        aboutBox_->exec();
}
