#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

// A control of a window by its object name (the name its form gives it), anywhere inside the
// window. A window without a control of that name and type fails the caller with an error that
// names it, rather than handing back a null pointer.
template<typename Control> Control *control(const QObject &window, const char *name)
{
    auto *found = window.findChild<Control *>(QLatin1String(name));
    if (!found)
        throw std::logic_error(std::string("the window has no ") + name + " of that type");
    return found;
}
