#pragma once

#include "PaperKind.h"

#include <QPointF>
#include <vector>

// The paper a disc label prints on. Plain paper takes one disc in the middle of the sheet, with
// lines to cut along; a custom sheet holds ready-cut labels at given centres.
struct DiscSheet
{
    enum class Kind { Plain, Custom };

    Kind kind = Kind::Plain;
    PaperKind paper = PaperKind::A4;
    // Custom: the centre of each label in mm from the sheet's top-left corner, one or two.
    std::vector<QPointF> centresMm;
    double outerDiameterMm = 117.0;
    double holeDiameterMm = 41.0;

    bool operator==(const DiscSheet &) const = default;
};

// The common paper label: 117 mm across with a hole of 41 mm.
inline constexpr double kDiscOuterDiameterMm = 117.0;
inline constexpr double kDiscHoleDiameterMm = 41.0;

// Which labels of a sheet to print: the first, the second, or all of them.
enum class DiscLabels { First, Second, Both };

// The centres of the labels of the sheet that `which` prints, on its paper: plain paper has
// one, in the middle of the sheet; a choice of a label the sheet does not have gives none.
inline std::vector<QPointF> discCentresMm(const DiscSheet &sheet, DiscLabels which)
{
    std::vector<QPointF> all = sheet.centresMm;
    if (sheet.kind == DiscSheet::Kind::Plain) {
        const QSizeF paper = paperSizeMm(sheet.paper);
        all = {QPointF(paper.width() / 2, paper.height() / 2)};
    }
    switch (which) {
    case DiscLabels::Both:
        return all;
    case DiscLabels::First:
        return all.empty() ? all : std::vector<QPointF> {all.front()};
    case DiscLabels::Second:
        break;
    }
    return all.size() < 2 ? std::vector<QPointF>() : std::vector<QPointF> {all[1]};
}
