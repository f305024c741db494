#pragma once

#include "PaperKind.h"

#include <QPointF>
#include <QString>
#include <optional>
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

// The sizes a label sheet may give: a label at least 20 mm and at most 150 mm across (a disc is
// 120 mm), and a hole smaller than the label (0: none).
inline constexpr double kMinDiscDiameterMm = 20.0;
inline constexpr double kMaxDiscDiameterMm = 150.0;

// Why a sheet cannot be printed: a label of a size it may not have, a hole not smaller than
// the label, not one or two labels on a custom sheet, a label reaching off the paper, or the
// second label on the first.
struct DiscSheetFault
{
    enum class Kind { LabelSize, HoleSize, LabelCount, OffPaper, Overlap };
    Kind kind;
    int label = 0; // OffPaper and Overlap: which label, counted from 0
    QString text; // a sentence for a message ("Label 2 reaches off the A4 paper.")
};

// The first fault of the sheet; nothing for one that prints. A plain sheet has its one label
// in the middle of its paper; a custom one must hold each label wholly on the paper (touching
// its edge at most) and the second clear of the first (touching it at most).
std::optional<DiscSheetFault> discSheetFault(const DiscSheet &sheet);

// How far a figure may lie beyond a bound and still count as on it: the sums of a paper's size
// less a radius do not come out exactly as a person writes them (215.9 - 58.5).
inline constexpr double kDiscSheetSlackMm = 1e-6;

// The centres, along a paper side of `sideMm`, that keep a label of that diameter on the paper:
// from its radius to the side less its radius (empty when the label is wider than the side).
struct CentreRange
{
    double low = 0;
    double high = 0;
};
CentreRange discCentreRange(double sideMm, double outerDiameterMm);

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
