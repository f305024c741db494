#include "DiscPageWidget.h"

#include "ClickableControls.h"
#include "CommandGuard.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace {

// The page's controls at 96 dots per inch, on a page of the window's 281 pixels across.
constexpr int kPageWidth = 281;
constexpr int kViewSide = 156;
constexpr QPoint kViewPosition {0, 6};
constexpr int kGroupGap = 6;
constexpr int kButtonTop = 18;
constexpr int kButtonStep = 16;
constexpr int kButtonHeight = 17;
constexpr int kButtonLeft = 8;

// The elements of the laid-out label that a click selects the colour of.
const QString kTitleElement = QStringLiteral("DiscTitle");
const QString kContentsElement = QStringLiteral("DiscLabelContents");

// How far from its text a click still counts as on it, in millimetres.
constexpr double kHitSlackMm = 0.5;

} // namespace

QString discLeftOutText(int leftOut, bool contentsShown)
{
    if (!contentsShown)
        return {};
    if (leftOut <= 0)
        return QStringLiteral("Every contents line fits on the disc.");
    if (leftOut == 1)
        return QStringLiteral("1 contents line does not fit on the disc and is left out.");
    return QStringLiteral("%1 contents lines do not fit on the disc and are left out.")
        .arg(leftOut);
}

// DiscLabelView

DiscLabelView::DiscLabelView(const CaseDesign &design, QWidget *parent)
    : QWidget(parent)
    , design_(design)
{
    // One label of its own size, alone on its sheet, with no lines to cut along.
    sheet_.kind = DiscSheet::Kind::Custom;
    setDiameters(kDiscOuterDiameterMm, kDiscHoleDiameterMm);
    setToolTip(QStringLiteral("Click the title or the contents to choose their colour"));
}

void DiscLabelView::markStale()
{
    laidOut_.reset();
    update();
}

void DiscLabelView::setDiameters(double outerMm, double holeMm)
{
    sheet_.outerDiameterMm = outerMm;
    sheet_.holeDiameterMm = holeMm;
    sheet_.centresMm = {QPointF(outerMm / 2, outerMm / 2)};
    markStale();
}

const DiscLabelPage &DiscLabelView::laidOut()
{
    if (!laidOut_)
        laidOut_ = layOutDiscLabels(design_.fields(), sheet_, DiscLabels::First);
    return *laidOut_;
}

QSize DiscLabelView::sizeHint() const
{
    return {kViewSide, kViewSide};
}

PageMapping DiscLabelView::mapping() const
{
    const double side = std::max(1, std::min(width(), height()) - 2);
    const double outer = std::max(sheet_.outerDiameterMm, 1.0);
    PageMapping mapping;
    mapping.dotsPerMmX = side / outer;
    mapping.dotsPerMmY = side / outer;
    mapping.origin = QPointF((width() - side) / 2, (height() - side) / 2);
    return mapping;
}

void DiscLabelView::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPage(painter, laidOut().page, mapping());
}

std::optional<ColorTarget> DiscLabelView::targetAt(QPointF point)
{
    const PageMapping map = mapping();
    const QPointF mm((point.x() - map.origin.x()) / map.dotsPerMmX,
                     (point.y() - map.origin.y()) / map.dotsPerMmY);
    const auto targetOf = [](const QString &element) -> std::optional<ColorTarget> {
        if (element == kTitleElement)
            return ColorTarget::FolderTitleColor;
        if (element == kContentsElement)
            return ColorTarget::FolderContentsColor;
        return std::nullopt;
    };
    for (const PageItem &item : laidOut().page.items) {
        if (const auto *run = std::get_if<TextRun>(&item)) {
            const QRectF box
                = run->lineMm.adjusted(-kHitSlackMm, -kHitSlackMm, kHitSlackMm, kHitSlackMm);
            if (box.contains(mm))
                if (const auto target = targetOf(run->element))
                    return target;
        } else if (const auto *glyph = std::get_if<TurnedGlyph>(&item)) {
            const QPointF d = mm - glyph->originMm;
            if (std::hypot(d.x(), d.y()) <= glyph->reachMm + kHitSlackMm)
                if (const auto target = targetOf(glyph->element))
                    return target;
        }
    }
    return std::nullopt;
}

void DiscLabelView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    runGuarded([this, event] {
        if (const auto target = targetAt(event->position()); target && targetClicked)
            targetClicked(*target);
    });
}

// DiscPageWidget

// The page follows every change of the design that the label shows. A load and New end with
// one change of all styles, after they set the disc choices: the buttons show them then.
class DiscPageWidget::Observer : public DesignObserver
{
public:
    explicit Observer(DiscPageWidget &page)
        : page_(page)
    {
    }
    void textChanged() override { page_.designChanged(); }
    void styleChanged(TextSlot) override { page_.designChanged(); }
    void stylesChanged() override { page_.showChoices(page_.design_.disc()); }
    void colourChanged(ColorTarget) override { page_.designChanged(); }
    void alignmentChanged(TextSlot, TextAlignment) override { page_.designChanged(); }
    void placementChanged(ImagePlacement) override { page_.designChanged(); }
    void pictureChanged() override { page_.designChanged(); }

private:
    DiscPageWidget &page_;
};

DiscPageWidget::DiscPageWidget(CaseDesign &design, QWidget *parent)
    : QWidget(parent)
    , design_(design)
    , observer_(std::make_unique<Observer>(*this))
{
    build();
    showChoices(design_.disc());
    design_.addObserver(observer_.get());
}

DiscPageWidget::~DiscPageWidget()
{
    design_.removeObserver(observer_.get());
}

void DiscPageWidget::build()
{
    view_ = new DiscLabelView(design_, this);
    view_->setGeometry(QRect(kViewPosition, QSize(kViewSide, kViewSide)));
    view_->targetClicked = [this](ColorTarget target) {
        if (selectColourTarget)
            selectColourTarget(target);
    };

    // A group of radio buttons, one above the other, as wide as its longest caption needs.
    const auto makeGroup = [this](const QString &caption, const QStringList &captions,
                                  QRadioButton **buttons) {
        auto *group = new QGroupBox(caption, this);
        int width = 0;
        for (qsizetype i = 0; i < captions.size(); ++i) {
            auto *button = new QRadioButton(captions[i], group);
            const int top = kButtonTop + kButtonStep * static_cast<int>(i);
            button->setGeometry(kButtonLeft, top, radioButtonFitWidth(*button), kButtonHeight);
            width = std::max(width, button->width());
            buttons[i] = button;
            connect(button, &QRadioButton::toggled, this, [this](bool checked) {
                if (checked)
                    choiceMade();
            });
        }
        const int height
            = kButtonTop + kButtonStep * static_cast<int>(captions.size()) + kButtonStep / 2;
        group->resize(width + 2 * kButtonLeft, height);
        return group;
    };
    // Accelerators: none of the window's frame (F, A, P, V, X), each letter once on the page.
    pictureGroup_ = makeGroup(QStringLiteral("Picture"),
                              {QStringLiteral("&Like the folder"), QStringLiteral("&None"),
                               QStringLiteral("F&ill the disc"), QStringLiteral("&Centre")},
                              pictureButtons_.data());
    titleGroup_
        = makeGroup(QStringLiteral("Title"),
                    {QStringLiteral("Along the &top edge"),
                     QStringLiteral("&Straight above the hole"), QStringLiteral("N&o title")},
                    titleButtons_.data());
    contentsGroup_ = makeGroup(QStringLiteral("Contents"),
                               {QStringLiteral("&Below the hole"), QStringLiteral("No cont&ents")},
                               contentsButtons_.data());

    // The picture's choice beside the label; the title's and the contents' under it, side by
    // side, each as wide as it needs and the two filling the page.
    const int besideView = kViewPosition.x() + kViewSide + kGroupGap;
    pictureGroup_->setGeometry(besideView, kViewPosition.y(), kPageWidth - besideView,
                               pictureGroup_->height());
    const int below = kViewPosition.y() + kViewSide + kGroupGap;
    const int contentsWidth = std::max(contentsGroup_->width(), 100);
    const int titleWidth = std::max(titleGroup_->width(), kPageWidth - kGroupGap - contentsWidth);
    titleGroup_->setGeometry(0, below, titleWidth, titleGroup_->height());
    contentsGroup_->setGeometry(titleWidth + kGroupGap, below, kPageWidth - titleWidth - kGroupGap,
                                titleGroup_->height());

    leftOut_ = new QLabel(this);
    leftOut_->setWordWrap(true);
    leftOut_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int lineTop = below + titleGroup_->height() + kGroupGap;
    leftOut_->setGeometry(0, lineTop, kPageWidth, 2 * fontMetrics().height() + 4);

    // Tab order: the picture's buttons, the title's, the contents'.
    setTabOrder(pictureButtons_.back(), titleButtons_.front());
    setTabOrder(titleButtons_.back(), contentsButtons_.front());
}

QRadioButton *DiscPageWidget::pictureButton(DiscPicture choice) const
{
    return pictureButtons_.at(static_cast<std::size_t>(choice));
}

QRadioButton *DiscPageWidget::titleButton(DiscTitle choice) const
{
    return titleButtons_.at(static_cast<std::size_t>(choice));
}

QRadioButton *DiscPageWidget::contentsButton(DiscLabelContents choice) const
{
    return contentsButtons_.at(static_cast<std::size_t>(choice));
}

void DiscPageWidget::setDiameters(double outerMm, double holeMm)
{
    view_->setDiameters(outerMm, holeMm);
    designChanged();
}

void DiscPageWidget::showChoices(const DiscChoices &choices)
{
    // Checking a button here shows the design; it is no choice of the user's.
    showingChoices_ = true;
    pictureButton(choices.picture)->setChecked(true);
    titleButton(choices.title)->setChecked(true);
    contentsButton(choices.contents)->setChecked(true);
    showingChoices_ = false;
    designChanged();
}

void DiscPageWidget::designChanged()
{
    view_->markStale();
    // Laid out only for a page in sight; showEvent catches up with the rest.
    if (isVisible())
        showLeftOut();
}

void DiscPageWidget::choiceMade()
{
    if (showingChoices_)
        return;
    runGuarded([this] {
        DiscChoices choices = design_.disc();
        const auto checkedOf = [](const auto &buttons, auto &choice) {
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                if (buttons[i]->isChecked())
                    choice = static_cast<std::remove_reference_t<decltype(choice)>>(i);
            }
        };
        checkedOf(pictureButtons_, choices.picture);
        checkedOf(titleButtons_, choices.title);
        checkedOf(contentsButtons_, choices.contents);
        design_.applyDiscChoices(choices);
        designChanged();
    });
}

void DiscPageWidget::showLeftOut()
{
    const bool shown
        = design_.disc().contents == DiscLabelContents::BelowHole && !design_.contents().empty();
    leftOut_->setText(discLeftOutText(view_->laidOut().contentsLeftOut, shown));
}

void DiscPageWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The title and contents boxes change the design without telling: the page catches up
    // whenever it comes into sight.
    designChanged();
}
