/*
 * Builds the colours page of the design dialog: a folder preview and a case preview made of shapes
 * and text samples, a radio button for each of the eight colour targets, a palette of sixteen
 * swatches and a black-and-white reset button. Every control takes its place from the kPlaces
 * table, whose rows are found by name while compiling. Each click, press and toggle goes through
 * runGuarded to the ColorsPage, which holds the choices and answers through this sheet as its
 * ColorsPageView (showSelectedTarget, showTargetColor, showSideTitleSample). The controls must all
 * exist before the ColorsPage is made, because it paints them at once, and the handlers are
 * connected only after that first painting.
 */
#include "ColorsSheet.h"

#include "ClickableControls.h"
#include "CommandGuard.h"
#include "ImageList.h"
#include "ScreenLook.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <string_view>

namespace {

// The previews' fixed fonts: bold Arial 12 pt for the title samples, 8 pt for the contents
// samples, and the closest small font for the side titles (bold "Small Fonts" 6 pt).
QFont sampleFont(const char *family, int points)
{
    // The size is set in pixels, converted from points, and every sample is bold whatever the
    // caller asks.
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelsForPoints(points));
    font.setBold(true);
    return font;
}

QFont sideTitleFont()
{
    QFont font = sampleFont("Small Fonts", 6);
    // This list replaces the single family set above; Qt tries the names in order, so a system
    // without Small Fonts falls back to a condensed, a narrow, then a plain sans.
    font.setFamilies({QStringLiteral("Small Fonts"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans")});
    return font;
}

// The small picture of "&B/W": a square half black, half white.
QIcon blackAndWhiteGlyph()
{
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    // The two fills are 6 pixels wide each, covering columns 2 to 13 and rows 2 to 13 between
    // them.
    painter.fillRect(QRect(2, 2, 6, 12), Qt::black);
    painter.fillRect(QRect(8, 2, 6, 12), Qt::white);
    painter.setPen(Qt::black);
    // With a one-pixel pen Qt's outline covers one pixel more than the rectangle's size, so 11 by
    // 11 runs from 2 to 13 and borders the fills exactly.
    painter.drawRect(QRect(2, 2, 11, 11));
    return QIcon(glyph);
}

// The palette is one stop of the Tab key: the swatch that last had the focus takes it, and the
// arrow keys move it over the two rows of eight (Left and Right run on into the next row).
class PaletteKeys : public QObject
{
public:
    PaletteKeys(std::array<MouseButtonTool *, 16> swatches, QObject *parent)
        : QObject(parent)
        , swatches_(swatches)
    {
        // Every swatch starts out of the Tab chain and reports its keys to this filter.
        for (MouseButtonTool *swatch : swatches_) {
            swatch->setFocusPolicy(Qt::NoFocus);
            swatch->installEventFilter(this);
        }
        // Only the first swatch is a Tab stop until the arrows move the stop elsewhere.
        swatches_.front()->setFocusPolicy(Qt::TabFocus);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const auto found = std::find(swatches_.cbegin(), swatches_.cend(), watched);
        // Keys for other objects, and keys pressed with a modifier, go on to their target
        // unhandled.
        if (found == swatches_.cend() || key->modifiers() != Qt::NoModifier)
            return false;
        const int index = static_cast<int>(found - swatches_.cbegin());
        constexpr int kColumns = 8;
        constexpr int kLast = 15;
        int next = index;
        switch (key->key()) {
        case Qt::Key_Left:
            // Left from index 8, the first of the second row, gives 7, the last of the first row;
            // from 0 it stays at 0.
            next = std::max(0, index - 1);
            break;
        case Qt::Key_Right:
            next = std::min(kLast, index + 1);
            break;
        case Qt::Key_Up:
            // Up from 10 gives 2; in the top row the focus stays.
            next = index >= kColumns ? index - kColumns : index;
            break;
        case Qt::Key_Down:
            next = index < kColumns ? index + kColumns : index;
            break;
        default:
            // Any other key, such as the one that presses the swatch, reaches the swatch as usual.
            return false;
        }
        // The arrow is consumed even at an edge, so it never moves the focus out of the palette.
        moveFocus(index, next);
        return true;
    }

private:
    void moveFocus(int from, int to)
    {
        // At an edge there is nothing to move.
        if (from == to)
            return;
        MouseButtonTool *target = swatches_[static_cast<std::size_t>(to)];
        // The new swatch becomes the Tab stop before the old one stops being one, so the palette
        // always holds exactly one stop, and Tab back into it lands where the focus was left.
        target->setFocusPolicy(Qt::TabFocus);
        swatches_[static_cast<std::size_t>(from)]->setFocusPolicy(Qt::NoFocus);
        target->setFocus(Qt::TabFocusReason);
    }

    std::array<MouseButtonTool *, 16> swatches_;
};

using Size = FormPlace::Size;
// Names the last field for the samples that lie on a preview shape.
constexpr bool kOnPaper = true;
// A bevel of which only the bottom edge is drawn: a sunken line of two pixels along its
// bottom. The rows hold the lines.
constexpr std::array kPlaces {
    FormPlace {"Bevel1", QRect(8, 271, 265, 2)}, // the bevel (8, 8, 265, 265)
    FormPlace {"Label9", QRect(24, 16, 0, 0), "Folder", nullptr, Size::GrowsToText},
    FormPlace {"Shape1", QRect(24, 32, 105, 105)},
    FormPlace {"Label3", QRect(56, 40, 41, 17), nullptr, nullptr, Size::Fixed, kOnPaper},
    FormPlace {"Label4", QRect(32, 64, 89, 28), nullptr, nullptr, Size::Fixed, kOnPaper},
    FormPlace {"StaticText1", QRect(144, 32, 113, 41),
               "For best color result, use a color printer."},
    // Wider than laid out where this system's font needs it, so the caption fits.
    FormPlace {"RadioButton1", QRect(168, 80, 81, 17), "Title", nullptr, Size::GrowsToText},
    FormPlace {"RadioButton2", QRect(168, 100, 81, 17), "Contents", nullptr, Size::GrowsToText},
    FormPlace {"RadioButton3", QRect(168, 120, 97, 17), "Background", nullptr, Size::GrowsToText},
    FormPlace {"Bevel2", QRect(16, 146, 249, 2)}, // the bevel (16, 144, 249, 4)
    FormPlace {"Label10", QRect(24, 152, 0, 0), "Case", nullptr, Size::GrowsToText},
    FormPlace {"Shape2", QRect(24, 168, 17, 97)},
    FormPlace {"Shape3", QRect(40, 168, 105, 97)},
    FormPlace {"Shape4", QRect(144, 168, 17, 97)},
    FormPlace {"Label6", QRect(30, 184, 0, 0), nullptr, nullptr, Size::GrowsToText, kOnPaper},
    FormPlace {"Label5", QRect(148, 184, 0, 0), nullptr, nullptr, Size::GrowsToText, kOnPaper},
    FormPlace {"Label7", QRect(72, 176, 41, 17), nullptr, nullptr, Size::Fixed, kOnPaper},
    FormPlace {"Label8", QRect(48, 200, 89, 28), nullptr, nullptr, Size::Fixed, kOnPaper},
    FormPlace {"RadioButton4", QRect(168, 168, 97, 17), "Title", nullptr, Size::GrowsToText},
    FormPlace {"RadioButton5", QRect(168, 188, 97, 17), "Contents", nullptr, Size::GrowsToText},
    FormPlace {"RadioButton6", QRect(168, 208, 97, 17), "Background", nullptr, Size::GrowsToText},
    FormPlace {"RadioButton7", QRect(168, 228, 97, 17), "Side title", nullptr, Size::GrowsToText},
    FormPlace {"RadioButton8", QRect(168, 248, 103, 17), "Side background", nullptr,
               Size::GrowsToText},
    FormPlace {"ToolBar1", QRect(8, 284, 193, 54)},
    FormPlace {"SpeedButton3", QRect(208, 298, 65, 26), "&B/W", "Reset colors to black and white"},
};

// The swatches' names, in the order of kPaletteSwatches.
constexpr std::array<const char *, 16> kSwatchNames {
    "ToolButton2",  "ToolButton3",  "ToolButton4",  "ToolButton5",  "ToolButton6",  "ToolButton7",
    "ToolButton8",  "ToolButton9",  "ToolButton12", "ToolButton13", "ToolButton14", "ToolButton15",
    "ToolButton16", "ToolButton17", "ToolButton18", "ToolButton19"};

// A row by its name, found while compiling: a name the table lacks does not compile.
consteval std::size_t rowOf(std::string_view name)
{
    // Evaluated only while compiling, so reaching the throw below makes the call not a constant
    // and the build fails.
    for (std::size_t i = 0; i < kPlaces.size(); ++i) {
        if (kPlaces[i].name == name)
            return i;
    }
    throw "the page has no control of that name";
}

// The targets' buttons' rows, in the order of ColorTarget.
constexpr std::array<std::size_t, 8> kTargetRows {
    rowOf("RadioButton1"), rowOf("RadioButton2"), rowOf("RadioButton3"), rowOf("RadioButton4"),
    rowOf("RadioButton5"), rowOf("RadioButton6"), rowOf("RadioButton7"), rowOf("RadioButton8")};

QString captionOf(const FormPlace &place)
{
    return QString::fromUtf8(place.caption);
}

QFrame *bottomLine(QWidget *page, const FormPlace &place)
{
    // Only a sunken horizontal line is drawn, along the two-pixel strip the table gives.
    auto *line = placeControl(new QFrame(page), place);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A text sample on its paper, clicked to choose its colour target.
ClickLabel *sample(QWidget *page, const FormPlace &place, const char *text, int points)
{
    auto *label = placeControl(new ClickLabel(page), place);
    label->setText(QString::fromLatin1(text));
    label->setFont(sampleFont("Arial", points));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Only the 8-point contents sample wraps, so "Example of contents font" breaks inside its 89
    // by 28 box; the 12-point title stays on one line.
    label->setWordWrap(points < 12);
    return label;
}

QLabel *caption(QWidget *page, const FormPlace &place)
{
    auto *label = placeControl(new QLabel(captionOf(place), page), place);
    // The row's size is 0 by 0, so the label takes the size its text needs.
    label->adjustSize();
    return label;
}

QRadioButton *targetButton(QWidget *page, const FormPlace &place)
{
    auto *button = placeControl(new QRadioButton(captionOf(place), page), place);
    // The table's width is kept unless the caption needs more: a row 81 wide whose caption needs
    // 90 becomes 90; the height stays as laid out.
    button->resize(std::max(place.geometry.width(), radioButtonFitWidth(*button)),
                   place.geometry.height());
    return button;
}

} // namespace

ColorsSheet::ColorsSheet(CaseDesign &design, const ImageList &swatchIcons, QWidget *parent)
    : QWidget(parent)
{
    // Building the previews and the palette comes first, because the page made below paints into
    // them.
    buildFolder();
    buildCase();
    buildPalette(swatchIcons);

    const FormPlace &reset = kPlaces[rowOf("SpeedButton3")];
    SpeedButton3
        = placeControl(new QPushButton(blackAndWhiteGlyph(), captionOf(reset), this), reset);
    SpeedButton3->setIconSize(QSize(16, 16));

    // The samples lie over the shapes.
    for (QWidget *sample : {static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label4),
                            static_cast<QWidget *>(Label5), static_cast<QWidget *>(Label6),
                            static_cast<QWidget *>(Label7), static_cast<QWidget *>(Label8)})
        sample->raise();

    // The page keeps this sheet as its view for its whole life; it is owned here and destroyed
    // with the sheet.
    colorsPage_ = std::make_unique<ColorsPage>(design, static_cast<ColorsPageView &>(*this));
    // The page's current target is passed back to it, so the view shows that target's radio button
    // checked.
    colorsPage_->selectTarget(colorsPage_->selectedTarget());
    colorsPage_->showAllColors();
    // Connected last, so the checking done above does not run through the toggled handlers into
    // selectTarget.
    connectHandlers();
}

ColorsSheet::~ColorsSheet() = default;

std::span<const FormPlace> ColorsSheet::places()
{
    return kPlaces;
}

void ColorsSheet::buildFolder()
{
    Bevel1 = bottomLine(this, kPlaces[rowOf("Bevel1")]);
    Label9 = caption(this, kPlaces[rowOf("Label9")]);
    Shape1 = placeControl(new ShapeBox(this), kPlaces[rowOf("Shape1")]);
    Label3 = sample(this, kPlaces[rowOf("Label3")], "Title", 12);
    Label4 = sample(this, kPlaces[rowOf("Label4")], "Example of contents font", 8);

    const FormPlace &advice = kPlaces[rowOf("StaticText1")];
    StaticText1 = placeControl(new QLabel(captionOf(advice), this), advice);
    StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StaticText1->setWordWrap(true);
    setFixedTextColor(*StaticText1, screenColor(clTeal));

    // The first three rows of kTargetRows, RadioButton1 to RadioButton3, are the folder's targets.
    for (std::size_t i = 0; i < 3; ++i)
        targetButtons_[i] = ::targetButton(this, kPlaces[kTargetRows[i]]);
}

void ColorsSheet::buildCase()
{
    Bevel2 = bottomLine(this, kPlaces[rowOf("Bevel2")]);
    Label10 = caption(this, kPlaces[rowOf("Label10")]);
    Shape2 = placeControl(new ShapeBox(this), kPlaces[rowOf("Shape2")]);
    Shape3 = placeControl(new ShapeBox(this), kPlaces[rowOf("Shape3")]);
    Shape4 = placeControl(new ShapeBox(this), kPlaces[rowOf("Shape4")]);
    Label6 = placeControl(new ClickLabel(this), kPlaces[rowOf("Label6")]);
    Label5 = placeControl(new ClickLabel(this), kPlaces[rowOf("Label5")]);
    for (ClickLabel *label : {Label5, Label6}) {
        label->setFont(sideTitleFont());
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->adjustSize();
    }
    Label7 = sample(this, kPlaces[rowOf("Label7")], "Title", 12);
    Label8 = sample(this, kPlaces[rowOf("Label8")], "Example of contents font", 8);

    // The rest, RadioButton4 to RadioButton8, belong to the case.
    for (std::size_t i = 3; i < targetButtons_.size(); ++i)
        targetButtons_[i] = ::targetButton(this, kPlaces[kTargetRows[i]]);
}

void ColorsSheet::buildPalette(const ImageList &swatchIcons)
{
    // Two rows of eight swatches, 23 pixels apart, inside a one-pixel border.
    ToolBar1 = placeControl(new QWidget(this), kPlaces[rowOf("ToolBar1")]);
    constexpr int kBorder = 1;
    constexpr int kSwatchWidth = 23;
    constexpr int kSwatchHeight = 22;
    constexpr int kRowTops[] = {2, 24};
    // A swatch at column c and row r sits at x = 1 + 23c and y = 1 + kRowTops[r]: column 3 of row
    // 1 lands at (70, 25), 23 by 22.
    for (std::size_t i = 0; i < kPaletteSwatches.size(); ++i) {
        const PaletteSwatch &swatch = kPaletteSwatches[i];
        auto *button = new SwatchButton(ToolBar1);
        button->setObjectName(QLatin1String(kSwatchNames[i]));
        button->setGeometry(kBorder + swatch.column * kSwatchWidth, kBorder + kRowTops[swatch.row],
                            kSwatchWidth, kSwatchHeight);
        button->setIcon(swatchIcons.icon(swatch.imageIndex));
        button->setIconSize(QSize(ImageList::kSize, ImageList::kSize));
        swatches_[i] = button;
        // A press tells the page which swatch it was by its index; every release goes to one
        // shared handler.
        connect(button, &MouseButtonTool::mouseDown, this, [this, i] { ToolButtonMouseDown(i); });
        connect(button, &MouseButtonTool::mouseUp, this, &ColorsSheet::ToolButton2MouseUp);
    }
    // Parented to the toolbar, so Qt destroys it with the swatches it watches.
    new PaletteKeys(swatches_, ToolBar1);
}

void ColorsSheet::connectHandlers()
{
    connect(SpeedButton3, &QPushButton::clicked, this, &ColorsSheet::SpeedButton3Click);
    connect(Label3, &ClickLabel::clicked, this, &ColorsSheet::Label3Click);
    connect(Label4, &ClickLabel::clicked, this, &ColorsSheet::Label4Click);
    connect(Label7, &ClickLabel::clicked, this, &ColorsSheet::Label7Click);
    connect(Label8, &ClickLabel::clicked, this, &ColorsSheet::Label8Click);
    // Both side titles, and below both side strips, share one handler: they show the same target.
    connect(Label5, &ClickLabel::clicked, this, &ColorsSheet::Label6Click);
    connect(Label6, &ClickLabel::clicked, this, &ColorsSheet::Label6Click);
    connect(Shape1, &ShapeBox::mouseDown, this, &ColorsSheet::Shape1MouseDown);
    connect(Shape3, &ShapeBox::mouseDown, this, &ColorsSheet::Shape3MouseDown);
    connect(Shape2, &ShapeBox::mouseDown, this, &ColorsSheet::Shape2MouseDown);
    connect(Shape4, &ShapeBox::mouseDown, this, &ColorsSheet::Shape2MouseDown);
    // A target's radio button that becomes checked selects it.
    for (ColorTarget target : kAllColorTargets) {
        connect(targetButton(target), &QRadioButton::toggled, this, [this, target](bool checked) {
            // Toggled also fires on the button being unchecked; only the checked one selects.
            if (checked)
                runGuarded([this, target] { colorsPage_->selectTarget(target); });
        });
    }
}

QRadioButton *ColorsSheet::targetButton(ColorTarget target) const
{
    // Indexed by the target's value, which relies on kTargetRows following ColorTarget's order.
    return targetButtons_[static_cast<std::size_t>(target)];
}

QLabel *ColorsSheet::colorSample(TextSlot slot) const
{
    // In the order of TextSlot: folder title, folder contents, case title, case contents.
    const std::array<QLabel *, 4> samples {Label3, Label4, Label7, Label8};
    return samples[static_cast<std::size_t>(slot)];
}

void ColorsSheet::showSelectedTarget(ColorTarget target)
{
    targetButton(target)->setChecked(true);
}

void ColorsSheet::showTargetColor(ColorTarget target, TColor color)
{
    const QColor shown = screenColor(color);
    switch (target) {
    case ColorTarget::FolderTitleColor:
    case ColorTarget::FolderContentsColor:
    case ColorTarget::CaseTitleColor:
    case ColorTarget::CaseContentsColor: {
        TextSlot slot;
        // Only the four text targets reach here, and for each of them textSlotOf gives the sample
        // that shows it.
        textSlotOf(target, slot);
        setTextColor(colorSample(slot), shown);
        break;
    }
    case ColorTarget::FolderBackground:
        Shape1->setBrushColor(shown);
        break;
    case ColorTarget::CaseBackground:
        Shape3->setBrushColor(shown);
        break;
    case ColorTarget::SideTitleColor:
        // The side title shows on both strips, so both labels take the colour, as both side shapes
        // do below.
        setTextColor(Label5, shown);
        setTextColor(Label6, shown);
        break;
    case ColorTarget::SideBackground:
        Shape2->setBrushColor(shown);
        Shape4->setBrushColor(shown);
        break;
    }
}

void ColorsSheet::showSideTitleSample(std::string_view text)
{
    // A carriage return breaks the label's line.
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // "A\rB" becomes two lines, and adjustSize then grows each label to fit them.
    shown.replace(QChar('\r'), QChar('\n'));
    for (QLabel *label : {Label5, Label6}) {
        label->setText(shown);
        label->adjustSize();
    }
}

void ColorsSheet::TabSheet2Show()
{
    runGuarded([this] { colorsPage_->pageShown(); });
}

void ColorsSheet::ToolButtonMouseDown(std::size_t swatch)
{
    // at() throws for an index beyond the palette, and the throw is handled inside runGuarded.
    runGuarded([this, swatch] { colorsPage_->swatchPressed(kPaletteSwatches.at(swatch).ident); });
}

void ColorsSheet::ToolButton2MouseUp()
{
    runGuarded([this] { colorsPage_->swatchReleased(); });
}

void ColorsSheet::Label3Click()
{
    runGuarded([this] { colorsPage_->selectTarget(ColorTarget::FolderTitleColor); });
}

void ColorsSheet::Label4Click()
{
    runGuarded([this] { colorsPage_->selectTarget(ColorTarget::FolderContentsColor); });
}

void ColorsSheet::Shape1MouseDown()
{
    runGuarded([this] { colorsPage_->selectTarget(ColorTarget::FolderBackground); });
}

void ColorsSheet::Label7Click()
{
    runGuarded([this] { colorsPage_->selectTarget(ColorTarget::CaseTitleColor); });
}

void ColorsSheet::Label8Click()
{
    runGuarded([this] { colorsPage_->selectTarget(ColorTarget::CaseContentsColor); });
}

void ColorsSheet::Shape3MouseDown()
{
    runGuarded([this] { colorsPage_->selectTarget(ColorTarget::CaseBackground); });
}

// Reached from both Label5 and Label6.
void ColorsSheet::Label6Click()
{
    runGuarded([this] { colorsPage_->selectTarget(ColorTarget::SideTitleColor); });
}

// Reached from both Shape2 and Shape4.
void ColorsSheet::Shape2MouseDown()
{
    runGuarded([this] { colorsPage_->selectTarget(ColorTarget::SideBackground); });
}

void ColorsSheet::SpeedButton3Click()
{
    runGuarded([this] { colorsPage_->blackAndWhite(); });
}
