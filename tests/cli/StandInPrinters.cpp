// The system's printers of cdvennix-cli-stand-in, the tool as the tests build it: read from the
// file CDV_STAND_IN_PRINTERS names, one printer a line, "NAME PAPER" with PAPER a4, letter or
// another paper's name, then "default" for the default printer and "refuses" for one that takes
// no job. No file: no printers. A job taken is kept in the folder CDV_STAND_IN_JOBS names: its
// document as job.pdf, and job.txt with "printer NAME", "title TITLE" and "option NAME=VALUE"
// lines.
#include "SystemPrinters.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>

namespace {

class StandInPrinters : public SystemPrinters
{
public:
    StandInPrinters()
    {
        QFile file(qEnvironmentVariable("CDV_STAND_IN_PRINTERS"));
        if (!file.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QStringList words = QString::fromUtf8(line).split(QLatin1Char(' '));
            if (words.size() < 2)
                continue;
            names_ << words[0];
            papers_.insert(words[0], words[1]);
            if (words.contains(QLatin1String("default")))
                default_ = words[0];
            if (words.contains(QLatin1String("refuses")))
                refusing_ << words[0];
        }
    }

    QStringList printerNames() override { return names_; }
    QString defaultPrinterName() override { return default_; }
    std::optional<PaperKind> defaultPaper(const QString &printerName) override
    {
        return paperFromKeyword(papers_.value(printerName));
    }

    std::optional<QString> print(const PrintJob &job) override
    {
        const QString printer = job.printer.isEmpty() ? default_ : job.printer;
        if (printer.isEmpty())
            return QStringLiteral("there is no default printer");
        if (!names_.contains(printer))
            return QStringLiteral("the print system has no such printer");
        if (refusing_.contains(printer))
            return QStringLiteral("Destination \"%1\" is not accepting jobs.").arg(printer);
        const QDir folder(qEnvironmentVariable("CDV_STAND_IN_JOBS"));
        QFile document(folder.filePath(QStringLiteral("job.pdf")));
        QFile description(folder.filePath(QStringLiteral("job.txt")));
        if (!document.open(QIODevice::WriteOnly) || document.write(job.pdf) != job.pdf.size()
            || !description.open(QIODevice::WriteOnly))
            return QStringLiteral("the stand-in could not keep the job");
        QByteArray text
            = "printer " + job.printer.toUtf8() + "\ntitle " + job.title.toUtf8() + '\n';
        for (const auto &[name, value] : job.options)
            text += "option " + name + '=' + value + '\n';
        description.write(text);
        return std::nullopt;
    }

private:
    QStringList names_;
    QString default_;
    QSet<QString> refusing_;
    QMap<QString, QString> papers_;
};

} // namespace

std::unique_ptr<SystemPrinters> systemPrinters()
{
    return std::make_unique<StandInPrinters>();
}
