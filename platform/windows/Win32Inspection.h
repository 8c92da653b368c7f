// What the tests of the Win32 toolkit read from and send to the real windows behind the toolkit's objects, so that
// the tests themselves need no Windows headers.
#pragma once

#include <vector>

#include "toolkit/Menu.h"
#include "toolkit/Window.h"

// The window region the system holds for a window: none (the whole rectangle shows), empty (nothing shows and
// nothing takes clicks), or rectangles in the window's client pixels of the game.
struct NativeShape {
  enum class Kind { None, Empty, Rects } kind = Kind::None;
  std::vector<pk::RECT> rects;
};
NativeShape NativeShapeOf(Window& window);
// The same in the screen's pixels, as the window system holds them at the device scale.
NativeShape NativeShapeInDevicePixels(Window& window);

// The size of the window's client area, in the game's pixels, as the system holds it.
struct NativeSize {
  int width = 0, height = 0;
  bool operator==(const NativeSize&) const = default;
};
NativeSize NativeClientSize(Window& window);

// A rectangle in the screen's pixels.
struct DeviceRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const DeviceRect&) const = default;
};
// The window's client area in the screen's pixels, from the point the game's screen coordinates start at.
DeviceRect NativeClientInDevicePixels(Window& window);
// The colour the window shows at a pixel of its client area in the screen's pixels, once what is due is painted.
pk::COLORREF NativeShownPixel(Window& window, int deviceX, int deviceY);
// A form's buttons: where each lies in the form's client area and its font's em height, in the screen's pixels.
struct NativeButton {
  DeviceRect place;
  int fontHeight = 0;
};
std::vector<NativeButton> NativeButtonsOf(Window& form);

// How the system tells a program of a new DPI: WM_DPICHANGED to each shown top-level window of a per-monitor-aware
// program; or broadcast to every top-level window, WM_DISPLAYCHANGE (a new primary monitor) or WM_SETTINGCHANGE.
enum class DpiNotice { DpiChangedToShownWindows, DisplayChangeBroadcast, SettingChangeBroadcast };
// The system's DPI becomes `dpi` for this program (0: the system's own again), told as `notice` says.
void ChangeSystemDpi(int dpi, DpiNotice notice);

// Sends a press and a release of a mouse button (1 left, 2 right) at a client pixel of the game, as the system
// delivers them.
void ClickNative(Window& window, int button, int x, int y);

// Sends the session's question whether the program may end (a logoff or shutdown), as the system asks it.
void SendQueryEndSession();

// The bottom of the primary monitor's work area, in the game's pixels from the monitor's top, as the system says.
int NativeWorkAreaBottom();

// The foreground around a popup menu opened through the toolkit: looked at once the menu is open (it is closed
// right after) and again once it has closed.
struct MenuForeground {
  bool shownWindowWhileOpen = false;  // while open, a shown window of this program held the foreground
  bool ownerLeftAfter = false;        // after, that window is still there
  bool gameWindowActivated = false;   // the given game window was the foreground or active window, while or after
};
MenuForeground ForegroundAroundPopupMenu(MenuItem& menu, Window& gameWindow);
