/*
 * Keeps the Fonts page's four samples and summary lines in step with the design: the page
 * registers as the design's observer when it is built and unregisters when it is destroyed, and
 * each change report redraws only the slots it touches. setFont and chooseAlignment write into the
 * design, while refresh redraws every slot from the design's current styles.
 */
#include "FontsPage.h"

#include <utility>

std::string fontSummaryLine(const TextStyle &style)
{
    // For fontName "Arial" and size 18 this gives "Arial, 18p".
    return style.fontName + ", " + std::to_string(style.size) + "p";
}

FontsPage::FontsPage(CaseDesign &design, FontsPageView &view)
    : design_(design)
    , view_(view)
{
    design_.addObserver(this);
}

FontsPage::~FontsPage()
{
    design_.removeObserver(this);
}

void FontsPage::setFont(TextSlot slot, FontChooser &dialog)
{
    dialog.setFont(design_.style(slot));
    dialog.execute(); // OK and Cancel alike: after Cancel the dialog holds the preset
    TextStyle chosen = dialog.font();

    // The block's current style is read again after the dialog closes, so the alignment and name
    // it contributes are the block's own.
    const TextStyle &style = design_.style(slot);
    // The block keeps its alignment, and its name where the dialog's is empty.
    chosen.alignment = style.alignment;
    // The dialog's name is taken out and the block's name put back, so setFontName decides from
    // the block's name whether the dialog's one replaces it.
    std::string name = std::move(chosen.fontName);
    chosen.fontName = style.fontName;
    chosen.setFontName(name);
    design_.setStyle(slot, std::move(chosen));
    // Set even when the dialog was cancelled and the style came back unchanged.
    design_.setModified(true);
}

void FontsPage::chooseAlignment(TextSlot slot, TextAlignment alignment)
{
    design_.applyAlignment(slot, alignment);
}

void FontsPage::refresh()
{
    // All four summary lines are written before any sample is drawn.
    for (TextSlot slot : kAllTextSlots)
        view_.showSummaryLine(slot, fontSummaryLine(design_.style(slot)));
    for (TextSlot slot : kAllTextSlots)
        view_.showFontSample(slot, design_.style(slot));
}

void FontsPage::styleChanged(TextSlot slot)
{
    view_.showFontSample(slot, design_.style(slot));
    view_.showSummaryLine(slot, fontSummaryLine(design_.style(slot)));
}

void FontsPage::stylesChanged()
{
    refresh();
}

void FontsPage::colourChanged(ColorTarget target)
{
    TextSlot slot;
    // Yields the slot when the target is one block's own colour; then only that sample needs
    // redrawing.
    if (textSlotOf(target, slot)) {
        view_.showFontSample(slot, design_.style(slot));
        return;
    }
    // The paper under the samples.
    if (target == ColorTarget::FolderBackground) {
        view_.showFontSample(TextSlot::FolderTitle, design_.style(TextSlot::FolderTitle));
        view_.showFontSample(TextSlot::FolderContents, design_.style(TextSlot::FolderContents));
    } else if (target == ColorTarget::CaseBackground) {
        view_.showFontSample(TextSlot::CaseTitle, design_.style(TextSlot::CaseTitle));
        view_.showFontSample(TextSlot::CaseContents, design_.style(TextSlot::CaseContents));
    }
}

void FontsPage::alignmentChanged(TextSlot slot, TextAlignment alignment)
{
    view_.showAlignmentChecked(slot, alignment);
    view_.showFontSample(slot, design_.style(slot));
}
