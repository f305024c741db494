/*
 * Holds the design's small helpers and the changes CaseDesign allows. Each change writes fields_
 * first and then tells observers through tell, which walks a copy of the observer list. StyleBatch
 * raises styleBatches_ for as long as it lives. While that count is above zero, setStyle,
 * setStyles and setColour stay silent, and the last batch to end sends one stylesChanged. The
 * apply calls act only on a real change and set modified; the set calls leave modified alone,
 * which is why resetToNew clears it as its last step.
 */
#include "CaseDesign.h"

#include <algorithm>

// Counts only lead bytes, that is bytes not of the form 10xxxxxx, and cuts just before the lead
// byte that would be character maxChars+1. For "aéb" (61 C3 A9 62) with maxChars 2, the cut falls
// at the 'b', at byte 3, giving "aé". maxChars 0 gives "" for any non-empty text. Text that is
// already short enough comes back whole.
std::string cutToCharacters(const std::string &text, std::size_t maxChars)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80) { // the first byte of a character
            if (chars == maxChars)
                return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

void TextStyle::setFontName(const std::string &name)
{
    if (!name.empty())
        fontName = cutToCharacters(name, kMaxFontNameChars);
}

bool sameSavedFields(const DesignFields &a, const DesignFields &b)
{
    // Compares every member except charset, so the defaulted TextStyle::operator== cannot be used
    // here.
    const auto sameStyle = [](const TextStyle &x, const TextStyle &y) {
        return x.fontName == y.fontName && x.size == y.size && x.color == y.color
            && x.bold == y.bold && x.italic == y.italic && x.underline == y.underline
            && x.strikeout == y.strikeout && x.alignment == y.alignment;
    };
    return a.title == b.title && a.contents == b.contents
        && std::equal(a.styles.begin(), a.styles.end(), b.styles.begin(), sameStyle)
        && a.folderBackground == b.folderBackground && a.caseBackground == b.caseBackground
        && a.sideBackground == b.sideBackground && a.imagePlacement == b.imagePlacement
        && a.imagePath == b.imagePath && a.spineTitle == b.spineTitle && a.disc == b.disc;
}

bool textSlotOf(ColorTarget target, TextSlot &slot)
{
    // On false, slot is left as it was.
    switch (target) {
    case ColorTarget::FolderTitleColor:
        slot = TextSlot::FolderTitle;
        return true;
    case ColorTarget::FolderContentsColor:
        slot = TextSlot::FolderContents;
        return true;
    case ColorTarget::CaseTitleColor:
        slot = TextSlot::CaseTitle;
        return true;
    case ColorTarget::CaseContentsColor:
        slot = TextSlot::CaseContents;
        return true;
    case ColorTarget::FolderBackground:
    case ColorTarget::CaseBackground:
    case ColorTarget::SideTitleColor:
    case ColorTarget::SideBackground:
        break;
    }
    return false;
}

namespace {

// The design's field that holds the target's colour.
template<typename Fields> auto &colorOf(Fields &design, ColorTarget target)
{
    // In targetColor, Fields is deduced as const, so auto& is a const reference; in setColour it
    // is a writable one. Every case must therefore return an lvalue of the same type.
    switch (target) {
    case ColorTarget::FolderTitleColor:
        return design.style(TextSlot::FolderTitle).color;
    case ColorTarget::FolderContentsColor:
        return design.style(TextSlot::FolderContents).color;
    case ColorTarget::CaseTitleColor:
        return design.style(TextSlot::CaseTitle).color;
    case ColorTarget::CaseContentsColor:
        return design.style(TextSlot::CaseContents).color;
    case ColorTarget::FolderBackground:
        return design.folderBackground;
    case ColorTarget::CaseBackground:
        return design.caseBackground;
    case ColorTarget::SideTitleColor:
        return design.sideTitleColor;
    case ColorTarget::SideBackground:
        return design.sideBackground;
    }
    return design.sideBackground; // not reached: every target is a case above
}

} // namespace

TColor targetColor(const DesignFields &design, ColorTarget target)
{
    return colorOf(design, target);
}

void CaseDesign::addObserver(DesignObserver *observer)
{
    // Null and a pointer already in the list are ignored, so each observer is told once per
    // change.
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void CaseDesign::removeObserver(DesignObserver *observer)
{
    // Removing a pointer that was never added changes nothing.
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

template<typename Call> void CaseDesign::tell(Call call)
{
    // A copy: an observer may come or go while being told.
    for (DesignObserver *o : std::vector(observers_))
        call(*o);
}

CaseDesign::StyleBatch::StyleBatch(CaseDesign &design)
    : design_(design)
{
    // Batches may nest; only the count matters.
    ++design_.styleBatches_;
}

CaseDesign::StyleBatch::~StyleBatch()
{
    // Only the batch that brings the count back to zero announces, so nested batches together send
    // a single stylesChanged.
    if (--design_.styleBatches_ == 0)
        design_.announceStylesChanged();
}

void CaseDesign::setText(std::string title, std::vector<std::string> contents)
{
    fields_.title = std::move(title);
    fields_.contents = std::move(contents);
    announceTextChanged();
}

void CaseDesign::setStyle(TextSlot slot, TextStyle style)
{
    fields_.style(slot) = std::move(style);
    // Inside a batch the single-slot notice is dropped, because the batch's stylesChanged covers
    // it.
    if (styleBatches_ == 0)
        tell([slot](DesignObserver &o) { o.styleChanged(slot); });
}

void CaseDesign::setStyles(const std::array<TextStyle, 4> &styles)
{
    fields_.styles = styles;
    if (styleBatches_ == 0)
        announceStylesChanged();
}

void CaseDesign::setColour(ColorTarget target, TColor colour)
{
    // For a text target this writes the colour inside that slot's TextStyle.
    colorOf(fields_, target) = colour;
    if (styleBatches_ == 0)
        tell([target](DesignObserver &o) { o.colourChanged(target); });
}

void CaseDesign::setPicture(std::shared_ptr<const Picture> picture)
{
    fields_.picture = std::move(picture);
    tell([](DesignObserver &o) { o.pictureChanged(); });
}

void CaseDesign::resetColours()
{
    {
        // The inner block ends the batch, and with it sends the single stylesChanged for all eight
        // colours, before modified is set.
        const StyleBatch batch(*this);
        setColour(ColorTarget::FolderBackground, clWhite);
        setColour(ColorTarget::SideBackground, clBlack);
        setColour(ColorTarget::CaseBackground, clWhite);
        setColour(ColorTarget::FolderTitleColor, clBlack);
        setColour(ColorTarget::FolderContentsColor, clBlack);
        setColour(ColorTarget::SideTitleColor, clWhite);
        setColour(ColorTarget::CaseTitleColor, clBlack);
        setColour(ColorTarget::CaseContentsColor, clBlack);
    }
    fields_.modified = true;
}

void CaseDesign::resetToNew()
{
    setFileName(kUntitled);
    resetColours();
    applyPlacement(ImagePlacement::None);
    setText({}, {});
    applySpineTitle(SpineTitle::Stacked);
    // Assigned directly: no observer is told and modified is not touched.
    fields_.disc = DiscChoices();
    {
        const StyleBatch batch(*this);
        for (TextSlot slot : kAllTextSlots) {
            // Starts from the current style, so the colour set by resetColours and the charset are
            // kept.
            TextStyle s = style(slot);
            const bool isTitle = slot == TextSlot::FolderTitle || slot == TextSlot::CaseTitle;
            s.fontName = "Arial";
            s.bold = true;
            s.italic = false;
            s.underline = false;
            s.strikeout = false;
            s.size = isTitle ? 18 : 10;
            setStyle(slot, std::move(s));
        }
    }
    // Runs outside the batch: each slot whose alignment actually changes sends its own
    // alignmentChanged.
    for (TextSlot slot : kAllTextSlots)
        applyAlignment(slot, TextAlignment::Center);
    // Must come last, because resetColours and the apply calls above have set modified.
    fields_.modified = false;
}

void CaseDesign::announceTextChanged()
{
    tell([](DesignObserver &o) { o.textChanged(); });
}

void CaseDesign::applyPlacement(ImagePlacement placement)
{
    // An unchanged value returns here, before anyone is told or modified is set.
    if (placement == fields_.imagePlacement)
        return;
    fields_.imagePlacement = placement;
    tell([placement](DesignObserver &o) { o.placementChanged(placement); });
    fields_.modified = true;
}

void CaseDesign::applyAlignment(TextSlot slot, TextAlignment alignment)
{
    if (style(slot).alignment == alignment)
        return;
    fields_.style(slot).alignment = alignment;
    tell([slot, alignment](DesignObserver &o) { o.alignmentChanged(slot, alignment); });
    fields_.modified = true;
}

void CaseDesign::applySpineTitle(SpineTitle direction)
{
    if (fields_.spineTitle == direction)
        return;
    fields_.spineTitle = direction;
    tell([direction](DesignObserver &o) { o.spineTitleChanged(direction); });
    fields_.modified = true;
}

void CaseDesign::applyDiscChoices(const DiscChoices &choices)
{
    // There is no observer hook for the disc choices, so a change only sets modified.
    if (fields_.disc == choices)
        return;
    fields_.disc = choices;
    fields_.modified = true;
}

void CaseDesign::setFileName(const std::string &name)
{
    fields_.fileName = name;
    showFileName();
}

void CaseDesign::showFileName()
{
    const std::string &name = fields_.fileName;
    tell([&name](DesignObserver &o) { o.fileNameChanged(name); });
}

void CaseDesign::announceStylesChanged()
{
    tell([](DesignObserver &o) { o.stylesChanged(); });
}
