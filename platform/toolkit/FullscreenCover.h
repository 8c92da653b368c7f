// The game's windows hidden under another program's fullscreen window: compositing window managers (xfwm4, kwin,
// mutter, metacity) paint windows that bypass them above a fullscreen window whatever the stacking order says, so
// only a window that is not shown stays out of sight. The native windows are hidden while the cover holds and shown
// again, in the order the game raised them, when it ends; what the program sees of its windows (which are shown,
// Visible) does not change meanwhile.
#pragma once

struct WindowImpl;

// The game says on every pass whether its windows are to stand hidden under a fullscreen window. From false to true
// every shown game window is hidden natively; from true to false those the program still shows come back, bottom
// first in the raised order (TopLevelsInRaisedOrder), then those never raised in the order they were made.
void HoldWindowsUnderFullscreen(bool hold);

// For the window model: whether the cover keeps this window's native window hidden now (a top-level game window
// while the cover holds), so that showing it only marks it shown.
bool HeldUnderFullscreen(const WindowImpl& window);
// Whether the program shows the window: the native window's state, or under the cover the program's own showing
// and hiding of the window and its parents.
bool ShownByProgram(const WindowImpl& window);
