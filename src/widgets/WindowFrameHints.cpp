/*
 * Sets the Motif window-manager hints on an X11 window, so that the frame offers moving only and
 * shows a border and a title. It returns quietly when the platform is not xcb or the atom cannot
 * be had.
 */
#include "WindowFrameHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

void requestTitleOnlyFrame(QWidget &window)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    static constexpr char kAtomName[] = "_MOTIF_WM_HINTS";
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(connection, 0, sizeof(kAtomName) - 1, kAtomName);
    // xcb replies are malloc'd and must be freed with free; the unique_ptr does that on every
    // return.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return;
    // flags, functions, decorations, input mode, status
    const std::array<std::uint32_t, 5> hints {
        motif::kHintsFunctions | motif::kHintsDecorations, motif::kFunctionMove,
        motif::kDecorationBorder | motif::kDecorationTitle, 0, 0};
    // The property's type is the atom itself, in 32-bit items, five of them.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), reply->atom, reply->atom, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    // Sends the request now, since no later xcb call may follow to flush it.
    xcb_flush(connection);
}
