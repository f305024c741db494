/*
 * Builds the check page for a disc label sheet. For every centre that discCentresMm gives, it
 * draws the label's edge and hole as cutting circles and a thin cross on the centre.
 * discCheckNotes places each note in the ring between the cross (or the hole, if wider) and the
 * edge. discCheckPage then turns each note into a transparent, word-wrapped, centred 7-point
 * TQRLabel and lets layOutPage set its text. The laid-out text items are appended after the
 * circles and crosses, so they are drawn over them.
 */
#include "DiscCheckPage.h"

#include "PageLayout.h"
#include "QRElements.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QString mm(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(" mm");
}

// The widest box of `heightMm` that stands inside the ring between the circle of radius
// `nearMm` and the edge (radius `farMm`), below the centre (down) or above it: its far side
// `marginMm` inside the edge. Empty when the ring has no room for it.
QRectF boxInRing(QPointF centre, double nearMm, double farMm, bool down)
{
    // Near side 2 mm beyond the near circle, far side 6 mm inside the edge. With a 117 mm label, a
    // 41 mm hole and an 8 mm cross reach, near is 20.5, so the box runs from 22.5 to 52.5 mm from
    // the centre: 30 mm tall.
    constexpr double marginMm = 6.0;
    const double nearSide = nearMm + 2;
    const double farSide = farMm - marginMm;
    // A ring giving less than 6 mm of height gets no note. A 20 mm label (radius 10, near at least
    // 8) ends with a far side below the near side.
    if (farSide - nearSide < 6)
        return QRectF();
    // The far corners are the ones that come closest to the edge, so the width is the edge's
    // half-chord at the far side less 2 mm. In the example, sqrt(58.5² - 52.5²) - 2 ≈ 23.8, about
    // 47.6 mm wide.
    const double halfWidth = std::sqrt(farMm * farMm - farSide * farSide) - 2;
    const double top = down ? centre.y() + nearSide : centre.y() - farSide;
    return QRectF(centre.x() - halfWidth, top, 2 * halfWidth, farSide - nearSide);
}

} // namespace

std::vector<DiscCheckNote> discCheckNotes(const DiscSheet &sheet, const PageCorrection &printedWith)
{
    std::vector<DiscCheckNote> notes;
    const std::vector<QPointF> centres = discCentresMm(sheet, DiscLabels::Both);
    const double outer = sheet.outerDiameterMm / 2;
    const double hole = sheet.holeDiameterMm / 2;
    const QString paperName
        = sheet.paper == PaperKind::Letter ? QStringLiteral("US Letter") : QStringLiteral("A4");
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const QPointF centre = centres[i];
        // Only the first label carries the note on paper and correction, in its ring above the
        // hole. Every label gets its own place-and-size note below.
        if (i == 0) {
            const QRectF above
                = boxInRing(centre, std::max(hole, kDiscCheckCrossReachMm), outer, false);
            if (!above.isEmpty())
                notes.push_back(
                    {QStringLiteral("DiscCheckPrinted"), above,
                     QStringLiteral("Printed on %1 with offsets %2 across, %3 down and scales %4 "
                                    "across, %5 down. Hold the page on a sheet of labels against "
                                    "the light: each circle should lie on a label's edge and its "
                                    "hole's, each cross on a label's centre.")
                         .arg(paperName, mm(printedWith.offsetXMm), mm(printedWith.offsetYMm),
                              QString::number(printedWith.scaleX, 'f', 4),
                              QString::number(printedWith.scaleY, 'f', 4))});
        }
        const QRectF below = boxInRing(centre, std::max(hole, kDiscCheckCrossReachMm), outer, true);
        if (below.isEmpty())
            continue;
        notes.push_back(
            {QStringLiteral("DiscCheckLabel%1").arg(i + 1), below,
             QStringLiteral(
                 "Label %1: its centre %2 from the paper's left edge and %3 from its top "
                 "edge; %4 across, its hole %5.")
                 .arg(i + 1)
                 .arg(mm(centre.x()), mm(centre.y()), mm(sheet.outerDiameterMm),
                      mm(sheet.holeDiameterMm))});
    }
    return notes;
}

LaidOutPage discCheckPage(const DiscSheet &sheet, const PageCorrection &printedWith)
{
    LaidOutPage page;
    page.paperMm = paperSizeMm(sheet.paper);
    const double outer = sheet.outerDiameterMm / 2;
    const double hole = sheet.holeDiameterMm / 2;
    const std::vector<QPointF> centres = discCentresMm(sheet, DiscLabels::Both);
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const QPointF c = centres[i];
        const QString n = QString::number(i + 1);
        // The edge line lies inside its circle and the hole line outside its own, so both stay on
        // the label's paper. A hole of 0 means none, and then no hole circle is drawn.
        page.items.emplace_back(CircleLine {QStringLiteral("DiscCheckEdge") + n, c, outer, true});
        if (hole > 0)
            page.items.emplace_back(
                CircleLine {QStringLiteral("DiscCheckHole") + n, c, hole, false});
        // Clamping to the radius keeps the cross arms from passing the label's edge.
        const double reach = std::min(kDiscCheckCrossReachMm, outer);
        const double half = kDiscCheckCrossWidthMm / 2;
        page.items.emplace_back(FilledBox {QStringLiteral("DiscCheckAcross") + n,
                                           QRectF(c.x() - reach, c.y() - half, 2 * reach, 2 * half),
                                           QColor(Qt::black), false});
        page.items.emplace_back(FilledBox {QStringLiteral("DiscCheckDown") + n,
                                           QRectF(c.x() - half, c.y() - reach, 2 * half, 2 * reach),
                                           QColor(Qt::black), false});
    }

    // labels owns the TQRLabels while order holds raw pointers to them. They must stay alive until
    // layOutPage returns.
    std::vector<std::unique_ptr<TQRLabel>> labels;
    std::vector<const TQRElement *> order;
    for (const DiscCheckNote &note : discCheckNotes(sheet, printedWith)) {
        auto label = std::make_unique<TQRLabel>(note.element, note.boxMm);
        TQRFont font;
        font.size = 7;
        label->setFont(font);
        label->setWordWrap(true);
        label->setTransparent(true);
        label->setAlignment(TAlignment::taCenter);
        label->setText(note.text);
        order.push_back(label.get());
        labels.push_back(std::move(label));
    }
    const LaidOutPage written = layOutPage(page.paperMm, order);
    // The text items go after the shapes drawn above, so the notes are painted over the circles
    // and crosses.
    page.items.insert(page.items.end(), written.items.begin(), written.items.end());
    return page;
}
