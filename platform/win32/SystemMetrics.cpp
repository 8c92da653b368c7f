// Screen metrics from the backend's provider, reported through GetSystemMetrics.
#include "win32/SystemMetrics.h"

#include <utility>

namespace pk {

namespace {
// The static inside the function is built on first use, so a setter that runs during another
// file's static initialisation still finds it ready.
std::function<ScreenMetrics()>& Provider() {
  static std::function<ScreenMetrics()> provider;
  return provider;
}

std::function<void()>& Remeasurer() {
  static std::function<void()> remeasure;
  return remeasure;
}
}  // namespace

void SetScreenRemeasurer(std::function<void()> remeasure) { Remeasurer() = std::move(remeasure); }

void RemeasureScreen() {
  if (const auto& remeasure = Remeasurer()) remeasure();
}

void SetScreenMetricsProvider(std::function<ScreenMetrics()> provider) { Provider() = std::move(provider); }

ScreenMetrics CurrentScreenMetrics() {
  const auto& provider = Provider();
  // The provider is asked again on every call and nothing is cached, so a changed screen shows at
  // the next query.
  return provider ? provider() : ScreenMetrics{};
}

int GetSystemMetrics(int index) {
  const ScreenMetrics metrics = CurrentScreenMetrics();
  switch (index) {
    case SM_CXSCREEN:
      return metrics.widthPx;
    case SM_CYSCREEN:
      return metrics.heightPx;
    case SM_CYCAPTION:
      return metrics.captionHeightPx;
    case SM_CYFULLSCREEN:
      // With the default metrics this is 1080 - 19 = 1061; both numbers come from the one snapshot
      // taken above.
      return metrics.workAreaBottomPx - metrics.captionHeightPx;
    default:
      return 0;
  }
}

}  // namespace pk
