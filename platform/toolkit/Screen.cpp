// The screen as the forms see it, from the window-system metrics.
#include "toolkit/Screen.h"
#include "win32/SystemMetrics.h"

double Screen::Width() {
  const ScreenMetrics metrics = CurrentScreenMetrics();
  return metrics.widthPx * metrics.twipsPerPixelX;
}

double Screen::Height() {
  const ScreenMetrics metrics = CurrentScreenMetrics();
  return metrics.heightPx * metrics.twipsPerPixelY;
}

double Screen::TwipsPerPixelX() { return CurrentScreenMetrics().twipsPerPixelX; }

double Screen::TwipsPerPixelY() { return CurrentScreenMetrics().twipsPerPixelY; }

namespace {
bool leftEdgeKept = false;
}  // namespace

void Screen::KeepLeftEdge(bool keep) {
  if (leftEdgeKept == keep) return;
  leftEdgeKept = keep;
  // A left panel may have come or gone while the edge was kept.
  if (!keep) RemeasureScreen();
}

bool Screen::LeftEdgeKept() { return leftEdgeKept; }
