/*
 * Gives the program's file-system controls a fixed background colour with text kept readable on
 * it. It also provides a list delegate whose rows all have one height. Each item may carry an
 * indent level in IndentLevelRole. The delegate widens that item's size hint by the indent and
 * paints the item in a rect whose left edge moves right by the same amount.
 */
#include "FileSystemControl.h"

#include "ScreenLook.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

void setFileSystemControlBackground(QWidget *control, const QColor &color)
{
    QPalette palette = control->palette();
    // All three colour groups get the ground, so an inactive or disabled control keeps it too.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, color);
        palette.setColor(group, QPalette::Button, color); // the face of a drop-down list
    }
    // The theme's text on this fixed ground: light text of a dark theme would vanish on white.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, readableOn(palette.color(group, role), color));
    }
    // Disabled entries stay readable on silver, grey as the classic look draws them.
    const QColor grey(128, 128, 128);
    palette.setColor(QPalette::Disabled, QPalette::Text, grey);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, grey);
    control->setPalette(palette);
}

FixedRowDelegate::FixedRowDelegate(int rowHeight, QObject *parent)
    : QStyledItemDelegate(parent)
    , rowHeight_(rowHeight)
{
}

QSize FixedRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Example: level 2 adds 2 × kIndentPixels to the width. The height is always rowHeight_,
    // whatever the font asks for.
    size.setWidth(size.width() + index.data(IndentLevelRole).toInt() * kIndentPixels);
    size.setHeight(rowHeight_);
    return size;
}

void FixedRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const int level = index.data(IndentLevelRole).toInt();
    // Level 0 paints unchanged, as does an item with no level set, since an empty variant's toInt
    // is 0.
    if (level == 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem indented(option);
    // Only the left edge moves, so the item narrows by the indent instead of sliding past the
    // right edge.
    indented.rect.setLeft(option.rect.left() + level * kIndentPixels);
    QStyledItemDelegate::paint(painter, indented, index);
}
