// The check page of a disc label sheet measured on the painted page at 600 dpi: each label's
// edge and hole circles and the cross on its centre where the sheet puts them, with and without
// a correction; its texts printed whole; and which sheets can be printed at all.
#include "DiscCheckPage.h"

#include "NamedRows.h"
#include "PagePainter.h"
#include "ReportUnits.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Painted at 600 dpi; kDotsPerMm turns millimetres into image dots (about 23.6 per mm).
constexpr double kDpi = 600;
constexpr double kDotsPerMm = kDpi / kMmPerInch;

// One sheet and the correction its check page is painted with.
struct CheckSheetRow
{
    const char *name;
    DiscSheet sheet;
    PageCorrection correction;
};

// A plain sheet: a default DiscSheet with only the paper set.
DiscSheet plain(PaperKind paper)
{
    DiscSheet sheet;
    sheet.paper = paper;
    return sheet;
}

// A custom sheet with label centres, edge diameter and hole diameter, all in mm.
DiscSheet custom(PaperKind paper, std::vector<QPointF> centres, double outer, double hole)
{
    return DiscSheet {DiscSheet::Kind::Custom, paper, std::move(centres), outer, hole};
}

class DiscCheckPageGeometry : public testing::TestWithParam<CheckSheetRow>
{
};

// Around each label, on the device: the outermost dark dots are the edge circle's outside; the
// cross's arms give the centre across (the down arm's dots) and down (the across arm's dots);
// along the row through the centre, past the cross, the first dark dots are the hole circle's
// inside.
TEST_P(DiscCheckPageGeometry, CirclesAndCrossOnEachLabelWithinATenthOfAMillimetre)
{
    const DiscSheet &sheet = GetParam().sheet;
    const PageCorrection &c = GetParam().correction;
    const LaidOutPage page = discCheckPage(sheet, c);
    EXPECT_EQ(page.paperMm, paperSizeMm(sheet.paper));
    const std::vector<QPointF> centres = discCentresMm(sheet, DiscLabels::Both);
    // A plain sheet has one label; a custom sheet has one per listed centre.
    ASSERT_EQ(centres.size(), sheet.kind == DiscSheet::Kind::Plain ? 1 : sheet.centresMm.size());
    const double outer = sheet.outerDiameterMm / 2;
    const double hole = sheet.holeDiameterMm / 2;
    for (const QPointF centreMm : centres) {
        SCOPED_TRACE(testing::Message() << centreMm.x() << ", " << centreMm.y());
        // Where the label centre lands after correction: offset plus centre times scale. For
        // example, offset 1.8, scale 1.012 and centre 105 give 108.06 mm.
        const QPointF expected(c.offsetXMm + centreMm.x() * c.scaleX,
                               c.offsetYMm + centreMm.y() * c.scaleY);
        // A square around the expected centre, wide enough for the edge circle at the larger scale
        // plus 3 mm. An edge diameter of 117 at scale 1.012 gives a reach of 62.2 mm, an image
        // about 2939 dots wide.
        const double reach = outer * std::max(c.scaleX, c.scaleY) + 3;
        const QRectF area(expected.x() - reach, expected.y() - reach, 2 * reach, 2 * reach);
        QImage image(int(std::ceil(area.width() * kDotsPerMm)),
                     int(std::ceil(area.height() * kDotsPerMm)), QImage::Format_RGB32);
        image.fill(Qt::white);
        // The origin is moved back by the area's corner in dots, so the area's top-left lands on
        // image pixel 0,0. The outline width is set to the cut line width in dots.
        PageMapping mapping = PageMapping::forDevice(kDpi, kDpi, 100, c);
        mapping.origin -= area.topLeft() * kDotsPerMm;
        mapping.outlineDots = kCutLineWidthMm * kDotsPerMm;
        {
            QPainter painter(&image);
            paintPage(painter, page, mapping);
        }
        // A dot is dark when it is inside the image and its grey is below 128. Anything outside
        // counts as light, so scans stop at the image edge.
        const auto dark = [&image](int x, int y) {
            return x >= 0 && y >= 0 && x < image.width() && y < image.height()
                && qGray(image.pixel(x, y)) < 128;
        };
        // Converts an image column, or with mmY a row, back to page millimetres.
        const auto mmX = [&area](double dots) {
            return area.left() + dots / kDotsPerMm;
        };
        const auto mmY = [&area](double dots) {
            return area.top() + dots / kDotsPerMm;
        };

        // The bounding box of every dark dot; a right of -1 after the scan means nothing was
        // painted.
        int left = image.width(), right = -1, top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (dark(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        ASSERT_GE(right, 0) << "nothing drawn";
        // Adding 1 to the far edge takes the middle of the dot span: dots 10 to 19 give 15. Half
        // the span's width is compared with the scaled radius on each axis, so unequal scales must
        // give an ellipse.
        EXPECT_NEAR(mmX((left + right + 1) / 2.0), expected.x(), 0.1) << "edge circle across";
        EXPECT_NEAR(mmY((top + bottom + 1) / 2.0), expected.y(), 0.1) << "edge circle down";
        EXPECT_NEAR((right - left + 1) / kDotsPerMm / 2, outer * c.scaleX, 0.1);
        EXPECT_NEAR((bottom - top + 1) / kDotsPerMm / 2, outer * c.scaleY, 0.1);

        // The down arm, along the row half its reach above the centre.
        const int cx = int((expected.x() - area.left()) * kDotsPerMm);
        const int cy = int((expected.y() - area.top()) * kDotsPerMm);
        // The row halfway along the upper arm crosses only the down arm. The scan looks within 2
        // mm either side of the centre for the first dark dot, then walks right while dots stay
        // dark. The span's middle is the arm's centre across.
        const int armRow = cy - int(kDiscCheckCrossReachMm / 2 * kDotsPerMm);
        int downLeft = cx - int(2 * kDotsPerMm), downRight = -1;
        while (downLeft < cx + 2 * kDotsPerMm && !dark(downLeft, armRow))
            ++downLeft;
        for (downRight = downLeft; dark(downRight + 1, armRow);)
            ++downRight;
        EXPECT_NEAR(mmX((downLeft + downRight + 1) / 2.0), expected.x(), 0.1) << "cross across";
        // The across arm, along the column half its reach left of the centre.
        const int armColumn = cx - int(kDiscCheckCrossReachMm / 2 * kDotsPerMm);
        int acrossTop = cy - int(2 * kDotsPerMm), acrossBottom = -1;
        while (acrossTop < cy + 2 * kDotsPerMm && !dark(armColumn, acrossTop))
            ++acrossTop;
        for (acrossBottom = acrossTop; dark(armColumn, acrossBottom + 1);)
            ++acrossBottom;
        EXPECT_NEAR(mmY((acrossTop + acrossBottom + 1) / 2.0), expected.y(), 0.1) << "cross down";

        // The hole is measured only when its radius is more than 1 mm beyond the cross's reach, so
        // the arms never lie on the scan. From 0.5 mm past each arm's end, the scan walks outward
        // along the centre row while dots stay light, which ends at the hole circle's inside. Only
        // the horizontal scale is checked here.
        if (hole > kDiscCheckCrossReachMm + 1) {
            const int past = int((kDiscCheckCrossReachMm + 0.5) * kDotsPerMm);
            int holeLeft = cx - past, holeRight = cx + past;
            while (holeLeft > 0 && !dark(holeLeft - 1, cy))
                --holeLeft;
            while (holeRight + 1 < image.width() && !dark(holeRight + 1, cy))
                ++holeRight;
            EXPECT_NEAR((holeRight - holeLeft + 1) / kDotsPerMm / 2, hole * c.scaleX, 0.1);
            EXPECT_NEAR(mmX((holeLeft + holeRight + 1) / 2.0), expected.x(), 0.1) << "hole";
        }
    }
}

// Plain and custom sheets on both papers, with and without a correction, so offsets and unequal
// scales are both measured.
INSTANTIATE_TEST_SUITE_P(
    Sheets, DiscCheckPageGeometry,
    testing::Values(
        CheckSheetRow {"plain_a4", plain(PaperKind::A4), {}},
        CheckSheetRow {"plain_letter", plain(PaperKind::Letter), {}},
        CheckSheetRow {"custom_two_per_letter_sheet",
                       custom(PaperKind::Letter, {{107.95, 76.2}, {107.95, 203.2}}, 116, 17),
                       {}},
        CheckSheetRow {"custom_two_per_a4_sheet_adjusted",
                       custom(PaperKind::A4, {{105, 75}, {105, 222}}, 117, 41),
                       {1.8, -2.4, 1.012, 0.988}},
        CheckSheetRow {"plain_letter_adjusted", plain(PaperKind::Letter), {-3.5, 2, 0.99, 1.01}}),
    [](const auto &info) { return std::string(info.param.name); });

class DiscCheckPageTexts : public testing::TestWithParam<CheckSheetRow>
{
};

TEST_P(DiscCheckPageTexts, EachIsPrintedWholeInsideItsBoxAndNamesTheFigures)
{
    const DiscSheet &sheet = GetParam().sheet;
    const PageCorrection &c = GetParam().correction;
    const LaidOutPage page = discCheckPage(sheet, c);
    const std::vector<DiscCheckNote> notes = discCheckNotes(sheet, c);
    const std::vector<QPointF> centres = discCentresMm(sheet, DiscLabels::Both);
    // One note for the correction the page was printed with, plus one for each label.
    ASSERT_EQ(notes.size(), centres.size() + 1);
    for (const DiscCheckNote &note : notes) {
        SCOPED_TRACE(note.element.toStdString());
        QStringList lines;
        for (const TextRun *run : page.textRuns(note.element)) {
            lines << run->text.trimmed();
            // Runs and boxes are compared directly, with no placement shift.
            EXPECT_GE(run->lineMm.left(), note.boxMm.left() - 0.01);
            EXPECT_LE(run->lineMm.right(), note.boxMm.right() + 0.01);
            EXPECT_LE(run->lineMm.bottom(), note.boxMm.bottom() + 0.01);
        }
        EXPECT_EQ(lines.join(QLatin1Char(' ')).toStdString(), note.text.simplified().toStdString());
        // Inside its ring: no corner nearer the centre than the hole, none beyond the edge.
        const QPointF centre = centres[note.element == QLatin1String("DiscCheckPrinted")
                                           ? 0
                                           : note.element.back().digitValue() - 1];
        // Each corner of a note's box must lie between the hole radius and the edge radius from
        // its label's centre.
        for (const QPointF corner : {note.boxMm.topLeft(), note.boxMm.topRight(),
                                     note.boxMm.bottomLeft(), note.boxMm.bottomRight()}) {
            const double distance = std::hypot(corner.x() - centre.x(), corner.y() - centre.y());
            EXPECT_LT(distance, sheet.outerDiameterMm / 2);
            EXPECT_GT(distance, sheet.holeDiameterMm / 2);
        }
    }
    // The first note carries the correction's offsets with two decimals, so -2.4 must read
    // "-2.40".
    const QString printed = notes.front().text;
    EXPECT_TRUE(printed.contains(QStringLiteral("offsets %1 mm across, %2 mm down")
                                     .arg(c.offsetXMm, 0, 'f', 2)
                                     .arg(c.offsetYMm, 0, 'f', 2)))
        << printed.toStdString();
    // Note i+1 gives label i's centre with two decimals, so 105 must read "105.00".
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const QString &label = notes[i + 1].text;
        EXPECT_TRUE(label.contains(QStringLiteral("%1 mm from the paper's left edge and %2 mm")
                                       .arg(centres[i].x(), 0, 'f', 2)
                                       .arg(centres[i].y(), 0, 'f', 2)))
            << label.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, DiscCheckPageTexts,
                         testing::Values(CheckSheetRow {"plain_a4", plain(PaperKind::A4), {}},
                                         CheckSheetRow {"custom_two_per_a4_sheet_adjusted",
                                                        custom(PaperKind::A4,
                                                               {{105, 75}, {105, 222}}, 117, 41),
                                                        {1.8, -2.4, 1.012, 0.988}}),
                         [](const auto &info) { return std::string(info.param.name); });

// Which sheets print: the labels on the paper, a hole smaller than the label, two labels apart.
struct FaultRow
{
    // fault is empty for a printable sheet. label is the 0-based index of the label at fault, as
    // the second label's rows show with 1.
    const char *name;
    DiscSheet sheet;
    std::optional<DiscSheetFault::Kind> fault;
    int label = 0;
};

class DiscSheetFaults : public testing::TestWithParam<FaultRow>
{
};

// Only the first fault is reported: its kind, the label it concerns and a message that is not
// empty.
TEST_P(DiscSheetFaults, FindTheFirstReasonASheetCannotPrint)
{
    const std::optional<DiscSheetFault> fault = discSheetFault(GetParam().sheet);
    ASSERT_EQ(fault.has_value(), GetParam().fault.has_value())
        << (fault ? fault->text.toStdString() : std::string("no fault"));
    if (fault) {
        EXPECT_EQ(fault->kind, *GetParam().fault);
        EXPECT_EQ(fault->label, GetParam().label);
        EXPECT_FALSE(fault->text.isEmpty());
    }
}

using Fault = DiscSheetFault::Kind;
// Short names that keep the rows of the table below readable.
constexpr PaperKind A4 = PaperKind::A4;
constexpr PaperKind Letter = PaperKind::Letter;

INSTANTIATE_TEST_SUITE_P(
    Sheets, DiscSheetFaults,
    testing::Values(
        FaultRow {"plain_default", plain(A4), std::nullopt},
        FaultRow {"plain_hole_as_wide_as_disc",
                  DiscSheet {DiscSheet::Kind::Plain, A4, {}, 117, 117}, Fault::HoleSize},
        FaultRow {"one_label_in_the_middle", custom(A4, {{105, 148.5}}, 117, 41), std::nullopt},
        FaultRow {"two_labels_touching", custom(A4, {{105, 75}, {105, 192}}, 117, 41),
                  std::nullopt},
        FaultRow {"labels_touching_the_paper_edges",
                  custom(Letter, {{58.5, 58.5}, {157.4, 220.9}}, 117, 41), std::nullopt},
        FaultRow {"no_hole", custom(A4, {{105, 75}}, 117, 0), std::nullopt},
        FaultRow {"label_too_small", custom(A4, {{105, 75}}, 19.9, 5), Fault::LabelSize},
        FaultRow {"label_too_large", custom(A4, {{105, 148.5}}, 150.1, 41), Fault::LabelSize},
        FaultRow {"label_not_a_number", custom(A4, {{105, 75}}, std::nan(""), 41),
                  Fault::LabelSize},
        FaultRow {"hole_as_wide_as_label", custom(A4, {{105, 75}}, 117, 117), Fault::HoleSize},
        FaultRow {"hole_negative", custom(A4, {{105, 75}}, 117, -1), Fault::HoleSize},
        FaultRow {"no_label", custom(A4, {}, 117, 41), Fault::LabelCount},
        FaultRow {"three_labels", custom(A4, {{60, 60}, {150, 60}, {60, 200}}, 117, 41),
                  Fault::LabelCount},
        FaultRow {"first_off_the_left_edge", custom(A4, {{58.4, 75}}, 117, 41), Fault::OffPaper, 0},
        FaultRow {"second_off_the_bottom", custom(A4, {{105, 75}, {105, 238.6}}, 117, 41),
                  Fault::OffPaper, 1},
        // Inside A4 (210 mm wide), off Letter's 279.4 mm height.
        FaultRow {"off_letter_only_by_height", custom(Letter, {{105, 221}}, 117, 41),
                  Fault::OffPaper, 0},
        FaultRow {"off_a4_only_by_width", custom(A4, {{152, 148.5}}, 117, 41), Fault::OffPaper, 0},
        FaultRow {"second_on_the_first", custom(A4, {{105, 75}, {105, 191.9}}, 117, 41),
                  Fault::Overlap, 1},
        FaultRow {"second_on_the_first_aslant", custom(A4, {{60, 60}, {140, 140}}, 117, 41),
                  Fault::Overlap, 1}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
