/*
 * The print, preview and PDF commands share one path: discLabelTarget picks the printer, its
 * adjustment and the sheet, and discLabelPage asks which labels to use and lays out the one page.
 * Each command then sends that page to the printer, to a page set for the preview or to a PDF
 * file. A busy form, or a cancelled question of the labels, ends a command with nothing done. Only
 * printing also needs an installed printer.
 */
#include "DiscLabelCommands.h"

#include "DiscLabel.h"
#include "PageOutput.h"
#include "ReportOperations.h"

DiscLabelTarget discLabelTarget(const TQuickRep &form, PrintEnvironment &environment)
{
    DiscLabelTarget target;
    if (environment.printerInstalled()) {
        target.printerName = reportPrinterName(form, environment);
        // The sheet kept for the printer with its correction, on the sheet's paper; a damaged
        // entry is said in the status bar and prints on plain paper.
        target.adjustment = reportDiscAdjustment(environment, target.printerName);
    }
    // The sheet's paper rules: a plain sheet first takes the adjustment's paper, then the
    // adjustment takes the sheet's, so the layout and the printer agree on one paper.
    target.sheet = target.adjustment.discSheet;
    if (target.sheet.kind == DiscSheet::Kind::Plain)
        target.sheet.paper = target.adjustment.paper;
    target.adjustment.paper = target.sheet.paper;
    return target;
}

std::optional<LaidOutPage> discLabelPage(const DesignFields &design, const DiscLabelTarget &target,
                                         const DiscLabelsChooser &chooseLabels)
{
    DiscLabels which = DiscLabels::Both;
    // The question is asked only for a sheet with more than one disc centre and only when a
    // chooser is given; otherwise both labels are laid out.
    if (discCentresMm(target.sheet, DiscLabels::Both).size() > 1 && chooseLabels) {
        const std::optional<DiscLabels> chosen = chooseLabels(target.sheet);
        if (!chosen)
            return std::nullopt;
        which = *chosen;
    }
    // The count of contents lines left out is dropped here; the commands use only the page.
    return layOutDiscLabels(design, target.sheet, which).page;
}

void discLabelPrint(const DesignFields &design, const TQuickRep &form,
                    PrintEnvironment &environment, const DiscLabelsChooser &chooseLabels)
{
    if (!environment.printerInstalled() || form.busy())
        return;
    const DiscLabelTarget target = discLabelTarget(form, environment);
    const std::optional<LaidOutPage> page = discLabelPage(design, target, chooseLabels);
    if (!page)
        return;
    // The printer Printer Setup chose, as the form prints on; "" for the system's default.
    reportPrintPage(*page, form.printerSettings().printerName, target.adjustment, environment);
}

std::shared_ptr<TQRPageSet> discLabelPreview(const DesignFields &design, const TQuickRep &form,
                                             PrintEnvironment &environment,
                                             const DiscLabelsChooser &chooseLabels)
{
    // Unlike printing, the preview and the PDF go on without an installed printer, on the target's
    // plain sheet.
    if (form.busy())
        return nullptr;
    const std::optional<LaidOutPage> page
        = discLabelPage(design, discLabelTarget(form, environment), chooseLabels);
    if (!page)
        return nullptr;
    auto pages = std::make_shared<TQRPageSet>();
    pages->addPage(*page);
    // The set holds just the one page and is marked complete.
    pages->setComplete();
    return pages;
}

void discLabelExportPdf(const DesignFields &design, const TQuickRep &form,
                        PrintEnvironment &environment, const DiscLabelsChooser &chooseLabels)
{
    if (form.busy())
        return;
    const DiscLabelTarget target = discLabelTarget(form, environment);
    const std::optional<LaidOutPage> page = discLabelPage(design, target, chooseLabels);
    if (!page)
        return;
    // An empty name writes no file.
    const QString fileName = reportPdfFileName(environment);
    if (fileName.isEmpty())
        return;
    writePdf(fileName, *page);
}
