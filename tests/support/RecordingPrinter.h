/*
 * Derives from QPrinter and installs two nested engines through setEngines. PrintEngine answers
 * the printer's properties and metrics from one QPageLayout and a fixed resolution. PaintEngine
 * receives what a QPainter draws and keeps its latest transform, pen and brush. Both hold a
 * pointer back to the printer and write into its rects_ and pagesBegun_. Only rectangles are
 * recorded, and paths, polygons, text, pixmaps and images are accepted and dropped. Tests print to
 * it, then inspect rects() or look one up by position with outlineNear(), converting millimetres
 * with dotsPerMm().
 */
#pragma once

// A printer that prints nothing: it records, for each rectangle drawn on it, where it lands
// in device dots and with which pen, and the page size it was given. Tests hand it out where
// the program opens a printer, to see the transform a print applies to the sheet.
#include <QMap>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QTransform>
#include <QVariant>
#include <vector>

class RecordingPrinter : public QPrinter
{
public:
    struct Rect
    {
        QRectF dots; // after the painter's transform
        double penWidth = 0; // 0: a cosmetic hairline or no pen
        // Outlined when the pen has any style but NoPen, filled when the brush has any style but
        // NoBrush, whatever their colours.
        bool outlined = false;
        bool filled = false;
    };

    // Both engines are members, built before the body runs, so they exist when setEngines hands
    // them to QPrinter.
    explicit RecordingPrinter(double dotsPerInch = 1200)
        : printEngine_(this, dotsPerInch)
        , paintEngine_(this)
    {
        // Replaces QPrinter's own engines, so everything printed reaches these two instead of a
        // device.
        setEngines(&printEngine_, &paintEngine_);
    }

    // At the default 1200 dpi this is 1200 / 25.4, about 47.24 dots per millimetre.
    double dotsPerMm() const { return printEngine_.dpi / 25.4; }
    const std::vector<Rect> &rects() const { return rects_; }
    // Counts the painter's begin and every newPage, so a two-page print gives 2.
    int pagesBegun() const { return pagesBegun_; }
    QPageSize lastPageSize() const { return printEngine_.layout.pageSize(); }

    // The outlined rectangle whose device box is nearest to `dots`; nullptr when none is.
    const Rect *outlineNear(const QRectF &dots) const
    {
        // Distance is the Manhattan distance between the top-left corners plus that between the
        // bottom-right corners, so position and size both count. For a target (0,0)-(100,100), a
        // rectangle at (1,0)-(101,100) scores 2.
        const Rect *best = nullptr;
        double bestDistance = 0;
        for (const Rect &rect : rects_) {
            if (!rect.outlined)
                continue;
            const QPointF d1 = rect.dots.topLeft() - dots.topLeft();
            const QPointF d2 = rect.dots.bottomRight() - dots.bottomRight();
            const double distance
                = std::abs(d1.x()) + std::abs(d1.y()) + std::abs(d2.x()) + std::abs(d2.y());
            // Only a strictly smaller distance replaces the best, so a tie keeps the earlier
            // rectangle; there is no limit, and any outlined rectangle can win however far it is.
            if (!best || distance < bestDistance) {
                best = &rect;
                bestDistance = distance;
            }
        }
        return best;
    }

private:
    // Keeps the page in one QPageLayout, so size, orientation and whole layout set through any of
    // the three keys stay consistent; other keys are stored and handed back as given.
    class PrintEngine : public QPrintEngine
    {
    public:
        PrintEngine(RecordingPrinter *owner, double dotsPerInch)
            : dpi(dotsPerInch)
            , owner_(owner)
            , layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())
        {
        }
        void setProperty(PrintEnginePropertyKey key, const QVariant &value) override
        {
            switch (key) {
            case PPK_QPageSize:
                layout.setPageSize(value.value<QPageSize>());
                break;
            case PPK_Orientation:
                layout.setOrientation(QPageLayout::Orientation(value.toInt()));
                break;
            case PPK_QPageLayout:
                layout = value.value<QPageLayout>();
                break;
            // Margins are ignored, and the layout keeps the zero margins it was built with.
            case PPK_QPageMargins:
                break;
            default:
                properties_[key] = value;
            }
        }
        QVariant property(PrintEnginePropertyKey key) const override
        {
            switch (key) {
            case PPK_QPageSize:
                return QVariant::fromValue(layout.pageSize());
            case PPK_QPageLayout:
                return QVariant::fromValue(layout);
            case PPK_Orientation:
                return int(layout.orientation());
            case PPK_Resolution:
                return int(dpi);
            case PPK_FullPage:
                // FullPage reads as true until something sets it.
                return properties_.value(key, true);
            default:
                return properties_.value(key);
            }
        }
        bool newPage() override
        {
            ++owner_->pagesBegun_;
            return true;
        }
        bool abort() override { return false; }
        int metric(QPaintDevice::PaintDeviceMetric metric) const override
        {
            // Sizes come from the whole sheet in points, turned into millimetres, then into dots
            // at dpi, truncated by int(). A4 portrait is 595 × 842 points, so at 1200 dpi PdmWidth
            // is 9916 and PdmWidthMM is 209.
            const QSizeF mm = layout.fullRectPoints().size() * (25.4 / 72);
            switch (metric) {
            case QPaintDevice::PdmWidth:
                return int(mm.width() * dpi / 25.4);
            case QPaintDevice::PdmHeight:
                return int(mm.height() * dpi / 25.4);
            case QPaintDevice::PdmWidthMM:
                return int(mm.width());
            case QPaintDevice::PdmHeightMM:
                return int(mm.height());
            case QPaintDevice::PdmDpiX:
            case QPaintDevice::PdmDpiY:
            case QPaintDevice::PdmPhysicalDpiX:
            case QPaintDevice::PdmPhysicalDpiY:
                return int(dpi);
            case QPaintDevice::PdmNumColors:
                return 256;
            case QPaintDevice::PdmDepth:
                return 32;
            case QPaintDevice::PdmDevicePixelRatio:
                return 1;
            case QPaintDevice::PdmDevicePixelRatioScaled:
                // The ratio 1 scaled by Qt's fixed factor, as this metric expects.
                return int(QPaintDevice::devicePixelRatioFScale());
            default:
                return 0;
            }
        }
        QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }

        double dpi;
        RecordingPrinter *owner_;
        QPageLayout layout;
        QMap<int, QVariant> properties_;
    };

    // Declaring AllFeatures keeps QPainter from emulating features it thinks missing, so
    // rectangles arrive here as rectangles.
    class PaintEngine : public QPaintEngine
    {
    public:
        explicit PaintEngine(RecordingPrinter *owner)
            : QPaintEngine(AllFeatures)
            , owner_(owner)
        {
        }
        bool begin(QPaintDevice *) override
        {
            // The first page starts with the painter's begin, not a newPage, so it is counted
            // here.
            ++owner_->pagesBegun_;
            return true;
        }
        bool end() override { return true; }
        // Only the latest transform, pen and brush are kept; QPainter reports each when it
        // changes, and drawRects applies them to what is drawn after.
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyTransform)
                transform_ = state.transform();
            if (state.state() & DirtyPen)
                pen_ = state.pen();
            if (state.state() & DirtyBrush)
                brush_ = state.brush();
        }
        void drawRects(const QRectF *rects, int count) override
        {
            for (int i = 0; i < count; ++i) {
                Rect rect;
                // mapRect gives the bounding box of the mapped rectangle, so under a quarter turn
                // a 10 × 20 rectangle records as 20 × 10, and under other angles the box grows.
                rect.dots = transform_.mapRect(rects[i]);
                rect.outlined = pen_.style() != Qt::NoPen;
                // A cosmetic pen's width is fixed in device pixels whatever the transform, so it
                // records 0 like no pen; other widths are kept in the painter's units, not mapped
                // to dots.
                rect.penWidth = rect.outlined && !pen_.isCosmetic() ? pen_.widthF() : 0;
                rect.filled = brush_.style() != Qt::NoBrush;
                owner_->rects_.push_back(rect);
            }
        }
        // Integer rectangles are converted one at a time and recorded like floating ones.
        void drawRects(const QRect *rects, int count) override
        {
            for (int i = 0; i < count; ++i) {
                const QRectF rect(rects[i]);
                drawRects(&rect, 1);
            }
        }
        // Everything but rectangles is accepted and dropped.
        void drawPath(const QPainterPath &) override { }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
        void drawTextItem(const QPointF &, const QTextItem &) override { }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
        void drawImage(const QRectF &, const QImage &, const QRectF &,
                       Qt::ImageConversionFlags) override
        {
        }
        Type type() const override { return QPaintEngine::User; }

    private:
        RecordingPrinter *owner_;
        QTransform transform_;
        QPen pen_;
        QBrush brush_;
    };

    PrintEngine printEngine_;
    PaintEngine paintEngine_;
    std::vector<Rect> rects_;
    int pagesBegun_ = 0;
};
