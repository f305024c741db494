/*
 * Small Qt controls that turn mouse and key input into signals: a label that reports a completed
 * left click, a colour box and a tool button that report any mouse button, and a swatch button
 * that adds an edge, a focus ring and key presses to that tool button. Each accepts the mouse
 * events it handles, so they do not travel on to the parent.
 */
#include "ClickableControls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>

int radioButtonFitWidth(const QRadioButton &button)
{
    const QStyle *style = button.style();
    QString caption = button.text();
    // Ampersands mark shortcut letters in a caption, so they are taken out before the caption is
    // measured.
    caption.remove(QChar('&'));
    return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &button)
        + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &button)
        + button.fontMetrics().horizontalAdvance(caption);
}

ClickLabel::ClickLabel(QWidget *parent)
    : QLabel(parent)
{
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes this label receive the release; only a left press arms the click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // The release must be of the left button and inside the label, so releasing after dragging off
    // it gives no click.
    const bool click = pressed_ && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

ShapeBox::ShapeBox(QWidget *parent)
    : QWidget(parent)
{
}

void ShapeBox::setBrushColor(const QColor &color)
{
    // An unchanged colour schedules no repaint.
    if (color == brush_)
        return;
    brush_ = color;
    update();
}

void ShapeBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), brush_);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // One pixel in from the right and the bottom, so the one-pixel outline lies inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ShapeBox::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseDown(event->button());
}

MouseButtonTool::MouseButtonTool(QWidget *parent)
    : QToolButton(parent)
{
    setCheckable(false);
    setAutoRaise(false);
}

void MouseButtonTool::mousePressEvent(QMouseEvent *event)
{
    QToolButton::mousePressEvent(event);
    event->accept(); // also for the right and middle buttons, so that the release comes here
    emit mouseDown(event->button());
}

void MouseButtonTool::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class handles the release first, then mouseUp follows for whichever button it was.
    QToolButton::mouseReleaseEvent(event);
    event->accept();
    emit mouseUp(event->button());
}

SwatchButton::SwatchButton(QWidget *parent)
    : MouseButtonTool(parent)
{
}

void SwatchButton::paintEvent(QPaintEvent *event)
{
    MouseButtonTool::paintEvent(event);
    QPainter painter(this);
    // Where the button draws its face: centred, rounded to the left and the top.
    const QRect square
        = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, iconSize(), rect());
    QColor edge = palette().color(QPalette::ButtonText);
    edge.setAlpha(120);
    painter.setPen(edge);
    painter.drawRect(square.adjusted(-1, -1, 0, 0));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void SwatchButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        // A held key repeats; only its first press emits, as mouseDown followed at once by
        // mouseUp, with NoButton for the keyboard. Not passing these keys on keeps the base class
        // from pressing the button itself.
        if (!event->isAutoRepeat()) {
            emit mouseDown(Qt::NoButton);
            emit mouseUp(Qt::NoButton);
        }
        return;
    default:
        MouseButtonTool::keyPressEvent(event);
    }
}

void SwatchButton::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        event->accept(); // pressed already: no click of the button's own
        return;
    }
    MouseButtonTool::keyReleaseEvent(event);
}
