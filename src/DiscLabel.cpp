/*
 * Lays out disc labels for a sheet, in millimetres. For each disc centre on the sheet it emits, in
 * drawing order: a ring clip, the background square in the folder's background colour, the
 * picture, the title, the contents below the hole and, on plain sheets, the edge and hole circles.
 * It closes each disc with a default RingClip. The title runs either along an arc or straight
 * above the hole. TextMeasure turns a font's metrics into millimetres, and the text helpers use it
 * to trim each line with an ellipsis to the room the circle leaves at that height.
 */
#include "DiscLabel.h"

#include "ImagePicture.h"
#include "ReportColor.h"
#include "ReportUnits.h"
#include "TextFonts.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const QString kEllipsis = QString(QChar(0x2026));

FontSpec fontSpecOf(const TextStyle &style)
{
    // Sizes outside kMinFontPoints to kMaxFontPoints are clamped here, while the style itself
    // keeps its own size.
    return FontSpec {QString::fromStdString(style.fontName),
                     std::clamp(style.size, kMinFontPoints, kMaxFontPoints),
                     style.bold,
                     style.italic,
                     style.underline,
                     style.strikeout};
}

// Measures text of one font in millimetres.
class TextMeasure
{
public:
    explicit TextMeasure(const FontSpec &font)
        : metrics_(layoutFont(font))
    {
    }

    double width(const QString &text) const
    {
        return metrics_.horizontalAdvance(text) * kMmPerLayoutUnit;
    }
    double ascent() const { return metrics_.ascent() * kMmPerLayoutUnit; }
    double lineHeight() const
    {
        return (metrics_.ascent() + metrics_.descent()) * kMmPerLayoutUnit;
    }
    // The text, or its leading part and "…", as wide as widthMm at most; empty when not even
    // "…" fits.
    QString cut(const QString &text, double widthMm) const
    {
        if (width(text) <= widthMm)
            return text;
        if (widthMm <= 0)
            return {};
        const QString cut = metrics_.elidedText(text, Qt::ElideRight, widthMm / kMmPerLayoutUnit,
                                                Qt::TextSingleLine);
        // The elided result is measured again and dropped if it still runs past the width.
        return width(cut) <= widthMm ? cut : QString();
    }

private:
    QFontMetricsF metrics_;
};

// The characters of a text as a reader sees them (a letter with its accents is one).
QStringList graphemes(const QString &text)
{
    // A combining accent after a letter stays in that letter's part, and empty spans between
    // boundaries are skipped.
    QStringList parts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start)
            parts.append(text.mid(start, end - start));
        start = end;
    }
    return parts;
}

// Half the chord of a circle of radius r at a distance dy from its centre; 0 beyond it.
double halfChord(double r, double dy)
{
    // For r = 60 and dy = 36 this gives sqrt(3600 − 1296) = 48.
    return std::abs(dy) >= r ? 0.0 : std::sqrt(r * r - dy * dy);
}

void addPicture(const DesignFields &design, QPointF centre, double outer, double hole,
                LaidOutPage &page)
{
    const DiscPicture choice = effectiveDiscPicture(design);
    if (choice != DiscPicture::Fill && choice != DiscPicture::Centre)
        return;
    // effectiveDiscPicture gives None for a null image, so the width and height divided by below
    // are not zero.
    const QImage image = ImagePicture::imageOf(design.picture.get());
    const double w = image.width();
    const double h = image.height();
    // Covering the disc's square, or with its corners on the circle between hole and edge.
    const double scale = choice == DiscPicture::Fill ? std::max(2 * outer / w, 2 * outer / h)
                                                     : (outer + hole) / std::hypot(w, h);
    // Fill: a 400 × 300 image on an outer radius of 60 takes max(0.3, 0.4) = 0.4, which gives 160
    // × 120 mm over the 120 mm square. Centre: with a hole radius of 7.5, a 300 × 400 image scales
    // by 67.5 / 500, so each corner lies 33.75 from the centre, halfway between hole and edge.
    const QSizeF size(w * scale, h * scale);
    page.items.emplace_back(
        PictureBox {QStringLiteral("DiscPicture"),
                    QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2,
                           size.width(), size.height()),
                    image});
}

TextRun centredRun(const QString &element, const QString &text, const FontSpec &font,
                   const QColor &color, const TextMeasure &measure, double centreX, double top)
{
    const double width = measure.width(text);
    TextRun run;
    run.element = element;
    run.text = text;
    run.font = font;
    run.color = color;
    // The box is centred on centreX and is as tall as ascent plus descent; the baseline lies one
    // ascent below its top.
    run.lineMm = QRectF(centreX - width / 2, top, width, measure.lineHeight());
    run.baselineMm = top + measure.ascent();
    return run;
}

void addArcTitle(const QString &title, const FontSpec &font, const QColor &color, QPointF centre,
                 double outer, LaidOutPage &page)
{
    const TextMeasure measure(font);
    const double radius = outer - kDiscTitleInsetMm;
    if (radius <= 0)
        return;
    // The arc length in millimetres at the title's radius, with the degrees turned into radians.
    const double arcLength = radius * kDiscTitleArcDegrees * std::numbers::pi / 180.0;
    QStringList parts = graphemes(title);
    std::vector<double> advances;
    double total = 0;
    for (const QString &part : parts) {
        advances.push_back(measure.width(part));
        total += advances.back();
    }
    if (total > arcLength) {
        // Leading characters and "…" within the arc.
        const double ellipsis = measure.width(kEllipsis);
        double kept = 0;
        qsizetype count = 0;
        // A character is kept only while the ellipsis still fits after it. The ellipsis itself is
        // added only if it fits after what was kept, so an arc too short for it gets no title at
        // all.
        while (count < parts.size() && kept + advances[std::size_t(count)] + ellipsis <= arcLength)
            kept += advances[std::size_t(count++)];
        parts = parts.mid(0, count);
        advances.resize(std::size_t(count));
        if (kept + ellipsis <= arcLength) {
            parts.append(kEllipsis);
            advances.push_back(ellipsis);
            kept += ellipsis;
        }
        total = kept;
    }
    // Each character stands on the tangent at its middle, its top towards the edge.
    double along = -total / 2;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const double advance = advances[std::size_t(i)];
        // The angle is in radians, from the point at centre.y() − radius, and equals the arc
        // position divided by the radius. With radius 50 and a 40 mm title, a first character 4 mm
        // wide sits at (−20 + 2) / 50 = −0.36, about −20.6°.
        const double angle = (along + advance / 2) / radius;
        along += advance;
        // Spaces still take their advance along the arc but emit no glyph.
        if (parts[i].trimmed().isEmpty())
            continue;
        const QPointF middle(centre.x() + radius * std::sin(angle),
                             centre.y() - radius * std::cos(angle));
        TurnedGlyph glyph;
        glyph.element = QStringLiteral("DiscTitle");
        glyph.text = parts[i];
        glyph.font = font;
        glyph.color = color;
        // Stepping back half the advance along the tangent gives the character's starting point.
        glyph.originMm = middle - QPointF(std::cos(angle), std::sin(angle)) * (advance / 2);
        glyph.angleDegrees = angle * 180.0 / std::numbers::pi;
        glyph.advanceMm = advance;
        glyph.reachMm = advance + measure.lineHeight() * 2;
        page.items.emplace_back(glyph);
    }
}

void addStraightTitle(const QString &title, const FontSpec &font, const QColor &color,
                      QPointF centre, double outer, double hole, LaidOutPage &page)
{
    const TextMeasure measure(font);
    // The line's middle halfway between the hole and the edge, above the hole.
    const double top = centre.y() - (outer + hole) / 2 - measure.lineHeight() / 2;
    const double baseline = top + measure.ascent();
    // The room is the chord at the baseline less a margin at each side. Nothing is added when the
    // trimmed title comes out empty.
    const double room = 2 * (halfChord(outer, baseline - centre.y()) - kDiscTextMarginMm);
    const QString text = measure.cut(title, room);
    if (text.isEmpty())
        return;
    page.items.emplace_back(
        centredRun(QStringLiteral("DiscTitle"), text, font, color, measure, centre.x(), top));
}

// The contents below the hole; gives how many lines are left out.
int addContents(const DesignFields &design, QPointF centre, double outer, double hole,
                LaidOutPage &page)
{
    const TextStyle &style = design.style(TextSlot::FolderContents);
    const FontSpec font = fontSpecOf(style);
    const QColor color = colorFromTColor(style.color);
    const TextMeasure measure(font);
    const double lineHeight = measure.lineHeight();
    // A line must end by the edge less the margin, allowing kLineOverflowToleranceMm of slack.
    const double last = centre.y() + outer - kDiscTextMarginMm + kLineOverflowToleranceMm;
    double top = centre.y() + hole + kDiscTextMarginMm;
    const int count = static_cast<int>(design.contents.size());
    for (int i = 0; i < count; ++i, top += lineHeight) {
        const double baseline = top + measure.ascent();
        const double room = 2 * (halfChord(outer, baseline - centre.y()) - kDiscTextMarginMm);
        // The first line that runs past the bottom or has no room ends the loop: with ten lines,
        // failing at i = 7 returns 3. A line whose trimmed text is empty still takes its height
        // and is not counted as left out.
        if (top + lineHeight > last || room <= 0)
            return count - i;
        const QString text
            = measure.cut(QString::fromStdString(design.contents[std::size_t(i)]), room);
        if (!text.isEmpty())
            page.items.emplace_back(centredRun(QStringLiteral("DiscLabelContents"), text, font,
                                               color, measure, centre.x(), top));
    }
    return 0;
}

} // namespace

DiscPicture effectiveDiscPicture(const DesignFields &design)
{
    // Without an image nothing is drawn, whatever the disc or folder setting says.
    if (ImagePicture::imageOf(design.picture.get()).isNull())
        return DiscPicture::None;
    if (design.disc.picture != DiscPicture::LikeFolder)
        return design.disc.picture;
    // LikeFolder follows the folder: Fill when the placement is FolderOnly or Both, otherwise
    // None.
    const bool onFolder = design.imagePlacement == ImagePlacement::FolderOnly
        || design.imagePlacement == ImagePlacement::Both;
    return onFolder ? DiscPicture::Fill : DiscPicture::None;
}

DiscLabelPage layOutDiscLabels(const DesignFields &design, const DiscSheet &sheet, DiscLabels which)
{
    DiscLabelPage result;
    // The paper size is set before the radius check, so a disc of no size still gives a page of
    // the right size, with nothing on it.
    result.page.paperMm = paperSizeMm(sheet.paper);
    const double outer = sheet.outerDiameterMm / 2;
    // The hole is clamped to the disc: a hole diameter of 150 on a 120 mm disc becomes a radius of
    // 60.
    const double hole = std::clamp(sheet.holeDiameterMm / 2, 0.0, outer);
    if (outer <= 0)
        return result;
    const TextStyle &titleStyle = design.style(TextSlot::FolderTitle);
    const QString title = QString::fromStdString(design.title);
    for (const QPointF centre : discCentresMm(sheet, which)) {
        LaidOutPage &page = result.page;
        // Each disc's items sit between its own RingClip and a default one.
        page.items.emplace_back(RingClip {centre, outer, hole});
        page.items.emplace_back(
            FilledBox {QStringLiteral("DiscBackground"),
                       QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer),
                       colorFromTColor(design.folderBackground), false});
        addPicture(design, centre, outer, hole, page);
        if (!title.isEmpty()) {
            const FontSpec font = fontSpecOf(titleStyle);
            const QColor color = colorFromTColor(titleStyle.color);
            if (design.disc.title == DiscTitle::AlongTop)
                addArcTitle(title, font, color, centre, outer, page);
            else if (design.disc.title == DiscTitle::Straight)
                addStraightTitle(title, font, color, centre, outer, hole, page);
        }
        if (design.disc.contents == DiscLabelContents::BelowHole)
            result.contentsLeftOut = addContents(design, centre, outer, hole, page);
        if (sheet.kind == DiscSheet::Kind::Plain) {
            page.items.emplace_back(CircleLine {QStringLiteral("DiscEdge"), centre, outer, true});
            // The hole outline is drawn only when the hole has some size.
            if (hole > 0)
                page.items.emplace_back(
                    CircleLine {QStringLiteral("DiscHole"), centre, hole, false});
        }
        page.items.emplace_back(RingClip {});
    }
    return result;
}
