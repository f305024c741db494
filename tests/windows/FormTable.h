#pragma once

// A window's controls as its form places them, one row each, compared with the widgets; and
// the checks of what a person sees: every caption fits its control, no two controls overlap,
// and Tab visits the controls in their order.

#include "ClickableControls.h"
#include "FormPlace.h"
#include "NamedRows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <ostream>
#include <span>
#include <string>
#include <vector>

struct FormRow
{
    const char *name; // the control's name in the form
    QWidget *widget;
    // In its parent; a rectangle without size checks the position alone, QRect() nothing.
    QRect geometry;
    const char *caption = nullptr; // its text or title; nullptr: not checked
    const char *hint = nullptr; // its tool tip; nullptr: not checked
    // A control drawn over another on purpose (a sample on its paper): left out of the
    // overlap check.
    bool liesOnAnother = false;
};

inline QString captionOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    return QString();
}

// Whether the whole caption shows: a wrapping label has the height its text needs at its
// width, any other caption the width.
inline testing::AssertionResult captionFits(const QWidget *widget)
{
    QString caption = captionOf(widget);
    caption.remove(QLatin1Char('&'));
    const int advance = widget->fontMetrics().horizontalAdvance(caption);
    int needed = 0;
    int room = widget->width();
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (label->wordWrap()) {
            needed = label->heightForWidth(label->width());
            room = label->height();
        } else {
            needed = label->sizeHint().width();
        }
    } else if (const auto *radio = qobject_cast<const QRadioButton *>(widget)) {
        needed = radioButtonFitWidth(*radio);
    } else if (const auto *check = qobject_cast<const QCheckBox *>(widget)) {
        needed = check->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check)
            + check->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check)
            + advance;
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        if (button->icon().isNull()) {
            // The caption inside the button's frame.
            needed = advance;
            room = button->width()
                - 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        } else {
            // The glyph, a gap and the caption between the button's margins.
            needed = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
                + button->iconSize().width() + 4 + advance;
        }
    } else if (qobject_cast<const QGroupBox *>(widget)) {
        needed = advance;
    } else {
        return testing::AssertionSuccess();
    }
    if (needed <= room)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
        << "\"" << caption.toStdString() << "\" needs " << needed << " pixels, has " << room;
}

// Compares each row with its widget, and checks that every caption fits and that no two
// controls of the same parent overlap, but those that lie on another on purpose.
inline void expectAsTheFormSays(const std::vector<FormRow> &rows)
{
    for (const FormRow &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.widget, nullptr);
        if (row.geometry == QRect()) {
            // placed where its text or its parent puts it
        } else if (row.geometry.size().isEmpty()) {
            EXPECT_EQ(row.widget->pos(), row.geometry.topLeft());
        } else {
            EXPECT_EQ(row.widget->geometry(), row.geometry);
        }
        if (row.caption) {
            EXPECT_EQ(captionOf(row.widget), QString::fromUtf8(row.caption));
        }
        if (row.hint) {
            EXPECT_EQ(row.widget->toolTip(), QString::fromUtf8(row.hint));
        }
        EXPECT_TRUE(captionFits(row.widget));
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            const FormRow &a = rows[i];
            const FormRow &b = rows[j];
            if (a.liesOnAnother || b.liesOnAnother
                || a.widget->parentWidget() != b.widget->parentWidget())
                continue;
            // Controls may share the edge line between them, as the form's 17-pixel rows
            // every 16 pixels and its papers that meet do.
            const QRect inA = a.widget->geometry().adjusted(0, 0, -1, -1);
            const QRect inB = b.widget->geometry().adjusted(0, 0, -1, -1);
            EXPECT_FALSE(inA.intersects(inB)) << a.name << " overlaps " << b.name;
        }
    }
}

// The controls inside `within` that Tab stops at, in order, from `first` on: Tab is pressed
// until the focus leaves `within` or comes back to `first`. The window must be active.
inline std::vector<QWidget *> tabStopsWithin(QWidget *within, QWidget *first)
{
    std::vector<QWidget *> stops;
    first->setFocus(Qt::TabFocusReason);
    for (QWidget *focused = QApplication::focusWidget();
         focused && within->isAncestorOf(focused) && stops.size() < 100;
         focused = QApplication::focusWidget()) {
        if (!stops.empty() && focused == first)
            break;
        stops.push_back(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return stops;
}

inline std::vector<std::string> namesOf(const std::vector<QWidget *> &widgets,
                                        const std::vector<FormRow> &rows)
{
    std::vector<std::string> names;
    for (const QWidget *widget : widgets) {
        std::string name = widget->metaObject()->className();
        for (const FormRow &row : rows) {
            if (row.widget == widget)
                name = row.name;
        }
        names.push_back(name);
    }
    return names;
}

// The rows of a form built from a table of places: each with the widget of its name inside
// `form`, the rectangle as far as it binds the control, its caption and its tool tip.
inline std::vector<FormRow> rowsOf(const QWidget &form, std::span<const FormPlace> places)
{
    std::vector<FormRow> rows;
    for (const FormPlace &place : places) {
        QRect geometry = place.geometry;
        if (place.size == FormPlace::Size::GrowsToText)
            geometry = QRect(place.geometry.topLeft(), QSize(0, 0));
        else if (place.size == FormPlace::Size::PlacedByText)
            geometry = QRect();
        rows.push_back({place.name, form.findChild<QWidget *>(QLatin1String(place.name)), geometry,
                        place.caption, place.hint, place.liesOnAnother});
    }
    return rows;
}
