#include "FocusRingStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTextEdit>

FocusRingStyle::FocusRingStyle(const QString &baseStyleName)
    : QProxyStyle(baseStyleName)
{
}

void FocusRingStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // A window is polished before it is first shown, and showing clears the attribute: it
    // is set when the window shows and when it becomes the active one. Installed once per
    // window however often it is polished.
    if (widget && widget->isWindow())
        widget->installEventFilter(this);
}

bool FocusRingStyle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
        if (auto *window = qobject_cast<QWidget *>(watched); window && window->isWindow())
            window->setAttribute(Qt::WA_KeyboardFocusChange);
    }
    return QProxyStyle::eventFilter(watched, event);
}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_ShapedFrame || !(option->state & State_HasFocus)
        || !(qobject_cast<const QAbstractItemView *>(widget)
             || qobject_cast<const QTextEdit *>(widget)))
        return;
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (!frame || frame->frameShape == QFrame::NoFrame)
        return;
    // The frame's outer pixel line; the list's items and the box's text paint inside it.
    painter->save();
    painter->setPen(option->palette.color(QPalette::Active, QPalette::Highlight));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void showFocusEverywhere()
{
    QStyle *current = QApplication::style();
    if (qobject_cast<FocusRingStyle *>(current))
        return;
    QApplication::setStyle(new FocusRingStyle(current->name()));
}
