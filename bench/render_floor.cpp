// The least a program pays to put the page of examples/ok-computer.vnx in a PDF: the same
// texts in the same fonts and sizes, the same boxes and outlines, painted with plain QPainter
// calls on a QPdfWriter, with no design file, no layout and no page engine. The positions are
// those the cut-out form gives the example (millimetres from the sheet's corner). Paired with
// `cdvennix-cli render` by bench/render_ratio.sh.
// Usage: render_floor OUT.pdf
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <iterator>

namespace {

// Turns the writer's dots per inch into dots per millimetre.
constexpr double kMmPerInch = 25.4;
// With kMmPerInch and kUnitsPerPoint, it gives the size of one text unit in millimetres.
constexpr double kPointsPerInch = 72;
// Texts are drawn in twentieths of a point, the fonts at 20 pixels a point.
constexpr int kUnitsPerPoint = 20;

// These are bit flags: a box may carry both, Fill | Outline = 3, and text items carry 0.
enum Paint { Fill = 1, Outline = 2 };
// There are four combinations of bold and italic, and main tests each of them.
enum Style { Regular, Bold, Italic, BoldItalic };

// The names are UTF-16 so that QString::fromUtf16 takes them as they are.
const char16_t kArial[] = u"Arial";
const char16_t kDejaVu[] = u"DejaVu Sans";

// A box (x, y, width, height in mm) or a line of text (its left and baseline in mm).
struct Item
{
    // For a box, these are the top-left corner and the size in millimetres; for text, x and y are
    // the left end of the baseline, and width and height stay 0.
    double x, y, width, height;
    // Colours are ARGB, and the page uses alpha 0xFF throughout; the outline-only box has 0 here
    // because its colour is never read.
    QRgb color;
    int paint;
    // Null marks the item as a box, and main tests this before anything else.
    const char16_t *text;
    const char16_t *family;
    // The font size, in whole points.
    int points;
    Style style;
};

// The text and family are null and the style is Regular, so main takes the box path.
constexpr Item box(double x, double y, double width, double height, QRgb fill, int paint)
{
    return Item {x, y, width, height, fill, paint, nullptr, nullptr, 0, Regular};
}

// Paint and the size are 0; only the text path reads the remaining fields.
constexpr Item text(const char16_t *text, const char16_t *family, int points, Style style,
                    QRgb color, double left, double baseline)
{
    return Item {left, baseline, 0, 0, color, 0, text, family, points, style};
}

// clang-format off
const Item kPage[] = {
    box(30.000, 20.000, 120.000, 120.000, 0xFF000080, Fill | Outline),
    box(36.000, 150.000, 138.000, 117.000, 0xFFE0E8F0, Fill | Outline),
    text(u"Radiohead - OK Computer", kArial, 22, Bold, 0xFFFFFFFF, 41.6175, 30.8361),
    text(u"1. Airbag  4:44", kArial, 11, Regular, 0xFFC0C0C0, 31.7500, 45.5129),
    text(u"2. Paranoid Android  6:23", kArial, 11, Regular, 0xFFC0C0C0, 31.7500, 49.8482),
    text(u"3. Subterranean Homesick Alien  4:27", kArial, 11, Regular, 0xFFC0C0C0, 31.7500, 54.1835),
    text(u"4. Exit Music (For a Film)  4:24", kArial, 11, Regular, 0xFFC0C0C0, 31.7500, 58.5188),
    text(u"5. Let Down  4:59", kArial, 11, Regular, 0xFFC0C0C0, 31.7500, 62.8541),
    text(u"6. Karma Police  4:21", kArial, 11, Regular, 0xFFC0C0C0, 31.7500, 67.1894),
    text(u"7. Fitter Happier  1:57", kArial, 11, Regular, 0xFFC0C0C0, 31.7500, 71.5247),
    text(u"8. Electioneering  3:50", kArial, 11, Regular, 0xFFC0C0C0, 31.7500, 75.8601),
    text(u"9. Climbing Up the Walls  4:45", kArial, 11, Regular, 0xFFC0C0C0, 31.7500, 80.1954),
    text(u"10. No Surprises  3:48", kArial, 11, Regular, 0xFFC0C0C0, 31.7500, 84.5307),
    text(u"11. Lucky  4:19", kArial, 11, Regular, 0xFFC0C0C0, 31.7500, 88.8660),
    text(u"12. The Tourist  5:24", kArial, 11, Regular, 0xFFC0C0C0, 31.7500, 93.2013),
    text(u"Radiohead - OK Computer", kArial, 16, BoldItalic, 0xFF000080, 69.3958, 158.8998),
    text(u"1. Airbag  4:44", kArial, 10, Regular, 0xFF000000, 37.0400, 170.2137),
    text(u"2. Paranoid Android  6:23", kArial, 10, Regular, 0xFF000000, 37.0400, 174.1552),
    text(u"3. Subterranean Homesick Alien  4:27", kArial, 10, Regular, 0xFF000000, 37.0400, 178.0967),
    text(u"4. Exit Music (For a Film)  4:24", kArial, 10, Regular, 0xFF000000, 37.0400, 182.0381),
    text(u"5. Let Down  4:59", kArial, 10, Regular, 0xFF000000, 37.0400, 185.9796),
    text(u"6. Karma Police  4:21", kArial, 10, Regular, 0xFF000000, 37.0400, 189.9211),
    text(u"7. Fitter Happier  1:57", kArial, 10, Regular, 0xFF000000, 37.0400, 193.8625),
    text(u"8. Electioneering  3:50", kArial, 10, Regular, 0xFF000000, 37.0400, 197.8040),
    text(u"9. Climbing Up the Walls  4:45", kArial, 10, Regular, 0xFF000000, 37.0400, 201.7455),
    text(u"10. No Surprises  3:48", kArial, 10, Regular, 0xFF000000, 37.0400, 205.6869),
    text(u"11. Lucky  4:19", kArial, 10, Regular, 0xFF000000, 37.0400, 209.6284),
    text(u"12. The Tourist  5:24", kArial, 10, Regular, 0xFF000000, 37.0400, 213.5699),
    box(30.000, 150.000, 6.000, 117.000, 0xFF000080, Fill),
    box(174.000, 150.000, 6.000, 117.000, 0xFF000080, Fill),
    box(30.000, 150.000, 150.000, 117.000, 0, Outline),
    box(21.830, 16.210, 4.138, 5.620, 0xFFFFFFFF, Fill),
    text(u"\u2702", kDejaVu, 14, Regular, 0xFF000000, 21.8300, 20.6812),
    box(19.510, 145.520, 4.138, 5.620, 0xFFFFFFFF, Fill),
    text(u"\u2702", kDejaVu, 14, Regular, 0xFF000000, 19.5100, 149.9912),
    box(34.070, 268.880, 4.138, 7.280, 0xFFFFFFFF, Fill),
    text(u"\u21B2", kDejaVu, 14, Regular, 0xFF000000, 34.0700, 273.3512),
    box(172.970, 268.880, 4.138, 7.280, 0xFFFFFFFF, Fill),
    text(u"\u21B3", kDejaVu, 14, Regular, 0xFF000000, 172.9700, 273.3512),
    box(73.090, 10.580, 123.030, 6.610, 0xFFFFFFFF, Fill),
    text(u"CD Vennix Designer cut out form.", kArial, 16, Bold, 0xFF000000, 106.4235, 15.6898),
    text(u"R", kArial, 10, Bold, 0xFFFFFFFF, 31.8613, 154.9937),
    text(u"a", kArial, 10, Bold, 0xFFFFFFFF, 32.1541, 158.9352),
    text(u"d", kArial, 10, Bold, 0xFFFFFFFF, 32.0576, 162.8767),
    text(u"i", kArial, 10, Bold, 0xFFFFFFFF, 32.6450, 166.8181),
    text(u"o", kArial, 10, Bold, 0xFFFFFFFF, 32.0576, 170.7596),
    text(u"h", kArial, 10, Bold, 0xFFFFFFFF, 32.0576, 174.7011),
    text(u"e", kArial, 10, Bold, 0xFFFFFFFF, 32.1541, 178.6425),
    text(u"a", kArial, 10, Bold, 0xFFFFFFFF, 32.1541, 182.5840),
    text(u"d", kArial, 10, Bold, 0xFFFFFFFF, 32.0576, 186.5255),
    text(u" ", kArial, 10, Bold, 0xFFFFFFFF, 32.6450, 190.4669),
    text(u"-", kArial, 10, Bold, 0xFFFFFFFF, 32.5477, 194.4084),
    text(u" ", kArial, 10, Bold, 0xFFFFFFFF, 32.6450, 198.3499),
    text(u"O", kArial, 10, Bold, 0xFFFFFFFF, 31.7630, 202.2913),
    text(u"K", kArial, 10, Bold, 0xFFFFFFFF, 31.8613, 206.2328),
    text(u" ", kArial, 10, Bold, 0xFFFFFFFF, 32.6450, 210.1742),
    text(u"C", kArial, 10, Bold, 0xFFFFFFFF, 31.8613, 214.1157),
    text(u"o", kArial, 10, Bold, 0xFFFFFFFF, 32.0576, 218.0572),
    text(u"m", kArial, 10, Bold, 0xFFFFFFFF, 31.5667, 221.9986),
    text(u"p", kArial, 10, Bold, 0xFFFFFFFF, 32.0576, 225.9401),
    text(u"u", kArial, 10, Bold, 0xFFFFFFFF, 32.0576, 229.8816),
    text(u"t", kArial, 10, Bold, 0xFFFFFFFF, 32.5477, 233.8230),
    text(u"e", kArial, 10, Bold, 0xFFFFFFFF, 32.1541, 237.7645),
    text(u"r", kArial, 10, Bold, 0xFFFFFFFF, 32.4486, 241.7060),
    text(u"R", kArial, 10, Bold, 0xFFFFFFFF, 175.8613, 155.3337),
    text(u"a", kArial, 10, Bold, 0xFFFFFFFF, 176.1541, 159.2752),
    text(u"d", kArial, 10, Bold, 0xFFFFFFFF, 176.0576, 163.2167),
    text(u"i", kArial, 10, Bold, 0xFFFFFFFF, 176.6450, 167.1581),
    text(u"o", kArial, 10, Bold, 0xFFFFFFFF, 176.0576, 171.0996),
    text(u"h", kArial, 10, Bold, 0xFFFFFFFF, 176.0576, 175.0411),
    text(u"e", kArial, 10, Bold, 0xFFFFFFFF, 176.1541, 178.9825),
    text(u"a", kArial, 10, Bold, 0xFFFFFFFF, 176.1541, 182.9240),
    text(u"d", kArial, 10, Bold, 0xFFFFFFFF, 176.0576, 186.8655),
    text(u" ", kArial, 10, Bold, 0xFFFFFFFF, 176.6450, 190.8069),
    text(u"-", kArial, 10, Bold, 0xFFFFFFFF, 176.5477, 194.7484),
    text(u" ", kArial, 10, Bold, 0xFFFFFFFF, 176.6450, 198.6899),
    text(u"O", kArial, 10, Bold, 0xFFFFFFFF, 175.7630, 202.6313),
    text(u"K", kArial, 10, Bold, 0xFFFFFFFF, 175.8613, 206.5728),
    text(u" ", kArial, 10, Bold, 0xFFFFFFFF, 176.6450, 210.5142),
    text(u"C", kArial, 10, Bold, 0xFFFFFFFF, 175.8613, 214.4557),
    text(u"o", kArial, 10, Bold, 0xFFFFFFFF, 176.0576, 218.3972),
    text(u"m", kArial, 10, Bold, 0xFFFFFFFF, 175.5667, 222.3386),
    text(u"p", kArial, 10, Bold, 0xFFFFFFFF, 176.0576, 226.2801),
    text(u"u", kArial, 10, Bold, 0xFFFFFFFF, 176.0576, 230.2216),
    text(u"t", kArial, 10, Bold, 0xFFFFFFFF, 176.5477, 234.1630),
    text(u"e", kArial, 10, Bold, 0xFFFFFFFF, 176.1541, 238.1045),
    text(u"r", kArial, 10, Bold, 0xFFFFFFFF, 176.4486, 242.0460),
    box(153.460, 21.170, 42.660, 18.850, 0xFFFFFFFF, Fill),
    text(u"I'm using CD Vennix Designer.", kArial, 8, Italic, 0xFF000000, 157.2042, 23.7249),
};
// clang-format on

} // namespace

int main(int argc, char **argv)
{
    // A wrong argument count exits with 2, and a failure to write or paint exits with 1.
    if (argc != 2) {
        std::fputs("Usage: render_floor OUT.pdf\n", stderr);
        return 2;
    }
    // Fonts need a QGuiApplication to exist before they are made.
    QGuiApplication app(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "render_floor: cannot write %s\n", argv[1]);
        return 1;
    }
    QPdfWriter writer(&file);
    // The creator and title go into the PDF's document information.
    writer.setCreator(QStringLiteral("CD Vennix Designer"));
    writer.setTitle(QStringLiteral("CD Vennix Designer cut out form"));
    // A4 with no margins puts the painter's origin at the sheet's corner, which is where the item
    // positions are measured from.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // This is the writer's resolution in dots per inch divided by 25.4; at 1200 dpi it comes to
    // about 47.24 dots a millimetre.
    const double dotsPerMm = writer.resolution() / kMmPerInch;
    // From here on the painter's units are millimetres, so boxes are drawn straight from their
    // fields.
    painter.scale(dotsPerMm, dotsPerMm);
    // 25.4 / 72 / 20 ≈ 0.017639 mm, which is one twentieth of a point.
    const double unitMm = kMmPerInch / kPointsPerInch / kUnitsPerPoint;
    // Items are painted in array order, so later ones cover earlier ones: the white boxes behind
    // the scissor and arrow marks come just before their glyphs.
    for (const Item &item : kPage) {
        if (!item.text) {
            const QRectF rect(item.x, item.y, item.width, item.height);
            // The fill goes first, so an outline on the same box is painted over it.
            if (item.paint & Fill)
                painter.fillRect(rect, QColor::fromRgba(item.color));
            if (item.paint & Outline) {
                // The pen is 0.1 mm wide in the scaled coordinates, and with no brush set,
                // drawRect only strokes.
                painter.setPen(QPen(Qt::black, 0.1));
                painter.setBrush(Qt::NoBrush);
                // The stroke is centred on the path, so insetting the rectangle by half the pen
                // width, 0.05 mm, keeps the whole line inside the box.
                painter.drawRect(rect.adjusted(0.05, 0.05, -0.05, -0.05));
            }
            continue;
        }
        QFont font(QString::fromUtf16(item.family));
        // The pixel size counts text units: 11 points become 220 units, and 220 * 0.017639 mm ≈
        // 3.88 mm, which is 11 / 72 inch.
        font.setPixelSize(item.points * kUnitsPerPoint);
        // The style maps onto two flags: BoldItalic sets both and Regular sets neither.
        font.setBold(item.style == Bold || item.style == BoldItalic);
        font.setItalic(item.style == Italic || item.style == BoldItalic);
        // save and restore undo the per-item translate and scale, so each text starts again from
        // the millimetre transform set above.
        painter.save();
        // This moves to the left end of the text's baseline in millimetres; the scale then
        // switches to text units around that point.
        painter.translate(item.x, item.y);
        painter.scale(unitMm, unitMm);
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(item.color));
        // drawText with a point puts the left end of the baseline there, which after the translate
        // is the item's (x, y).
        painter.drawText(QPointF(0, 0), QString::fromUtf16(item.text));
        painter.restore();
    }
    // end() reports whether the PDF was finished; false becomes exit status 1.
    return painter.end() ? 0 : 1;
}
