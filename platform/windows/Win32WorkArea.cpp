// The primary monitor's size and work area on Win32, in the game's pixels.
#include <algorithm>
#include <optional>

#include "Win32Internal.h"
#include "toolkit/GameArea.h"
#include "toolkit/Screen.h"

namespace {
// The pictures are drawn for 15 twips per pixel and the game's forms are sized in twips for them. A high-DPI screen
// enlarges through a whole-number device scale (Win32DeviceScale.cpp): every screen keeps 15 twips per game pixel
// and the 19-pixel caption bar of a 96-dpi desktop.
constexpr double TwipsPerGamePixel = 15.0;
constexpr int CaptionHeightGamePx = 19;

// Not every system announces a taskbar or panel that comes or goes (Wine sends no WM_SETTINGCHANGE when a panel
// leaves), so what was measured is kept only this long. Every measurement costs several round trips to the window
// system under Wine, too many to make on every pass of the game.
constexpr ::ULONGLONG MetricsLifetimeMs = 500;

pk::ScreenMetrics cachedMetrics;
::POINT cachedOrigin{0, 0};
win::RECT cachedMonitor{0, 0, 0, 0};
bool originKnown = false;
// The left edge of a game in progress, as its distance from the monitor's left edge (see Screen::KeepLeftEdge).
std::optional<int> keptLeftInset;
bool metricsKnown = false;
::ULONGLONG measuredAtMs = 0;

// The game plays on the primary monitor, above the taskbar on it: the monitor's own work area.
pk::ScreenMetrics MeasureScreen() {
  pk::ScreenMetrics metrics;
  const int scale = DeviceScale();
  win::RECT monitorRect{0, 0, ::GetSystemMetrics(0 /* SM_CXSCREEN */), ::GetSystemMetrics(1 /* SM_CYSCREEN */)};
  win::RECT work = monitorRect;
  const ::HMONITOR primary = ::MonitorFromPoint(::POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  ::MONITORINFO info{};
  info.cbSize = sizeof info;
  if (primary != nullptr && ::GetMonitorInfoW(primary, &info)) {
    monitorRect = info.rcMonitor;
    work = info.rcWork;
  } else {
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  }
  const auto rect = [](const win::RECT& r) {
    return ScreenRect{static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                      static_cast<int>(r.bottom)};
  };
  const GameArea area =
      GameAreaOn(rect(monitorRect), rect(work), Screen::LeftEdgeKept() ? keptLeftInset : std::nullopt);
  keptLeftInset = area.originX - static_cast<int>(monitorRect.left);
  // The windows stand where the old origin put them: they go to their places again, once this measure is over.
  if (originKnown && (area.originX != cachedOrigin.x || area.originY != cachedOrigin.y)) PlaceWindowsAgainSoon();
  originKnown = true;
  cachedOrigin = ::POINT{area.originX, area.originY};
  cachedMonitor = monitorRect;
  metrics.widthPx = area.widthPx / scale;
  metrics.heightPx = area.heightPx / scale;
  // Rounded inwards: no game pixel of the work area may lie under the taskbar.
  metrics.workAreaBottomPx = std::max(0, area.workAreaBottomPx / scale);
  metrics.twipsPerPixelX = TwipsPerGamePixel;
  metrics.twipsPerPixelY = TwipsPerGamePixel;
  // The caption is only the part of the work area that SM_CYFULLSCREEN leaves out; the two add up to its bottom
  // (the system's own pair does not: Wine reports 1091 and 19 on a 1080-pixel screen).
  metrics.captionHeightPx = std::min(metrics.workAreaBottomPx, CaptionHeightGamePx);
  return metrics;
}
}  // namespace

void ForgetScreenMetrics() { metricsKnown = false; }

void ForgetOldScreenMetrics() {
  if (metricsKnown && ::GetTickCount64() - measuredAtMs >= MetricsLifetimeMs) metricsKnown = false;
}

pk::ScreenMetrics MeasureScreenOnce() {
  if (!metricsKnown) {
    cachedMetrics = MeasureScreen();
    metricsKnown = true;
    measuredAtMs = ::GetTickCount64();
  }
  return cachedMetrics;
}

win::RECT GameMonitorRect() {
  MeasureScreenOnce();
  return cachedMonitor;
}

::POINT GameOrigin() {
  MeasureScreenOnce();
  return cachedOrigin;
}
