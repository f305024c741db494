/*
 * Checks the laid-out form against fixed numbers: every element's box and the draw order, the
 * sheet on each paper, whole-dot shape edges at 300 dpi, where titles, side titles and memos print
 * or stop, alignment, wrapping, the fold and cut marks, font-size clamping, oversized input and
 * colour conversion. Most tests fill a DesignFields, lay it out with composedPage or
 * TQuickReport2::run, and read the first page's TextRun and FilledBox items back by element name.
 * The others build one label or memo with textElement and lay it out alone with pageOf, where its
 * runs are named "Text". Widths that depend on the font are measured with layoutFont and
 * QFontMetricsF, so most rows hold whatever font version is installed.
 */
#include "ImagePicture.h"
#include "NamedRows.h"
#include "ReportColor.h"
#include "ReportTestSupport.h"
#include "ReportUnits.h"
#include "TextFonts.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <variant>

namespace {

// Gives the suffix for a parameterised test's name. gtest accepts only letters, digits and
// underscores there, and every row name below keeps to them.
std::string rowName(const char *name)
{
    return name;
}

// Every element of the form at its box, in declaration order (memos after a run without a
// picture: 93 mm high).
struct ElementRow
{
    const char *name;
    // Millimetres from the sheet's top-left corner: the box's corner, then its size.
    double left, top, width, height;
};

// Each parameter pairs a position in elements() with its expected row, so a reordered element
// fails on its name even if its box is unchanged.
class TemplateElement : public testing::TestWithParam<std::pair<int, ElementRow>>
{
};

TEST_P(TemplateElement, StandsAtItsBoxInDeclarationOrder)
{
    const auto &[index, row] = GetParam();
    TQuickReport2 form;
    // The boxes are read after a run, because the run sets the memo heights. With no picture both
    // memos are 93 mm, as the table expects.
    ASSERT_TRUE(form.run());
    // The count must match kElements. A new element fails here, before any index could run past
    // the table.
    ASSERT_EQ(form.elements().size(), 19u);
    const TQRElement *element = form.elements()[static_cast<std::size_t>(index)];
    EXPECT_EQ(element->name(), QString::fromLatin1(row.name));
    // The expected values are the template's own numbers, not measurements, so only rounding noise
    // is allowed.
    EXPECT_NEAR(element->box().left(), row.left, 1e-9);
    EXPECT_NEAR(element->box().top(), row.top, 1e-9);
    EXPECT_NEAR(element->box().width(), row.width, 1e-9);
    EXPECT_NEAR(element->box().height(), row.height, 1e-9);
}

// The rows must stay in declaration order, because each row's position in this table is the index
// the test checks.
const ElementRow kElements[] = {
    {"QRShape1", 30.00, 20.00, 120.00, 120.00},
    {"QRShape2", 36.00, 150.00, 138.00, 117.00},
    {"QRLabel1", 31.75, 23.81, 116.75, 10.91},
    {"QRMemo1", 31.75, 42.00, 116.75, 93.00},
    {"QRShape3", 30.00, 150.00, 6.00, 117.00},
    {"QRLabel2", 37.04, 153.79, 135.27, 8.27},
    {"QRShape4", 174.00, 150.00, 6.00, 117.00},
    {"QRMemo2", 37.04, 167.02, 135.27, 93.00},
    {"QRLabel3", 21.83, 16.21, 6.95, 5.62},
    {"QRLabel4", 19.51, 145.52, 6.95, 5.62},
    {"QRLabel5", 34.07, 268.88, 4.63, 7.28},
    {"QRLabel6", 172.97, 268.88, 4.63, 7.28},
    {"QRLabel7", 73.09, 10.58, 123.03, 6.61},
    {"QRLabel8", 29.00, 151.80, 8.27, 112.78},
    {"QRLabel9", 173.00, 152.14, 8.27, 112.45},
    {"QRMemo3", 153.46, 21.17, 42.66, 18.85},
    {"QRImage1", 68.79, 90.00, 45.00, 45.00},
    {"QRImage2", 82.02, 215.00, 44.98, 44.98},
    {"CasePaperOutline", 30.00, 150.00, 150.00, 117.00},
};

std::vector<std::pair<int, ElementRow>> elementRows()
{
    std::vector<std::pair<int, ElementRow>> rows;
    // One pair per table row, holding the row's position in kElements so that the test can look
    // the element up by index.
    rows.reserve(std::size(kElements));
    for (int i = 0; i < int(std::size(kElements)); ++i)
        rows.emplace_back(i, kElements[i]);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Form, TemplateElement, testing::ValuesIn(elementRows()),
                         [](const auto &info) { return rowName(info.param.second.name); });

TEST(TemplateElement, DrawsTheSpinesAfterTheCaseTextsAndTheOuterOutlineOverThem)
{
    TQuickReport2 form;
    QStringList order;
    // The order is taken from a form that has not been run.
    for (const TQRElement *element : form.drawOrder())
        order.append(element->name());
    // Unlike elements(), the spine shapes QRShape3 and QRShape4 come after the case title and
    // memo, and CasePaperOutline comes after the spines. The outline is therefore drawn over them.
    EXPECT_EQ(order.join(QLatin1Char(' ')),
              QStringLiteral("QRShape1 QRShape2 QRLabel1 QRMemo1 QRLabel2 QRMemo2 QRShape3 "
                             "QRShape4 CasePaperOutline QRLabel3 QRLabel4 QRLabel5 QRLabel6 "
                             "QRLabel7 QRLabel8 QRLabel9 QRMemo3 QRImage1 QRImage2"));
    // The outline is checked on the laid-out default design, as it is printed.
    const LaidOutPage page = composedPage(DesignFields());
    const FilledBox *outline = page.filledBox(QStringLiteral("CasePaperOutline"));
    ASSERT_NE(outline, nullptr);
    // The outline has a stroke but no fill. Drawn last in its group, it would otherwise cover the
    // spines and the case panel.
    EXPECT_TRUE(outline->outline);
    EXPECT_FALSE(outline->fill.isValid()); // it hides neither the spines nor the panel
}

// The sheet of each paper as numbers: the pieces at their real size, moved as one, and every
// item of a full design at least a quarter inch inside every edge of the paper.
struct PaperRow
{
    const char *name;
    PaperKind paper;
    // The sheet size in millimetres that the run must report for this paper.
    QSizeF sheetMm;
    QPointF folderMm; // top-left corner of the folder square
};

class PaperSheet : public testing::TestWithParam<PaperRow>
{
};

TEST_P(PaperSheet, PiecesAtRealSizeEveryItemAQuarterInchInside)
{
    const PaperRow &row = GetParam();
    // A 4 × 4 red picture on both pieces gives both image elements something to draw. With
    // ImagePlacement::Both, both memos also take their shorter height.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    DesignFields design;
    design.title = "Paper";
    // Forty long lines fill each memo to its last whole line, so the text reaches as low and as
    // wide as it can.
    design.contents.assign(40, "a contents line long enough to fill the memo across its box");
    design.picture = std::make_shared<ImagePicture>(picture);
    design.imagePlacement = ImagePlacement::Both;
    TQuickReport2 form(&design);
    // The paper is chosen on the form's page before run, which places the pieces for that sheet.
    form.page().paper = row.paper;
    const std::shared_ptr<TQRPageSet> pages = form.run();
    ASSERT_TRUE(pages);
    const LaidOutPage &page = *pages->page(1);
    EXPECT_EQ(page.paperMm, row.sheetMm);

    // The offset of the folder's corner from its A4 corner (30, 20). For Letter it is (32.95 − 30,
    // 16.30 − 20) = (2.95, −3.70). Every piece must sit at its A4 box moved by this offset, with
    // its size unchanged.
    const QPointF shift = row.folderMm - QPointF(30, 20);
    struct Piece
    {
        const char *element;
        QRectF a4Mm;
    } pieces[] = {{"QRShape1", QRectF(30, 20, 120, 120)},
                  {"QRShape2", QRectF(36, 150, 138, 117)},
                  {"QRShape3", QRectF(30, 150, 6, 117)},
                  {"QRShape4", QRectF(174, 150, 6, 117)},
                  {"CasePaperOutline", QRectF(30, 150, 150, 117)}};
    for (const Piece &piece : pieces) {
        // The five shapes are looked up by name on the laid-out page, so their boxes are the
        // printed ones.
        const FilledBox *box = page.filledBox(QString::fromLatin1(piece.element));
        ASSERT_NE(box, nullptr) << piece.element;
        const QRectF expected = piece.a4Mm.translated(shift);
        EXPECT_NEAR(box->boxMm.left(), expected.left(), 1e-9) << piece.element;
        EXPECT_NEAR(box->boxMm.top(), expected.top(), 1e-9) << piece.element;
        EXPECT_NEAR(box->boxMm.width(), expected.width(), 1e-9) << piece.element;
        EXPECT_NEAR(box->boxMm.height(), expected.height(), 1e-9) << piece.element;
    }

    // The part of the sheet at least kPrintableEdgeMm from every edge. The union of all items must
    // stay within it.
    const QRectF printable
        = QRectF(QPointF(), row.sheetMm)
              .adjusted(kPrintableEdgeMm, kPrintableEdgeMm, -kPrintableEdgeMm, -kPrintableEdgeMm);
    QRectF ink;
    for (const PageItem &item : page.items) {
        // Each page item's extent: a text run by its line box, any other kind by its boxMm if it
        // has one. A kind without a box gives an empty rectangle, which adds nothing to the union.
        const QRectF box = std::visit(
            [](const auto &drawn) {
                if constexpr (std::is_same_v<std::decay_t<decltype(drawn)>, TextRun>)
                    return drawn.lineMm;
                else if constexpr (requires { drawn.boxMm; })
                    return drawn.boxMm;
                else
                    return QRectF(); // the form has no rings or turned glyphs
            },
            item);
        // The first box starts the union, and each later box widens it.
        ink = ink.isNull() ? box : ink.united(box);
    }
    EXPECT_GE(ink.left(), printable.left());
    EXPECT_GE(ink.top(), printable.top());
    EXPECT_LE(ink.right(), printable.right());
    EXPECT_LE(ink.bottom(), printable.bottom());
    // The heading's box starts the ink at the top, the fold marks' boxes end it at the bottom.
    EXPECT_NEAR(ink.top(), 10.58 + shift.y(), 1e-9);
    // 276.16 is the bottom of the fold-mark labels QRLabel5 and QRLabel6 (268.88 + 7.28), and
    // 10.58 is the top of QRLabel7. On Letter the ink therefore runs from 6.88 to 272.46 mm of a
    // 279.4 mm sheet.
    EXPECT_NEAR(ink.bottom(), 276.16 + shift.y(), 1e-9);
}

// On Letter the folder corner is at x = (215.9 − 150) / 2 = 32.95. This leaves the 150 mm-wide
// case paper equally far from both sides, as (210 − 150) / 2 = 30 does on A4.
INSTANTIATE_TEST_SUITE_P(Papers, PaperSheet,
                         testing::Values(PaperRow {"a4", PaperKind::A4, QSizeF(210, 297),
                                                   QPointF(30, 20)},
                                         PaperRow {"letter", PaperKind::Letter,
                                                   QSizeF(215.9, 279.4), QPointF(32.95, 16.30)}),
                         [](const auto &info) { return rowName(info.param.name); });

TEST(TemplateElement, ShapesAtWholeDotsOnA300DpiDevice)
{
    const LaidOutPage page = composedPage(DesignFields());
    // Maps millimetres to dots at 300 dpi in both directions.
    const PageMapping dots = PageMapping::forDevice(300, 300);
    struct Expected
    {
        const char *name;
        QRect rect; // left, top, right + 1, bottom + 1 in dots
    } expected[] = {
        {"QRShape1", QRect(QPoint(354, 236), QPoint(1771, 1653))},
        {"QRShape2", QRect(QPoint(425, 1772), QPoint(2054, 3153))},
        {"QRShape3", QRect(QPoint(354, 1772), QPoint(424, 3153))},
        {"QRShape4", QRect(QPoint(2055, 1772), QPoint(2125, 3153))},
    };
    for (const Expected &e : expected) {
        const FilledBox *box = page.filledBox(QString::fromLatin1(e.name));
        ASSERT_NE(box, nullptr) << e.name;
        const QRectF mapped = dots.map(box->boxMm);
        // Each edge is rounded to the nearest dot, and 1 is taken off the right and bottom because
        // a QRect built from two corners includes both. QRShape1 spans 30 to 150 mm: 354.33 rounds
        // to 354, and 1771.65 rounds to 1772, giving 1771. QRShape3 ends at 36 mm, which is dot
        // 425 minus 1, so it meets QRShape2 at dot 425 with no gap and no overlap.
        EXPECT_EQ(QRect(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                        QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1)),
                  e.rect)
            << e.name;
    }
}

// The largest title that prints differs between the folder (10.91 mm box) and the case paper
// (8.27 mm box); a line taller than its box plus 0.1 mm prints nothing at all.
struct TitleRow
{
    const char *name;
    int size;
    // Whether the folder title QRLabel1 is expected to print one line at this size.
    bool folderPrints;
    // Whether the case title QRLabel2 is expected to print one line at this size.
    bool casePrints;
};

class TitleHeight : public testing::TestWithParam<TitleRow>
{
};

TEST_P(TitleHeight, TitleTallerThanItsBoxPrintsNothing)
{
    const TitleRow &row = GetParam();
    DesignFields design;
    design.title = "Title";
    // Both titles get the same size, so one row probes both box heights.
    design.style(TextSlot::FolderTitle).size = row.size;
    design.style(TextSlot::CaseTitle).size = row.size;
    const LaidOutPage page = composedPage(design);
    // A title prints as exactly one run or as nothing. It is never clipped to a partial line.
    EXPECT_EQ(page.textRuns(QStringLiteral("QRLabel1")).size(), row.folderPrints ? 1u : 0u);
    EXPECT_EQ(page.textRuns(QStringLiteral("QRLabel2")).size(), row.casePrints ? 1u : 0u);
    // When the case title prints, its line may end at most 0.1 mm below the box bottom of 153.79 +
    // 8.27 mm.
    for (const TextRun *run : page.textRuns(QStringLiteral("QRLabel2")))
        EXPECT_LE(run->lineMm.bottom(), 153.79 + 8.27 + 0.1);
}

// The rows bracket each limit: 21 points still fits the 8.27 mm case box and 22 does not, while 27
// fits the 10.91 mm folder box and 28 does not.
INSTANTIATE_TEST_SUITE_P(Sizes, TitleHeight,
                         testing::Values(TitleRow {"default_18", 18, true, true},
                                         TitleRow {"largest_on_case_21", 21, true, true},
                                         TitleRow {"too_tall_for_case_22", 22, true, false},
                                         TitleRow {"largest_on_folder_27", 27, true, false},
                                         TitleRow {"too_tall_for_folder_28", 28, false, false}),
                         [](const auto &info) { return rowName(info.param.name); });

TEST(TitleLine, SitsAtTheTopOfItsBoxCentred)
{
    DesignFields design;
    design.title = "Title";
    const LaidOutPage page = composedPage(design);
    const auto runs = page.textRuns(QStringLiteral("QRLabel1"));
    ASSERT_EQ(runs.size(), 1u);
    // The line starts exactly at the box top, with no added leading.
    EXPECT_DOUBLE_EQ(runs[0]->lineMm.top(), 23.81);
    // The centre of the 116.75 mm box is at 31.75 + 58.375 = 90.125 mm.
    EXPECT_NEAR(runs[0]->lineMm.center().x(), 31.75 + 116.75 / 2, 1e-9);
    // ascent plus descent of 18-point Liberation Sans: 1.117 em
    EXPECT_NEAR(runs[0]->lineMm.height(), 18 * 1.1172 * kMmPerPoint, 0.01);
    // The title keeps the family and size requested by the default design, which checks the font
    // the run carries rather than the one used for measuring.
    EXPECT_EQ(runs[0]->font, (FontSpec {QStringLiteral("Arial"), 18, true, false, false, false}));
}

TEST(SideTitle, StacksOneCharacterPerLineCentredInTheStrip)
{
    DesignFields design;
    design.title = "AB";
    const LaidOutPage page = composedPage(design);
    for (const char *side : {"QRLabel8", "QRLabel9"}) {
        const auto runs = page.textRuns(QString::fromLatin1(side));
        // A stacked side title gives one run per character, each directly below the one before it.
        ASSERT_EQ(runs.size(), 2u) << side; // the empty third line leaves no mark
        EXPECT_EQ(runs[0]->text, QStringLiteral("A"));
        EXPECT_EQ(runs[1]->text, QStringLiteral("B"));
        // Each line starts one line height below the previous one, so the letters touch with no
        // gap.
        EXPECT_NEAR(runs[1]->lineMm.top() - runs[0]->lineMm.top(), runs[0]->lineMm.height(), 1e-9);
        const double left = side == std::string("QRLabel8") ? 29.00 : 173.00;
        // The centre of the 8.27 mm label: 29 + 4.135 = 33.135 mm on the left spine, and 173 +
        // 4.135 on the right.
        EXPECT_NEAR(runs[0]->lineMm.center().x(), left + 8.27 / 2, 1e-9);
        // With no colour set, the default design prints the side titles in white.
        EXPECT_EQ(runs[0]->color, QColor(Qt::white));
    }
}

TEST(SideTitle, LongTitleShowsTheSameLeadingCharactersOnBothSpines)
{
    DesignFields design;
    design.title = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const LaidOutPage page = composedPage(design);
    const QStringList left = runTexts(page, QStringLiteral("QRLabel8"));
    // 112.78 mm of 3.94 mm lines (10-point bold): 28 whole lines.
    ASSERT_EQ(left.size(), 28);
    // The characters kept are the first 28 of the title, in order, so the cut falls at the end.
    EXPECT_EQ(left.join(QString()), QString::fromStdString(design.title).left(28));
    // The right spine's box is 0.33 mm shorter, yet it must show the same 28 characters.
    EXPECT_EQ(runTexts(page, QStringLiteral("QRLabel9")), left);
}

TEST(SideTitle, SpaceIsAnEmptyLookingLineOfItsOwn)
{
    DesignFields design;
    design.title = "A B";
    const LaidOutPage page = composedPage(design);
    const auto runs = page.textRuns(QStringLiteral("QRLabel8"));
    // The space is a run of its own, so "B" lands two line heights below "A".
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1]->text, QStringLiteral(" "));
    EXPECT_NEAR(runs[2]->lineMm.top() - runs[0]->lineMm.top(), 2 * runs[0]->lineMm.height(), 1e-9);
}

// The title turned to read along the spines: one line in each spine strip, 2 mm clear of the
// case paper's top and bottom edges, in the side titles' font and colour, set smaller down to
// 6 points when it is longer than the strip and cut with "…" below that.
struct TurnedRow
{
    const char *name;
    SpineTitle spineTitle;
    // The direction every turned run must carry for this spine setting.
    TextDirection direction;
};

class TurnedSideTitle : public testing::TestWithParam<TurnedRow>
{
protected:
    // The runs of both side titles; each spine shows one line, and both the same.
    static std::vector<const TextRun *> sideRuns(const LaidOutPage &page)
    {
        const auto left = page.textRuns(QStringLiteral("QRLabel8"));
        const auto right = page.textRuns(QStringLiteral("QRLabel9"));
        EXPECT_EQ(left.size(), 1u);
        EXPECT_EQ(right.size(), 1u);
        if (left.size() != 1 || right.size() != 1)
            return {};
        EXPECT_EQ(left[0]->text, right[0]->text);
        EXPECT_EQ(left[0]->font, right[0]->font);
        return {left[0], right[0]};
    }

    // Yellow differs from the white default, so a passing colour check shows the run takes the
    // design's side-title colour.
    LaidOutPage composed(const std::string &title) const
    {
        DesignFields design;
        design.title = title;
        design.spineTitle = GetParam().spineTitle;
        design.sideTitleColor = clYellow;
        return composedPage(design);
    }

    // The length of the text at the given bold size in millimetres. For a turned run this is the
    // length along the strip, which the tests compare with lineMm.height().
    static double advanceMm(const QString &text, int points)
    {
        const QFontMetricsF metrics(
            layoutFont(FontSpec {QStringLiteral("Arial"), points, true, false, false, false}));
        return metrics.horizontalAdvance(text) * kMmPerLayoutUnit;
    }
};

// The 117 mm strip less 2 mm clear at each end, which gives 113 mm.
constexpr double kTurnedLengthMm = 117 - 2 * 2;

TEST_P(TurnedSideTitle, ShortTitleIsWholeAndCentredInEachStrip)
{
    const std::string title = "Twenty Strong - Score of Songs";
    const LaidOutPage page = composed(title);
    const auto runs = sideRuns(page);
    ASSERT_EQ(runs.size(), 2u);
    for (const TextRun *run : runs) {
        // The middle of each spine strip: 30 + 6/2 = 33 mm for QRShape3, and 174 + 6/2 = 177 mm
        // for QRShape4.
        const double stripMiddle = run->element == QStringLiteral("QRLabel8") ? 33 : 177;
        EXPECT_EQ(run->text, QString::fromStdString(title));
        EXPECT_EQ(run->direction, GetParam().direction);
        EXPECT_EQ(run->font, (FontSpec {QStringLiteral("Arial"), 10, true, false, false, false}));
        EXPECT_EQ(run->color, colorFromTColor(clYellow));
        EXPECT_NEAR(run->lineMm.center().x(), stripMiddle, 1e-9);
        // The strip's middle is at 150 + 58.5 = 208.5 mm.
        EXPECT_NEAR(run->lineMm.center().y(), 150 + 117 / 2.0, 0.3); // bearings may shift it
        // Turned text runs down the page, so the line's height is its advance.
        EXPECT_NEAR(run->lineMm.height(), advanceMm(run->text, 10), 1e-9);
        // A 10-point line across the 6 mm strip.
        EXPECT_NEAR(run->lineMm.width(), 10 * 1.1172 * kMmPerPoint, 0.01);
    }
}

TEST_P(TurnedSideTitle, LongerTitleIsSetSmallerUntilItFits)
{
    const std::string title
        = "The Complete Recordings of the Harbour Festival Orchestra, Volume Two";
    const LaidOutPage page = composed(title);
    const auto runs = sideRuns(page);
    ASSERT_EQ(runs.size(), 2u);
    const TextRun &run = *runs[0];
    EXPECT_EQ(run.text, QString::fromStdString(title));
    // The run is shrunk below the 10-point default but stops at 6 points.
    EXPECT_LT(run.font.pointSize, 10);
    EXPECT_GE(run.font.pointSize, 6);
    EXPECT_LE(run.lineMm.height(), kTurnedLengthMm);
    // The largest size that fits: a point larger is longer than the strip.
    EXPECT_GT(advanceMm(run.text, run.font.pointSize + 1), kTurnedLengthMm - 0.5);
}

TEST_P(TurnedSideTitle, TitleTooLongAtSixPointsIsCutWithAnEllipsis)
{
    std::string title;
    while (title.size() < 5000)
        title += "Twenty Strong - Score of Songs, ";
    const LaidOutPage page = composed(title);
    const auto runs = sideRuns(page);
    ASSERT_EQ(runs.size(), 2u);
    const TextRun &run = *runs[0];
    EXPECT_EQ(run.font.pointSize, 6);
    ASSERT_TRUE(run.text.endsWith(QChar(0x2026))) << run.text.toStdString();
    // Removes the ellipsis. What remains must be a prefix of the title, with no blank before the
    // cut.
    const QString kept = run.text.chopped(1);
    EXPECT_TRUE(QString::fromStdString(title).startsWith(kept));
    EXPECT_FALSE(kept.endsWith(QLatin1Char(' '))) << "no blank before the ellipsis";
    EXPECT_LE(run.lineMm.height(), kTurnedLengthMm);
    // Cut where the strip ends, not earlier: one more word would not fit.
    EXPECT_GT(run.lineMm.height(), kTurnedLengthMm - advanceMm(QStringLiteral("Strong, "), 6));
    // 152 = 150 + 2 and 265 = 267 − 2: the 2 mm clearance at each end of the case paper's 117 mm
    // height.
    EXPECT_GE(run.lineMm.top(), 152.0);
    EXPECT_LE(run.lineMm.bottom(), 265.0);
}

TEST_P(TurnedSideTitle, EmptyTitleLeavesTheSpinesEmpty)
{
    // An empty title adds no run to either spine, whichever direction is chosen.
    const LaidOutPage page = composed("");
    EXPECT_TRUE(page.textRuns(QStringLiteral("QRLabel8")).empty());
    EXPECT_TRUE(page.textRuns(QStringLiteral("QRLabel9")).empty());
}

INSTANTIATE_TEST_SUITE_P(Directions, TurnedSideTitle,
                         testing::Values(TurnedRow {"top_to_bottom", SpineTitle::TopToBottom,
                                                    TextDirection::TopToBottom},
                                         TurnedRow {"bottom_to_top", SpineTitle::BottomToTop,
                                                    TextDirection::BottomToTop}),
                         [](const auto &info) { return rowName(info.param.name); });

// A form turned once and then run with the stacked letters stands as the template again.
TEST(SideTitle, StackedAfterTurnedStandsInTheTemplatesBoxes)
{
    DesignFields design;
    design.title = "AB";
    design.spineTitle = SpineTitle::TopToBottom;
    // The same form is run twice. The second run, with stacked letters, must leave both labels at
    // their template boxes whatever the turned run set.
    TQuickReport2 form(&design);
    ASSERT_TRUE(form.run());
    // After the turned run the label's caption holds the whole title, not one letter per line.
    EXPECT_EQ(form.QRLabel8.caption(), QStringLiteral("AB"));
    design.spineTitle = SpineTitle::Stacked;
    const auto pages = form.run();
    ASSERT_TRUE(pages);
    EXPECT_EQ(form.QRLabel8.box(), QRectF(29.00, 151.80, 8.27, 112.78));
    EXPECT_EQ(form.QRLabel9.box(), QRectF(173.00, 152.14, 8.27, 112.45));
    // On the second run the right spine shows the title as one letter per run again.
    EXPECT_EQ(runTexts(*pages->page(1), QStringLiteral("QRLabel9")), QStringList({"A", "B"}));
    // The stacked runs are horizontal, so no turned direction is left over from the first run.
    EXPECT_EQ(pages->page(1)->textRuns(QStringLiteral("QRLabel9"))[0]->direction,
              TextDirection::Horizontal);
}

// A long contents list ends at the last whole line of each memo.
struct MemoRow
{
    const char *name;
    ImagePlacement placement;
    // How many lines the folder memo QRMemo1 is expected to show for this placement.
    int folderLines;
    // How many lines the case memo QRMemo2 is expected to show for this placement.
    int caseLines;
};

class MemoLines : public testing::TestWithParam<MemoRow>
{
};

TEST_P(MemoLines, EndAtTheLastWholeLineOfTheMemo)
{
    const MemoRow &row = GetParam();
    DesignFields design;
    // Sixty tracks are more than either memo can hold in any placement.
    for (int i = 1; i <= 60; ++i)
        design.contents.push_back("Track " + std::to_string(i));
    design.imagePlacement = row.placement;
    const LaidOutPage page = composedPage(design);
    const QStringList folder = runTexts(page, QStringLiteral("QRMemo1"));
    const QStringList caseLines = runTexts(page, QStringLiteral("QRMemo2"));
    EXPECT_EQ(folder.size(), row.folderLines);
    EXPECT_EQ(caseLines.size(), row.caseLines);
    // The folder memo's last line is "Track N" with N equal to its line count, so lines are taken
    // in order and none is skipped.
    EXPECT_EQ(folder.last(), QStringLiteral("Track %1").arg(row.folderLines));
    const auto runs = page.textRuns(QStringLiteral("QRMemo2"));
    EXPECT_NEAR(runs.front()->lineMm.top(), 167.02, 1e-9);
    // The memo is 93 mm tall without its picture and 42 mm with one. More than 20 lines can only
    // mean the tall case, and the last line may overflow by the tolerance.
    EXPECT_LE(runs.back()->lineMm.bottom(),
              167.02 + (row.caseLines > 20 ? 93.0 : 42.0) + kLineOverflowToleranceMm);
}

// 93 mm holds 23 lines of 3.94 mm, 42 mm holds 10.
INSTANTIATE_TEST_SUITE_P(Placements, MemoLines,
                         testing::Values(MemoRow {"None", ImagePlacement::None, 23, 23},
                                         MemoRow {"FolderOnly", ImagePlacement::FolderOnly, 10, 23},
                                         MemoRow {"CaseOnly", ImagePlacement::CaseOnly, 23, 10},
                                         MemoRow {"Both", ImagePlacement::Both, 10, 10}),
                         [](const auto &info) { return rowName(info.param.name); });

TEST(MemoLines, LineThatReachesAtMostATenthBelowTheBoxIsDrawn)
{
    FontSpec wanted {QStringLiteral("Arial"), 10, false, false, false, false};
    const QFontMetricsF metrics(layoutFont(wanted));
    // The height of one 10-point line, taken from the measured ascent plus descent.
    const double lineMm = (metrics.ascent() + metrics.descent()) * kMmPerLayoutUnit;
    for (const auto &[height, lines] : std::vector<std::pair<double, int>> {
             {2 * lineMm - 0.099, 2}, {2 * lineMm - 0.101, 1}, {lineMm - 0.101, 0}}) {
        // A word-wrapping memo of the given height, laid out alone so that its runs are named
        // "Text".
        auto memo = textElement<TQRMemo>(QRectF(10, 10, 100, height), true);
        memo->setLines({"one", "two", "three"});
        EXPECT_EQ(runTexts(pageOf(*memo), QStringLiteral("Text")).size(), lines)
            << "height " << height;
    }
}

// Alignment, with the italic right-alignment rule: the line ends one space short.
struct AlignRow
{
    const char *name;
    TAlignment alignment;
    bool italic;
};

class Alignment : public testing::TestWithParam<AlignRow>
{
};

TEST_P(Alignment, PlacesTheLineInItsBox)
{
    const AlignRow &row = GetParam();
    const QRectF boxMm(20, 30, 100, 20);
    auto memo = textElement<TQRMemo>(boxMm, true, row.italic);
    memo->setAlignment(row.alignment);
    memo->setLines({"Some words"});
    const LaidOutPage page = pageOf(*memo);
    const auto runs = page.textRuns(QStringLiteral("Text"));
    ASSERT_EQ(runs.size(), 1u);
    const QRectF &line = runs[0]->lineMm;
    const QFontMetricsF metrics(layoutFont(runs[0]->font));
    // The space is measured in the run's own font, so the italic offset follows whatever size and
    // face the memo uses.
    const double spaceMm = metrics.horizontalAdvance(QLatin1Char(' ')) * kMmPerLayoutUnit;
    switch (row.alignment) {
    case TAlignment::taLeftJustify:
        EXPECT_NEAR(line.left(), boxMm.left(), 1e-9);
        break;
    case TAlignment::taCenter:
        EXPECT_NEAR(line.center().x(), boxMm.center().x(), 1e-9);
        break;
    case TAlignment::taRightJustify:
        // Only italic right alignment is shifted, by one space width. The left and centre cases
        // ignore italic.
        EXPECT_NEAR(line.right(), boxMm.right() - (row.italic ? spaceMm : 0.0), 1e-9);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Alignment,
                         testing::Values(AlignRow {"left", TAlignment::taLeftJustify, false},
                                         AlignRow {"left_italic", TAlignment::taLeftJustify, true},
                                         AlignRow {"centre", TAlignment::taCenter, false},
                                         AlignRow {"centre_italic", TAlignment::taCenter, true},
                                         AlignRow {"right", TAlignment::taRightJustify, false},
                                         AlignRow {"right_italic_one_space_short",
                                                   TAlignment::taRightJustify, true}),
                         [](const auto &info) { return rowName(info.param.name); });

TEST(Alignment, NoteEndsOneItalicSpaceShortOfItsBox)
{
    const LaidOutPage page = composedPage(DesignFields());
    const auto runs = page.textRuns(QStringLiteral("QRMemo3"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->text, QStringLiteral("I'm using CD Vennix Designer."));
    // A space of 8-point Liberation Sans Italic is 0.784 mm.
    EXPECT_NEAR(runs[0]->lineMm.right(), 196.12 - 0.784, 0.001);
    const FilledBox *white = page.filledBox(QStringLiteral("QRMemo3"));
    ASSERT_NE(white, nullptr);
    // The note has a white fill behind its text.
    EXPECT_EQ(white->fill, QColor(Qt::white));
}

// Breaking lines into pieces after spaces and hyphens. Box widths are made from the measured
// widths of the pieces so that the rows hold for any font version.
struct WrapRow
{
    const char *name;
    bool wordWrap;
    QString text;
    // The box is sized from these pieces and not from a fixed width, so the expected lines hold
    // for any font version.
    QStringList widthOf; // the box is as wide as the widest of these, plus a hair
    QStringList expected;
};

class WordWrap : public testing::TestWithParam<WrapRow>
{
};

TEST_P(WordWrap, BreaksAfterSpacesAndHyphens)
{
    const WrapRow &row = GetParam();
    const QFontMetricsF metrics(
        layoutFont(FontSpec {QStringLiteral("Arial"), 10, false, false, false, false}));
    double widest = 0;
    for (const QString &piece : row.widthOf)
        widest = std::max(widest, metrics.horizontalAdvance(piece));
    // The extra 0.01 mm keeps the widest piece just inside the box despite rounding, so that piece
    // fits while one more character does not.
    const QRectF boxMm(10, 10, widest * kMmPerLayoutUnit + 0.01, 100);
    auto label = textElement<TQRLabel>(boxMm, row.wordWrap);
    label->setText(row.text);
    EXPECT_EQ(runTexts(pageOf(*label), QStringLiteral("Text")), row.expected);
}

// In the rows, "alpha beta " fills the box, so "gamma" wraps; without wrapping the rest of the
// line is dropped. A piece wider than the box keeps its leading characters. A carriage return
// breaks the line and the following line feed is removed. A trailing carriage return adds an empty
// line, which leaves no run.
INSTANTIATE_TEST_SUITE_P(
    Rows, WordWrap,
    testing::Values(
        WrapRow {
            "space_breaks", true, "alpha beta gamma", {"alpha beta "}, {"alpha beta ", "gamma"}},
        WrapRow {"hyphen_stays_at_end_of_its_piece",
                 true,
                 "well-known art",
                 {"well-", "known "},
                 {"well-", "known ", "art"}},
        WrapRow {"piece_wider_than_box_keeps_leading_characters",
                 true,
                 "abcdefghijklmnop xy",
                 {"abcdef"},
                 {"abcdef", "xy"}},
        WrapRow {"no_wrap_drops_rest_of_line",
                 false,
                 "alpha beta gamma",
                 {"alpha beta "},
                 {"alpha beta "}},
        WrapRow {"no_wrap_first_piece_cut", false, "abcdefghijklmnop xy", {"abcdef"}, {"abcdef"}},
        WrapRow {"carriage_return_breaks_line_feed_removed",
                 false,
                 "one\r\ntwo",
                 {"one two"},
                 {"one", "two"}},
        WrapRow {"trailing_carriage_return_adds_empty_line", true, "one\r", {"one two"}, {"one"}},
        WrapRow {"everything_fits", true, "one two", {"one two"}, {"one two"}},
        // A piece of more than 256 characters after others on its line: cut to the box like
        // a short one, never laid out whole past the box's edge.
        WrapRow {"long_piece_after_others_cut_to_the_box",
                 true,
                 "01 A rather long track title for the leader " + QString(600, '.') + " 3:45",
                 {QString(300, '.')},
                 {"01 A rather long track title for the leader ", QString(300, '.'), "3:45"}}),
    [](const auto &info) { return rowName(info.param.name); });

TEST(WordWrap, EmptyLineTakesItsRoom)
{
    auto memo = textElement<TQRMemo>(QRectF(10, 10, 100, 100), true);
    memo->setLines({"one", "", "three"});
    const LaidOutPage page = pageOf(*memo);
    const auto runs = page.textRuns(QStringLiteral("Text"));
    // The empty middle line makes no run but keeps its height, so "three" sits two line heights
    // below "one".
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[1]->lineMm.top() - runs[0]->lineMm.top(), 2 * runs[0]->lineMm.height(), 1e-9);
}

TEST(Marks, StandInGlyphsOnAutoSizedWhiteBoxes)
{
    const LaidOutPage page = composedPage(DesignFields());
    struct Mark
    {
        const char *name;
        char16_t glyph;
        QPointF topLeft;
    } marks[] = {
        {"QRLabel3", 0x2702, {21.83, 16.21}},
        {"QRLabel4", 0x2702, {19.51, 145.52}},
        {"QRLabel5", 0x21B2, {34.07, 268.88}},
        {"QRLabel6", 0x21B3, {172.97, 268.88}},
    };
    for (const Mark &mark : marks) {
        const auto runs = page.textRuns(QString::fromLatin1(mark.name));
        ASSERT_EQ(runs.size(), 1u) << mark.name;
        const FilledBox *white = page.filledBox(QString::fromLatin1(mark.name));
        ASSERT_NE(white, nullptr);
        EXPECT_EQ(white->fill, QColor(Qt::white));
        // Each white box starts at its label's template corner.
        EXPECT_EQ(white->boxMm.topLeft(), mark.topLeft);
        // The box takes the width of its text.
        EXPECT_NEAR(white->boxMm.width(), runs[0]->lineMm.width(), 1e-9);
        // When the symbol family is not installed, each mark is drawn as the listed character in
        // the fallback family at 14 points.
        if (!fontFamilyInstalled(QStringLiteral("Wingdings"))) {
            EXPECT_EQ(runs[0]->text, QString(QChar(mark.glyph))) << mark.name;
            EXPECT_EQ(runs[0]->font.family, QStringLiteral("DejaVu Sans"));
            EXPECT_EQ(runs[0]->font.pointSize, 14);
        }
    }
}

struct ClampRow
{
    const char *name;
    int size;
    // The size the element must end up with after clamping.
    int clamped;
};

class FontSize : public testing::TestWithParam<ClampRow>
{
};

TEST_P(FontSize, IsClampedAtTheElement)
{
    const ClampRow &row = GetParam();
    DesignFields design;
    design.title = "Title";
    design.contents = {"line"};
    // Every slot gets the size. It is then checked on the folder title and the case memo.
    for (TextSlot slot : kAllTextSlots)
        design.style(slot).size = row.size;
    TQuickReport2 form(&design);
    ASSERT_TRUE(form.run());
    EXPECT_EQ(form.QRLabel1.font().size, row.clamped);
    EXPECT_EQ(form.QRMemo2.font().size, row.clamped);
}

// Zero and negative sizes become kMinFontPoints while 1 is kept as it is. Anything above
// kMaxFontPoints, even 2000000000, is cut to kMaxFontPoints.
INSTANTIATE_TEST_SUITE_P(Rows, FontSize,
                         testing::Values(ClampRow {"zero", 0, kMinFontPoints},
                                         ClampRow {"negative", -12, kMinFontPoints},
                                         ClampRow {"smallest", 1, 1}, ClampRow {"normal", 18, 18},
                                         ClampRow {"largest", kMaxFontPoints, kMaxFontPoints},
                                         ClampRow {"absurd", 2000000000, kMaxFontPoints}),
                         [](const auto &info) { return rowName(info.param.name); });

TEST(HostileDesign, HugeTitleAndContentsLayOutToWhatFits)
{
    DesignFields design;
    // A million-character title, 2000 contents lines of 4096 characters each, and a first line of
    // 200000 spaces.
    design.title = std::string(1'000'000, 'W');
    design.contents.assign(2'000, std::string(4096, 'i'));
    design.contents.front() = std::string(200'000, ' ');
    design.style(TextSlot::FolderContents).size = 1;
    const LaidOutPage page = composedPage(design);
    const auto title = page.textRuns(QStringLiteral("QRLabel1"));
    ASSERT_EQ(title.size(), 1u);
    // The title is cut to one line no wider than QRLabel1's 116.75 mm box.
    EXPECT_LE(title[0]->lineMm.width(), 116.75);
    // The stacked side title stops at 28 lines, as a short overlong title does.
    EXPECT_EQ(page.textRuns(QStringLiteral("QRLabel8")).size(), 28u);
    // 93 mm of 1-point lines
    EXPECT_LE(page.textRuns(QStringLiteral("QRMemo1")).size(), 237u);

    // The same design turned along the spines must still give a single run cut with an ellipsis,
    // within the 113 mm usable length.
    design.spineTitle = SpineTitle::BottomToTop;
    const LaidOutPage turnedPage = composedPage(design);
    const auto turned = turnedPage.textRuns(QStringLiteral("QRLabel8"));
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_TRUE(turned[0]->text.endsWith(QChar(0x2026)));
    EXPECT_LE(turned[0]->lineMm.height(), 113);
}

TEST(TextColour, NoColourDrawsNoText)
{
    DesignFields design;
    design.title = "Title";
    // With no text colour the folder title makes no run at all, while the case title keeps its own
    // style and still prints.
    design.style(TextSlot::FolderTitle).color = clNone;
    design.folderBackground = clNone;
    const LaidOutPage page = composedPage(design);
    EXPECT_TRUE(page.textRuns(QStringLiteral("QRLabel1")).empty());
    EXPECT_EQ(page.textRuns(QStringLiteral("QRLabel2")).size(), 1u);
    // A folder background of clNone leaves QRShape1 without a fill.
    EXPECT_FALSE(page.filledBox(QStringLiteral("QRShape1"))->fill.isValid());
}

struct ColourRow
{
    const char *name;
    TColor color;
    QColor expected;
};

class ColourOnPaper : public testing::TestWithParam<ColourRow>
{
};

TEST_P(ColourOnPaper, FromTColor)
{
    // Converts the TColor value and compares it with the expected QColor.
    EXPECT_EQ(colorFromTColor(GetParam().color), GetParam().expected);
}

// The low byte of a plain value gives red, the next green and the next blue, so 0x00332211 gives
// (0x11, 0x22, 0x33). System-element values map to fixed colours, and an element the code does not
// know maps to black. With a top byte of 02 only the low three bytes are read, and clNone gives an
// invalid QColor.
INSTANTIATE_TEST_SUITE_P(
    Rows, ColourOnPaper,
    testing::Values(
        ColourRow {"red", clRed, QColor(255, 0, 0)},
        ColourRow {"bytes_bbggrr", 0x00332211, QColor(0x11, 0x22, 0x33)},
        ColourRow {"window_text", clWindowText, QColor(0, 0, 0)},
        ColourRow {"info_background", static_cast<TColor>(0x80000018u), QColor(255, 255, 225)},
        ColourRow {"unknown_system_element", static_cast<TColor>(0x800000FFu), QColor(0, 0, 0)},
        ColourRow {"palette_relative", 0x02FF0000, QColor(0, 0, 255)},
        ColourRow {"none", clNone, QColor()}),
    [](const auto &info) { return rowName(info.param.name); });

} // namespace
