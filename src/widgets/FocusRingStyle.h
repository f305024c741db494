#pragma once

#include <QProxyStyle>

// The program's style: the desktop's own, made to show at every moment which control has the
// keyboard focus.
//
// Fusion and most other styles draw a focused control's ring only after the user has moved the
// focus with the keyboard in that window (the window attribute Qt::WA_KeyboardFocusChange).
// The Print button has the focus when the main window opens, and Space prints at once, so a
// ring that waits for the first Tab hides where a key goes. Every window therefore has that
// attribute set whenever it shows or becomes active. The lists (item views) and the multi-line
// text boxes also draw their frame in the highlight colour while they have the focus: an empty
// file list has no item to draw a focus rectangle on, and the styles draw no ring around a
// text box (its blinking cursor alone is easily missed).
class FocusRingStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Wraps the style of that name (the application's current style).
    explicit FocusRingStyle(const QString &baseStyleName);

    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};

// Gives the application a FocusRingStyle over its current style (once).
void showFocusEverywhere();
