/*
 * Builds the fonts that text is laid out with. layoutFont turns points into layout-unit pixels.
 * resolveElementFonts picks an element's drawing and line-metrics fonts and switches a
 * symbol-charset family that is not installed to kStandInFamily for drawing and kMetricsFamily for
 * metrics. fontFamilyInstalled caches the font database's answer per family. mapSymbolText
 * rewrites three code points.
 */
#include "TextFonts.h"

#include "ReportUnits.h"

#include <QFontDatabase>
#include <QHash>

namespace {

const QString kStandInFamily = QStringLiteral("DejaVu Sans");
const QString kMetricsFamily = QStringLiteral("Arial");

} // namespace

QFont layoutFont(const FontSpec &wanted)
{
    QFont font(wanted.family);
    // A 12-point font gets a pixel size of 240 layout units; hinting is off so the metrics do not
    // depend on a device's grid.
    font.setPixelSize(wanted.pointSize * kLayoutUnitsPerPoint);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    font.setStrikeOut(wanted.strikeout);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

bool fontFamilyInstalled(const QString &family)
{
    // Keyed by the lowered name, so "arial" and "Arial" share one database query.
    static QHash<QString, bool> known;
    const QString key = family.toLower();
    auto it = known.constFind(key);
    if (it == known.constEnd())
        it = known.insert(key, QFontDatabase::hasFamily(family));
    return *it;
}

QString mapSymbolText(const QString &text)
{
    QString mapped = text;
    for (QChar &c : mapped) {
        switch (c.unicode()) {
        case 0x23:
            c = QChar(0x2702); // black scissors
            break;
        case 0xC3:
            c = QChar(0x21B2); // downwards arrow with tip leftwards
            break;
        case 0xC4:
            c = QChar(0x21B3); // downwards arrow with tip rightwards
            break;
        default:
            break;
        }
    }
    return mapped;
}

ElementFonts resolveElementFonts(const TQRFont &font)
{
    ElementFonts fonts;
    fonts.draw
        = FontSpec {font.name, font.size, font.bold, font.italic, font.underline, font.strikeout};
    fonts.lineMetrics = fonts.draw;
    // Only a symbol charset with a missing family is switched; any other missing family is left to
    // Qt's own font matching.
    if (font.charset == SYMBOL_CHARSET && !fontFamilyInstalled(font.name)) {
        fonts.draw.family = kStandInFamily;
        // Metrics keep the element's size but drop every style flag; symbolStandIn tells the
        // caller the switch happened.
        fonts.lineMetrics = FontSpec {kMetricsFamily, font.size, false, false, false, false};
        fonts.symbolStandIn = true;
    }
    return fonts;
}
