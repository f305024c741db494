#pragma once

#include "CaseDesign.h"
#include "DiscSheet.h"
#include "LaidOutPage.h"
#include "PrinterAdjustmentStore.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PrintEnvironment;
class TQuickRep;

// What the disc label commands print on: the printer the cut-out form prints on (chosen in
// Printer Setup, else the system's default), its adjustment with the sheet's paper, and the
// sheet kept for it in Printer Adjustment. A4 plain paper and no correction without any
// printer installed.
struct DiscLabelTarget
{
    QString printerName;
    PrinterAdjustment adjustment;
    DiscSheet sheet;
};
DiscLabelTarget discLabelTarget(const TQuickRep &form, PrintEnvironment &environment);

// The labels of a sheet that a command prints: asked when the sheet has more than one, and
// none when the question is cancelled.
using DiscLabelsChooser = std::function<std::optional<DiscLabels>(const DiscSheet &)>;

// The disc label page of the design on the target's sheet; nothing when the question of the
// labels was cancelled.
std::optional<LaidOutPage> discLabelPage(const DesignFields &design, const DiscLabelTarget &target,
                                         const DiscLabelsChooser &chooseLabels);

// Prints the disc labels on the form's printer, with its correction; nothing when no printer
// is installed or the form is busy.
void discLabelPrint(const DesignFields &design, const TQuickRep &form,
                    PrintEnvironment &environment, const DiscLabelsChooser &chooseLabels);

// The disc label page as a page set for the preview window, or null as above.
std::shared_ptr<TQRPageSet> discLabelPreview(const DesignFields &design, const TQuickRep &form,
                                             PrintEnvironment &environment,
                                             const DiscLabelsChooser &chooseLabels);

// The disc label page written as a PDF file the user chooses (real size, no correction).
void discLabelExportPdf(const DesignFields &design, const TQuickRep &form,
                        PrintEnvironment &environment, const DiscLabelsChooser &chooseLabels);
