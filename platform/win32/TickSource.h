// The seam a stand-in clock plugs into, so that the clock's callers can run on time other than the system's.
#pragma once

#include "Win32Types.h"

namespace pk {

// While a source is set, GetTickCount, Sleep and the event waits of Clock.h follow it instead of the system clock.
class TickSource {
 public:
  virtual ~TickSource() = default;
  // What GetTickCount returns.
  virtual DWORD Now() = 0;
  // Sleep, and SleepWhilePainting too: nothing is painted while the source's time passes.
  virtual void Sleep(DWORD milliseconds) = 0;
  // Called first inside every ProcessPendingEvents, before the window events are processed.
  virtual void RunDueEvents() = 0;
  // Takes over ProcessEventsUntilElapsed.
  virtual void ProcessEventsUntilElapsed(DWORD start, DWORD minimumMs) = 0;
};

// nullptr returns the clock to the system's time.
void SetTickSource(TickSource* source);

}  // namespace pk
