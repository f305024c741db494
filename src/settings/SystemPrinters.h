#pragma once

#include "PaperKind.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

// A document for a printer: a PDF, its title in the printer's queue and the job's options by
// their IPP names ("copies", "media", "print-scaling").
struct PrintJob
{
    QString printer; // "NAME" or "NAME/INSTANCE"; "" for the default printer
    QString title;
    QByteArray pdf;
    QList<std::pair<QByteArray, QByteArray>> options;
};

// The system's printers as the windows and the command-line tool find them: their names, the
// printer that prints when none is named, and a printer's default paper. systemPrinters()
// gives CUPS' own; tests stand in for them with a class of their own.
class SystemPrinters
{
public:
    SystemPrinters() = default;
    virtual ~SystemPrinters() = default;
    SystemPrinters(const SystemPrinters &) = delete;
    SystemPrinters &operator=(const SystemPrinters &) = delete;

    // The printers' names ("NAME", "NAME/INSTANCE"); none without a print system.
    virtual QStringList printerNames() = 0;
    // The printer that prints when none is named; "" when there is none.
    virtual QString defaultPrinterName() = 0;
    // The printer's default paper when that is A4 or Letter; nothing for another paper, an
    // unknown printer or without a print system.
    virtual std::optional<PaperKind> defaultPaper(const QString &printerName) = 0;
    // Hands the job to the print system, as `lp` would: the printer's own options (its
    // instance's and the user's lpoptions) apply where the job gives none. Nothing when the job
    // is taken, else why not, in the print system's words.
    virtual std::optional<QString> print(const PrintJob &job) = 0;
};

// The printers of CUPS, through its library (the server CUPS_SERVER or the client settings
// name, else the local one). Each call asks CUPS anew, so a printer added meanwhile counts.
std::unique_ptr<SystemPrinters> systemPrinters();

// A4 or Letter by a paper's name in CUPS: the PWG name ("iso_a4_210x297mm",
// "na_letter_8.5x11in", taken by its size), the driver's name ("A4", "Letter", also with a
// variant such as "A4.Borderless"); a "media" value may name the tray and type after commas
// ("na_letter_8.5x11in,tray-1"). Nothing for another paper.
std::optional<PaperKind> paperNamed(const QString &name);
