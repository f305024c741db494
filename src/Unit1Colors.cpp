/*
 * Builds the Colours page: a folder preview and a case preview made of shapes and clickable sample
 * labels, a radio button for each colour target, a palette of sixteen swatches and a "B/W" button.
 * Each click, press and checked radio button is passed through runGuarded to the ColorsPage object
 * in colorsPage_. ColorsPage in turn draws through ColorsPageWidgets, which checks a target's
 * radio button and paints a colour onto the sample labels or shapes for that target.
 * buildColorsPage creates the widgets first, then the view and colorsPage_, so it must run before
 * any handler in this file. PaletteKeys makes the whole palette a single Tab stop whose focus the
 * arrow keys move.
 */
#include "ClickableControls.h"
#include "CommandGuard.h"
#include "ScreenLook.h"
#include "Unit1.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

// The previews' fixed fonts: bold Arial 12 pt for the title samples, 8 pt for the contents
// samples, and the closest small font for the side titles (bold "Small Fonts" 6 pt).
QFont sampleFont(const char *family, int points)
{
    // Every sample font is bold. Its size is set in pixels, worked out from the point size by
    // pixelsForPoints.
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelsForPoints(points));
    font.setBold(true);
    return font;
}

QFont sideTitleFont()
{
    QFont font = sampleFont("Small Fonts", 6);
    // Qt uses the first installed family in this list, so the sample still looks narrow where
    // "Small Fonts" is missing.
    font.setFamilies({QStringLiteral("Small Fonts"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans")});
    return font;
}

// Only the bottom edge of a bevel is drawn: a sunken line along the rectangle's bottom.
QFrame *bottomLine(QWidget *page, const QRect &bevel)
{
    auto *line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // QRect::bottom() is top + height - 1, so the two-pixel line covers the rectangle's last row
    // and the row above it. For QRect(8, 8, 265, 265), bottom() is 272 and the line fills rows
    // 271–272.
    line->setGeometry(bevel.left(), bevel.bottom() - 1, bevel.width(), 2);
    return line;
}

// The small picture of "&B/W": a square half black, half white.
QIcon blackAndWhiteGlyph()
{
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    // The two halves fill x 2–7 and 8–13. The 11×11 rectangle drawn with a one-pixel pen covers
    // 2–13, so it frames both halves.
    painter.fillRect(QRect(2, 2, 6, 12), Qt::black);
    painter.fillRect(QRect(8, 2, 6, 12), Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(QRect(2, 2, 11, 11));
    return QIcon(glyph);
}

// The palette is one stop of the Tab key: the swatch that last had the focus takes it, and the
// arrow keys move it over the two rows of eight (Left and Right run on into the next row).
class PaletteKeys : public QObject
{
public:
    // Every swatch gets the filter, but only the first starts as a Tab stop. Tab therefore enters
    // the palette once, at swatch 0, until the arrow keys move that stop.
    PaletteKeys(std::array<MouseButtonTool *, 16> swatches, QObject *parent)
        : QObject(parent)
        , swatches_(swatches)
    {
        for (MouseButtonTool *swatch : swatches_) {
            swatch->setFocusPolicy(Qt::NoFocus);
            swatch->installEventFilter(this);
        }
        swatches_.front()->setFocusPolicy(Qt::TabFocus);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const auto found = std::find(swatches_.cbegin(), swatches_.cend(), watched);
        // Only unmodified key presses on one of the watched swatches are handled. Shift+arrow, for
        // example, passes on to the swatch.
        if (found == swatches_.cend() || key->modifiers() != Qt::NoModifier)
            return false;
        const int index = static_cast<int>(found - swatches_.cbegin());
        constexpr int kColumns = 8;
        constexpr int kLast = 15;
        int next = index;
        // Examples: Right on 7 gives 8, the start of the second row, and Left on 8 gives 7. Left
        // on 0 and Right on 15 stay put. Up from 3 and Down from 12 also stay put, yet the key is
        // still consumed. Any other key, including Tab, returns false and is not handled here.
        switch (key->key()) {
        case Qt::Key_Left:
            next = std::max(0, index - 1);
            break;
        case Qt::Key_Right:
            next = std::min(kLast, index + 1);
            break;
        case Qt::Key_Up:
            next = index >= kColumns ? index - kColumns : index;
            break;
        case Qt::Key_Down:
            next = index < kColumns ? index + kColumns : index;
            break;
        default:
            return false;
        }
        moveFocus(index, next);
        return true;
    }

private:
    void moveFocus(int from, int to)
    {
        // When nothing would move, the Tab stop and focus are left as they are.
        if (from == to)
            return;
        MouseButtonTool *target = swatches_[static_cast<std::size_t>(to)];
        // The single Tab stop passes to the target before it takes focus, so a later Tab into the
        // palette lands on this swatch.
        target->setFocusPolicy(Qt::TabFocus);
        swatches_[static_cast<std::size_t>(from)]->setFocusPolicy(Qt::NoFocus);
        target->setFocus(Qt::TabFocusReason);
    }

    // These pointers do not own the swatches. The arrow logic treats indexes 0–7 as the top row
    // and 8–15 as the bottom row, in the order buildColorsPage passes them.
    std::array<MouseButtonTool *, 16> swatches_;
};

} // namespace

// Shows the Colours page logic on the page's widgets.
class ColorsPageWidgets : public ColorsPageView
{
public:
    // The view keeps only a reference. The form owns the view through colorsView_.
    explicit ColorsPageWidgets(TForm1 &form)
        : form_(form)
    {
    }

    void showSelectedTarget(ColorTarget target) override
    {
        // If the button was not already checked, it emits toggled(true), and the connection made
        // in buildColorsPage calls selectTarget for the same target. Checking a button that is
        // already checked emits nothing.
        form_.targetButton(target)->setChecked(true);
    }

    void showTargetColor(ColorTarget target, TColor color) override
    {
        const QColor shown = screenColor(color);
        switch (target) {
        case ColorTarget::FolderTitleColor:
        case ColorTarget::FolderContentsColor:
        case ColorTarget::CaseTitleColor:
        case ColorTarget::CaseContentsColor: {
            TextSlot slot;
            // textSlotOf turns one of the four text targets into its slot, and colorSample maps
            // that slot to Label3, Label4, Label7 or Label8.
            textSlotOf(target, slot);
            setTextColor(form_.colorSample(slot), shown);
            break;
        }
        case ColorTarget::FolderBackground:
            form_.Shape1->setBrushColor(shown);
            break;
        case ColorTarget::CaseBackground:
            form_.Shape3->setBrushColor(shown);
            break;
        case ColorTarget::SideTitleColor:
            // The side title colour is applied to both side labels, and the side background below
            // to both side shapes.
            setTextColor(form_.Label5, shown);
            setTextColor(form_.Label6, shown);
            break;
        case ColorTarget::SideBackground:
            form_.Shape2->setBrushColor(shown);
            form_.Shape4->setBrushColor(shown);
            break;
        }
    }

    void showSideTitleSample(std::string_view text) override
    {
        // A carriage return breaks the label's line.
        QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        shown.replace(QChar('\r'), QChar('\n'));
        for (QLabel *label : {form_.Label5, form_.Label6}) {
            label->setText(shown);
            // The side labels are only positioned, never given a size, so each new text resizes
            // them.
            label->adjustSize();
        }
    }

private:
    TForm1 &form_;
};

void TForm1::buildColorsPage(QWidget *page)
{
    // Only the bottom of this 265-pixel frame is drawn, at rows 271–272.
    Bevel1 = bottomLine(page, QRect(8, 8, 265, 265));

    Label9 = new QLabel(QStringLiteral("Folder"), page);
    Label9->move(24, 16);
    Label9->adjustSize();
    Shape1 = new ShapeBox(page);
    Shape1->setGeometry(24, 32, 105, 105);
    Label3 = new ClickLabel(page);
    Label3->setGeometry(56, 40, 41, 17);
    Label3->setText(QStringLiteral("Title"));
    Label3->setFont(sampleFont("Arial", 12));
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label4 = new ClickLabel(page);
    Label4->setGeometry(32, 64, 89, 28);
    Label4->setText(QStringLiteral("Example of contents font"));
    Label4->setFont(sampleFont("Arial", 8));
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label4->setWordWrap(true);

    StaticText1 = new QLabel(QStringLiteral("For best color result, use a color printer."), page);
    StaticText1->setGeometry(144, 32, 113, 41);
    StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StaticText1->setWordWrap(true);
    setFixedTextColor(*StaticText1, screenColor(clTeal));

    // All target buttons sit at x 168 and are 17 pixels high. For example, a laid-out width of 81
    // against a fitted width of 90 gives 90.
    const auto radio = [page](const char *caption, int top, int width) {
        auto *button = new QRadioButton(QString::fromLatin1(caption), page);
        // Wider than laid out where this system's font needs it, so the caption fits.
        button->setGeometry(168, top, std::max(width, radioButtonFitWidth(*button)), 17);
        return button;
    };
    RadioButton1 = radio("Title", 80, 81);
    RadioButton2 = radio("Contents", 100, 81);
    RadioButton3 = radio("Background", 120, 97);

    // This rectangle's bottom is 147, so the line at rows 146–147 separates the folder preview
    // from the case preview.
    Bevel2 = bottomLine(page, QRect(16, 144, 249, 4));

    Label10 = new QLabel(QStringLiteral("Case"), page);
    Label10->move(24, 152);
    Label10->adjustSize();
    Shape2 = new ShapeBox(page);
    // The spine shapes and the front shape meet with one shared pixel column: 24 + 17 - 1 = 40,
    // where Shape3 starts, and 40 + 105 - 1 = 144, where Shape4 starts.
    Shape2->setGeometry(24, 168, 17, 97);
    Shape3 = new ShapeBox(page);
    Shape3->setGeometry(40, 168, 105, 97);
    Shape4 = new ShapeBox(page);
    Shape4->setGeometry(144, 168, 17, 97);
    Label6 = new ClickLabel(page);
    Label6->move(30, 184);
    Label5 = new ClickLabel(page);
    Label5->move(148, 184);
    // The side labels get their text later, from showSideTitleSample. Label6 lies over the left
    // spine and Label5 over the right spine.
    for (ClickLabel *label : {Label5, Label6}) {
        label->setFont(sideTitleFont());
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->adjustSize();
    }
    Label7 = new ClickLabel(page);
    Label7->setGeometry(72, 176, 41, 17);
    Label7->setText(QStringLiteral("Title"));
    Label7->setFont(sampleFont("Arial", 12));
    Label7->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label8 = new ClickLabel(page);
    Label8->setGeometry(48, 200, 89, 28);
    Label8->setText(QStringLiteral("Example of contents font"));
    Label8->setFont(sampleFont("Arial", 8));
    Label8->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label8->setWordWrap(true);

    RadioButton4 = radio("Title", 168, 97);
    RadioButton5 = radio("Contents", 188, 97);
    RadioButton6 = radio("Background", 208, 97);
    RadioButton7 = radio("Side title", 228, 97);
    RadioButton8 = radio("Side background", 248, 103);

    // The palette: two rows of eight swatches, 23 pixels apart, inside a one-pixel border.
    ToolBar1 = new QWidget(page);
    // Inside this strip each swatch sits at x = 1 + column × 23 and y = 1 + 2 or 1 + 24. For
    // example, column 3 of row 1 is at (70, 25).
    ToolBar1->setGeometry(8, 284, 193, 54);
    constexpr int kBorder = 1;
    constexpr int kSwatchWidth = 23;
    constexpr int kSwatchHeight = 22;
    constexpr int kRowTops[] = {2, 24};
    // This array, pressHandlers and kPaletteSwatches run in parallel: index i pairs a form field,
    // its press handler and its palette entry.
    const std::array<MouseButtonTool **, 16> swatches {
        &ToolButton2,  &ToolButton3,  &ToolButton4,  &ToolButton5,  &ToolButton6,  &ToolButton7,
        &ToolButton8,  &ToolButton9,  &ToolButton12, &ToolButton13, &ToolButton14, &ToolButton15,
        &ToolButton16, &ToolButton17, &ToolButton18, &ToolButton19};
    using Handler = void (TForm1::*)();
    const std::array<Handler, 16> pressHandlers {
        &TForm1::ToolButton2MouseDown,  &TForm1::ToolButton3MouseDown,
        &TForm1::ToolButton4MouseDown,  &TForm1::ToolButton5MouseDown,
        &TForm1::ToolButton6MouseDown,  &TForm1::ToolButton7MouseDown,
        &TForm1::ToolButton8MouseDown,  &TForm1::ToolButton9MouseDown,
        &TForm1::ToolButton12MouseDown, &TForm1::ToolButton13MouseDown,
        &TForm1::ToolButton14MouseDown, &TForm1::ToolButton15MouseDown,
        &TForm1::ToolButton16MouseDown, &TForm1::ToolButton17MouseDown,
        &TForm1::ToolButton18MouseDown, &TForm1::ToolButton19MouseDown};
    for (std::size_t i = 0; i < kPaletteSwatches.size(); ++i) {
        const PaletteSwatch &swatch = kPaletteSwatches[i];
        auto *button = new SwatchButton(ToolBar1);
        button->setGeometry(kBorder + swatch.column * kSwatchWidth, kBorder + kRowTops[swatch.row],
                            kSwatchWidth, kSwatchHeight);
        // The swatch's picture is the ImageList1 icon that the palette entry names.
        button->setIcon(ImageList1.icon(swatch.imageIndex));
        button->setIconSize(QSize(ImageList::kSize, ImageList::kSize));
        *swatches[i] = button;
        const Handler pressed = pressHandlers[i];
        // The captured member-function pointer calls that swatch's handler, which passes its own
        // index to paletteSwatchPressed.
        connect(button, &MouseButtonTool::mouseDown, this, [this, pressed] { (this->*pressed)(); });
        // Every swatch's release goes to the one ToolButton2MouseUp handler, whichever swatch it
        // was.
        connect(button, &MouseButtonTool::mouseUp, this, &TForm1::ToolButton2MouseUp);
    }
    std::array<MouseButtonTool *, 16> swatchButtons {};
    // The fields are read only after the loop has filled them.
    std::transform(swatches.cbegin(), swatches.cend(), swatchButtons.begin(),
                   [](MouseButtonTool **swatch) { return *swatch; });
    // PaletteKeys is a child of ToolBar1 and is deleted with it.
    new PaletteKeys(swatchButtons, ToolBar1);

    SpeedButton3 = new QPushButton(blackAndWhiteGlyph(), QStringLiteral("&B/W"), page);
    SpeedButton3->setGeometry(208, 298, 65, 26);
    SpeedButton3->setIconSize(QSize(16, 16));
    SpeedButton3->setToolTip(QStringLiteral("Reset colors to black and white"));
    connect(SpeedButton3, &QPushButton::clicked, this, &TForm1::SpeedButton3Click);

    // The samples lie over the shapes.
    for (QWidget *sample : {static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label4),
                            static_cast<QWidget *>(Label5), static_cast<QWidget *>(Label6),
                            static_cast<QWidget *>(Label7), static_cast<QWidget *>(Label8)})
        sample->raise();

    connect(Label3, &ClickLabel::clicked, this, &TForm1::Label3Click);
    connect(Label4, &ClickLabel::clicked, this, &TForm1::Label4Click);
    connect(Label7, &ClickLabel::clicked, this, &TForm1::Label7Click);
    connect(Label8, &ClickLabel::clicked, this, &TForm1::Label8Click);
    // Both side labels select the side title colour, and both side shapes, further down, select
    // the side background.
    connect(Label5, &ClickLabel::clicked, this, &TForm1::Label6Click);
    connect(Label6, &ClickLabel::clicked, this, &TForm1::Label6Click);
    connect(Shape1, &ShapeBox::mouseDown, this, &TForm1::Shape1MouseDown);
    connect(Shape3, &ShapeBox::mouseDown, this, &TForm1::Shape3MouseDown);
    connect(Shape2, &ShapeBox::mouseDown, this, &TForm1::Shape2MouseDown);
    connect(Shape4, &ShapeBox::mouseDown, this, &TForm1::Shape2MouseDown);

    // The view is created after the widgets it reads. colorsPage_ draws through it from the start.
    colorsView_ = std::make_unique<ColorsPageWidgets>(*this);
    colorsPage_ = std::make_unique<ColorsPage>(design_, *colorsView_);
    // Re-selecting the current target checks its radio button. The toggled connections do not
    // exist yet, so no handler runs. showAllColors then paints every target.
    colorsPage_->selectTarget(colorsPage_->selectedTarget());
    colorsPage_->showAllColors();

    // A target's radio button that becomes checked selects it.
    for (ColorTarget target : kAllColorTargets) {
        // Each change of radio button emits toggled twice: false for the old button and true for
        // the new one. Only the checked one selects, so each change selects once.
        connect(targetButton(target), &QRadioButton::toggled, this, [this, target](bool checked) {
            if (checked)
                runGuarded([this, target] { colorsPage_->selectTarget(target); });
        });
    }
}

QRadioButton *TForm1::targetButton(ColorTarget target) const
{
    const std::array<QRadioButton *, 8> buttons {RadioButton1, RadioButton2, RadioButton3,
                                                 RadioButton4, RadioButton5, RadioButton6,
                                                 RadioButton7, RadioButton8};
    // The target's numeric value picks the button, so ColorTarget's order has to follow
    // RadioButton1 to RadioButton8.
    return buttons[static_cast<std::size_t>(target)];
}

QLabel *TForm1::colorSample(TextSlot slot) const
{
    const std::array<QLabel *, 4> samples {Label3, Label4, Label7, Label8};
    // The slot's numeric value picks the label, so TextSlot's order has to follow Label3, Label4,
    // Label7, Label8.
    return samples[static_cast<std::size_t>(slot)];
}

const std::string &TForm1::currentColorName() const
{
    return colorsPage_->currentColorName();
}

void TForm1::TabSheet2Show()
{
    runGuarded([this] { colorsPage_->pageShown(); });
}

void TForm1::paletteSwatchPressed(std::size_t index)
{
    // index comes only from the sixteen press handlers, 0–15, and is turned into that palette
    // entry's ident.
    runGuarded([this, index] { colorsPage_->swatchPressed(kPaletteSwatches[index].ident); });
}

void TForm1::ToolButton2MouseDown()
{
    // The button numbers and palette indexes differ: ToolButton2–9 are indexes 0–7, and
    // ToolButton12–19 are 8–15.
    paletteSwatchPressed(0);
}

void TForm1::ToolButton3MouseDown()
{
    paletteSwatchPressed(1);
}

void TForm1::ToolButton4MouseDown()
{
    paletteSwatchPressed(2);
}

void TForm1::ToolButton5MouseDown()
{
    paletteSwatchPressed(3);
}

void TForm1::ToolButton6MouseDown()
{
    paletteSwatchPressed(4);
}

void TForm1::ToolButton7MouseDown()
{
    paletteSwatchPressed(5);
}

void TForm1::ToolButton8MouseDown()
{
    paletteSwatchPressed(6);
}

void TForm1::ToolButton9MouseDown()
{
    paletteSwatchPressed(7);
}

void TForm1::ToolButton12MouseDown()
{
    paletteSwatchPressed(8);
}

void TForm1::ToolButton13MouseDown()
{
    paletteSwatchPressed(9);
}

void TForm1::ToolButton14MouseDown()
{
    paletteSwatchPressed(10);
}

void TForm1::ToolButton15MouseDown()
{
    paletteSwatchPressed(11);
}

void TForm1::ToolButton16MouseDown()
{
    paletteSwatchPressed(12);
}

void TForm1::ToolButton17MouseDown()
{
    paletteSwatchPressed(13);
}

void TForm1::ToolButton18MouseDown()
{
    paletteSwatchPressed(14);
}

void TForm1::ToolButton19MouseDown()
{
    paletteSwatchPressed(15);
}

void TForm1::ToolButton2MouseUp()
{
    // Shared by every swatch. The release carries no index.
    runGuarded([this] { colorsPage_->swatchReleased(); });
}

void TForm1::Label3Click()
{
    runGuarded([this] { colorsPage_->selectTarget(ColorTarget::FolderTitleColor); });
}

void TForm1::Label4Click()
{
    runGuarded([this] { colorsPage_->selectTarget(ColorTarget::FolderContentsColor); });
}

void TForm1::Shape1MouseDown()
{
    runGuarded([this] { colorsPage_->selectTarget(ColorTarget::FolderBackground); });
}

void TForm1::Label7Click()
{
    runGuarded([this] { colorsPage_->selectTarget(ColorTarget::CaseTitleColor); });
}

void TForm1::Label8Click()
{
    runGuarded([this] { colorsPage_->selectTarget(ColorTarget::CaseContentsColor); });
}

void TForm1::Shape3MouseDown()
{
    runGuarded([this] { colorsPage_->selectTarget(ColorTarget::CaseBackground); });
}

void TForm1::Label6Click()
{
    runGuarded([this] { colorsPage_->selectTarget(ColorTarget::SideTitleColor); });
}

void TForm1::Shape2MouseDown()
{
    runGuarded([this] { colorsPage_->selectTarget(ColorTarget::SideBackground); });
}

void TForm1::SpeedButton3Click()
{
    // Through runGuarded like every other command on this page.
    runGuarded([this] { colorsPage_->blackAndWhite(); });
}
