// The game's area on the primary monitor: its origin at the work area's left edge, its ground line at the work
// area's bottom.
#include "toolkit/GameArea.h"

#include <algorithm>

GameArea GameAreaOn(const ScreenRect& monitor, const ScreenRect& workArea, std::optional<int> keptLeftInset) {
  // A work area that does not lie on the monitor (a stale one, during a change of monitors) leaves it whole.
  const bool onMonitor = workArea.left < workArea.right && workArea.left >= monitor.left &&
                         workArea.left < monitor.right && workArea.bottom > monitor.top;
  int left = onMonitor ? workArea.left : monitor.left;
  // A kept edge stays on the monitor, however much narrower it has become.
  if (keptLeftInset) left = monitor.left + std::clamp(*keptLeftInset, 0, std::max(0, monitor.right - monitor.left - 1));
  const int bottom = onMonitor ? std::min(workArea.bottom, monitor.bottom) : monitor.bottom;
  return {.originX = left,
          .originY = monitor.top,
          .widthPx = monitor.right - left,
          .heightPx = monitor.bottom - monitor.top,
          .workAreaBottomPx = bottom - monitor.top};
}
