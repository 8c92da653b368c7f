// The system's monotonic millisecond clock and sleep, one implementation per platform, under Clock.h.
#pragma once

#include "Win32Types.h"

namespace pk {

// Milliseconds since an arbitrary start, unsigned 32-bit; wraps around.
DWORD SystemTicks();
// Blocks the thread; 0 only gives up the rest of its time slice.
void SystemSleep(DWORD milliseconds);

}  // namespace pk
