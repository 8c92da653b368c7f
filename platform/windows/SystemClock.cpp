// The system clock on Windows: the multimedia timer's millisecond count, and Sleep at a one-millisecond period.
#include "win32/SystemClock.h"

#include "NativeWindows.h"

namespace pk {

namespace {
// The system's timer ticks every 15.6 ms by default: GetTickCount advances in such steps and Sleep(30) lasts 31 or
// 47 ms, too coarse for a 30 ms pace. A one-millisecond period makes both Sleep and timeGetTime exact to about a
// millisecond. It is asked for while the clock is in use (from the first call on) and given back when the program
// ends.
class TimerPeriod {
 public:
  TimerPeriod() : granted_(::timeBeginPeriod(kPeriodMs) == TIMERR_NOERROR) {}
  ~TimerPeriod() {
    if (granted_) ::timeEndPeriod(kPeriodMs);
  }
  TimerPeriod(const TimerPeriod&) = delete;
  TimerPeriod& operator=(const TimerPeriod&) = delete;

 private:
  static constexpr UINT kPeriodMs = 1;
  bool granted_;
};

void UseFineTimerPeriod() { static const TimerPeriod period; }
}  // namespace

// timeGetTime counts milliseconds since the system started, in 32 bits, wrapping as GetTickCount does.
DWORD SystemTicks() {
  UseFineTimerPeriod();
  return ::timeGetTime();
}

void SystemSleep(DWORD milliseconds) {
  UseFineTimerPeriod();
  // Sleep(0) gives up the rest of the time slice, as the contract asks.
  ::Sleep(milliseconds);
}

}  // namespace pk
