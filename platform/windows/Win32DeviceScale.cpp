// The whole-number device scale on Win32 (device pixels per game pixel), from the DPI of the primary monitor, and
// measured again when the system tells of a new DPI or display.
#include <algorithm>
#include <cmath>

#include "Win32Internal.h"

namespace {
constexpr double BaseDpi = 96.0;

int currentScale = 0;  // 0 until first measured
int dpiForTesting = 0;

// The DPI of the primary monitor, where the game plays. A per-monitor-aware program sees a monitor's DPI change
// while it runs (GetDpiForMonitor, Windows 8.1 on); the system-wide DPI that older systems and system-aware
// programs see changes only at the next sign-in.
int PrimaryMonitorDpi() {
  if (dpiForTesting != 0) return dpiForTesting;
  using GetDpiForMonitorCall = ::HRESULT(WINAPI*)(::HMONITOR, int, win::UINT*, win::UINT*);
  static const GetDpiForMonitorCall getDpiForMonitor = [] {
    const ::HMODULE shcore = ::LoadLibraryW(L"shcore.dll");
    return shcore ? reinterpret_cast<GetDpiForMonitorCall>(
                        reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")))
                  : nullptr;
  }();
  if (getDpiForMonitor != nullptr) {
    win::UINT x = 0, y = 0;
    const ::HMONITOR primary = ::MonitorFromPoint(::POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (getDpiForMonitor(primary, 0 /* MDT_EFFECTIVE_DPI */, &x, &y) == 0 && y > 0) return static_cast<int>(y);
  }
  const win::HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi;
}

// Rounded to a whole number: at fractional factors one-pixel rows of the window shapes would become uneven and
// pictures blurred, while a whole factor enlarges every picture pixel into an equal square.
int ScaleOf(int dpi) { return std::max(1, static_cast<int>(std::lround(dpi / BaseDpi))); }
}  // namespace

int DeviceScale() {
  if (currentScale == 0) currentScale = ScaleOf(PrimaryMonitorDpi());
  return currentScale;
}

bool MeasureDeviceScaleAgain() {
  const int before = currentScale;
  currentScale = ScaleOf(PrimaryMonitorDpi());
  return before != 0 && currentScale != before;
}

void SetSystemDpiForTesting(int dpi) { dpiForTesting = dpi; }
