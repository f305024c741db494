/*
 * Reads and writes each printer's paper, page correction and disc-label sheet in a QSettings file,
 * one group per percent-encoded printer name. `lookup` first makes sure the file is missing or a
 * regular file, then checks the paper, the four correction numbers and, through `readSheet`, the
 * sheet. It stops at the first bad value and records its key, its text and what was expected;
 * `load`, `loadOr` and `discSheetForPrinter` build on it. `save` checks the values before it
 * touches the file, writes every number as text and clears all sheet keys before writing a custom
 * sheet's. The only state kept between calls is the file name: each call opens its own QSettings.
 */
#include "PrinterAdjustmentStore.h"

#include "AppError.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <cmath>
#include <stdexcept>
#include <sys/stat.h>
#include <variant>

namespace {

// The same format is used to read and to write, so the text values `save` writes are the ones
// `lookup` parses.
constexpr auto kFormat = QSettings::NativeFormat;

// Printer names may hold characters QSettings gives a meaning to ("/" parts groups).
QString groupOf(const QString &printerName)
{
    // The second argument leaves spaces as they are while "/" and "%" are encoded, so "HP
    // LaserJet/2" becomes "printer-HP LaserJet%2F2" and two different names never share a group.
    return QStringLiteral("printer-")
        + QString::fromLatin1(QUrl::toPercentEncoding(printerName, QByteArray(" ")));
}

// A bound as a person writes it: "0.5", "-50".
QString boundText(double value)
{
    // Six significant digits keep limits short in messages: 0.5 gives "0.5" and -50 gives "-50".
    return QString::number(value, 'g', 6);
}

QString numberRange(double low, double high)
{
    return QStringLiteral("a number from %1 to %2").arg(boundText(low), boundText(high));
}

// A stored number; nothing for a missing value, a text that is no number, or a list ("1,5",
// which QSettings reads as two parts).
std::optional<double> storedNumber(const QVariant &value)
{
    bool ok = false;
    const double number
        = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok) : 0;
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

QString numberText(double value)
{
    // Twelve significant digits, unlike the six used for messages, so a saved value reads back
    // close to what was entered.
    return QString::number(value, 'g', 12);
}

// The disc sheet's keys. A missing "sheet" is plain paper, so files kept before there were
// sheets read as before; a plain sheet writes none of them.
const QString kSheetKey = QStringLiteral("sheet");
const QString kSheetPaperKey = QStringLiteral("sheet-paper");
const QString kLabelOuterKey = QStringLiteral("label-outer-diameter");
const QString kLabelHoleKey = QStringLiteral("label-hole-diameter");
QString labelKey(int label, char axis)
{
    // Labels are counted from 0 in code and from 1 in keys: labelKey(0, 'x') is "label-1-x".
    return QStringLiteral("label-%1-%2").arg(label + 1).arg(QLatin1Char(axis));
}
// The full set of keys `save` removes, so a change from custom to plain, or from two labels to
// one, leaves no stale key behind.
const QString kSheetKeys[]
    = {kSheetKey,        kSheetPaperKey,   kLabelOuterKey,   kLabelHoleKey,
       labelKey(0, 'x'), labelKey(0, 'y'), labelKey(1, 'x'), labelKey(1, 'y')};

// The first bad sheet value; `lookup` copies it into StoredAdjustment's key, value and expected.
struct SheetDamage
{
    QString key;
    QVariant value;
    QString expected;
};

// The disc sheet in the printer's group (settings open on it), or the first of its values that
// is damaged.
std::variant<DiscSheet, SheetDamage> readSheet(const QSettings &settings)
{
    DiscSheet sheet;
    const QVariant kind = settings.value(kSheetKey);
    if (!kind.isValid())
        return sheet;
    const QString kindText
        = kind.typeId() == QMetaType::QString ? kind.toString().trimmed() : QString();
    // Matching ignores case after trimming, so "Custom " is accepted; a value that is not a string
    // becomes empty text and is reported as damaged.
    if (kindText.compare(QLatin1String("plain"), Qt::CaseInsensitive) == 0)
        return sheet;
    if (kindText.compare(QLatin1String("custom"), Qt::CaseInsensitive) != 0)
        return SheetDamage {kSheetKey, kind, QStringLiteral("plain or custom")};
    sheet.kind = DiscSheet::Kind::Custom;

    const QVariant paperValue = settings.value(kSheetPaperKey);
    const std::optional<PaperKind> paper
        = paperValue.isValid() ? paperFromKeyword(paperValue.toString().trimmed()) : std::nullopt;
    if (!paper)
        return SheetDamage {kSheetPaperKey, paperValue, QStringLiteral("a4 or letter")};
    sheet.paper = *paper;

    const QVariant outerValue = settings.value(kLabelOuterKey);
    const std::optional<double> outer = storedNumber(outerValue);
    if (!outer || *outer < kMinDiscDiameterMm || *outer > kMaxDiscDiameterMm)
        return SheetDamage {kLabelOuterKey, outerValue,
                            numberRange(kMinDiscDiameterMm, kMaxDiscDiameterMm)};
    sheet.outerDiameterMm = *outer;
    const QVariant holeValue = settings.value(kLabelHoleKey);
    const std::optional<double> hole = storedNumber(holeValue);
    // The hole must be strictly smaller than the label: with an outer diameter of 120, a hole of
    // 120 is damaged, and the message names 120 as the bound.
    if (!hole || *hole < 0 || *hole >= *outer)
        return SheetDamage {
            kLabelHoleKey, holeValue,
            QStringLiteral("a number from 0 to less than the label's %1").arg(boundText(*outer))};
    sheet.holeDiameterMm = *hole;

    // The first label's centre, and the second's when either of its values is kept; each
    // keeps its label on the paper.
    const QSizeF paperMm = paperSizeMm(sheet.paper);
    // A second label is read only when either of its keys exists; if only "label-2-x" is kept, the
    // missing "label-2-y" is reported.
    const int labels
        = settings.contains(labelKey(1, 'x')) || settings.contains(labelKey(1, 'y')) ? 2 : 1;
    for (int label = 0; label < labels; ++label) {
        double xy[2] = {0, 0};
        for (int axis = 0; axis < 2; ++axis) {
            const QString key = labelKey(label, axis == 0 ? 'x' : 'y');
            const QVariant value = settings.value(key);
            const std::optional<double> number = storedNumber(value);
            const CentreRange range = discCentreRange(
                axis == 0 ? paperMm.width() : paperMm.height(), sheet.outerDiameterMm);
            // A centre up to kDiscSheetSlackMm outside the range is still accepted, while the
            // message names the range without that slack.
            if (!number || *number < range.low - kDiscSheetSlackMm
                || *number > range.high + kDiscSheetSlackMm)
                return SheetDamage {key, value, numberRange(range.low, range.high)};
            xy[axis] = *number;
        }
        sheet.centresMm.emplace_back(xy[0], xy[1]);
    }
    // Checked only after every value has passed on its own; the fault is reported against the x
    // key of the label it names.
    if (const std::optional<DiscSheetFault> fault = discSheetFault(sheet)) {
        const QString key = labelKey(fault->label, 'x');
        return SheetDamage {key, settings.value(key),
                            QStringLiteral("a centre at least %1 mm from label 1's")
                                .arg(boundText(sheet.outerDiameterMm))};
    }
    return sheet;
}

} // namespace

bool PrinterAdjustment::operator==(const PrinterAdjustment &other) const
{
    // Every field is compared exactly, doubles included, and the sheet is compared with
    // DiscSheet's own ==.
    return paper == other.paper && correction.offsetXMm == other.correction.offsetXMm
        && correction.offsetYMm == other.correction.offsetYMm
        && correction.scaleX == other.correction.scaleX
        && correction.scaleY == other.correction.scaleY && discSheet == other.discSheet;
}

DiscSheet discSheetOf(const PrinterAdjustment &adjustment)
{
    // Only a custom sheet keeps its stored fields; a plain one is a default DiscSheet carrying the
    // printer's paper.
    if (adjustment.discSheet.kind == DiscSheet::Kind::Custom)
        return adjustment.discSheet;
    DiscSheet plain;
    plain.paper = adjustment.paper;
    return plain;
}

PrinterAdjustment discPrintAdjustment(const PrinterAdjustment &adjustment)
{
    // Everything is copied and only the paper is replaced, so the correction is applied unchanged
    // on the disc sheet's paper.
    PrinterAdjustment disc = adjustment;
    disc.paper = discSheetOf(adjustment).paper;
    return disc;
}

DiscSheet discSheetForPrinter(const QString &printerName, PaperKind printerPaper,
                              const PrinterAdjustmentStore &store)
{
    // A missing or damaged entry falls back, through loadOr, to a plain sheet on printerPaper.
    return discSheetOf(store.loadOr(printerName, printerPaper));
}

bool correctionInRange(const PageCorrection &correction)
{
    const auto offsetOk = [](double mm) {
        // The finiteness test turns away NaN and infinity before the bound is compared.
        return std::isfinite(mm) && std::abs(mm) <= kMaxCorrectionOffsetMm;
    };
    const auto scaleOk = [](double scale) {
        return std::isfinite(scale) && scale >= kMinCorrectionScale && scale <= kMaxCorrectionScale;
    };
    return offsetOk(correction.offsetXMm) && offsetOk(correction.offsetYMm)
        && scaleOk(correction.scaleX) && scaleOk(correction.scaleY);
}

// The name QSettings gives the file of organisation and application "cdvennix", worked out
// without a QSettings object: making one reads the file, and must not when it is a FIFO.
PrinterAdjustmentStore::PrinterAdjustmentStore()
    : fileName_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                + QStringLiteral("/cdvennix/cdvennix.conf"))
{
}

// Lets a caller choose any file in place of the user's own.
PrinterAdjustmentStore::PrinterAdjustmentStore(QString fileName)
    : fileName_(std::move(fileName))
{
}

bool PrinterAdjustmentStore::fileUsable() const
{
    struct stat st
    {
    };
    // stat follows links, so a link to a regular file counts as usable; a failed stat returns true
    // and leaves a missing or refused file for QSettings to deal with.
    if (::stat(QFile::encodeName(fileName_).constData(), &st) != 0)
        return true; // missing (QSettings makes it), or refused to QSettings as well: no wait
    return S_ISREG(st.st_mode);
}

StoredAdjustment PrinterAdjustmentStore::lookup(const QString &printerName) const
{
    StoredAdjustment stored;
    // Tested before QFile::exists and QSettings, so a FIFO, folder or device is never opened.
    if (!fileUsable()) {
        stored.state = StoredAdjustment::State::FileUnusable;
        return stored;
    }
    if (!QFile::exists(fileName_))
        return stored;
    // A damaged file gives what could be read of it; each value is checked below.
    QSettings settings(fileName_, kFormat);
    settings.beginGroup(groupOf(printerName));
    // An empty group means nothing is kept (None); any key at all, even just "offset-x", moves on
    // to the checks, so such a group is reported Damaged at "paper".
    if (settings.childKeys().isEmpty())
        return stored;

    stored.state = StoredAdjustment::State::Damaged;
    // Records the first bad value; a missing key gives a null QString, which
    // storedAdjustmentProblem reports as "is missing".
    const auto damaged = [&stored](const QString &key, const QVariant &value, QString expected) {
        stored.key = key;
        stored.value = value.isValid() ? value.toString() : QString();
        stored.expected = std::move(expected);
        return stored;
    };
    const QString paperKey = QStringLiteral("paper");
    const QVariant paperValue = settings.value(paperKey);
    const std::optional<PaperKind> paper
        = paperValue.isValid() ? paperFromKeyword(paperValue.toString().trimmed()) : std::nullopt;
    if (!paper)
        return damaged(paperKey, paperValue, QStringLiteral("a4 or letter"));

    // The dialog's limits: offsets of at most 50 mm either way, scales of a half either way.
    struct NumberKey
    {
        const char *key;
        double low;
        double high;
        // A pointer to member lets a single loop fill whichever field a row names.
        double PageCorrection::*field;
    };
    const NumberKey keys[] = {
        {"offset-x", -kMaxCorrectionOffsetMm, kMaxCorrectionOffsetMm, &PageCorrection::offsetXMm},
        {"offset-y", -kMaxCorrectionOffsetMm, kMaxCorrectionOffsetMm, &PageCorrection::offsetYMm},
        {"scale-x", kMinCorrectionScale, kMaxCorrectionScale, &PageCorrection::scaleX},
        {"scale-y", kMinCorrectionScale, kMaxCorrectionScale, &PageCorrection::scaleY},
    };
    PageCorrection correction;
    // The keys are checked in order and the first failure is returned: a "scale-x" of "2" gives "a
    // number from 0.5 to 1.5".
    for (const NumberKey &k : keys) {
        const QString key = QString::fromLatin1(k.key);
        const QVariant value = settings.value(key);
        const std::optional<double> number = storedNumber(value);
        if (!number || *number < k.low || *number > k.high)
            return damaged(key, value, numberRange(k.low, k.high));
        correction.*k.field = *number;
    }
    // The printer's group is still open, so readSheet's keys resolve inside it.
    std::variant<DiscSheet, SheetDamage> sheet = readSheet(settings);
    if (auto *damage = std::get_if<SheetDamage>(&sheet))
        return damaged(damage->key, damage->value, damage->expected);
    // Kept is set only here; every earlier return leaves the state Damaged.
    stored.state = StoredAdjustment::State::Kept;
    stored.adjustment.paper = *paper;
    stored.adjustment.correction = correction;
    stored.adjustment.discSheet = std::get<DiscSheet>(sheet);
    return stored;
}

std::optional<PrinterAdjustment> PrinterAdjustmentStore::load(const QString &printerName) const
{
    StoredAdjustment stored = lookup(printerName);
    if (stored.state != StoredAdjustment::State::Kept)
        return std::nullopt;
    return stored.adjustment;
}

PrinterAdjustment PrinterAdjustmentStore::loadOr(const QString &printerName,
                                                 PaperKind defaultPaper) const
{
    if (std::optional<PrinterAdjustment> stored = load(printerName))
        return *stored;
    // Any state other than Kept gives the caller's paper, a default correction and a plain sheet.
    PrinterAdjustment adjustment;
    adjustment.paper = defaultPaper;
    return adjustment;
}

void PrinterAdjustmentStore::save(const QString &printerName,
                                  const PrinterAdjustment &adjustment) const
{
    // Both checks run before the file is opened, so rejected values leave it unchanged.
    if (!correctionInRange(adjustment.correction))
        throw AppError(ErrorKind::Limit, "The printer adjustment is out of range.");
    const DiscSheet &sheet = adjustment.discSheet;
    const bool custom = sheet.kind == DiscSheet::Kind::Custom;
    if (custom) {
        if (const std::optional<DiscSheetFault> fault = discSheetFault(sheet))
            throw AppError(ErrorKind::Limit, fault->text.toStdString());
    }
    const auto unableToWrite = [this] {
        return AppError(ErrorKind::Io,
                        QStringLiteral("Unable to write to %1").arg(fileName_).toStdString());
    };
    // A file that is not regular is refused before QSettings, which would read it.
    if (!fileUsable())
        throw unableToWrite();
    QSettings settings(fileName_, kFormat);
    settings.beginGroup(groupOf(printerName));
    settings.setValue(QStringLiteral("paper"), paperKeyword(adjustment.paper));
    const PageCorrection &c = adjustment.correction;
    settings.setValue(QStringLiteral("offset-x"), QString::number(c.offsetXMm, 'g', 12));
    settings.setValue(QStringLiteral("offset-y"), QString::number(c.offsetYMm, 'g', 12));
    settings.setValue(QStringLiteral("scale-x"), QString::number(c.scaleX, 'g', 12));
    settings.setValue(QStringLiteral("scale-y"), QString::number(c.scaleY, 'g', 12));
    // Clearing first is what lets a plain sheet write no sheet keys at all.
    for (const QString &key : kSheetKeys)
        settings.remove(key);
    if (custom) {
        settings.setValue(kSheetKey, QStringLiteral("custom"));
        settings.setValue(kSheetPaperKey, paperKeyword(sheet.paper));
        settings.setValue(kLabelOuterKey, numberText(sheet.outerDiameterMm));
        settings.setValue(kLabelHoleKey, numberText(sheet.holeDiameterMm));
        // One pair of keys is written for each centre the sheet holds, while readSheet reads at
        // most two.
        for (std::size_t i = 0; i < sheet.centresMm.size(); ++i) {
            settings.setValue(labelKey(int(i), 'x'), numberText(sheet.centresMm[i].x()));
            settings.setValue(labelKey(int(i), 'y'), numberText(sheet.centresMm[i].y()));
        }
    }
    settings.endGroup();
    // Writes the file now, so the status below reflects this write.
    settings.sync();
    // A FormatError here only says that the file it replaced was damaged.
    if (settings.status() == QSettings::AccessError)
        throw unableToWrite();
}

QString storedAdjustmentProblem(const StoredAdjustment &stored, const QString &printerName,
                                const QString &fileName)
{
    // Names the group and the file, for example "[printer-HP LaserJet%2F2] of
    // /home/u/.config/cdvennix/cdvennix.conf".
    const QString place = QStringLiteral("[%1] of %2").arg(groupOf(printerName), fileName);
    switch (stored.state) {
    case StoredAdjustment::State::Kept:
        return QString();
    case StoredAdjustment::State::FileUnusable:
        return QStringLiteral("%1 is not a regular file: no printer adjustment is read from it")
            .arg(fileName);
    case StoredAdjustment::State::None:
        return QStringLiteral(
                   "no printer adjustment is kept for printer \"%1\" (no \"paper\" in %2)")
            .arg(printerName, place);
    case StoredAdjustment::State::Damaged:
        break;
    }
    // A null value reads as "is missing"; otherwise, for example, "is \"2\", not a number from 0.5
    // to 1.5".
    const QString found = stored.value.isNull()
        ? QStringLiteral("is missing")
        : QStringLiteral("is \"%1\", not %2").arg(stored.value, stored.expected);
    return QStringLiteral(
               "the printer adjustment kept for printer \"%1\" is damaged: \"%2\" in %3 %4")
        .arg(printerName, stored.key, place, found);
}
