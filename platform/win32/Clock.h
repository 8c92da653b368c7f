// The millisecond clock, sleeping, and waiting while window events are processed.
#pragma once

#include "Win32Types.h"

namespace pk {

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
  // Blocks until any event arrives, input too, or `timeoutMs` have passed, and processes only the window system's
  // own events of what arrived: input stays in its queue. False, having waited for nothing, where the pump cannot
  // wait so; then the clock keeps to the waits above.
  virtual bool WaitForAnyEventHoldingInput(DWORD timeoutMs) {
    static_cast<void>(timeoutMs);
    return false;
  }
};

void SetEventPump(EventPump* pump);

// Milliseconds since an arbitrary start, unsigned 32-bit; wraps around.
DWORD GetTickCount();
void Sleep(DWORD milliseconds);
// Sleeps, while the windows go on repainting what is uncovered or newly shown: a window shown just before the
// sleep shows its picture, not what the screen held there. Input is not handled until events are next processed.
// Under a stand-in clock it is Sleep.
void SleepWhilePainting(DWORD milliseconds);

// Processes pending window events once (and, under a stand-in clock, what it has due).
void ProcessPendingEvents();

// Processes events as they arrive until at least `minimumMs` have passed since `start` (a GetTickCount value),
// at least once, blocking in the event loop between events. Wrap-safe: elapsed time is an unsigned difference.
void ProcessEventsUntilElapsed(DWORD start, DWORD minimumMs);

// ProcessEventsUntilElapsed(start, windowMs), then Sleep(sleepMs). A pass in which no event arrives wakes once, at
// the end of the sleep, instead of once at the end of each: events that arrive after the window are held as
// through the sleep (input queued for the next processing), so what is handled when stays the same.
void ProcessEventsThenSleep(DWORD start, DWORD windowMs, DWORD sleepMs);

}  // namespace pk
