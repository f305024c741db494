#include "ImagePicture.h"
#include "NamedRows.h"
#include "PageOutput.h"
#include "ReportTestSupport.h"
#include "ReportUnits.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Checks on rendered pixels, where the picture itself is the point. 300 dpi: 11.81 dots/mm.
constexpr double kDpi = 300;

int dot(double mm)
{
    return int(std::lround(mm * dotsPerMm(kDpi)));
}

bool isBlack(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 64;
}

bool isWhite(const QImage &image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

QString runTool(const char *program, const QStringList &arguments)
{
    QProcess process;
    process.start(QString::fromLocal8Bit(program), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(QString::fromLocal8Bit(program));
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

TEST(RenderedPage, TemplateFolderShowsOnlyItsOutlineAt30And150Mm)
{
    TQuickReport2 form; // not run: the template's own settings
    const QImage image = renderPageImage(layOutPage(form.page().sheetMm(), form.drawOrder()), kDpi);
    const int row = dot(120); // below the folder's texts
    EXPECT_TRUE(isBlack(image, dot(30), row));
    EXPECT_TRUE(isWhite(image, dot(30) - 1, row));
    EXPECT_TRUE(isWhite(image, dot(30) + 1, row));
    EXPECT_TRUE(isBlack(image, dot(150) - 1, row)); // the last dot inside the box
    EXPECT_TRUE(isWhite(image, dot(150), row));
    EXPECT_TRUE(isWhite(image, dot(150) - 2, row));
    EXPECT_TRUE(isBlack(image, dot(90), dot(20)));
    EXPECT_TRUE(isBlack(image, dot(90), dot(140) - 1));
    // The case panel is white with an outline; the strips are solid black.
    EXPECT_TRUE(isWhite(image, dot(100), dot(250)));
    EXPECT_TRUE(isBlack(image, dot(33), dot(266)));
}

// The spine strips have no outline of their own; the case paper's outer outline is drawn over
// them, so light spines still show where to cut at 30 and 180 mm.
struct SpineRow
{
    const char *name;
    TColor spine;
    QRgb inside; // the strip's colour between its edges
};

class SpineStrips : public testing::TestWithParam<SpineRow>
{
};

TEST_P(SpineStrips, CasePaperOuterOutlineShowsOverThem)
{
    DesignFields design;
    design.sideBackground = GetParam().spine;
    const QImage image = renderPageImage(composedPage(design), kDpi);
    const int row = dot(266); // below the side titles
    for (int x : {dot(30), dot(180) - 1, dot(36), dot(174) - 1})
        EXPECT_TRUE(isBlack(image, x, row)) << x;
    for (int x : {dot(30) + 1, dot(33), dot(36) - 1, dot(174), dot(180) - 2})
        EXPECT_EQ(image.pixel(x, row), GetParam().inside) << x;
    EXPECT_TRUE(isWhite(image, dot(30) - 1, row));
    EXPECT_TRUE(isWhite(image, dot(180), row));
    EXPECT_TRUE(isBlack(image, dot(33), dot(150))); // the outline's top edge over the strip
    EXPECT_TRUE(isBlack(image, dot(177), dot(267) - 1)); // and its bottom edge
    EXPECT_EQ(image.pixel(dot(33), dot(150) + 1), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Colours, SpineStrips,
                         testing::Values(SpineRow {"white", clWhite, qRgb(255, 255, 255)},
                                         SpineRow {"red", clRed, qRgb(255, 0, 0)},
                                         SpineRow {"black", clBlack, qRgb(0, 0, 0)}),
                         [](const auto &info) { return std::string(info.param.name); });

// The title turned along the spine reads as on a shop-bought inlay: top to bottom with the
// tops of the letters towards the case paper's right edge, bottom to top with them towards its
// left edge. Seen in the pixels: the "T" of "Tnnnnnnn" is the only letter as tall as a
// capital, so the ink's edge on the letters' top side is the T's bar, where the text begins.
TEST(RenderedPage, TurnedSideTitleFacesAndReadsAlongTheSpine)
{
    for (const SpineTitle spineTitle : {SpineTitle::TopToBottom, SpineTitle::BottomToTop}) {
        SCOPED_TRACE(static_cast<int>(spineTitle));
        DesignFields design;
        design.title = "Tnnnnnnnnnnnnnnn";
        design.spineTitle = spineTitle;
        design.sideBackground = clWhite;
        design.sideTitleColor = clBlack;
        const QImage image = renderPageImage(composedPage(design), kDpi);
        // Inside the left strip, clear of the case paper's outline and fold.
        const QRect ink
            = inkBox(image, QRect(QPoint(dot(30.5), dot(151)), QPoint(dot(35.5), dot(266))));
        ASSERT_FALSE(ink.isEmpty());
        const bool down = spineTitle == SpineTitle::TopToBottom;
        const int topsColumn = down ? ink.right() : ink.left();
        int first = ink.bottom() + 1;
        int last = ink.top() - 1;
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            if (qGray(image.pixel(topsColumn, y)) < 128) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
        }
        ASSERT_LE(first, last);
        // The T's bar, about as long as the T is wide, at the end where the reading starts.
        const int tWidth = dot(10 * 0.611 * kMmPerPoint);
        EXPECT_LE(last - first, tWidth) << "more than the T stands out on the letters' top side";
        if (down)
            EXPECT_LE(first - ink.top(), 2);
        else
            EXPECT_LE(ink.bottom() - last, 2);
    }
}

// Outlines on paper, in PDF and in SVG are at least 0.1 mm wide, all of it inside the box; a
// PNG and the preview keep lines one pixel wide. Measured on the folder's left edge, 120 mm
// down, where nothing else is drawn.
struct OutlineRow
{
    const char *name;
    const char *format; // "pdf", "svg" or "png"
    int dpi; // of the output (png) or of the check rendering (pdf, svg)
    int minDots, maxDots;
};

class OutlineWidth : public testing::TestWithParam<OutlineRow>
{
};

// The part `crop` of an A4 SVG page drawn at dpi.
QImage renderSvgCrop(const QString &fileName, const QRect &crop, int dpi)
{
    QSvgRenderer renderer(fileName);
    QImage image(crop.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-QPointF(crop.topLeft()));
    const double perMm = dotsPerMm(dpi);
    renderer.render(&painter, QRectF(0, 0, 210 * perMm, 297 * perMm));
    return image;
}

// The dark dots of image row y from x on, until the first light one.
int darkRun(const QImage &image, int x, int y)
{
    int n = 0;
    while (x + n < image.width() && qGray(image.pixel(x + n, y)) < 128)
        ++n;
    return n;
}

TEST_P(OutlineWidth, FolderEdgeIsWideEnoughToCutAlong)
{
    const OutlineRow &row = GetParam();
    TQuickReport2 form; // the template: the folder square is clear, only its outline shows
    const LaidOutPage page = layOutPage(form.page().sheetMm(), form.drawOrder());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const double perMm = dotsPerMm(row.dpi);
    // A crop of 4 by 2 mm around the edge at x = 30 mm, y = 120 mm.
    const QRect crop(int(std::lround(28 * perMm)), int(std::lround(119 * perMm)),
                     int(std::lround(4 * perMm)), int(std::lround(2 * perMm)));
    QImage image;
    const QString format = QString::fromLatin1(row.format);
    if (format == QLatin1String("png")) {
        const QString png = dir.filePath(QStringLiteral("page.png"));
        writePng(png, page, row.dpi);
        image = QImage(png).copy(crop);
    } else if (format == QLatin1String("pdf")) {
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        writePdf(pdf, page);
        runTool(CDV_PDFTOPPM,
                {QStringLiteral("-r"), QString::number(row.dpi), QStringLiteral("-aa"),
                 QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                 QStringLiteral("-x"), QString::number(crop.x()), QStringLiteral("-y"),
                 QString::number(crop.y()), QStringLiteral("-W"), QString::number(crop.width()),
                 QStringLiteral("-H"), QString::number(crop.height()), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("crop"))});
        image = QImage(dir.filePath(QStringLiteral("crop.png")));
    } else {
        // The SVG's outline as the SVG renderer draws it, zoomed to the check resolution.
        const QString svg = dir.filePath(QStringLiteral("page.svg"));
        writeSvg(svg, page);
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        EXPECT_FALSE(text.contains("non-scaling-stroke")) << "outlines stay one screen pixel";
        image = renderSvgCrop(svg, crop, row.dpi);
    }
    ASSERT_FALSE(image.isNull());
    const int y = image.height() / 2;
    const int edge = int(std::lround(30 * perMm)) - crop.x();
    EXPECT_TRUE(qGray(image.pixel(edge - 1, y)) >= 128) << "the line lies inside the box";
    const int width = darkRun(image, edge, y);
    EXPECT_GE(width, row.minDots);
    EXPECT_LE(width, row.maxDots);
}

// 0.1 mm: 4.7 dots at 1200 dpi; one dot at 254 dpi, 2.4 at 600 dpi.
INSTANTIATE_TEST_SUITE_P(Outputs, OutlineWidth,
                         testing::Values(OutlineRow {"pdf_seen_at_1200dpi", "pdf", 1200, 4, 6},
                                         OutlineRow {"svg_seen_at_600dpi", "svg", 600, 2, 3},
                                         OutlineRow {"png_300dpi_keeps_one_dot", "png", 300, 1, 1},
                                         OutlineRow {"png_96dpi_keeps_one_dot", "png", 96, 1, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RenderedPage, PictureIsStretchedIntoItsSquareWithoutSmoothing)
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    DesignFields design;
    design.picture = std::make_shared<ImagePicture>(picture);
    design.imagePlacement = ImagePlacement::FolderOnly;
    const QImage image = renderPageImage(composedPage(design), kDpi);

    const int left = dot(68.79), right = dot(68.79 + 45) - 1;
    const int top = dot(90), bottom = dot(135) - 1;
    EXPECT_EQ(image.pixel(left, top), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(left, bottom), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(right, top), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(right, bottom), qRgb(0, 0, 255));
    EXPECT_NE(image.pixel(left - 1, top + 10), qRgb(255, 0, 0));
    EXPECT_NE(image.pixel(right + 1, top + 10), qRgb(0, 0, 255));
    EXPECT_NE(image.pixel(left + 10, bottom + 1), qRgb(255, 0, 0));
    int red = 0, blue = 0;
    for (int x = left; x <= right; ++x) {
        const QRgb pixel = image.pixel(x, (top + bottom) / 2);
        ASSERT_TRUE(pixel == qRgb(255, 0, 0) || pixel == qRgb(0, 0, 255)) << "blended at " << x;
        (pixel == qRgb(255, 0, 0) ? red : blue) += 1;
    }
    EXPECT_LE(std::abs(red - blue), 1);
}

// An 18-point title must be 18 points on paper at every resolution: the cap height of
// Liberation Sans Bold is 0.688 em, 4.37 mm at 18 points.
constexpr double kCapHeightMm = 18 * 0.688 * kMmPerPoint;

LaidOutPage capitalsPage()
{
    static TQRLabel label(QStringLiteral("Title"), QRectF(20, 20, 150, 20));
    TQRFont font;
    font.size = 18;
    font.bold = true;
    label.setFont(font);
    label.setTransparent(true);
    label.setText(QStringLiteral("HHHH"));
    return pageOf(label);
}

class PointSize : public testing::TestWithParam<int>
{
};

TEST_P(PointSize, EighteenPointsAtEveryResolution)
{
    const int dpi = GetParam();
    const QImage image = renderPageImage(capitalsPage(), dpi);
    const double perMm = dotsPerMm(dpi);
    const QRect ink = inkBox(image, QRect(0, 0, int(60 * perMm), int(45 * perMm)));
    EXPECT_NEAR(ink.height(), kCapHeightMm * perMm, 1.0 + 0.01 * kCapHeightMm * perMm);
}

INSTANTIATE_TEST_SUITE_P(Dpi, PointSize, testing::Values(96, 300, 600),
                         [](const auto &info) { return "dpi_" + std::to_string(info.param); });

TEST(PdfExport, EighteenPointsEmbeddedFontsSelectableText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    writePdf(pdf, capitalsPage());
    runTool(CDV_PDFTOPPM,
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    const QImage image(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 2480); // A4 at 300 dpi
    const double perMm = dotsPerMm(300);
    const QRect ink = inkBox(image, QRect(0, 0, int(60 * perMm), int(45 * perMm)));
    EXPECT_NEAR(ink.height(), kCapHeightMm * perMm, 1.5);
    EXPECT_NEAR(ink.left(), 20 * perMm, 6); // the H's side bearing

    const QString fonts = runTool(CDV_PDFFONTS, {pdf});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans-Bold"))) << fonts.toStdString();
    const QStringList rows = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    EXPECT_FALSE(rows.isEmpty());
    for (const QString &row : rows) {
        const QStringList columns = row.simplified().split(QLatin1Char(' '));
        ASSERT_GE(columns.size(), 5);
        EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes"))
            << "not embedded: " << row.toStdString();
    }
    EXPECT_TRUE(
        runTool(CDV_PDFTOTEXT, {pdf, QStringLiteral("-")}).contains(QStringLiteral("HHHH")));
}

// The images of a PDF of the cut-out form with the picture on both pieces, as pdfimages
// lists them: a row of columns each (width in column 3, height 4, encoding 8, interpolation 9).
std::vector<QStringList> pdfImagesOfPictureOnBoth(const QImage &picture)
{
    DesignFields design;
    design.picture = std::make_shared<ImagePicture>(picture);
    design.imagePlacement = ImagePlacement::Both;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    writePdf(pdf, composedPage(design));
    const QStringList lines
        = runTool(CDV_PDFIMAGES, {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
    std::vector<QStringList> images;
    for (const QString &line : lines.mid(2)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        if (columns.size() >= 10)
            images.push_back(columns);
    }
    return images;
}

// The turned side titles go into the PDF as text, like every other text of the page.
TEST(PdfExport, TurnedSideTitlesAreText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    DesignFields design;
    design.title = "Tnnn Spine";
    design.spineTitle = SpineTitle::BottomToTop;
    writePdf(pdf, composedPage(design));
    // The folder's title, the case's and the two side titles.
    EXPECT_EQ(
        runTool(CDV_PDFTOTEXT, {pdf, QStringLiteral("-")}).count(QStringLiteral("Tnnn Spine")), 4);
}

TEST(PdfExport, PicturesStayLosslessAndUnsmoothed)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    const std::vector<QStringList> images = pdfImagesOfPictureOnBoth(picture);
    EXPECT_GE(images.size(), 1u);
    for (const QStringList &columns : images) {
        const std::string line = columns.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(columns[3], QStringLiteral("64"));
        EXPECT_NE(columns[8], QStringLiteral("jpeg")) << line;
        EXPECT_EQ(columns[9], QStringLiteral("no")) << "interpolated: " << line;
    }
}

// A picture with far more pixels than any printer can use goes into the PDF at 600 pixels
// per inch of its 45 mm box (1063 pixels), each side on its own.
TEST(PdfExport, PictureLargerThanPrintCanUseIsStoredReduced)
{
    QImage picture(6000, 200, QImage::Format_Indexed8);
    picture.setColorCount(2);
    picture.setColor(0, qRgb(0, 0, 0));
    picture.setColor(1, qRgb(255, 255, 255));
    picture.fill(1);
    const std::vector<QStringList> images = pdfImagesOfPictureOnBoth(picture);
    EXPECT_GE(images.size(), 1u);
    for (const QStringList &columns : images) {
        const std::string line = columns.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(columns[3], QStringLiteral("1063")) << line;
        EXPECT_EQ(columns[4], QStringLiteral("200")) << line;
    }
}

TEST(PdfExport, UnwritablePathSaysWhy)
{
    try {
        writePdf(QStringLiteral("/nonexistent-folder/page.pdf"), capitalsPage());
        FAIL() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "Unable to write to /nonexistent-folder/page.pdf");
    }
}

// A preview paints only the part it shows: painting an exposed part must give the same
// pixels there as painting the whole page.
class ExposedPart : public testing::TestWithParam<double>
{
};

TEST_P(ExposedPart, PaintsTheSamePixelsAsTheWholePage)
{
    const double zoom = GetParam();
    DesignFields design;
    design.title = "Exposed";
    design.contents = {"first line", "second line"};
    design.spineTitle = SpineTitle::TopToBottom;
    const LaidOutPage page = composedPage(design);
    const PageMapping mapping = PageMapping::forDevice(96, 96, zoom);
    // A window onto the start of the folder's title, and one onto the turned side title, as a
    // scrolled preview has.
    for (const char *element : {"QRLabel1", "QRLabel8"}) {
        SCOPED_TRACE(element);
        const auto title = page.textRuns(QString::fromLatin1(element));
        ASSERT_EQ(title.size(), 1u);
        const QPointF corner = mapping.map(title[0]->lineMm.topLeft() + QPointF(0.2, 1.5));
        const QRectF window(corner, QSizeF(300, 200));
        auto paint = [&](const QRectF &exposed) {
            QImage image(300, 200, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.translate(-corner);
            paintPage(painter, page, mapping, exposed);
            return image;
        };
        const QImage part = paint(window);
        EXPECT_EQ(part, paint(QRectF()));
        EXPECT_FALSE(inkBox(part, part.rect()).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, ExposedPart, testing::Values(10.0, 100.0, 2000.0),
                         [](const auto &info) {
                             return "zoom_" + std::to_string(int(info.param));
                         });

} // namespace
