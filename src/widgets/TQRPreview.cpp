/*
 * Shows one page of a shared page set on a scroll area's viewport, sized from the page's
 * millimetres and the zoom. The drawn content is the page plus its edge, shadow and grey margin;
 * the scroll bar ranges are that content size minus the viewport size. pageRect turns the scroll
 * values or centring into the page's place, and paintArea paints ground, edge, shadow and page
 * from it. The page set calls pageSetChanged through a handler that captures this, so the handler
 * is cleared whenever the set is replaced or the widget dies.
 */
#include "TQRPreview.h"

#include "PagePainter.h"
#include "ReportUnits.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>
#include <utility>

namespace {

// Edge one pixel all round, shadow two pixels right and bottom.
constexpr int kEdge = 1;
constexpr int kShadow = 2;
const QColor kGround(128, 128, 128);

} // namespace

TQRPreview::TQRPreview(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    // paintArea covers every pixel of the area it is given (ground, edge, shadow and page), so Qt
    // need not clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    // Fits the ranges to the default A4 sheet at 100 % before any page set arrives.
    updateScrollBars();
}

void TQRPreview::setZoom(int percent)
{
    // A zoom out of range changes nothing. The same zoom again still scrolls home and repaints,
    // but emits no signal.
    if (percent < kMinZoom || percent > kMaxZoom)
        return;
    const bool changed = percent != zoom_;
    zoom_ = percent;
    updateScrollBars();
    scrollToTopLeft();
    viewport()->update();
    if (changed)
        emit zoomChanged(zoom_);
}

void TQRPreview::scrollToTopLeft()
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

TQRPreview::~TQRPreview()
{
    // The handler captures this, so a page set that outlives the widget must not keep it.
    if (pages_)
        pages_->setChangedHandler(nullptr);
}

void TQRPreview::attachPageSet(std::shared_ptr<TQRPageSet> pages)
{
    if (pages_)
        pages_->setChangedHandler(nullptr);
    pages_ = std::move(pages);
    if (pages_)
        pages_->setChangedHandler([this] { pageSetChanged(); });
    // Run once even with no page yet, so the bars and the blank sheet follow the new set at once.
    pageSetChanged();
    scrollToTopLeft();
}

const LaidOutPage *TQRPreview::shownPage() const
{
    return pages_ && pages_->complete() ? pages_->page(PageNumber) : nullptr;
}

void TQRPreview::pageSetChanged()
{
    // With no complete page, sizeMm_ keeps the last sheet's size, so the blank sheet does not
    // jump.
    if (const LaidOutPage *page = shownPage())
        sizeMm_ = page->paperMm;
    updateScrollBars();
    viewport()->update();
}

// The size at 100 % is rounded to whole pixels first and then scaled, so that every zoom
// is an exact multiple of it (A4 at 2000 %: 15 880 x 22 460).
QSize TQRPreview::pageSizePixels() const
{
    const auto scaled = [this](double mm) {
        const double at100 = std::round(mm * kScreenDotsPerInch / kMmPerInch);
        // A4 at 50 %: 210 mm gives 794, then 397; 297 mm gives 1123, then 561.5, which lround
        // makes 562.
        return static_cast<int>(std::lround(at100 * zoom_ / 100.0));
    };
    return {scaled(sizeMm_.width()), scaled(sizeMm_.height())};
}

QSize TQRPreview::contentSize() const
{
    const QSize page = pageSizePixels();
    // A4 at 100 %: 794 + 2 + 2 + 20 = 818 pixels wide.
    return {page.width() + 2 * kEdge + kShadow + 2 * kMargin,
            page.height() + 2 * kEdge + kShadow + 2 * kMargin};
}

QRect TQRPreview::pageRect() const
{
    const QSize content = contentSize();
    const QSize view = viewport()->size();
    // A view 1000 wide with 818 of content gives x = 91, so the page's left pixel is 91 + 10 + 1 =
    // 102.
    const int x = content.width() < view.width() ? (view.width() - content.width()) / 2
                                                 : -horizontalScrollBar()->value();
    const int y = content.height() < view.height() ? (view.height() - content.height()) / 2
                                                   : -verticalScrollBar()->value();
    return {QPoint(x + kMargin + kEdge, y + kMargin + kEdge), pageSizePixels()};
}

void TQRPreview::updateScrollBars()
{
    const QSize content = contentSize();
    const QSize view = viewport()->size();
    // When the content fits, the range is 0..0; 818 of content in a 600-pixel view gives 0..218.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
}

void TQRPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The base class updates the viewport first; the ranges depend on its new size.
    updateScrollBars();
}

void TQRPreview::scrollContentsBy(int, int)
{
    // pageRect reads the scroll values directly, so a scroll repaints the whole view and dx and dy
    // are not needed.
    viewport()->update();
}

void TQRPreview::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    paintArea(painter, event->rect());
}

void TQRPreview::paintArea(QPainter &painter, const QRect &area) const
{
    const QRect page = pageRect();
    const QRect edge = page.adjusted(-kEdge, -kEdge, kEdge, kEdge);

    // The ground around the page, in up to four bands, so the page itself is drawn once.
    const QRegion ground = QRegion(area) - QRegion(edge);
    for (const QRect &r : ground)
        painter.fillRect(r, kGround);

    // Top, bottom, left and right edge strips, each clipped to the area being repainted.
    painter.fillRect(QRect(edge.left(), edge.top(), edge.width(), kEdge) & area, Qt::black);
    painter.fillRect(QRect(edge.left(), page.bottom() + 1, edge.width(), kEdge) & area, Qt::black);
    painter.fillRect(QRect(edge.left(), page.top(), kEdge, page.height()) & area, Qt::black);
    painter.fillRect(QRect(page.right() + 1, page.top(), kEdge, page.height()) & area, Qt::black);
    // The right and bottom shadow strips are offset by kShadow down and right, so they show as a
    // drop shadow that overlaps at the corner.
    painter.fillRect(QRect(edge.right() + 1, edge.top() + kShadow, kShadow, edge.height()) & area,
                     Qt::black);
    painter.fillRect(QRect(edge.left() + kShadow, edge.bottom() + 1, edge.width(), kShadow) & area,
                     Qt::black);

    const QRect visible = page & area;
    if (visible.isEmpty())
        return;
    // With no page to show, this white fill is the blank sheet.
    painter.fillRect(visible, Qt::white);
    const LaidOutPage *shown = shownPage();
    if (!shown)
        return;
    // The sheet's millimetres spread over its whole pixels, so the page fills its rectangle
    // exactly at every zoom.
    PageMapping mapping;
    // 794 pixels over 210 mm gives about 3.781 dots per mm at 100 %, so the laid-out page ends
    // exactly on the rectangle's last pixel.
    mapping.dotsPerMmX = page.width() / sizeMm_.width();
    mapping.dotsPerMmY = page.height() / sizeMm_.height();
    mapping.origin = page.topLeft();
    // The painter belongs to the caller, so the clip is undone after the page is drawn.
    painter.save();
    painter.setClipRect(visible);
    paintPage(painter, *shown, mapping, QRectF(visible));
    painter.restore();
}
