#pragma once

class QWidget;

// Asks the window manager for a frame with a title bar and no buttons on it: no window menu,
// no minimise, maximise or close button, and no resizing. Qt has no flag for that (for a title
// without buttons it removes the functions but leaves the decorations to the window manager),
// so on X11 the Motif window-manager hints are written directly; window managers that honour
// them (KWin, Xfwm, Mutter, Metacity) draw the title alone. Call it whenever the window is
// shown. Elsewhere it does nothing.
void requestTitleOnlyFrame(QWidget &window);

// The Motif hints, as an X11 window carries them in its _MOTIF_WM_HINTS property.
namespace motif {
inline constexpr unsigned kHintsFunctions = 1U << 0;
inline constexpr unsigned kHintsDecorations = 1U << 1;
inline constexpr unsigned kFunctionResize = 1U << 1;
inline constexpr unsigned kFunctionMove = 1U << 2;
inline constexpr unsigned kFunctionMinimize = 1U << 3;
inline constexpr unsigned kFunctionMaximize = 1U << 4;
inline constexpr unsigned kFunctionClose = 1U << 5;
inline constexpr unsigned kDecorationBorder = 1U << 1;
inline constexpr unsigned kDecorationResizeHandle = 1U << 2;
inline constexpr unsigned kDecorationTitle = 1U << 3;
inline constexpr unsigned kDecorationMenu = 1U << 4;
inline constexpr unsigned kDecorationMinimize = 1U << 5;
inline constexpr unsigned kDecorationMaximize = 1U << 6;
} // namespace motif
