// The game's area on the primary monitor: its origin at the work area's left edge, its ground line at the work
// area's bottom.
#include "toolkit/GameArea.h"

#include <algorithm>

GameArea GameAreaOn(const ScreenRect& monitor, const ScreenRect& workArea) {
  // A work area that does not lie on the monitor (a stale one, during a change of monitors) leaves it whole.
  const bool onMonitor = workArea.left < workArea.right && workArea.left >= monitor.left &&
                         workArea.left < monitor.right && workArea.bottom > monitor.top;
  const int left = onMonitor ? workArea.left : monitor.left;
  const int bottom = onMonitor ? std::min(workArea.bottom, monitor.bottom) : monitor.bottom;
  return {.originX = left,
          .originY = monitor.top,
          .widthPx = monitor.right - left,
          .heightPx = monitor.bottom - monitor.top,
          .workAreaBottomPx = bottom - monitor.top};
}
