// No text block of the cut-out form puts ink outside its element's box, whatever its
// alignment, style, size and text: each block is laid out on the real form, and only that
// block's lines are painted at 300 dpi, onto an image of the box with a wide margin around it.
#include "NamedRows.h"
#include "PagePainter.h"
#include "ReportTestSupport.h"
#include "ReportUnits.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr double kDpi = 300;
// Wider than any slant or side bearing, so that a line moved out of its box shows.
constexpr double kMarginMm = 8;

// The font sizes tried: every size from 4 to 12 points, where the rounding of small glyphs
// matters most, then steps up to 72 (19 of the 69 sizes from 4 to 72; the whole table of four
// blocks takes about 16 s of processor time in an optimised build, so the sampling keeps it
// short enough for the sanitizer run).
std::vector<int> sampledSizes()
{
    std::vector<int> sizes;
    for (int size = 4; size <= 12; ++size)
        sizes.push_back(size);
    for (int size : {14, 16, 20, 24, 30, 36, 45, 54, 63, 72})
        sizes.push_back(size);
    return sizes;
}

// The kinds of text a line may be made of.
struct TextKind
{
    const char *name;
    std::string text;
};

const std::vector<TextKind> &textKinds()
{
    static const std::vector<TextKind> kinds {
        // One unbroken piece far wider than any box: it is cut to the box.
        {"one_long_word", std::string(1500, '.')},
        {"one_long_word_of_letters",
         [] {
             std::string word;
             while (word.size() < 600)
                 word += "Wolfgang";
             return word;
         }()},
        // Many short words: they wrap into lines that end at different places.
        {"many_short_words",
         [] {
             std::string words;
             for (int i = 0; i < 40; ++i)
                 words += i % 3 == 0 ? "Walk " : (i % 3 == 1 ? "on Wild " : "Way-");
             return words;
         }()},
        // A long word after words: the words take a line, the word is cut on the next.
        {"long_word_after_words", "01. A Day in the Life " + std::string(1500, 'W') + "  5:33"},
    };
    return kinds;
}

struct BlockRow
{
    const char *name;
    TextSlot slot;
    TextAlignment alignment;
    bool bold;
    bool italic;
};

const TQRCustomLabel &elementOf(const TQuickReport2 &form, TextSlot slot)
{
    switch (slot) {
    case TextSlot::FolderTitle:
        return form.QRLabel1;
    case TextSlot::FolderContents:
        return form.QRMemo1;
    case TextSlot::CaseTitle:
        return form.QRLabel2;
    case TextSlot::CaseContents:
        break;
    }
    return form.QRMemo2;
}

// Dark pixels of `image` (which shows the sheet from `originDots`) outside `boxMm`. A pixel that
// the box covers in part counts as inside; below the box, lines may reach the layout's
// tolerance. Gives the first such pixel in sheet dots, or a null point.
QPoint firstInkOutside(const QImage &image, QPoint originDots, const QRectF &boxMm)
{
    const double perMm = dotsPerMm(kDpi);
    const int left = int(std::floor(boxMm.left() * perMm)) - originDots.x();
    const int right = int(std::ceil(boxMm.right() * perMm)) - originDots.x(); // exclusive
    const int top = int(std::floor(boxMm.top() * perMm)) - originDots.y();
    const int bottom
        = int(std::ceil((boxMm.bottom() + kLineOverflowToleranceMm) * perMm)) - originDots.y();
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const bool rowInside = y >= top && y < bottom;
        for (int x = 0; x < image.width(); ++x) {
            if (rowInside && x >= left && x < right) {
                x = right - 1;
                continue;
            }
            if (qGray(row[x]) < 128)
                return QPoint(x, y) + originDots;
        }
    }
    return {};
}

class InkInsideBox : public testing::TestWithParam<BlockRow>
{
};

TEST_P(InkInsideBox, NoDarkPixelOutsideTheElementsBox)
{
    const BlockRow &row = GetParam();
    const double perMm = dotsPerMm(kDpi);
    int printed = 0;
    for (const TextKind &kind : textKinds()) {
        for (int size : sampledSizes()) {
            DesignFields design;
            TextStyle &style = design.style(row.slot);
            style.size = size;
            style.bold = row.bold;
            style.italic = row.italic;
            style.alignment = row.alignment;
            design.title = kind.text;
            design.contents = {kind.text};
            TQuickReport2 form(&design);
            const std::shared_ptr<TQRPageSet> pages = form.run();
            ASSERT_TRUE(pages);
            const TQRCustomLabel &element = elementOf(form, row.slot);
            const QRectF boxMm = element.box();

            // Only the block under test, on an image of its box and the margin around it.
            LaidOutPage page;
            page.paperMm = pages->page(1)->paperMm;
            for (const TextRun *run : pages->page(1)->textRuns(element.name()))
                page.items.emplace_back(*run);
            if (page.items.empty())
                continue; // nothing fits: a title taller than its box
            ++printed;
            const QRectF areaMm = boxMm.adjusted(-kMarginMm, -kMarginMm, kMarginMm, kMarginMm);
            const QPoint originDots(int(std::floor(areaMm.left() * perMm)),
                                    int(std::floor(areaMm.top() * perMm)));
            QImage image(int(std::ceil(areaMm.width() * perMm)) + 1,
                         int(std::ceil(areaMm.height() * perMm)) + 1, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                paintPage(painter, page,
                          PageMapping::forDevice(kDpi, kDpi, 100, {}, -QPointF(originDots)));
            }
            const QPoint ink = firstInkOutside(image, originDots, boxMm);
            EXPECT_TRUE(ink.isNull())
                << kind.name << " at " << size << " pt: ink at " << ink.x() / perMm << ", "
                << ink.y() / perMm << " mm, outside the box from " << boxMm.left() << ", "
                << boxMm.top() << " to " << boxMm.right() << ", " << boxMm.bottom() << " mm";
        }
    }
    EXPECT_GT(printed, 0);
}

std::vector<BlockRow> blockRows()
{
    const struct
    {
        const char *name;
        TextSlot slot;
    } blocks[] {{"folder_title", TextSlot::FolderTitle},
                {"folder_contents", TextSlot::FolderContents},
                {"case_title", TextSlot::CaseTitle},
                {"case_contents", TextSlot::CaseContents}};
    const struct
    {
        const char *name;
        TextAlignment alignment;
    } alignments[] {{"left", TextAlignment::Left},
                    {"centre", TextAlignment::Center},
                    {"right", TextAlignment::Right}};
    const struct
    {
        const char *name;
        bool bold;
        bool italic;
    } styles[] {{"regular", false, false},
                {"bold", true, false},
                {"italic", false, true},
                {"bold_italic", true, true}};
    static std::vector<std::string> names;
    names.reserve(std::size(blocks) * std::size(alignments) * std::size(styles));
    std::vector<BlockRow> rows;
    for (const auto &block : blocks) {
        for (const auto &alignment : alignments) {
            for (const auto &style : styles) {
                names.push_back(std::string(block.name) + "_" + alignment.name + "_" + style.name);
                rows.push_back(BlockRow {names.back().c_str(), block.slot, alignment.alignment,
                                         style.bold, style.italic});
            }
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Blocks, InkInsideBox, testing::ValuesIn(blockRows()),
                         [](const auto &info) { return std::string(info.param.name); });

// The title turned along the spines keeps its ink inside its box in the spine strip, short or
// cut with "…", reading down or up, on both spines.
struct TurnedRow
{
    const char *name;
    SpineTitle spineTitle;
    std::string title;
};

class TurnedSideTitleInk : public testing::TestWithParam<TurnedRow>
{
};

TEST_P(TurnedSideTitleInk, NoDarkPixelOutsideTheBoxInTheStrip)
{
    const TurnedRow &row = GetParam();
    const double perMm = dotsPerMm(kDpi);
    DesignFields design;
    design.title = row.title;
    design.spineTitle = row.spineTitle;
    design.sideTitleColor = clBlack; // dark on the white image
    TQuickReport2 form(&design);
    const std::shared_ptr<TQRPageSet> pages = form.run();
    ASSERT_TRUE(pages);
    const std::pair<const TQRLabel *, const TQRShape *> sides[] {{&form.QRLabel8, &form.QRShape3},
                                                                 {&form.QRLabel9, &form.QRShape4}};
    for (const auto &[side, strip] : sides) {
        const QRectF boxMm = side->box();
        ASSERT_TRUE(strip->box().contains(boxMm)) << side->name().toStdString();
        LaidOutPage page;
        page.paperMm = pages->page(1)->paperMm;
        for (const TextRun *run : pages->page(1)->textRuns(side->name()))
            page.items.emplace_back(*run);
        ASSERT_EQ(page.items.size(), 1u) << side->name().toStdString();

        const QRectF areaMm = boxMm.adjusted(-kMarginMm, -kMarginMm, kMarginMm, kMarginMm);
        const QPoint originDots(int(std::floor(areaMm.left() * perMm)),
                                int(std::floor(areaMm.top() * perMm)));
        QImage image(int(std::ceil(areaMm.width() * perMm)) + 1,
                     int(std::ceil(areaMm.height() * perMm)) + 1, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            paintPage(painter, page,
                      PageMapping::forDevice(kDpi, kDpi, 100, {}, -QPointF(originDots)));
        }
        const QPoint ink = firstInkOutside(image, originDots, boxMm);
        EXPECT_TRUE(ink.isNull()) << side->name().toStdString() << ": ink at " << ink.x() / perMm
                                  << ", " << ink.y() / perMm << " mm, outside the box from "
                                  << boxMm.left() << ", " << boxMm.top() << " to " << boxMm.right()
                                  << ", " << boxMm.bottom() << " mm";
        EXPECT_FALSE(inkBox(image, image.rect()).isEmpty()) << "the title is drawn";
    }
}

std::vector<TurnedRow> turnedRows()
{
    // Accented capitals reach above the font's ascent, "j" and "y" below the baseline, "f"
    // and "W" out of their advance.
    const std::string shortTitle = "\xC3\x85ngstr\xC3\xB6m fjord W";
    std::string longTitle;
    while (longTitle.size() < 3000)
        longTitle += "W\xC3\x89J\xC3\x85 fjy ";
    std::vector<TurnedRow> rows;
    for (const auto &[name, spineTitle] : {std::pair {"top_to_bottom", SpineTitle::TopToBottom},
                                           std::pair {"bottom_to_top", SpineTitle::BottomToTop}}) {
        rows.push_back(TurnedRow {name, spineTitle, shortTitle});
        rows.push_back(TurnedRow {name, spineTitle, longTitle});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(SideTitles, TurnedSideTitleInk, testing::ValuesIn(turnedRows()),
                         [](const auto &info) {
                             return std::string(info.param.name)
                                 + (info.param.title.size() > 100 ? "_long" : "_short");
                         });

} // namespace
