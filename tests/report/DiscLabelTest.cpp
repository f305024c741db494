// The disc label on its sheet, measured on the painted page at 600 dpi: where the ring lands,
// that nothing shows outside it or in its hole, and how the title and contents stand on it.
#include "DiscLabel.h"

#include "ImagePicture.h"
#include "PageOutput.h"
#include "PagePainter.h"
#include "ReportUnits.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kDpi = 600;
constexpr double kDotsPerMm = kDpi / kMmPerInch;

// A part of the painted page: areaMm of the sheet, painted as the page output paints it.
struct PaintedArea
{
    QImage image;
    QRectF areaMm; // on the device, correction applied
    double dotsPerMmX = kDotsPerMm;
    double dotsPerMmY = kDotsPerMm;

    // The millimetres on the device of a pixel's centre.
    QPointF mmOf(int x, int y) const
    {
        return areaMm.topLeft() + QPointF((x + 0.5) / dotsPerMmX, (y + 0.5) / dotsPerMmY);
    }
    bool dark(int x, int y) const
    {
        return qGray(reinterpret_cast<const QRgb *>(image.constScanLine(y))[x]) < 128;
    }
};

PaintedArea paintArea(const LaidOutPage &page, const QRectF &areaMm,
                      const PageCorrection &correction = {})
{
    PaintedArea painted;
    painted.areaMm = areaMm;
    painted.image = QImage(int(std::ceil(areaMm.width() * kDotsPerMm)),
                           int(std::ceil(areaMm.height() * kDotsPerMm)), QImage::Format_RGB32);
    painted.image.fill(Qt::white);
    PageMapping mapping = PageMapping::forDevice(kDpi, kDpi, 100, correction);
    mapping.origin -= areaMm.topLeft() * kDotsPerMm;
    mapping.outlineDots = kCutLineWidthMm * kDotsPerMm;
    QPainter painter(&painted.image);
    paintPage(painter, page, mapping);
    return painted;
}

// The square around a ring, with a margin, on the device.
QRectF aroundRing(QPointF centreMm, double outerRadiusMm, const PageCorrection &correction = {},
                  double marginMm = 4)
{
    const QPointF centre(correction.offsetXMm + centreMm.x() * correction.scaleX,
                         correction.offsetYMm + centreMm.y() * correction.scaleY);
    const double reach = outerRadiusMm * std::max(correction.scaleX, correction.scaleY) + marginMm;
    return QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach);
}

std::shared_ptr<const Picture> blackPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return std::make_shared<ImagePicture>(image);
}

// Black in its upper two fifths, white below.
std::shared_ptr<const Picture> darkTopPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).fillRect(0, 0, width, height * 2 / 5, Qt::black);
    return std::make_shared<ImagePicture>(image);
}

// ---- Where the ring lands -------------------------------------------------------------------

struct RingPlace
{
    const char *name;
    DiscSheet sheet;
    PageCorrection correction;
};

class DiscRingPlace : public testing::TestWithParam<RingPlace>
{
};

// The whole ring dark (black paper colour), everything else white: the ring's extent across
// and down, and its hole's along the rows and columns through its centre.
TEST_P(DiscRingPlace, CentreAndRadiiWithinATenthOfAMillimetre)
{
    const RingPlace &place = GetParam();
    DesignFields design;
    design.folderBackground = clBlack;
    design.contents.clear();
    const DiscLabelPage laidOut = layOutDiscLabels(design, place.sheet);
    EXPECT_EQ(laidOut.page.paperMm, paperSizeMm(place.sheet.paper));
    const std::vector<QPointF> centres = discCentresMm(place.sheet, DiscLabels::Both);
    ASSERT_FALSE(centres.empty());
    const double outer = place.sheet.outerDiameterMm / 2;
    const double hole = place.sheet.holeDiameterMm / 2;
    const PageCorrection &c = place.correction;
    for (const QPointF centreMm : centres) {
        SCOPED_TRACE(testing::Message() << centreMm.x() << ", " << centreMm.y());
        const QRectF area = aroundRing(centreMm, outer, c);
        const PaintedArea painted = paintArea(laidOut.page, area, c);
        int left = painted.image.width(), right = -1, top = painted.image.height(), bottom = -1;
        for (int y = 0; y < painted.image.height(); ++y) {
            for (int x = 0; x < painted.image.width(); ++x) {
                if (!painted.dark(x, y))
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(right, 0);
        const QPointF expected(c.offsetXMm + centreMm.x() * c.scaleX,
                               c.offsetYMm + centreMm.y() * c.scaleY);
        const double centreX = area.left() + (left + right + 1) / 2.0 / kDotsPerMm;
        const double centreY = area.top() + (top + bottom + 1) / 2.0 / kDotsPerMm;
        EXPECT_NEAR(centreX, expected.x(), 0.1);
        EXPECT_NEAR(centreY, expected.y(), 0.1);
        EXPECT_NEAR((right - left + 1) / kDotsPerMm / 2, outer * c.scaleX, 0.1);
        EXPECT_NEAR((bottom - top + 1) / kDotsPerMm / 2, outer * c.scaleY, 0.1);

        // The hole: the light pixels around the centre along its row and its column.
        const int cx = int((expected.x() - area.left()) * kDotsPerMm);
        const int cy = int((expected.y() - area.top()) * kDotsPerMm);
        ASSERT_FALSE(painted.dark(cx, cy));
        int holeLeft = cx, holeRight = cx, holeTop = cy, holeBottom = cy;
        while (holeLeft > 0 && !painted.dark(holeLeft - 1, cy))
            --holeLeft;
        while (holeRight + 1 < painted.image.width() && !painted.dark(holeRight + 1, cy))
            ++holeRight;
        while (holeTop > 0 && !painted.dark(cx, holeTop - 1))
            --holeTop;
        while (holeBottom + 1 < painted.image.height() && !painted.dark(cx, holeBottom + 1))
            ++holeBottom;
        EXPECT_NEAR((holeRight - holeLeft + 1) / kDotsPerMm / 2, hole * c.scaleX, 0.1);
        EXPECT_NEAR((holeBottom - holeTop + 1) / kDotsPerMm / 2, hole * c.scaleY, 0.1);
        EXPECT_NEAR(area.left() + (holeLeft + holeRight + 1) / 2.0 / kDotsPerMm, expected.x(), 0.1);
        EXPECT_NEAR(area.top() + (holeTop + holeBottom + 1) / 2.0 / kDotsPerMm, expected.y(), 0.1);
    }
}

DiscSheet plainSheet(PaperKind paper)
{
    DiscSheet sheet;
    sheet.paper = paper;
    return sheet;
}

DiscSheet twoPerSheet()
{
    DiscSheet sheet;
    sheet.kind = DiscSheet::Kind::Custom;
    sheet.paper = PaperKind::Letter;
    sheet.centresMm = {QPointF(107.95, 76.2), QPointF(107.95, 203.2)};
    sheet.outerDiameterMm = 116;
    sheet.holeDiameterMm = 17;
    return sheet;
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, DiscRingPlace,
    testing::Values(RingPlace {"plain_a4", plainSheet(PaperKind::A4), {}},
                    RingPlace {"plain_letter", plainSheet(PaperKind::Letter), {}},
                    RingPlace {"custom_two_per_sheet", twoPerSheet(), {}},
                    RingPlace {
                        "plain_a4_adjusted", plainSheet(PaperKind::A4), {1.8, -2.4, 1.012, 0.988}}),
    [](const testing::TestParamInfo<RingPlace> &info) { return std::string(info.param.name); });

TEST(DiscSheetTest, PlainPaperHasOneDiscInTheMiddleAndACustomSheetItsOwnLabels)
{
    EXPECT_EQ(discCentresMm(plainSheet(PaperKind::A4), DiscLabels::Both),
              std::vector<QPointF> {QPointF(105, 148.5)});
    EXPECT_EQ(discCentresMm(plainSheet(PaperKind::Letter), DiscLabels::Second),
              std::vector<QPointF>());
    const DiscSheet two = twoPerSheet();
    EXPECT_EQ(discCentresMm(two, DiscLabels::First), std::vector<QPointF> {two.centresMm[0]});
    EXPECT_EQ(discCentresMm(two, DiscLabels::Second), std::vector<QPointF> {two.centresMm[1]});
    EXPECT_EQ(discCentresMm(two, DiscLabels::Both), two.centresMm);
}

// ---- Nothing outside the ring or in its hole ------------------------------------------------

struct HardDesign
{
    const char *name;
    void (*make)(DesignFields &design);
};

std::string repeated(const std::string &piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

const HardDesign kHardDesigns[] = {
    {"long_title_on_the_arc",
     [](DesignFields &d) {
         d.title = repeated("Wolfgang Amadeus Mozart ", 12);
     }},
    {"long_title_straight",
     [](DesignFields &d) {
         d.title = repeated("Wolfgang Amadeus Mozart ", 12);
         d.disc.title = DiscTitle::Straight;
     }},
    {"long_lines",
     [](DesignFields &d) {
         for (int i = 0; i < 40; ++i)
             d.contents.push_back(repeated("WWW Mozart ", 30));
     }},
    {"big_sizes",
     [](DesignFields &d) {
         d.title = "Mozart Requiem";
         d.style(TextSlot::FolderTitle).size = 120;
         d.style(TextSlot::FolderContents).size = 60;
         d.contents = {"Introitus", "Kyrie", "Dies irae"};
     }},
    {"big_sizes_straight",
     [](DesignFields &d) {
         d.title = "Requiem";
         d.style(TextSlot::FolderTitle).size = 200;
         d.disc.title = DiscTitle::Straight;
         d.style(TextSlot::FolderTitle).italic = true;
     }},
    {"picture_like_the_folder",
     [](DesignFields &d) {
         d.picture = blackPicture(300, 200);
         d.imagePlacement = ImagePlacement::FolderOnly;
     }},
    {"picture_filling_the_disc",
     [](DesignFields &d) {
         d.picture = blackPicture(120, 400);
         d.disc.picture = DiscPicture::Fill;
     }},
    {"picture_in_the_centre",
     [](DesignFields &d) {
         d.picture = blackPicture(400, 100);
         d.disc.picture = DiscPicture::Centre;
     }},
};

class DiscInkInsideRing : public testing::TestWithParam<HardDesign>
{
};

TEST_P(DiscInkInsideRing, NoDarkPixelOutsideTheRingOrInTheHole)
{
    DesignFields design;
    GetParam().make(design);
    const DiscSheet sheet = plainSheet(PaperKind::A4);
    const DiscLabelPage laidOut = layOutDiscLabels(design, sheet);
    const QPointF centre = discCentresMm(sheet, DiscLabels::Both).front();
    const double outer = sheet.outerDiameterMm / 2;
    const double hole = sheet.holeDiameterMm / 2;
    const PaintedArea painted = paintArea(laidOut.page, aroundRing(centre, outer, {}, 15));
    // Half a pixel's diagonal: a pixel whose centre lies on the circle may be painted.
    const double slack = 0.75 / kDotsPerMm;
    int inkInside = 0;
    int outside = 0;
    for (int y = 0; y < painted.image.height(); ++y) {
        for (int x = 0; x < painted.image.width(); ++x) {
            if (!painted.dark(x, y))
                continue;
            const QPointF at = painted.mmOf(x, y) - centre;
            const double distance = std::hypot(at.x(), at.y());
            if (distance > outer + slack || distance < hole - slack)
                ++outside;
            else if (distance < outer - 0.5 && distance > hole + 0.5)
                ++inkInside; // not the cut lines
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inkInside, 0) << "the design shows nothing on the disc";
}

INSTANTIATE_TEST_SUITE_P(Designs, DiscInkInsideRing, testing::ValuesIn(kHardDesigns),
                         [](const testing::TestParamInfo<HardDesign> &info) {
                             return std::string(info.param.name);
                         });

// ---- The same in the files written -----------------------------------------------------------

// The dark pixels of an image of the sheet's area (at dotsPerMm) that lie outside the ring or in
// its hole by more than `slackMm`, and the width of the edge's cut line along the row through
// the centre, on the left.
struct RingAudit
{
    int outside = 0;
    double edgeLineMm = 0;
};

RingAudit auditRing(const QImage &image, const QRectF &areaMm, double dotsPerMm, QPointF centre,
                    double outer, double hole, double slackMm)
{
    RingAudit audit;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 128)
                continue;
            const QPointF at
                = areaMm.topLeft() + QPointF((x + 0.5) / dotsPerMm, (y + 0.5) / dotsPerMm) - centre;
            const double distance = std::hypot(at.x(), at.y());
            if (distance > outer + slackMm || distance < hole - slackMm)
                ++audit.outside;
        }
    }
    const int row = int((centre.y() - areaMm.top()) * dotsPerMm);
    int x = 0;
    while (x < image.width() && qGray(image.pixel(x, row)) >= 128)
        ++x;
    int first = x;
    while (x < image.width() && qGray(image.pixel(x, row)) < 128)
        ++x;
    audit.edgeLineMm = (x - first) / dotsPerMm;
    return audit;
}

class DiscFiles : public testing::TestWithParam<const char *>
{
};

// A picture far wider than the disc (dark above the hole, light through its middle) and a title
// far wider than it, written as PDF (read back by poppler at 600 dpi), SVG (drawn by Qt's SVG
// renderer at its 254 dpi) and PNG (600 dpi).
TEST_P(DiscFiles, ShowNothingOutsideTheRingAndCutLinesOfATenthOfAMillimetre)
{
    const QString format = QString::fromLatin1(GetParam());
    DesignFields design;
    design.picture = darkTopPicture(300, 100);
    design.disc.picture = DiscPicture::Fill;
    design.title = "Requiem in D minor";
    design.contents = {"Introitus: Requiem aeternam, Kyrie eleison, Dies irae, Tuba mirum"};
    design.style(TextSlot::FolderContents).size = 40;
    design.style(TextSlot::FolderTitle).size = 150;
    design.disc.title = DiscTitle::Straight;
    const DiscSheet sheet = plainSheet(PaperKind::A4);
    const LaidOutPage page = layOutDiscLabels(design, sheet).page;
    const QPointF centre(105, 148.5);
    const double outer = 58.5;
    const double hole = 20.5;
    // On whole dots at 600 dpi, so that the crops of the PDF and PNG start where it does.
    const QRect crop(945, 1890, 3071, 3236);
    const QRectF area(crop.left() / kDotsPerMm, crop.top() / kDotsPerMm, crop.width() / kDotsPerMm,
                      crop.height() / kDotsPerMm);
    QTemporaryDir dir;
    QImage image;
    double dotsPerMm = kDotsPerMm;
    if (format == QLatin1String("pdf")) {
        const QString pdf = dir.filePath(QStringLiteral("disc.pdf"));
        writePdf(pdf, page);
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral(CDV_PDFTOPPM),
                       {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-x"),
                        QString::number(crop.left()), QStringLiteral("-y"),
                        QString::number(crop.top()), QStringLiteral("-W"),
                        QString::number(crop.width()), QStringLiteral("-H"),
                        QString::number(crop.height()), QStringLiteral("-png"),
                        QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("crop"))});
        ASSERT_TRUE(pdftoppm.waitForFinished(60000));
        image = QImage(dir.filePath(QStringLiteral("crop.png")));
    } else if (format == QLatin1String("svg")) {
        const QString svg = dir.filePath(QStringLiteral("disc.svg"));
        writeSvg(svg, page);
        QSvgRenderer renderer(svg);
        ASSERT_TRUE(renderer.isValid());
        dotsPerMm = 10;
        image = QImage(int(area.width() * dotsPerMm), int(area.height() * dotsPerMm),
                       QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter,
                        QRectF(-area.left() * dotsPerMm, -area.top() * dotsPerMm, 210 * dotsPerMm,
                               297 * dotsPerMm));
    } else {
        const QString png = dir.filePath(QStringLiteral("disc.png"));
        writePng(png, page, kDpi);
        QImageReader::setAllocationLimit(0); // the whole sheet at 600 dpi: 139 MB
        image = QImage(png).copy(crop);
    }
    ASSERT_FALSE(image.isNull());
    // A dot of the reading's resolution either way of the circle.
    const RingAudit audit = auditRing(image, area, dotsPerMm, centre, outer, hole, 1.0 / dotsPerMm);
    EXPECT_EQ(audit.outside, 0);
    // PDF and SVG draw the lines to cut along a tenth of a millimetre wide; a PNG, as the form's
    // outlines, one dot.
    if (format != QLatin1String("png"))
        EXPECT_GE(audit.edgeLineMm + 0.5 / dotsPerMm, kCutLineWidthMm);
    else
        EXPECT_GT(audit.edgeLineMm, 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, DiscFiles, testing::Values("pdf", "svg", "png"));

// ---- The title on the arc --------------------------------------------------------------------

// Letters with a flat foot as wide as the letter: wherever a letter has ink, its foot lies on
// the baseline circle, so the innermost dark pixel in each degree of the arc is on it.
TEST(DiscArcTitle, GlyphsStandOnTheirCircleCentredOnTheTop)
{
    DesignFields design;
    design.title = "ZZZZZZZZZZZZ";
    design.contents.clear();
    const DiscSheet sheet = plainSheet(PaperKind::A4);
    const DiscLabelPage laidOut = layOutDiscLabels(design, sheet);
    const QPointF centre = discCentresMm(sheet, DiscLabels::Both).front();
    const double outer = sheet.outerDiameterMm / 2;
    const double baseline = outer - kDiscTitleInsetMm;
    const PaintedArea painted = paintArea(laidOut.page, aroundRing(centre, outer));
    std::vector<double> innermost(360, 1e9);
    double first = 1e9;
    double last = -1e9;
    for (int y = 0; y < painted.image.height(); ++y) {
        for (int x = 0; x < painted.image.width(); ++x) {
            const QPointF at = painted.mmOf(x, y) - centre;
            const double distance = std::hypot(at.x(), at.y());
            // The title's band, clear of the cut line along the edge.
            if (!painted.dark(x, y) || distance > outer - 0.5 || distance < baseline - 3)
                continue;
            const double degrees = std::atan2(at.x(), -at.y()) * 180 / std::numbers::pi;
            const auto bin = std::size_t(std::floor(degrees + 180));
            innermost[bin] = std::min(innermost[bin], distance);
            first = std::min(first, degrees);
            last = std::max(last, degrees);
        }
    }
    int binsWithInk = 0;
    for (std::size_t bin = 0; bin < innermost.size(); ++bin) {
        if (innermost[bin] > 1e8)
            continue;
        ++binsWithInk;
        EXPECT_NEAR(innermost[bin], baseline, 0.2) << "at " << int(bin) - 180 << " degrees";
    }
    EXPECT_GT(binsWithInk, 20);
    // Centred on the top: as far to the left of it as to the right, within a degree.
    EXPECT_NEAR(first, -last, 1.0);
    EXPECT_LT(first, -10);
}

TEST(DiscArcTitle, ALongTitleIsCutWithAnEllipsisWithinTheUpperArc)
{
    DesignFields design;
    design.title = repeated("The Well-Tempered Clavier ", 10);
    const DiscSheet sheet = plainSheet(PaperKind::A4);
    const DiscLabelPage laidOut = layOutDiscLabels(design, sheet);
    const QPointF centre = discCentresMm(sheet, DiscLabels::Both).front();
    const std::vector<const TurnedGlyph *> glyphs
        = laidOut.page.turnedGlyphs(QStringLiteral("DiscTitle"));
    ASSERT_FALSE(glyphs.empty());
    EXPECT_EQ(glyphs.back()->text, QString(QChar(0x2026)));
    const double radius = sheet.outerDiameterMm / 2 - kDiscTitleInsetMm;
    const double half = kDiscTitleArcDegrees / 2;
    for (const TurnedGlyph *glyph : glyphs) {
        const double turn = glyph->angleDegrees * std::numbers::pi / 180;
        const QPointF end
            = glyph->originMm + QPointF(std::cos(turn), std::sin(turn)) * glyph->advanceMm;
        for (const QPointF point : {glyph->originMm, end}) {
            const QPointF at = point - centre;
            EXPECT_LE(std::abs(std::atan2(at.x(), -at.y()) * 180 / std::numbers::pi), half + 0.05)
                << glyph->text.toStdString();
            EXPECT_NEAR(std::hypot(at.x(), at.y()), radius, 0.1);
        }
    }
    // A short title is not cut.
    design.title = "Goldberg";
    const LaidOutPage shortTitle = layOutDiscLabels(design, sheet).page;
    const std::vector<const TurnedGlyph *> whole
        = shortTitle.turnedGlyphs(QStringLiteral("DiscTitle"));
    QString text;
    for (const TurnedGlyph *glyph : whole)
        text += glyph->text;
    EXPECT_EQ(text, QStringLiteral("Goldberg"));
}

// ---- The contents below the hole -------------------------------------------------------------

struct ContentsCase
{
    const char *name;
    int lines;
    int size;
    std::string line;
};

class DiscContentsLines : public testing::TestWithParam<ContentsCase>
{
};

// Every line that is shown lies between the hole and the edge with its margins, within the
// edge's chord at its baseline; the first line left out would not have fitted, and the count
// of those left out is the rest.
TEST_P(DiscContentsLines, FitBelowTheHoleAndTheRestAreCounted)
{
    const ContentsCase &row = GetParam();
    DesignFields design;
    design.style(TextSlot::FolderContents).size = row.size;
    for (int i = 0; i < row.lines; ++i)
        design.contents.push_back(row.line + " " + std::to_string(i + 1));
    const DiscSheet sheet = plainSheet(PaperKind::Letter);
    const DiscLabelPage laidOut = layOutDiscLabels(design, sheet);
    const QPointF centre = discCentresMm(sheet, DiscLabels::Both).front();
    const double outer = sheet.outerDiameterMm / 2;
    const double hole = sheet.holeDiameterMm / 2;
    const std::vector<const TextRun *> runs
        = laidOut.page.textRuns(QStringLiteral("DiscLabelContents"));
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(int(runs.size()) + laidOut.contentsLeftOut, row.lines);
    EXPECT_NEAR(runs.front()->lineMm.top(), centre.y() + hole + kDiscTextMarginMm, 1e-9);
    for (const TextRun *run : runs) {
        SCOPED_TRACE(run->text.toStdString());
        const double dy = run->baselineMm - centre.y();
        const double chord = 2 * (std::sqrt(outer * outer - dy * dy) - kDiscTextMarginMm);
        EXPECT_LE(run->lineMm.width(), chord + 1e-6);
        EXPECT_NEAR(run->lineMm.center().x(), centre.x(), 1e-6);
        EXPECT_LE(run->lineMm.bottom(),
                  centre.y() + outer - kDiscTextMarginMm + kLineOverflowToleranceMm);
    }
    if (laidOut.contentsLeftOut > 0) {
        const double next = runs.back()->lineMm.bottom() + runs.back()->lineMm.height();
        EXPECT_GT(next, centre.y() + outer - kDiscTextMarginMm + kLineOverflowToleranceMm);
    }
    const bool cut = row.line.size() > 40;
    for (const TextRun *run : runs)
        EXPECT_EQ(run->text.endsWith(QChar(0x2026)), cut) << run->text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DiscContentsLines,
    testing::Values(ContentsCase {"few_short_lines", 3, 10, "Aria"},
                    ContentsCase {"more_than_fit", 60, 10, "Variatio"},
                    ContentsCase {"long_lines_cut", 8, 10, repeated("Goldberg Variationen ", 6)},
                    ContentsCase {"big_size", 10, 28, "Aria"}),
    [](const testing::TestParamInfo<ContentsCase> &info) { return std::string(info.param.name); });

TEST(DiscChoicesLayout, EachChoiceShowsWhatItSays)
{
    DesignFields design;
    design.title = "Title";
    design.contents = {"Line"};
    design.picture = blackPicture(10, 10);
    const DiscSheet sheet = plainSheet(PaperKind::A4);
    const auto count = [&](const QString &element) {
        const LaidOutPage page = layOutDiscLabels(design, sheet).page;
        return page.turnedGlyphs(element).size() + page.textRuns(element).size()
            + (page.pictureBox(element) ? 1 : 0);
    };
    EXPECT_EQ(count(QStringLiteral("DiscTitle")), 5u);
    EXPECT_EQ(count(QStringLiteral("DiscLabelContents")), 1u);
    // Like the folder: no picture while the folder has none.
    EXPECT_EQ(count(QStringLiteral("DiscPicture")), 0u);
    design.imagePlacement = ImagePlacement::Both;
    EXPECT_EQ(count(QStringLiteral("DiscPicture")), 1u);
    design.disc.picture = DiscPicture::None;
    EXPECT_EQ(count(QStringLiteral("DiscPicture")), 0u);
    design.disc.title = DiscTitle::None;
    design.disc.contents = DiscLabelContents::None;
    EXPECT_EQ(count(QStringLiteral("DiscTitle")), 0u);
    EXPECT_EQ(count(QStringLiteral("DiscLabelContents")), 0u);
    design.disc.title = DiscTitle::Straight;
    const LaidOutPage page = layOutDiscLabels(design, sheet).page;
    ASSERT_EQ(page.textRuns(QStringLiteral("DiscTitle")).size(), 1u);
    EXPECT_LT(page.textRuns(QStringLiteral("DiscTitle")).front()->lineMm.bottom(),
              148.5 - sheet.holeDiameterMm / 2);
    // A custom sheet has no lines to cut along.
    DiscSheet custom = twoPerSheet();
    bool anyCircle = false;
    for (const PageItem &item : layOutDiscLabels(design, custom).page.items)
        anyCircle = anyCircle || std::holds_alternative<CircleLine>(item);
    EXPECT_FALSE(anyCircle);
}

} // namespace
