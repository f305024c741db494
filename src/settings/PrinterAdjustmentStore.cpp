#include "PrinterAdjustmentStore.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <cmath>
#include <stdexcept>

namespace {

constexpr auto kFormat = QSettings::NativeFormat;

// Printer names may hold characters QSettings gives a meaning to ("/" parts groups).
QString groupOf(const QString &printerName)
{
    return QStringLiteral("printer-")
        + QString::fromLatin1(QUrl::toPercentEncoding(printerName, QByteArray(" ")));
}

std::optional<double> numberIn(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// The output of a CUPS command, "" when it is missing or fails.
QString cupsOutput(const QString &program, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return QString();
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(1000);
        return QString();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace

bool PrinterAdjustment::operator==(const PrinterAdjustment &other) const
{
    return paper == other.paper && correction.offsetXMm == other.correction.offsetXMm
        && correction.offsetYMm == other.correction.offsetYMm
        && correction.scaleX == other.correction.scaleX
        && correction.scaleY == other.correction.scaleY;
}

bool correctionInRange(const PageCorrection &correction)
{
    const auto offsetOk = [](double mm) {
        return std::isfinite(mm) && std::abs(mm) <= kMaxCorrectionOffsetMm;
    };
    const auto scaleOk = [](double scale) {
        return std::isfinite(scale) && scale >= kMinCorrectionScale && scale <= kMaxCorrectionScale;
    };
    return offsetOk(correction.offsetXMm) && offsetOk(correction.offsetYMm)
        && scaleOk(correction.scaleX) && scaleOk(correction.scaleY);
}

PrinterAdjustmentStore::PrinterAdjustmentStore()
    : fileName_(QSettings(kFormat, QSettings::UserScope, QStringLiteral("cdvennix"),
                          QStringLiteral("cdvennix"))
                    .fileName())
{
}

PrinterAdjustmentStore::PrinterAdjustmentStore(QString fileName)
    : fileName_(std::move(fileName))
{
}

std::optional<PrinterAdjustment> PrinterAdjustmentStore::load(const QString &printerName) const
{
    if (!QFile::exists(fileName_))
        return std::nullopt;
    const QSettings settings(fileName_, kFormat);
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    // A damaged file gives what could be read of it; each value is checked below.
    const QString group = groupOf(printerName) + QLatin1Char('/');
    const QVariant paperValue = settings.value(group + QStringLiteral("paper"));
    if (!paperValue.isValid())
        return std::nullopt;
    const std::optional<PaperKind> paper = paperFromKeyword(paperValue.toString().trimmed());
    const std::optional<double> offsetX = numberIn(settings, group + QStringLiteral("offset-x"));
    const std::optional<double> offsetY = numberIn(settings, group + QStringLiteral("offset-y"));
    const std::optional<double> scaleX = numberIn(settings, group + QStringLiteral("scale-x"));
    const std::optional<double> scaleY = numberIn(settings, group + QStringLiteral("scale-y"));
    if (!paper || !offsetX || !offsetY || !scaleX || !scaleY)
        return std::nullopt;
    PrinterAdjustment adjustment;
    adjustment.paper = *paper;
    adjustment.correction = PageCorrection {*offsetX, *offsetY, *scaleX, *scaleY};
    if (!correctionInRange(adjustment.correction))
        return std::nullopt;
    return adjustment;
}

PrinterAdjustment PrinterAdjustmentStore::loadOr(const QString &printerName,
                                                 PaperKind defaultPaper) const
{
    if (std::optional<PrinterAdjustment> stored = load(printerName))
        return *stored;
    PrinterAdjustment adjustment;
    adjustment.paper = defaultPaper;
    return adjustment;
}

void PrinterAdjustmentStore::save(const QString &printerName,
                                  const PrinterAdjustment &adjustment) const
{
    if (!correctionInRange(adjustment.correction))
        throw std::runtime_error("The printer adjustment is out of range.");
    QSettings settings(fileName_, kFormat);
    settings.beginGroup(groupOf(printerName));
    settings.setValue(QStringLiteral("paper"), paperKeyword(adjustment.paper));
    const PageCorrection &c = adjustment.correction;
    settings.setValue(QStringLiteral("offset-x"), QString::number(c.offsetXMm, 'g', 12));
    settings.setValue(QStringLiteral("offset-y"), QString::number(c.offsetYMm, 'g', 12));
    settings.setValue(QStringLiteral("scale-x"), QString::number(c.scaleX, 'g', 12));
    settings.setValue(QStringLiteral("scale-y"), QString::number(c.scaleY, 'g', 12));
    settings.endGroup();
    settings.sync();
    // A FormatError here only says that the file it replaced was damaged.
    if (settings.status() == QSettings::AccessError)
        throw std::runtime_error(
            QStringLiteral("Unable to write to %1").arg(fileName_).toStdString());
}

std::optional<PaperKind> paperNamed(const QString &name)
{
    const QString lower = name.toLower();
    if (lower.contains(QLatin1String("letter")))
        return PaperKind::Letter;
    if (lower.contains(QLatin1String("a4")))
        return PaperKind::A4;
    return std::nullopt;
}

std::optional<PaperKind> cupsDefaultPaper(const QString &printerName)
{
    if (printerName.isEmpty())
        return std::nullopt;
    // The printer's own default, "media=iso_a4_210x297mm" or "media=na_letter_8.5x11in", when
    // one is set for it.
    const QString options
        = cupsOutput(QStringLiteral("lpoptions"), {QStringLiteral("-p"), printerName});
    static const QRegularExpression media(QStringLiteral("(?:^|\\s)media=(\\S+)"));
    if (const QRegularExpressionMatch match = media.match(options); match.hasMatch())
        return paperNamed(match.captured(1));
    // Else its driver's default: "PageSize/Media Size: Letter *A4 Legal".
    const QString choices = cupsOutput(QStringLiteral("lpoptions"),
                                       {QStringLiteral("-p"), printerName, QStringLiteral("-l")});
    static const QRegularExpression pageSize(
        QStringLiteral("^(?:PageSize|media)/[^:]*:.*\\*(\\S+)"),
        QRegularExpression::MultilineOption);
    if (const QRegularExpressionMatch match = pageSize.match(choices); match.hasMatch())
        return paperNamed(match.captured(1));
    return std::nullopt;
}

QString cupsDefaultPrinter()
{
    // "system default destination: NAME"
    const QString output = cupsOutput(QStringLiteral("lpstat"), {QStringLiteral("-d")});
    static const QRegularExpression line(QStringLiteral("destination:\\s*(\\S+)"));
    const QRegularExpressionMatch match = line.match(output);
    return match.hasMatch() ? match.captured(1) : QString();
}
