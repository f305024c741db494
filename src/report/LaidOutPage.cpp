/*
 * The lookups scan a page's items in drawing order. filledBox and pictureBox give the first item
 * of the element, and textRuns and turnedGlyphs give all of them in item order. The pointers stay
 * valid only while items is unchanged. TQRPageSet calls its changed handler after every addPage
 * and on setComplete.
 */
#include "LaidOutPage.h"

#include <utility>

QPointF TextRun::originMm() const
{
    switch (direction) {
    case TextDirection::Horizontal:
        break;
    case TextDirection::TopToBottom:
        return QPointF(baselineMm, lineMm.top());
    case TextDirection::BottomToTop:
        return QPointF(baselineMm, lineMm.bottom());
    }
    // Across, the baseline starts at the line's left edge.
    return QPointF(lineMm.left(), baselineMm);
}

std::vector<const TextRun *> LaidOutPage::textRuns(const QString &element) const
{
    std::vector<const TextRun *> runs;
    for (const PageItem &item : items) {
        if (const auto *run = std::get_if<TextRun>(&item); run && run->element == element)
            runs.push_back(run);
    }
    return runs;
}

const FilledBox *LaidOutPage::filledBox(const QString &element) const
{
    for (const PageItem &item : items) {
        if (const auto *box = std::get_if<FilledBox>(&item); box && box->element == element)
            return box;
    }
    return nullptr;
}

const PictureBox *LaidOutPage::pictureBox(const QString &element) const
{
    for (const PageItem &item : items) {
        if (const auto *box = std::get_if<PictureBox>(&item); box && box->element == element)
            return box;
    }
    return nullptr;
}

std::vector<const TurnedGlyph *> LaidOutPage::turnedGlyphs(const QString &element) const
{
    std::vector<const TurnedGlyph *> glyphs;
    for (const PageItem &item : items) {
        if (const auto *glyph = std::get_if<TurnedGlyph>(&item); glyph && glyph->element == element)
            glyphs.push_back(glyph);
    }
    return glyphs;
}

const LaidOutPage *TQRPageSet::page(int number) const
{
    if (number < 1 || number > pageCount())
        return nullptr;
    // Page 1 is index 0. addPage can move the stored pages, so a pointer returned here may dangle
    // after the next page is added.
    return &pages_[static_cast<std::size_t>(number - 1)];
}

void TQRPageSet::addPage(LaidOutPage page)
{
    pages_.push_back(std::move(page));
    if (changed_)
        changed_();
}

void TQRPageSet::setComplete()
{
    complete_ = true;
    if (changed_)
        changed_();
}
