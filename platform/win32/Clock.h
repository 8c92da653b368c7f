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
  // The same for the window system's own events only (exposures, repaints, the window manager's notices): mouse
  // and keyboard input waits in its queue until events are next processed in full.
  virtual void WaitForWindowSystemEvents(DWORD timeoutMs) = 0;
};

void SetEventPump(EventPump* pump);

// Milliseconds since an arbitrary start, unsigned 32-bit; wraps around.
DWORD GetTickCount();
void Sleep(DWORD milliseconds);
// Sleeps, while the windows go on repainting what is uncovered or newly shown: a window shown just before the
// sleep shows its picture, not what the screen held there. Input is not handled until events are next processed.
// Under the virtual clock it is Sleep.
void SleepWhilePainting(DWORD milliseconds);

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
