// Window handles, window regions, z-order and the native windows behind them.
#pragma once

#include <vector>

#include "Win32Types.h"

namespace pk {

// What the window calls need from a native window; the toolkit backend implements it.
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;
  // rects == nullptr: no shape, the whole rectangle shows. An empty list: nothing visible and nothing clickable.
  virtual void ApplyWindowShape(const std::vector<RECT>* rects, bool redraw) = 0;
  // Puts the window at the top of the always-on-top band; shows it first when `show` is set.
  virtual void RaiseToTopmost(bool show) = 0;
  // Position and size in pixels, as SetWindowPos passes them.
  virtual void MoveWindowPx(int x, int y) = 0;
  virtual void ResizeWindowPx(int width, int height) = 0;
};

// Gives a native window a handle (never 0); the window must unregister before it is destroyed.
HWND RegisterNativeWindow(NativeWindow* window);
// Forgets the handle and deletes the region the window owned.
void UnregisterNativeWindow(HWND window);
bool IsWindowHandle(HWND window);

// Makes `region` the window's shape; region 0 removes the shape. On success (non-zero result) the window owns
// the region and deletes the one it had. Returns 0 for a window that does not exist or a region that is not one.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw);

// Copies the window's region into `dest` and returns its classification; ERROR when the window has no region
// (or either handle is bad).
int GetWindowRgn(HWND window, HRGN dest);

// Only HWND_TOPMOST placement is supported for `insertAfter`; SWP_NOMOVE, SWP_NOSIZE and SWP_SHOWWINDOW
// are honoured. FALSE for a window that does not exist.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);

}  // namespace pk
