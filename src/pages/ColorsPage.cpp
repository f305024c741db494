/*
 * Links the Colours page's controls to the shared CaseDesign and keeps the view's previews in step
 * through the observer calls. The page registers with the design when it is built and unregisters
 * when it is destroyed, so the design must outlive it. Applying a colour takes two steps:
 * swatchPressed stores the identifier, and swatchReleased converts it and applies it to the
 * selected target.
 */
#include "ColorsPage.h"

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
    design_.setColour(selected_, TextToColor(currentColorName_));
    // Reached only when the conversion and setColour did not throw.
    design_.setModified(true);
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
        view_.showTargetColor(target, design_.colour(target));
}

void ColorsPage::colourChanged(ColorTarget target)
{
    view_.showTargetColor(target, design_.colour(target));
}

void ColorsPage::styleChanged(TextSlot slot)
{
    // The font dialog sets a block's colour with its font.
    for (ColorTarget target : kAllColorTargets) {
        TextSlot of;
        // Targets without a text slot, such as shapes, are skipped; only those tied to the changed
        // slot are repainted.
        if (textSlotOf(target, of) && of == slot)
            view_.showTargetColor(target, design_.colour(target));
    }
}

void ColorsPage::stylesChanged()
{
    showAllColors();
}
