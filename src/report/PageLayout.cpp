#include "PageLayout.h"

#include "ReportUnits.h"
#include "TextFonts.h"

#include <QFontMetricsF>
#include <algorithm>
#include <functional>
#include <type_traits>
#include <variant>

namespace {

// Rounding of font metrics must not move a line that fits exactly over the tolerance.
constexpr double kEpsilonMm = 1e-9;

bool breaksAfter(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QChar(13);
}

// Splits a source line at carriage returns into text lines, dropping line feeds, and hands
// each to take() until it returns false. A text ending with a carriage return has an empty
// line after it. Returns false when take() stopped.
bool forEachTextLine(const QString &source, const std::function<bool(const QString &)> &take)
{
    QString line;
    for (QChar c : source) {
        if (c == QChar(10))
            continue;
        if (c == QChar(13)) {
            if (!take(line))
                return false;
            line.clear();
            continue;
        }
        line += c;
    }
    return take(line);
}

// How far the ink of a text's first character reaches before the text's start, and that of its
// last character past the text's advance, in layout units (0 where the ink stays within). An
// italic letter's slant, or a bold "f", may reach out; a space never does.
double inkBefore(const QFontMetricsF &metrics, const QString &text)
{
    if (text.isEmpty() || text.front().isSurrogate())
        return 0;
    return std::max(0.0, -metrics.leftBearing(text.front()));
}

double inkAfter(const QFontMetricsF &metrics, const QString &text)
{
    if (text.isEmpty() || text.back().isSurrogate())
        return 0;
    return std::max(0.0, -metrics.rightBearing(text.back()));
}

class LineFitter
{
public:
    LineFitter(const QFontMetricsF &metrics, double maxWidth, bool wordWrap, bool fit)
        : metrics_(metrics)
        , maxWidth_(maxWidth)
        , wordWrap_(wordWrap)
        , fit_(fit)
    {
    }

    // Breaks one text line into output lines and hands them to output() until it returns false.
    // Returns false when output() stopped.
    bool fitLine(const QString &text, const std::function<bool(const QString &)> &output) const
    {
        if (!fit_)
            return output(text);
        QString line;
        double lineWidth = 0; // advance
        double lineInkBefore = 0;
        bool emitted = false;
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype end = start;
            while (end < text.size() && !breaksAfter(text[end]))
                ++end;
            if (end < text.size())
                ++end; // the breaking character stays with its piece
            const QString piece = text.mid(start, end - start);
            start = end;

            // The line's ink, from its first character's to the piece's last, must fit.
            const double before = line.isEmpty() ? inkBefore(metrics_, piece) : lineInkBefore;
            const double width = widthUpTo(piece, maxWidth_ - lineWidth - before);
            if (before + lineWidth + width + inkAfter(metrics_, piece) <= maxWidth_) {
                line += piece;
                lineWidth += width;
                lineInkBefore = before;
                continue;
            }
            if (!line.isEmpty()) {
                emitted = true;
                if (!wordWrap_)
                    return output(line);
                if (!output(line))
                    return false;
                line.clear();
                lineWidth = 0;
                // Measured again against the whole box: `width` may be only the width of a
                // long piece's leading part, which proves that it overflows the rest of the
                // line but not that the whole piece fits the box.
                lineInkBefore = inkBefore(metrics_, piece);
                if (lineInkBefore + widthUpTo(piece, maxWidth_) + inkAfter(metrics_, piece)
                    <= maxWidth_) {
                    line = piece;
                    lineWidth = metrics_.horizontalAdvance(piece);
                    continue;
                }
            }
            // A piece wider than the whole box.
            line = leadingThatFits(piece);
            lineWidth = metrics_.horizontalAdvance(line);
            lineInkBefore = inkBefore(metrics_, line);
            if (!wordWrap_)
                return output(line);
        }
        if (!line.isEmpty() || !emitted)
            return output(line);
        return true;
    }

private:
    // The piece's width, or the width of a prefix that is already wider than limit: a very
    // long piece from a hostile file is then never measured whole.
    double widthUpTo(const QString &piece, double limit) const
    {
        constexpr qsizetype kPrefix = 256;
        if (piece.size() > kPrefix) {
            const double prefixWidth = metrics_.horizontalAdvance(piece.left(kPrefix));
            if (prefixWidth > limit)
                return prefixWidth;
        }
        return metrics_.horizontalAdvance(piece);
    }

    QString leadingThatFits(const QString &piece) const
    {
        const double before = inkBefore(metrics_, piece);
        const auto fits = [&](qsizetype length) {
            const QString leading = piece.left(length);
            return before + metrics_.horizontalAdvance(leading) + inkAfter(metrics_, leading)
                <= maxWidth_;
        };
        // Grow the upper bound first, so that a long piece costs a few short measurements.
        qsizetype low = 0; // fits
        qsizetype high = 16;
        while (high < piece.size() && fits(high)) {
            low = high;
            high *= 2;
        }
        high = std::min(high, piece.size() + 1);
        while (high - low > 1) {
            const qsizetype mid = (low + high) / 2;
            if (fits(mid))
                low = mid;
            else
                high = mid;
        }
        // The ink of the last character decides too, so a shorter part may be needed where the
        // search stepped over a character that reaches out. No glyph reaches out by more than a
        // few characters, so a few steps back always find one (and a hostile text of odd
        // characters cannot make this a long walk).
        constexpr int kMostStepsBack = 32;
        for (int step = 0; low > 0 && step < kMostStepsBack && !fits(low); ++step)
            --low;
        if (low > 0 && piece[low - 1].isHighSurrogate())
            --low;
        return piece.left(low);
    }

    const QFontMetricsF &metrics_;
    double maxWidth_;
    bool wordWrap_;
    bool fit_;
};

void layOutShape(const TQRShape &shape, LaidOutPage &page)
{
    page.items.push_back(FilledBox {shape.name(), shape.box(),
                                    shape.filled() ? shape.fillColor() : QColor(),
                                    shape.outlined()});
}

void layOutImage(const TQRImage &image, LaidOutPage &page)
{
    if (image.picture().isNull())
        return;
    page.items.push_back(PictureBox {image.name(), image.box(), image.picture()});
}

void layOutText(const TQRCustomLabel &label, LaidOutPage &page)
{
    const ElementFonts fonts = resolveElementFonts(label.font());
    const QFontMetricsF drawMetrics(layoutFont(fonts.draw));
    const QFontMetricsF lineMetrics(layoutFont(fonts.lineMetrics));
    const double ascentMm = lineMetrics.ascent() * kMmPerLayoutUnit;
    const double lineHeightMm = (lineMetrics.ascent() + lineMetrics.descent()) * kMmPerLayoutUnit;
    const QStringList sources = label.sourceLines();
    auto drawnText = [&](const QString &text) {
        return fonts.symbolStandIn ? mapSymbolText(text) : text;
    };

    QRectF box = label.box();
    if (label.autoSize()) {
        double widest = 0;
        for (const QString &source : sources) {
            forEachTextLine(source, [&](const QString &line) {
                widest = std::max(widest, drawMetrics.horizontalAdvance(drawnText(line)));
                return true;
            });
        }
        box.setWidth(widest * kMmPerLayoutUnit);
    }
    if (!label.transparent())
        page.items.push_back(FilledBox {label.name(), box, QColor(Qt::white), false});

    const QColor color = label.font().color;
    const double spaceWidthMm = drawMetrics.horizontalAdvance(QLatin1Char(' ')) * kMmPerLayoutUnit;
    const double lastBottomMm = box.bottom() + kLineOverflowToleranceMm + kEpsilonMm;
    int lineNumber = 0;
    auto place = [&](const QString &line) {
        const double top = box.top() + lineNumber * lineHeightMm;
        if (top + lineHeightMm > lastBottomMm)
            return false;
        ++lineNumber;
        if (!color.isValid() || line.isEmpty())
            return true; // the line takes its room but leaves no mark
        const QString &text = line;
        const double width = drawMetrics.horizontalAdvance(text) * kMmPerLayoutUnit;
        double left = box.left();
        switch (label.alignment()) {
        case TAlignment::taLeftJustify:
            break;
        case TAlignment::taRightJustify:
            left = box.right() - width - (label.font().italic ? spaceWidthMm : 0.0);
            break;
        case TAlignment::taCenter:
            left = box.left() + (box.width() - width) / 2;
            break;
        }
        if (!label.autoSize()) {
            // A line whose ink would cross an edge of its box moves inwards: a line as wide as
            // the box (a piece cut to it) has no room for the italic shift, and a slanted or
            // overhanging last letter none beyond the box. Fitting made the ink fit the box.
            left = std::min(left,
                            box.right() - width - inkAfter(drawMetrics, text) * kMmPerLayoutUnit);
            left = std::max(left, box.left() + inkBefore(drawMetrics, text) * kMmPerLayoutUnit);
        }
        page.items.push_back(TextRun {label.name(), text, fonts.draw, color,
                                      QRectF(left, top, width, lineHeightMm), top + ascentMm,
                                      TextDirection::Horizontal});
        return true;
    };

    const LineFitter fitter(drawMetrics, box.width() / kMmPerLayoutUnit, label.wordWrap(),
                            !label.autoSize());
    for (const QString &source : sources) {
        const bool goOn = forEachTextLine(
            source, [&](const QString &line) { return fitter.fitLine(drawnText(line), place); });
        if (!goOn)
            return;
    }
}

// The length of a text's ink along its line in layout units: its advance and how far its
// first and last characters reach out of it. A long text is measured by a prefix once that is
// longer than limit, so that a hostile title is never measured whole.
double inkLength(const QFontMetricsF &metrics, const QString &text, double limit)
{
    constexpr qsizetype kPrefix = 256;
    if (text.size() > kPrefix) {
        const double prefix = metrics.horizontalAdvance(text.left(kPrefix));
        if (prefix > limit)
            return prefix;
    }
    return inkBefore(metrics, text) + metrics.horizontalAdvance(text) + inkAfter(metrics, text);
}

// The longest leading part of text that, with "…" after it, keeps its ink within maxLength;
// blanks before the "…" are left out. Empty when not even "…" fits.
QString elidedToFit(const QFontMetricsF &metrics, const QString &text, double maxLength)
{
    const auto candidate = [&text](qsizetype length) {
        QString leading = text.left(length);
        if (!leading.isEmpty() && leading.back().isHighSurrogate())
            leading.chop(1);
        while (!leading.isEmpty() && leading.back().isSpace())
            leading.chop(1);
        return leading + QChar(0x2026);
    };
    const auto fits = [&](qsizetype length) {
        return inkLength(metrics, candidate(length), maxLength) <= maxLength;
    };
    if (!fits(0))
        return QString();
    // Grow the upper bound first, so that a long text costs a few short measurements. Only a
    // length that fits is ever taken, so the result fits however the widths add up.
    qsizetype low = 0;
    qsizetype high = 16;
    while (high < text.size() && fits(high)) {
        low = high;
        high *= 2;
    }
    high = std::min(high, text.size());
    while (high - low > 1) {
        const qsizetype mid = (low + high) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid;
    }
    return candidate(low);
}

// A label turned a quarter turn: one line along the box's height, centred across its width
// (see TQRLabel).
void layOutTurnedLabel(const TQRLabel &label, LaidOutPage &page)
{
    const QRectF box = label.box();
    if (!label.transparent())
        page.items.push_back(FilledBox {label.name(), box, QColor(Qt::white), false});
    const QColor color = label.font().color;
    ElementFonts fonts = resolveElementFonts(label.font());
    QString text = label.caption();
    text.remove(QChar(13));
    text.remove(QChar(10));
    if (fonts.symbolStandIn)
        text = mapSymbolText(text);
    if (!color.isValid() || text.isEmpty())
        return;

    // The largest size from the font's down to the smallest at which the whole text fits;
    // at the smallest, the text cut to fit.
    const double lengthUnits = box.height() / kMmPerLayoutUnit;
    const int largest = fonts.draw.pointSize;
    const int smallest = std::clamp(label.smallestSize(), kMinFontPoints, largest);
    for (int size = largest;; --size) {
        fonts.draw.pointSize = size;
        fonts.lineMetrics.pointSize = size;
        const QFontMetricsF metrics(layoutFont(fonts.draw));
        if (inkLength(metrics, text, lengthUnits) <= lengthUnits)
            break;
        if (size == smallest) {
            text = elidedToFit(metrics, text, lengthUnits);
            break;
        }
    }
    if (text.isEmpty())
        return;

    const QFontMetricsF drawMetrics(layoutFont(fonts.draw));
    const QFontMetricsF lineMetrics(layoutFont(fonts.lineMetrics));
    const double ascentMm = lineMetrics.ascent() * kMmPerLayoutUnit;
    const double lineHeightMm = (lineMetrics.ascent() + lineMetrics.descent()) * kMmPerLayoutUnit;
    if (lineHeightMm > box.width() + kLineOverflowToleranceMm + kEpsilonMm)
        return;

    // Along the box, from where the reading starts: placed by the alignment, then kept so that
    // the ink of the first and last characters stays inside.
    const double length = box.height();
    const double advanceMm = drawMetrics.horizontalAdvance(text) * kMmPerLayoutUnit;
    double start = 0;
    switch (label.alignment()) {
    case TAlignment::taLeftJustify:
        break;
    case TAlignment::taRightJustify:
        start = length - advanceMm;
        break;
    case TAlignment::taCenter:
        start = (length - advanceMm) / 2;
        break;
    }
    start = std::min(start, length - advanceMm - inkAfter(drawMetrics, text) * kMmPerLayoutUnit);
    start = std::max(start, inkBefore(drawMetrics, text) * kMmPerLayoutUnit);

    // Across the box, the line's height centred on its middle; the tops of the letters face
    // right when it reads down, left when it reads up.
    const double lineLeft = box.center().x() - lineHeightMm / 2;
    TextRun run {label.name(), text, fonts.draw, color, QRectF(), 0, label.direction()};
    if (label.direction() == TextDirection::TopToBottom) {
        run.lineMm = QRectF(lineLeft, box.top() + start, lineHeightMm, advanceMm);
        run.baselineMm = lineLeft + lineHeightMm - ascentMm;
    } else {
        run.lineMm = QRectF(lineLeft, box.bottom() - start - advanceMm, lineHeightMm, advanceMm);
        run.baselineMm = lineLeft + ascentMm;
    }
    page.items.push_back(std::move(run));
}

} // namespace

LaidOutPage layOutPage(const QSizeF &paperMm, const std::vector<const TQRElement *> &drawOrder,
                       QPointF placementMm)
{
    LaidOutPage page;
    page.paperMm = paperMm;
    for (const TQRElement *element : drawOrder) {
        if (!element->enabled())
            continue;
        const auto *label = dynamic_cast<const TQRLabel *>(element);
        if (const auto *shape = dynamic_cast<const TQRShape *>(element))
            layOutShape(*shape, page);
        else if (label && label->direction() != TextDirection::Horizontal)
            layOutTurnedLabel(*label, page);
        else if (const auto *text = dynamic_cast<const TQRCustomLabel *>(element))
            layOutText(*text, page);
        else if (const auto *image = dynamic_cast<const TQRImage *>(element))
            layOutImage(*image, page);
    }
    if (!placementMm.isNull()) {
        for (PageItem &item : page.items) {
            std::visit(
                [&placementMm](auto &drawn) {
                    using Item = std::decay_t<decltype(drawn)>;
                    if constexpr (std::is_same_v<Item, TextRun>) {
                        drawn.lineMm.translate(placementMm);
                        drawn.baselineMm += drawn.direction == TextDirection::Horizontal
                            ? placementMm.y()
                            : placementMm.x();
                    } else if constexpr (std::is_same_v<
                                             Item, RingClip> || std::is_same_v<Item, CircleLine>) {
                        drawn.centreMm += placementMm;
                    } else if constexpr (std::is_same_v<Item, TurnedGlyph>) {
                        drawn.originMm += placementMm;
                    } else {
                        drawn.boxMm.translate(placementMm);
                    }
                },
                item);
        }
    }
    return page;
}
