#pragma once

#include "CharacterSets.h"
#include "ColorText.h"
#include "DiscChoices.h"
#include "Picture.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum class TextSlot { FolderTitle = 0, FolderContents = 1, CaseTitle = 2, CaseContents = 3 };
inline constexpr std::array<TextSlot, 4> kAllTextSlots {
    TextSlot::FolderTitle, TextSlot::FolderContents, TextSlot::CaseTitle, TextSlot::CaseContents};

// File codes 0, 1, 2.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// File codes 0 to 3.
enum class ImagePlacement { None = 0, FolderOnly = 1, CaseOnly = 2, Both = 3 };

// How the title stands on the two spines: one letter under the other, or turned a quarter turn
// to read along the spine, downwards (the tops of the letters towards the case paper's right
// edge, as on most shop-bought inlays) or upwards.
enum class SpineTitle { Stacked = 0, TopToBottom = 1, BottomToTop = 2 };

inline constexpr const char *kUntitled = "Untitled";
inline constexpr std::size_t kMaxFontNameChars = 31;

struct TextStyle
{
    std::string fontName = "Arial";
    int size = 18; // whole points
    TColor color = clBlack;
    bool bold = true;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    TextAlignment alignment = TextAlignment::Center;
    int charset = ANSI_CHARSET; // not stored in the design file

    // An empty name leaves the current one; a longer one is cut to 31 characters (not bytes).
    void setFontName(const std::string &name);

    bool operator==(const TextStyle &) const = default;
};

// Cuts UTF-8 text to at most maxChars characters without splitting a multi-byte sequence.
std::string cutToCharacters(const std::string &text, std::size_t maxChars);

// Everything the design holds, as plain values.
struct DesignFields
{
    std::string title;
    std::vector<std::string> contents;
    std::array<TextStyle, 4> styles {
        TextStyle {"Arial", 18, clBlack, true, false, false, false, TextAlignment::Center,
                   ANSI_CHARSET},
        TextStyle {"Arial", 10, clBlack, true, false, false, false, TextAlignment::Center,
                   DEFAULT_CHARSET},
        TextStyle {"Arial", 18, clBlack, true, false, false, false, TextAlignment::Center,
                   ANSI_CHARSET},
        TextStyle {"Arial", 10, clBlack, true, false, false, false, TextAlignment::Center,
                   DEFAULT_CHARSET},
    };
    TColor folderBackground = clWhite;
    TColor caseBackground = clWhite;
    TColor sideBackground = clBlack; // both spines
    TColor sideTitleColor = clWhite; // both side titles; not stored in the design file
    ImagePlacement imagePlacement = ImagePlacement::None;
    SpineTitle spineTitle = SpineTitle::Stacked; // both spines
    std::string imagePath;
    std::shared_ptr<const Picture> picture;
    DiscChoices disc; // what the disc label shows
    std::string fileName = kUntitled;
    bool modified = false;

    TextStyle &style(TextSlot slot) { return styles[static_cast<std::size_t>(slot)]; }
    const TextStyle &style(TextSlot slot) const { return styles[static_cast<std::size_t>(slot)]; }

    bool operator==(const DesignFields &) const = default;
};

// True when the two designs hold the same values in every field that a design file stores:
// title, contents, the four styles (character sets aside), the three backgrounds, the placement,
// the picture's path, the spine title's direction and the disc label's choices. The file name,
// modified, the picture itself and the side titles' colour are not compared.
bool sameSavedFields(const DesignFields &a, const DesignFields &b);

// Which colour the palette sets. The order is the order in which the targets are tested.
enum class ColorTarget {
    FolderTitleColor,
    FolderContentsColor,
    FolderBackground,
    CaseTitleColor,
    CaseContentsColor,
    CaseBackground,
    SideTitleColor,
    SideBackground,
};

inline constexpr std::array<ColorTarget, 8> kAllColorTargets {
    ColorTarget::FolderTitleColor, ColorTarget::FolderContentsColor, ColorTarget::FolderBackground,
    ColorTarget::CaseTitleColor,   ColorTarget::CaseContentsColor,   ColorTarget::CaseBackground,
    ColorTarget::SideTitleColor,   ColorTarget::SideBackground};

// The text slot whose colour a text target sets; false for the four other targets.
bool textSlotOf(ColorTarget target, TextSlot &slot);

// The design's value that a target sets.
TColor targetColor(const DesignFields &design, ColorTarget target);

// What listens to the design: each hook names the part of the design that changed, and is
// called right after the change. Every hook has an empty default so that a listener
// implements only what it shows.
class DesignObserver
{
public:
    virtual ~DesignObserver() = default;
    // The design's file name is to be shown (a change, or the end of an open or a save).
    virtual void fileNameChanged(const std::string &fileName) { (void)fileName; }
    // The title and the contents were replaced as a whole (New, Open).
    virtual void textChanged() { }
    // One block's font (name, size, colour, flags and script) changed.
    virtual void styleChanged(TextSlot slot) { (void)slot; }
    // Every block's style and every colour may have changed at once: show them all anew.
    virtual void stylesChanged() { }
    // One colour target took a colour.
    virtual void colourChanged(ColorTarget target) { (void)target; }
    // A block's alignment changed.
    virtual void alignmentChanged(TextSlot slot, TextAlignment alignment)
    {
        (void)slot;
        (void)alignment;
    }
    // The picture's placement changed.
    virtual void placementChanged(ImagePlacement placement) { (void)placement; }
    // The picture itself changed (or became none).
    virtual void pictureChanged() { }
    // The direction of the spine title changed.
    virtual void spineTitleChanged(SpineTitle spineTitle) { (void)spineTitle; }
};

// The one current design. Its values change only through the calls below, which keep the
// design's rules (which changes set modified, which apply only when they change something)
// and tell every observer which part changed. Not copyable: the observers watch this
// instance. Copy its fields() where a snapshot is needed.
class CaseDesign
{
public:
    CaseDesign() = default;
    CaseDesign(const CaseDesign &) = delete;
    CaseDesign &operator=(const CaseDesign &) = delete;

    const DesignFields &fields() const { return fields_; }
    // Replaces every value at once, telling no one (a snapshot put back, a design set up
    // whole before anything shows it).
    void setFields(const DesignFields &values) { fields_ = values; }

    void addObserver(DesignObserver *observer);
    void removeObserver(DesignObserver *observer);

    const std::string &title() const { return fields_.title; }
    const std::vector<std::string> &contents() const { return fields_.contents; }
    const TextStyle &style(TextSlot slot) const { return fields_.style(slot); }
    TColor colour(ColorTarget target) const { return targetColor(fields_, target); }
    TColor folderBackground() const { return fields_.folderBackground; }
    TColor caseBackground() const { return fields_.caseBackground; }
    TColor sideBackground() const { return fields_.sideBackground; }
    TColor sideTitleColor() const { return fields_.sideTitleColor; }
    ImagePlacement imagePlacement() const { return fields_.imagePlacement; }
    SpineTitle spineTitle() const { return fields_.spineTitle; }
    const DiscChoices &disc() const { return fields_.disc; }
    const std::string &imagePath() const { return fields_.imagePath; }
    const std::shared_ptr<const Picture> &picture() const { return fields_.picture; }
    const std::string &fileName() const { return fields_.fileName; }
    bool modified() const { return fields_.modified; }

    // The text boxes' own edits: the value is taken, nobody is told (the box already shows
    // it) and modified stays as it is.
    void takeTitle(std::string title) { fields_.title = std::move(title); }
    void takeContents(std::vector<std::string> contents) { fields_.contents = std::move(contents); }
    // Title and contents replaced together, told as one text change. Does not touch modified.
    void setText(std::string title, std::vector<std::string> contents);

    // A block's whole style; tells the block's style change. Does not touch modified.
    void setStyle(TextSlot slot, TextStyle style);
    // Every block's style at once; tells one change of all styles. Does not touch modified.
    void setStyles(const std::array<TextStyle, 4> &styles);
    // A target's colour; tells that target's change. Does not touch modified.
    void setColour(ColorTarget target, TColor colour);

    // The picture file's path, told to no one: the picture that goes with it follows.
    void setImagePath(std::string path) { fields_.imagePath = std::move(path); }
    // The picture itself (null for none); tells the picture's change.
    void setPicture(std::shared_ptr<const Picture> picture);

    void setModified(bool modified) { fields_.modified = modified; }

    // folder white, spines black, case white, folder texts black, side titles white, case
    // texts black; then one change of all styles; then modified.
    void resetColours();
    // The New command's reset, in this order: untitled, colours reset, no picture, texts
    // cleared, the spine title stacked, the disc label's choices at their defaults, default fonts
    // (Arial, bold, 18 for titles and 10 for contents), one change of all styles, every block
    // centred, and last modified cleared.
    void resetToNew();

    // A placement chosen as on the Image page: only a change applies it, tells it and sets
    // modified (a radio button's handler runs only when its button becomes checked).
    void applyPlacement(ImagePlacement placement);
    // An alignment chosen as on the Fonts page: only a change applies, tells, sets modified.
    void applyAlignment(TextSlot slot, TextAlignment alignment);
    // A direction of the spine title chosen on the Text page: only a change applies, tells,
    // sets modified.
    void applySpineTitle(SpineTitle direction);
    // The disc label's choices: only a change applies and sets modified.
    void applyDiscChoices(const DiscChoices &choices);
    // The disc label's choices taken as a load reads them: modified stays as it is.
    void setDiscChoices(const DiscChoices &choices) { fields_.disc = choices; }

    // The file name, shown at once.
    void setFileName(const std::string &name);
    // The file name taken without showing it yet (an open or a save in progress keeps the old
    // name in view); showFileName shows it when the command is done.
    void setFileNameUnshown(const std::string &name) { fields_.fileName = name; }
    void showFileName();

    // Tells every observer that all styles and colours may have changed.
    void announceStylesChanged();
    // Tells every observer that the title and contents were replaced.
    void announceTextChanged();

    // Changes of styles and colours made while one lives are told as one change of all
    // styles when it ends (also when it ends by an exception); alone they tell nothing.
    class StyleBatch
    {
    public:
        explicit StyleBatch(CaseDesign &design);
        ~StyleBatch();
        StyleBatch(const StyleBatch &) = delete;
        StyleBatch &operator=(const StyleBatch &) = delete;

    private:
        CaseDesign &design_;
    };

private:
    template<typename Call> void tell(Call call);

    DesignFields fields_;
    std::vector<DesignObserver *> observers_;
    int styleBatches_ = 0;
};
