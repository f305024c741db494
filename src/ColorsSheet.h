#pragma once

#include "ColorsPage.h"
#include "FormPlace.h"

#include <QWidget>
#include <array>
#include <memory>
#include <span>
#include <string>

class ClickLabel;
class ImageList;
class MouseButtonTool;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class ShapeBox;

// The main window's "Colors" page: the folder's and the case's papers with their text samples,
// the eight colour targets, the palette of sixteen swatches and the black-and-white button. It
// shows the Colours page logic (ColorsPage) on its widgets.
class ColorsSheet : public QWidget, private ColorsPageView
{
    Q_OBJECT

public:
    // Builds the page's controls with the parent's font, the swatches' squares from the image
    // list; the design must outlive the page.
    ColorsSheet(CaseDesign &design, const ImageList &swatchIcons, QWidget *parent);
    ~ColorsSheet() override;

    // The page's controls at their places, in the order they are made (which is their tab
    // order); the builder and its test read this one table. The swatches lie in ToolBar1.
    static std::span<const FormPlace> places();

    // Handlers.
    void TabSheet2Show();
    // A mouse button pressed on the swatch of that index (0 to 15, as kPaletteSwatches).
    void ToolButtonMouseDown(std::size_t swatch);
    // A mouse button released on any swatch.
    void ToolButton2MouseUp();
    void Label3Click();
    void Label4Click();
    void Shape1MouseDown();
    void Label7Click();
    void Label8Click();
    void Shape3MouseDown();
    void Label6Click(); // Label5 and Label6
    void Shape2MouseDown(); // Shape2 and Shape4
    void SpeedButton3Click();

    // For tests: the page's logic, a target's radio button and a block's text sample (Label3,
    // Label4, Label7, Label8).
    const ColorsPage &colorsPage() const { return *colorsPage_; }
    // Selects the target as a click on its sample does (the Disc page's picture asks this).
    void selectTarget(ColorTarget target) { colorsPage_->selectTarget(target); }
    QRadioButton *targetButton(ColorTarget target) const;
    QLabel *colorSample(TextSlot slot) const;

private:
    void showSelectedTarget(ColorTarget target) override;
    void showTargetColor(ColorTarget target, TColor color) override;
    void showSideTitleSample(std::string_view text) override;
    void buildFolder();
    void buildCase();
    void buildPalette(const ImageList &swatchIcons);
    void connectHandlers();

    QFrame *Bevel1 = nullptr;
    QFrame *Bevel2 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    ShapeBox *Shape1 = nullptr;
    ShapeBox *Shape2 = nullptr;
    ShapeBox *Shape3 = nullptr;
    ShapeBox *Shape4 = nullptr;
    ClickLabel *Label3 = nullptr;
    ClickLabel *Label4 = nullptr;
    ClickLabel *Label5 = nullptr;
    ClickLabel *Label6 = nullptr;
    ClickLabel *Label7 = nullptr;
    ClickLabel *Label8 = nullptr;
    QLabel *StaticText1 = nullptr;
    // The targets in the order of ColorTarget: RadioButton1 to RadioButton8.
    std::array<QRadioButton *, 8> targetButtons_ {};
    QWidget *ToolBar1 = nullptr;
    // ToolButton2 to ToolButton9 and ToolButton12 to ToolButton19, in the order of
    // kPaletteSwatches.
    std::array<MouseButtonTool *, 16> swatches_ {};
    QPushButton *SpeedButton3 = nullptr;
    // After the widgets: made once they stand, destroyed before them.
    std::unique_ptr<ColorsPage> colorsPage_;
};
