// The system's printers of cdvennix-cli-stand-in, the tool as the tests build it: read from the
// file CDV_STAND_IN_PRINTERS names, one printer a line, "NAME PAPER" with PAPER a4, letter or
// another paper's name, and "default" after the default printer's. No file: no printers.
#include "SystemPrinters.h"

#include <QFile>
#include <QMap>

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
            if (words.size() > 2 && words[2] == QLatin1String("default"))
                default_ = words[0];
        }
    }

    QStringList printerNames() override { return names_; }
    QString defaultPrinterName() override { return default_; }
    std::optional<PaperKind> defaultPaper(const QString &printerName) override
    {
        return paperFromKeyword(papers_.value(printerName));
    }

private:
    QStringList names_;
    QString default_;
    QMap<QString, QString> papers_;
};

} // namespace

std::unique_ptr<SystemPrinters> systemPrinters()
{
    return std::make_unique<StandInPrinters>();
}
