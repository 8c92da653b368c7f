// The millisecond clock, sleeping, and waiting while window events are processed; a virtual clock for tests.
#pragma once

#include <functional>

#include "Win32Types.h"

// What the clock needs from the toolkit's event loop.
class EventPump {
 public:
  virtual ~EventPump() = default;
  // Processes the window events that are pending now, without blocking.
  virtual void ProcessPendingEvents() = 0;
  // Processes the window events that are pending, or blocks until one arrives or `timeoutMs` have passed and
  // processes what arrived.
  virtual void WaitForEvents(DWORD timeoutMs) = 0;
};

void SetEventPump(EventPump* pump);

// Milliseconds since an arbitrary start, unsigned 32-bit; wraps around.
DWORD GetTickCount();
void Sleep(DWORD milliseconds);

// Processes pending window events once (and scripted input that is due under the virtual clock).
void ProcessPendingEvents();

// Processes events as they arrive until at least `minimumMs` have passed since `start` (a GetTickCount value),
// at least once, blocking in the event loop between events. Wrap-safe: elapsed time is an unsigned difference.
void ProcessEventsUntilElapsed(DWORD start, DWORD minimumMs);

// Virtual time for tests: GetTickCount returns the virtual counter, Sleep advances it at once, and waiting for
// events processes them once and then jumps to the deadline.
void UseVirtualClock(DWORD startTicks);
void UseRealClock();
bool IsVirtualClock();
void AdvanceVirtualClock(DWORD milliseconds);

// Under the virtual clock: runs `action` inside the first event processing at or after virtual time `ticks`,
// as a window event arriving then would run. Actions due at the same time run in the order they were scheduled.
void ScheduleVirtualEvent(DWORD ticks, std::function<void()> action);
void ClearVirtualEvents();
