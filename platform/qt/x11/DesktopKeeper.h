// Keeps the game windows where the design puts them on an X desktop, whatever the window manager does.
//
// The game windows bypass the window manager (override-redirect), as Wine does for topmost tool windows: a managed
// window is placed, clamped, raised on a click, listed in taskbars and pagers and given focus by the window
// manager, and each does it differently (i3 placed the start panel off screen, fluxbox stacked the jump button under
// the bridge, IceWM listed the car, openbox moved windows that touch a panel, and the car dropped when the window
// manager died). Unmanaged, a window stands exactly where the game puts it, in the order the game raised it, and
// never takes the focus. What the window manager no longer does the keeper does:
// - it watches the root window, and when another application's managed window comes above a game window it raises
//   the game windows again in the order the game last raised them (never above other unmanaged windows: menus and
//   tooltips of other programs stay on top, as topmost windows opened later do on Windows);
// - while one of the game's own dialogs or menus is open, the game windows stand just below it;
// - while a fullscreen window covers the game's monitor, they stand just below it and the game is told to pause
//   (and hides them: toolkit/FullscreenCover.h); the keeper goes on watching that window while none is shown, so
//   that the game learns when it goes.
#pragma once

#include <QWidget>

// Starts watching the desktop; does nothing on a platform without X.
void StartDesktopKeeper();
void StopDesktopKeeper();
// While a fullscreen window covers the game's monitor, a game window that is about to be shown or raised is put
// just below it instead (true); otherwise nothing is done (false).
bool KeeperHoldsBelowFullscreen(QWidget* widget);
// Game windows are registered while they are shown.
void KeeperWindowShown(QWidget* widget);
void KeeperWindowHidden(QWidget* widget);
