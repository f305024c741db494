#include "ColorsPage.h"

bool textSlotOf(ColorTarget target, TextSlot &slot)
{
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

ColorsPage::ColorsPage(CaseDesign &design, ColorsPageView &view)
    : design_(design)
    , view_(view)
{
    design_.addObserver(this);
}

ColorsPage::~ColorsPage()
{
    design_.removeObserver(this);
}

void ColorsPage::swatchPressed(std::string_view ident)
{
    currentColorName_ = std::string(ident);
}

void ColorsPage::swatchReleased()
{
    // The identifier stays text until it is applied; an unknown one raises EConvertError
    // before anything changes.
    setTargetColor(selected_, TextToColor(currentColorName_));
    design_.modified = true;
}

void ColorsPage::setTargetColor(ColorTarget target, TColor color)
{
    colorOf(design_, target) = color;
    view_.showTargetColor(target, color);
}

void ColorsPage::selectTarget(ColorTarget target)
{
    selected_ = target;
    view_.showSelectedTarget(target);
}

void ColorsPage::blackAndWhite()
{
    design_.resetColours();
}

void ColorsPage::pageShown()
{
    view_.showSideTitleSample(kSideTitleSample);
}

void ColorsPage::showAllColors()
{
    for (ColorTarget target : kAllColorTargets)
        view_.showTargetColor(target, targetColor(design_, target));
}

void ColorsPage::fontsPageRefresh()
{
    showAllColors();
}
