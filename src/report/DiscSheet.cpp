/*
 * Checks a disc sheet in a fixed order: label size, then hole size, then, for custom sheets only,
 * the label count, each label's place on the paper, and overlap. It returns the first fault found.
 * The within helper accepts values up to kDiscSheetSlackMm beyond either bound and rejects NaN and
 * infinity.
 */
#include "DiscSheet.h"

#include <cmath>

namespace {

QString paperName(PaperKind paper)
{
    return paper == PaperKind::Letter ? QStringLiteral("US Letter") : QStringLiteral("A4");
}

bool within(double value, double low, double high)
{
    return std::isfinite(value) && value >= low - kDiscSheetSlackMm
        && value <= high + kDiscSheetSlackMm;
}

} // namespace

CentreRange discCentreRange(double sideMm, double outerDiameterMm)
{
    // On a 210 mm A4 width, a 117 mm label gives centres from 58.5 to 151.5. A label wider than
    // the side gives low above high, which no value passes.
    const double radius = outerDiameterMm / 2;
    return CentreRange {radius, sideMm - radius};
}

std::optional<DiscSheetFault> discSheetFault(const DiscSheet &sheet)
{
    const double outer = sheet.outerDiameterMm;
    if (!within(outer, kMinDiscDiameterMm, kMaxDiscDiameterMm))
        return DiscSheetFault {DiscSheetFault::Kind::LabelSize, 0,
                               QStringLiteral("A label is %1 to %2 mm across.")
                                   .arg(kMinDiscDiameterMm)
                                   .arg(kMaxDiscDiameterMm)};
    // A negative, non-finite or not-smaller-than-the-label hole fails. A hole of exactly 0 passes.
    if (!std::isfinite(sheet.holeDiameterMm) || sheet.holeDiameterMm < 0
        || sheet.holeDiameterMm >= outer)
        return DiscSheetFault {DiscSheetFault::Kind::HoleSize, 0,
                               QStringLiteral("The hole must be smaller than the label.")};
    // A plain sheet's centre is not stored: discCentresMm puts its one label in the middle of the
    // paper.
    if (sheet.kind == DiscSheet::Kind::Plain)
        return std::nullopt;

    const std::vector<QPointF> &centres = sheet.centresMm;
    if (centres.empty() || centres.size() > 2)
        return DiscSheetFault {DiscSheetFault::Kind::LabelCount, 0,
                               QStringLiteral("A label sheet holds one or two labels.")};
    const QSizeF paper = paperSizeMm(sheet.paper);
    const CentreRange across = discCentreRange(paper.width(), outer);
    const CentreRange down = discCentreRange(paper.height(), outer);
    // Labels are tested in order, and the first one off the paper is reported by its index from 0.
    for (std::size_t i = 0; i < centres.size(); ++i) {
        if (!within(centres[i].x(), across.low, across.high)
            || !within(centres[i].y(), down.low, down.high))
            return DiscSheetFault {DiscSheetFault::Kind::OffPaper, int(i),
                                   QStringLiteral("Label %1 reaches off the %2 paper.")
                                       .arg(i + 1)
                                       .arg(paperName(sheet.paper))};
    }
    if (centres.size() == 2) {
        // Centres exactly one diameter apart (touching labels) pass, since only a strictly smaller
        // distance is an overlap. No slack is applied here.
        const QPointF apart = centres[1] - centres[0];
        // Two labels of one diameter overlap when their centres are closer than it.
        if (std::hypot(apart.x(), apart.y()) < outer)
            return DiscSheetFault {DiscSheetFault::Kind::Overlap, 1,
                                   QStringLiteral("Label 2 lies on label 1.")};
    }
    return std::nullopt;
}
