#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <variant>
#include <vector>

// One page after layout, as plain data: what to draw, where, in millimetres from the sheet's
// top-left corner. Painting it needs no font fitting or text breaking any more, so the same
// page can be painted at any resolution and zoom, in whole or in parts.

// The font of a text run. Family is the name asked for ("Arial" resolves through the font
// configuration); the size is in whole points.
struct FontSpec
{
    QString family;
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const FontSpec &) const = default;
};

// A filled box (a rectangle element, or the white box under a text that is not transparent).
struct FilledBox
{
    QString element;
    QRectF boxMm;
    QColor fill; // invalid: not filled
    bool outline = false; // black, one device dot wide, along the box's edges
};

// Which way a line of text reads on the page: across it, or turned a quarter turn to read down
// the page (clockwise: the tops of the letters face right) or up it (counter-clockwise: they
// face left).
enum class TextDirection { Horizontal, TopToBottom, BottomToTop };

// One output line of a text element.
struct TextRun
{
    QString element;
    QString text; // as drawn: breaking characters kept, symbol codes already mapped
    FontSpec font;
    QColor color;
    // Across: left and width of the line's text; top and height of its line. Turned: the same
    // box turned with the line, so its width is the line's height and its height the text's
    // length.
    QRectF lineMm;
    // Across: the baseline's y. Turned: its x; the text starts at the top of lineMm reading
    // down, at the bottom reading up.
    double baselineMm = 0;
    TextDirection direction = TextDirection::Horizontal;

    // Where the text's baseline starts on the page.
    QPointF originMm() const;
};

// A picture stretched over its box without smoothing.
struct PictureBox
{
    QString element;
    QRectF boxMm;
    QImage image;
};

// A ring, as a disc label is: the items after it, up to the next RingClip, are drawn only
// between the two circles. A RingClip with an outer radius of 0 ends the clipping.
struct RingClip
{
    QPointF centreMm;
    double outerRadiusMm = 0;
    double holeRadiusMm = 0;
};

// A black circle to cut along, of the outline's width, lying wholly outside (as around a hole)
// or wholly inside (as along a disc's edge) its circle.
struct CircleLine
{
    QString element;
    QPointF centreMm;
    double radiusMm = 0;
    bool inside = true;
};

// One character turned to stand on a curve: its baseline starts at originMm and runs at
// angleDegrees clockwise from the page's across direction.
struct TurnedGlyph
{
    QString element;
    QString text;
    FontSpec font;
    QColor color;
    QPointF originMm;
    double angleDegrees = 0;
    double advanceMm = 0; // how far along its baseline the next character starts
    double reachMm = 0; // no ink of it lies farther than this from originMm
};

using PageItem = std::variant<FilledBox, TextRun, PictureBox, RingClip, CircleLine, TurnedGlyph>;

struct LaidOutPage
{
    QSizeF paperMm {210.0, 297.0}; // width and height of the sheet as it lies
    std::vector<PageItem> items; // in drawing order

    // The text runs of one element, top to bottom.
    std::vector<const TextRun *> textRuns(const QString &element) const;
    const FilledBox *filledBox(const QString &element) const;
    const PictureBox *pictureBox(const QString &element) const;
    std::vector<const TurnedGlyph *> turnedGlyphs(const QString &element) const;
};

// The pages of one run of a form. A preview holds it while it shows it; the run adds its
// pages and then marks it complete.
class TQRPageSet
{
public:
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Page numbers count from 1; nullptr for a page that is not there.
    const LaidOutPage *page(int number) const;
    bool complete() const { return complete_; }

    void addPage(LaidOutPage page);
    void setComplete();
    // Called after a page is added and when the set becomes complete (a preview repaints).
    void setChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    std::vector<LaidOutPage> pages_;
    bool complete_ = false;
    std::function<void()> changed_;
};
