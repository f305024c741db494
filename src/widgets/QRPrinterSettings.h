#pragma once

#include "QuickRep.h"

#include <QPageSize>
#include <QPrinter>

// Here, beside the print operations that drive a QPrinter, since this library links
// QtPrintSupport; the report library does not (it would bring Qt Widgets into the
// command-line tool).
//
// Sets up a printer for TQuickRep::print with a form's stored settings: copies, duplex, the
// page's paper (A4 or Letter) in its orientation, and a full-page coordinate system, whose
// origin is the paper's corner, so that every position is its true distance from the paper's
// edges whatever the printer's unprintable margins. The printer itself is chosen when the
// QPrinter is made; the paper source is always the first bin, the printer's own default.
inline void applyPrinterSettings(QPrinter &printer, const TQRPrinterSettings &settings,
                                 const TQRPageSettings &page)
{
    printer.setCopyCount(settings.copies);
    printer.setDuplex(settings.duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    printer.setPageSize(
        QPageSize(page.paper == PaperKind::Letter ? QPageSize::Letter : QPageSize::A4));
    printer.setPageOrientation(page.orientation);
    printer.setFullPage(true);
}
