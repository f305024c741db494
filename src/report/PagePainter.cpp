#include "PagePainter.h"

#include "ImagePicture.h"
#include "ReportUnits.h"
#include "TextFonts.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The box in whole dots: edges rounded, so neighbouring boxes meet without gaps or overlap.
QRectF snapped(const QRectF &dots)
{
    const double left = std::round(dots.left());
    const double top = std::round(dots.top());
    const double right = std::round(dots.right());
    const double bottom = std::round(dots.bottom());
    return QRectF(left, top, right - left, bottom - top);
}

bool meets(const QRectF &dots, const QRectF &exposed)
{
    return exposed.isEmpty() || dots.intersects(exposed);
}

void paintBox(QPainter &painter, const FilledBox &box, const PageMapping &mapping,
              const QRectF &exposed)
{
    const QRectF dots = snapped(mapping.map(box.boxMm));
    if (!meets(dots, exposed))
        return;
    if (box.fill.isValid())
        painter.fillRect(dots, box.fill);
    if (!box.outline || dots.width() < 1 || dots.height() < 1)
        return;
    painter.setBrush(Qt::NoBrush);
    if (mapping.outlineDots <= 0) {
        // A hairline through the centres of the box's outermost dots.
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(dots.adjusted(0.5, 0.5, -0.5, -0.5));
        return;
    }
    // A line of the given width, all of it inside the box (a narrow box is filled).
    const double width = std::min({mapping.outlineDots, dots.width() / 2, dots.height() / 2});
    QPen pen(Qt::black, width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const double half = width / 2;
    painter.drawRect(dots.adjusted(half, half, -half, -half));
}

bool hasRightToLeft(const QString &text)
{
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            break;
        }
    }
    return false;
}

// Draws the part of a line's text whose characters lie between fromX and toX (layout units
// from the line's start), each character where the whole line puts it, with the painter at
// the line's baseline. The part is cut at character boundaries, so kerning inside it is that
// of the whole line. It is drawn a word (with its spaces) at a time: the outline filler is
// much faster on several small outlines than on one as long as the line. A line with
// underline or strikeout goes in one piece, so that its stroke has no joins.
void drawTextBetween(QPainter &painter, const QFont &font, const QString &text, double fromX,
                     double toX)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    const int length = int(text.size());
    int first = std::clamp(line.xToCursor(fromX, QTextLine::CursorOnCharacter), 0, length);
    int last = std::clamp(line.xToCursor(toX, QTextLine::CursorOnCharacter) + 1, first, length);
    while (first > 0 && !layout.isValidCursorPosition(first))
        --first;
    while (last < length && !layout.isValidCursorPosition(last))
        ++last;
    const bool decorated = font.underline() || font.strikeOut() || font.overline();
    int start = first;
    for (int i = first + 1; i <= last; ++i) {
        const bool wordEnds = i == last
            || (!decorated && text[i - 1].isSpace() && !text[i].isSpace()
                && layout.isValidCursorPosition(i));
        if (!wordEnds)
            continue;
        painter.drawText(QPointF(line.cursorToX(start), 0), text.mid(start, i - start));
        start = i;
    }
}

void paintText(QPainter &painter, const TextRun &run, const PageMapping &mapping,
               const QRectF &exposed)
{
    // Glyphs may reach out of their line (italic slant, accents): test a generous box.
    const double slackMm = run.lineMm.height() / 2;
    const QRectF reach = mapping.map(run.lineMm.adjusted(-slackMm, -slackMm, slackMm, slackMm));
    if (!meets(reach, exposed))
        return;
    painter.save();
    painter.translate(mapping.map(run.originMm()));
    const QFont font = layoutFont(run.font);
    painter.setFont(font);
    painter.setPen(run.color);
    if (run.direction != TextDirection::Horizontal) {
        // Turned a quarter turn, the text's own x runs down (or up) the page and its y across
        // it, so each takes the scale of the page direction it now lies along.
        painter.rotate(run.direction == TextDirection::TopToBottom ? 90 : -90);
        painter.scale(mapping.dotsPerMmY * kMmPerLayoutUnit, mapping.dotsPerMmX * kMmPerLayoutUnit);
        painter.drawText(QPointF(0, 0), run.text);
        painter.restore();
        return;
    }
    const double scaleX = mapping.dotsPerMmX * kMmPerLayoutUnit;
    painter.scale(scaleX, mapping.dotsPerMmY * kMmPerLayoutUnit);
    if (!exposed.isEmpty() && (reach.left() < exposed.left() || reach.right() > exposed.right())
        && !hasRightToLeft(run.text)) {
        // Part of a line on view, as in a zoomed preview: big glyphs are drawn as outlines,
        // each at its full cost however little of it shows, so only the characters within a
        // line height of the exposed part are drawn. (Right-to-left text is drawn whole.)
        const double lineLeft = mapping.map(QPointF(run.lineMm.left(), 0)).x();
        const double slackDots = slackMm * 2 * mapping.dotsPerMmX;
        drawTextBetween(painter, font, run.text, (exposed.left() - slackDots - lineLeft) / scaleX,
                        (exposed.right() + slackDots - lineLeft) / scaleX);
    } else {
        painter.drawText(QPointF(0, 0), run.text);
    }
    painter.restore();
}

// PDF, SVG and printers store the picture itself, converted to 24 or 32 bits and compressed,
// at whatever size it has: a 16384-pixel-square picture costs gigabytes there. They get it at
// no more than this many pixels per inch of its box, more than any printer puts on paper.
constexpr double kMaxStoredPicturePixelsPerInch = 600;

void paintPicture(QPainter &painter, const PictureBox &picture, const PageMapping &mapping,
                  const QRectF &exposed)
{
    const QRectF dots = snapped(mapping.map(picture.boxMm));
    if (!meets(dots, exposed) || dots.isEmpty())
        return;
    const QPaintEngine *engine = painter.paintEngine();
    if (engine && engine->type() != QPaintEngine::Raster) {
        const double perMm = kMaxStoredPicturePixelsPerInch / kMmPerInch;
        const QSize most(int(std::ceil(picture.boxMm.width() * perMm)),
                         int(std::ceil(picture.boxMm.height() * perMm)));
        painter.drawImage(dots, reducedImage(picture.image, most));
        return;
    }
    // On screen and in page images Qt samples only the pixels it draws.
    painter.drawImage(dots, picture.image);
}

// The ellipse a circle becomes under the mapping (a correction may scale x and y apart).
QRectF circleDots(QPointF centreMm, double radiusMm, const PageMapping &mapping)
{
    const QPointF centre = mapping.map(centreMm);
    const double rx = radiusMm * mapping.dotsPerMmX;
    const double ry = radiusMm * mapping.dotsPerMmY;
    return QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
}

QPainterPath ringPath(const RingClip &ring, const PageMapping &mapping)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(circleDots(ring.centreMm, ring.outerRadiusMm, mapping));
    if (ring.holeRadiusMm > 0)
        path.addEllipse(circleDots(ring.centreMm, ring.holeRadiusMm, mapping));
    return path;
}

// The SVG generator drops clipping: under a ring its items are drawn as they are when they lie
// within the ring, and through a layer clipped here when they do not.
bool clipsByItself(QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    return !engine || engine->type() != QPaintEngine::SVG;
}

void paintCircle(QPainter &painter, const CircleLine &circle, const PageMapping &mapping,
                 const QRectF &exposed)
{
    const QRectF outer = circleDots(circle.centreMm, circle.radiusMm, mapping);
    if (!meets(outer.adjusted(-2, -2, 2, 2), exposed) || outer.width() < 2)
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // A round line wants its edge smooth; its width keeps it on its side of the circle.
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double width = mapping.outlineDots > 0 ? mapping.outlineDots : 1.0;
    const double half = circle.inside ? -width / 2 : width / 2;
    painter.setPen(QPen(Qt::black, width));
    painter.drawEllipse(outer.adjusted(-half, -half, half, half));
    painter.restore();
}

QRectF glyphReachMm(const TurnedGlyph &glyph)
{
    return QRectF(glyph.originMm.x() - glyph.reachMm, glyph.originMm.y() - glyph.reachMm,
                  2 * glyph.reachMm, 2 * glyph.reachMm);
}

void paintTurnedGlyph(QPainter &painter, const TurnedGlyph &glyph, const PageMapping &mapping,
                      const QRectF &exposed)
{
    const QPointF originMm = glyph.originMm;
    if (!meets(mapping.map(glyphReachMm(glyph)), exposed))
        return;
    painter.save();
    // Millimetres first, then the turn, then layout units: the turn stays a true turn on the
    // paper even when a correction scales across and down apart.
    painter.translate(mapping.map(originMm));
    painter.scale(mapping.dotsPerMmX, mapping.dotsPerMmY);
    painter.rotate(glyph.angleDegrees);
    painter.scale(kMmPerLayoutUnit, kMmPerLayoutUnit);
    painter.setFont(layoutFont(glyph.font));
    painter.setPen(glyph.color);
    painter.drawText(QPointF(0, 0), glyph.text);
    painter.restore();
}

void paintItem(QPainter &painter, const PageItem &item, const PageMapping &mapping,
               const QRectF &exposed)
{
    if (const auto *box = std::get_if<FilledBox>(&item))
        paintBox(painter, *box, mapping, exposed);
    else if (const auto *run = std::get_if<TextRun>(&item))
        paintText(painter, *run, mapping, exposed);
    else if (const auto *picture = std::get_if<PictureBox>(&item))
        paintPicture(painter, *picture, mapping, exposed);
    else if (const auto *circle = std::get_if<CircleLine>(&item))
        paintCircle(painter, *circle, mapping, exposed);
    else if (const auto *glyph = std::get_if<TurnedGlyph>(&item))
        paintTurnedGlyph(painter, *glyph, mapping, exposed);
}

// Where an item may put ink, in painter coordinates; empty for an item that needs no clipping
// (the lines to cut along lie inside the ring by their making).
QRectF reachOf(const PageItem &item, const PageMapping &mapping)
{
    if (const auto *box = std::get_if<FilledBox>(&item))
        return mapping.map(box->boxMm);
    if (const auto *run = std::get_if<TextRun>(&item)) {
        const double slackMm = run->lineMm.height() / 2;
        return mapping.map(run->lineMm.adjusted(-slackMm, -slackMm, slackMm, slackMm));
    }
    if (const auto *picture = std::get_if<PictureBox>(&item))
        return mapping.map(picture->boxMm);
    if (const auto *glyph = std::get_if<TurnedGlyph>(&item))
        return mapping.map(glyphReachMm(*glyph));
    return {};
}

// An item under a ring on a device that does not clip: as it is when it lies within the ring,
// else painted on a layer of the device's dots clipped to the ring, and the layer drawn.
void paintInRing(QPainter &painter, const PageItem &item, const PageMapping &mapping,
                 const QRectF &exposed, const QPainterPath &ring)
{
    if (const auto *box = std::get_if<FilledBox>(&item); box && !box->outline) {
        // A paper colour: the part of its box on the ring, as a shape.
        if (box->fill.isValid()) {
            QPainterPath boxPath;
            boxPath.addRect(mapping.map(box->boxMm));
            painter.fillPath(ring.intersected(boxPath), box->fill);
        }
        return;
    }
    const QRectF reach = reachOf(item, mapping);
    if (reach.isEmpty() || ring.contains(reach)) {
        paintItem(painter, item, mapping, exposed);
        return;
    }
    const QRect area = reach.intersected(ring.boundingRect()).toAlignedRect();
    if (area.isEmpty() || !meets(area, exposed))
        return;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.translate(-area.topLeft());
        layerPainter.setRenderHint(QPainter::Antialiasing, false);
        layerPainter.setRenderHint(QPainter::TextAntialiasing, true);
        layerPainter.setClipPath(ring);
        PageMapping onLayer = mapping;
        onLayer.outlineDots = std::max(mapping.outlineDots, 1.0);
        paintItem(layerPainter, item, onLayer, QRectF());
    }
    painter.drawImage(area.topLeft(), layer);
}

} // namespace

PageMapping PageMapping::forDevice(double dotsPerInchX, double dotsPerInchY, double zoomPercent,
                                   const PageCorrection &correction, QPointF origin)
{
    PageMapping mapping;
    const double zoom = zoomPercent / 100.0;
    mapping.dotsPerMmX = dotsPerMm(dotsPerInchX) * zoom * correction.scaleX;
    mapping.dotsPerMmY = dotsPerMm(dotsPerInchY) * zoom * correction.scaleY;
    mapping.origin = origin
        + QPointF(correction.offsetXMm * dotsPerMm(dotsPerInchX) * zoom,
                  correction.offsetYMm * dotsPerMm(dotsPerInchY) * zoom);
    return mapping;
}

QPointF PageMapping::map(QPointF mm) const
{
    return QPointF(origin.x() + mm.x() * dotsPerMmX, origin.y() + mm.y() * dotsPerMmY);
}

QRectF PageMapping::map(const QRectF &mm) const
{
    return QRectF(map(mm.topLeft()), map(mm.bottomRight()));
}

void paintPage(QPainter &painter, const LaidOutPage &page, const PageMapping &mapping,
               const QRectF &exposed)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // PDF and printers keep the picture's pixels exactly (no JPEG).
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    const bool deviceClips = clipsByItself(painter);
    std::optional<QPainterPath> ring; // the ring the items now stand in
    for (const PageItem &item : page.items) {
        if (const auto *clip = std::get_if<RingClip>(&item)) {
            // A ring ends the one before it; one of no size ends the clipping.
            if (ring && deviceClips)
                painter.restore();
            ring.reset();
            if (clip->outerRadiusMm <= 0)
                continue;
            ring = ringPath(*clip, mapping);
            if (deviceClips) {
                painter.save();
                painter.setClipPath(*ring,
                                    painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            }
        } else if (ring && !deviceClips) {
            paintInRing(painter, item, mapping, exposed, *ring);
        } else {
            paintItem(painter, item, mapping, exposed);
        }
    }
    if (ring && deviceClips)
        painter.restore();
    painter.restore();
}
