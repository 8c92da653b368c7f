// The facade's own work: unit conversions, the ground line and the timed wait.
#include "mod_RGN_UserFunction.h"

#include "NumberRules.h"
#include "win32/Clock.h"
#include "win32/SystemMetrics.h"

std::int32_t TwipsToPixelX(double twips) { return IntegerDivide(twips, CurrentScreenMetrics().twipsPerPixelX); }

std::int32_t TwipsToPixelY(double twips) { return IntegerDivide(twips, CurrentScreenMetrics().twipsPerPixelY); }

std::int32_t PixelToTwipsX(double pixels) {
  return static_cast<std::int32_t>(RoundHalfEven(CurrentScreenMetrics().twipsPerPixelX * pixels));
}

std::int32_t PixelToTwipsY(double pixels) {
  return static_cast<std::int32_t>(RoundHalfEven(CurrentScreenMetrics().twipsPerPixelY * pixels));
}

std::int32_t GetGroundLine() {
  const double rows = GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION);
  return static_cast<std::int32_t>(RoundHalfEven(CurrentScreenMetrics().twipsPerPixelY * rows));
}

void WaitWithEvents(double milliseconds) {
  ProcessPendingEvents();
  Sleep(static_cast<DWORD>(RoundHalfEven(milliseconds < 0 ? 0 : milliseconds)));
}
