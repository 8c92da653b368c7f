// Screen metrics: the screen's size, its work area above the panel and the twips-per-pixel factors.
#pragma once

#include <functional>

#include "Win32Types.h"

namespace pk {

struct ScreenMetrics {
  int widthPx = 1920;
  int heightPx = 1080;
  int workAreaBottomPx = 1080;  // y just below the usable area of the primary screen (top of a bottom panel)
  int captionHeightPx = 19;     // height of one caption bar, used to split the work area as Windows does
  double twipsPerPixelX = 15.0;
  double twipsPerPixelY = 15.0;
};

// The backend (or a test) provides the live metrics; without a provider the defaults above hold.
void SetScreenMetricsProvider(std::function<ScreenMetrics()> provider);
ScreenMetrics CurrentScreenMetrics();
// The backend's way to measure the screen again and send its windows where the new measure puts them; without
// one, asking changes nothing.
void SetScreenRemeasurer(std::function<void()> remeasure);
void RemeasureScreen();

// SM_CXSCREEN, SM_CYSCREEN, SM_CYCAPTION, and SM_CYFULLSCREEN (work-area bottom minus one caption), so that
// SM_CYFULLSCREEN + SM_CYCAPTION is the bottom of the work area. 0 for any other index.
int GetSystemMetrics(int index);

}  // namespace pk
