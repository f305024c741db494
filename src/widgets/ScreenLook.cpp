#include "ScreenLook.h"

#include "ReportUnits.h"

#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

int pixelsForPoints(int points)
{
    constexpr auto kPoints = static_cast<long long>(kPointsPerInch);
    const long long scaled = static_cast<long long>(points) * kScreenDotsPerInch;
    const long long rounded
        = scaled >= 0 ? (scaled + kPoints / 2) / kPoints : -((-scaled + kPoints / 2) / kPoints);
    return static_cast<int>(std::clamp<long long>(rounded, INT32_MIN, INT32_MAX));
}

QFont formFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelsForPoints(8));
    return font;
}

void installFormFontSubstitutes()
{
    // Liberation Sans has Arial's metrics, which come closest at 8 points; DejaVu Sans is
    // wider but present almost everywhere.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
}

namespace {

constexpr int kLargestSamplePixels = 1000;

// The classic Windows colours of the 25 desktop elements, as $RRGGBB.
constexpr std::array<std::uint32_t, 25> kSystemColors {
    0xD4D0C8, // scroll bar
    0x3A6EA5, // desktop
    0x0A246A, // active caption
    0x808080, // inactive caption
    0xD4D0C8, // menu
    0xFFFFFF, // window
    0x000000, // window frame
    0x000000, // menu text
    0x000000, // window text
    0xFFFFFF, // caption text
    0xD4D0C8, // active border
    0xD4D0C8, // inactive border
    0x808080, // application workspace
    0x0A246A, // highlight
    0xFFFFFF, // highlight text
    0xD4D0C8, // button face
    0x808080, // button shadow
    0x808080, // grey text
    0x000000, // button text
    0xD4D0C8, // inactive caption text
    0xFFFFFF, // button highlight
    0x404040, // 3D dark shadow
    0xD4D0C8, // 3D light
    0x000000, // tooltip text
    0xFFFFE1, // tooltip background
};

} // namespace

QColor screenColor(TColor color)
{
    const auto bits = static_cast<std::uint32_t>(color);
    if (bits & 0x80000000u) {
        const std::uint32_t index = bits & 0xFFu;
        const std::uint32_t rgb = index < kSystemColors.size() ? kSystemColors[index] : 0;
        return QColor::fromRgb(static_cast<QRgb>(rgb));
    }
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

QFont screenFont(const TextStyle &style)
{
    QFont font(QString::fromStdString(style.fontName));
    // A design file may hold any size. A font needs at least one pixel, and a sample in its
    // fixed box shows no more of a giant font than of a large one.
    font.setPixelSize(std::clamp(pixelsForPoints(style.size), 1, kLargestSamplePixels));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeout);
    return font;
}

namespace {

double channelLuminance(double value)
{
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * channelLuminance(rgb.redF()) + 0.7152 * channelLuminance(rgb.greenF())
        + 0.0722 * channelLuminance(rgb.blueF());
}

QColor mixed(const QColor &from, const QColor &to, double share)
{
    const auto channel = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

constexpr const char *kFixedTextColorProperty = "cdvFixedTextColor";

void applyFixedTextColor(QWidget &label)
{
    const QVariant wanted = label.property(kFixedTextColorProperty);
    if (!wanted.isValid())
        return;
    const QColor shown = readableOn(wanted.value<QColor>(), backgroundBehind(label));
    QPalette palette = label.palette();
    if (palette.color(QPalette::Active, QPalette::WindowText) == shown
        && palette.color(QPalette::Inactive, QPalette::WindowText) == shown)
        return;
    palette.setColor(QPalette::Active, QPalette::WindowText, shown);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, shown);
    label.setPalette(palette);
}

// Makes the fixed colours readable again when a label is shown or the theme changes.
class FixedTextColorKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *label = qobject_cast<QWidget *>(watched);
        if (!label)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            applyFixedTextColor(*label);
            break;
        case QEvent::ApplicationPaletteChange:
        case QEvent::ParentChange: {
            // After the label's own handling, when its parents have the new palette.
            QPointer<QWidget> later(label);
            QTimer::singleShot(0, label, [later] {
                if (later)
                    applyFixedTextColor(*later);
            });
            break;
        }
        default:
            break;
        }
        return false;
    }
};

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &wanted, const QColor &background)
{
    if (contrastRatio(wanted, background) >= kMinimumTextContrast)
        return wanted;
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor extreme
        = contrastRatio(white, background) >= contrastRatio(black, background) ? white : black;
    constexpr int kSteps = 40;
    for (int step = 1; step < kSteps; ++step) {
        const QColor candidate = mixed(wanted, extreme, static_cast<double>(step) / kSteps);
        if (contrastRatio(candidate, background) >= kAdjustedTextContrast)
            return candidate;
    }
    return extreme;
}

QColor backgroundBehind(const QWidget &widget)
{
    for (const QWidget *w = widget.parentWidget(); w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    }
    return widget.palette().color(QPalette::Window);
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

void setFixedTextColor(QWidget &label, const QColor &wanted)
{
    const bool first = !label.property(kFixedTextColorProperty).isValid();
    label.setProperty(kFixedTextColorProperty, wanted);
    if (first)
        label.installEventFilter(new FixedTextColorKeeper(&label));
    applyFixedTextColor(label);
}

void standOnPaper(QWidget &sample, const QColor &paper)
{
    QPalette palette = sample.palette();
    palette.setColor(QPalette::Window, paper);
    sample.setPalette(palette);
    sample.setBackgroundRole(QPalette::Window);
    sample.setAutoFillBackground(true);
}
