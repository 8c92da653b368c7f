// Virtual time for tests: the clock jumps instead of waiting, and scripted events run at chosen ticks.
#pragma once

#include <functional>

#include "win32/Win32Types.h"

// Under the virtual clock GetTickCount returns the virtual counter, Sleep advances it at once, and waiting for
// events processes them once and then jumps to the deadline. UseRealClock returns to the system clock and drops
// the scheduled events.
void UseVirtualClock(DWORD startTicks);
void UseRealClock();
bool IsVirtualClock();
void AdvanceVirtualClock(DWORD milliseconds);

// Under the virtual clock: runs `action` inside the first event processing at or after virtual time `ticks`,
// as a window event arriving then would run. Actions due at the same time run in the order they were scheduled.
// Under the real clock nothing would ever run the action, so it is not kept.
void ScheduleVirtualEvent(DWORD ticks, std::function<void()> action);
void ClearVirtualEvents();
