#pragma once

#include <QRect>
#include <QString>

// A control of a form whose controls stand at fixed places: its name in the form (which is
// also its object name), its rectangle in its parent, its caption and its tool tip. A form's
// builder places its controls from its table of these, and the form's test checks the widgets
// against the same table: that every caption fits, that no two controls overlap, and that the
// builder put each control where its row says.
struct FormPlace
{
    // How far the rectangle binds the control.
    enum class Size {
        Fixed, // the control has the rectangle
        GrowsToText, // at the rectangle's corner, at least as large; larger where the font is
        PlacedByText, // the rectangle is where the builder starts; it moves the control to
                      // fit the text
    };

    const char *name;
    QRect geometry;
    const char *caption = nullptr; // UTF-8; nullptr: the control has none
    const char *hint = nullptr; // the tool tip; nullptr: none
    Size size = Size::Fixed;
    // Drawn over another control on purpose (a sample on its paper): no overlap to check.
    bool liesOnAnother = false;
};

// Puts a control of a form at its place, under its name and with its tool tip: a fixed one
// takes the rectangle, any other starts at its corner (its builder sizes it to its text).
template<typename Control> Control *placeControl(Control *control, const FormPlace &place)
{
    control->setObjectName(QLatin1String(place.name));
    if (place.size == FormPlace::Size::Fixed)
        control->setGeometry(place.geometry);
    else
        control->move(place.geometry.topLeft());
    if (place.hint)
        control->setToolTip(QString::fromUtf8(place.hint));
    return control;
}
