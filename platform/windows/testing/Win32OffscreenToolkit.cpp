// The Win32 toolkit started for tests: real windows on whatever X server Wine is given (a private Xvfb), with the
// screen the test asks for in place of the one that server has.
#include <cstdio>

#include "testing/OffscreenToolkit.h"
#include "toolkit/App.h"
#include "win32/SystemMetrics.h"

namespace {
// The desktop of a 96-dpi screen with no panel, as the game sees it: every game pixel is one screen pixel.
pk::ScreenMetrics TestScreen(int widthPx, int heightPx) {
  pk::ScreenMetrics metrics;
  metrics.widthPx = widthPx;
  metrics.heightPx = heightPx;
  metrics.workAreaBottomPx = heightPx;
  return metrics;
}
}  // namespace

bool InitializeToolkitOffscreen(int widthPx, int heightPx, int logicalDpi, int devicePixelRatio) {
  // The device scale of this backend comes from the system's DPI, measured once; a test cannot choose it.
  if (logicalDpi != 96 || devicePixelRatio != 1) {
    std::fprintf(stderr, "pokoracer tests: the Win32 toolkit starts only on a 96-dpi screen for tests\n");
    return false;
  }
  static int argc = 1;
  static char name[] = "pokoracer-tests";
  static char* argv[] = {name, nullptr};
  if (!InitializeToolkit(argc, argv)) return false;
  // Set after the toolkit's own provider, so the games see the same screen as on every other test machine,
  // whatever the X server's size and panels.
  const pk::ScreenMetrics screen = TestScreen(widthPx, heightPx);
  pk::SetScreenMetricsProvider([screen] { return screen; });
  return true;
}
