#pragma once

#include "CaseDesign.h"

#include <string>

// The modal font dialog. The window answers with its own dialog, tests with a script. It is
// preset with a block's whole style; the style it gives back is the block's font, colour and
// script, and its alignment is none of the dialog's business.
class FontChooser
{
public:
    virtual ~FontChooser() = default;
    virtual void setFont(const TextStyle &font) = 0;
    // Shows the dialog and returns when it closes: true for OK, false for Cancel. After
    // Cancel font() is the preset again.
    virtual bool execute() = 0;
    virtual TextStyle font() const = 0;
};

// "Arial, 18p": the font name, a comma and a blank, the size in whole points and "p".
std::string fontSummaryLine(const TextStyle &style);

// What the Fonts page shows. The window implements it with its labels and radio buttons.
class FontsPageView
{
public:
    virtual ~FontsPageView() = default;
    // The block's sample on the Fonts page in the block's whole style, alignment included.
    virtual void showFontSample(TextSlot slot, const TextStyle &style) = 0;
    virtual void showSummaryLine(TextSlot slot, const std::string &line) = 0;
    // The group's alignment button for the value is the checked one.
    virtual void showAlignmentChecked(TextSlot slot, TextAlignment alignment) = 0;
};

// The Fonts page: "Set font", the alignment buttons and the page refresh, on the one current
// design.
class FontsPage : public DesignObserver
{
public:
    FontsPage(CaseDesign &design, FontsPageView &view);
    ~FontsPage() override;
    FontsPage(const FontsPage &) = delete;
    FontsPage &operator=(const FontsPage &) = delete;

    // "Set font" of a block: the dialog is preset with the block's whole font and read back
    // when it closes, whether the user chose OK or Cancel. Sets modified either way.
    void setFont(TextSlot slot, FontChooser &dialog);
    // A group's checked alignment button changed. Acts, and sets modified, only when the
    // block's alignment changes.
    void chooseAlignment(TextSlot slot, TextAlignment alignment);
    // The page refresh: the four summary lines are rewritten, in slot order, and the four
    // samples drawn again. Does not touch modified.
    void refresh();

    // The samples and summary lines follow the design, whoever changed it.
    void styleChanged(TextSlot slot) override;
    void stylesChanged() override;
    // A sample takes its block's colour and stands on its paper's colour.
    void colourChanged(ColorTarget target) override;
    void alignmentChanged(TextSlot slot, TextAlignment alignment) override;

private:
    CaseDesign &design_;
    FontsPageView &view_;
};
