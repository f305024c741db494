// The commands the main window hands over to the cut-out form (print, preview, printer
// set-up) and to the about box.
#include "CommandGuard.h"
#include "CutOutCheckPage.h"
#include "ReportOperations.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

void TForm1::printCutOutForm()
{
    reportPrint(*QuickReport2, *printers_);
}

// The cut-out form's preview hook shows the preview window (Unit4) with the new page.
void TForm1::previewCutOutForm()
{
    reportPreview(*QuickReport2, *printers_);
}

void TForm1::runPrinterSetup()
{
    reportPrinterSetup(*QuickReport2, *printers_);
}

// The check page's printing shows its errors in the error box and leaves the dialog open.
void TForm1::runPrinterAdjustment()
{
    reportPrinterAdjustment(
        *QuickReport2,
        [](const PrinterAdjustment &values) {
            return cutOutCheckPage(values.paper, values.correction);
        },
        [](const std::function<void()> &print) { runGuarded(print); }, *printers_);
}

void TForm1::exportCutOutFormPdf()
{
    reportExportPdf(*QuickReport2, *printers_);
}

void TForm1::showAboutBox()
{
    AboutBox->exec();
}
