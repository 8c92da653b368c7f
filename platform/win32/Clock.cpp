// The millisecond clock, sleeping, and the pacing wait that processes window events, on the system clock or on a
// stand-in clock set through the tick-source seam.
#include "win32/Clock.h"

#include "win32/SystemClock.h"
#include "win32/TickSource.h"

namespace pk {

namespace {
struct ClockState {
  EventPump* pump = nullptr;
  TickSource* source = nullptr;
};

ClockState& State() {
  static ClockState state;
  return state;
}

// A wait of the pump processes what is pending when it starts and what arrives while it blocks, so events are
// processed by the waits alone; only a deadline that has already passed needs a round of its own. Every extra
// round costs an idle pass a good part of its time.
void WaitReally(DWORD start, DWORD minimumMs) {
  for (bool processed = false;; processed = true) {
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= minimumMs) {
      if (!processed) ProcessPendingEvents();
      return;
    }
    const DWORD remaining = minimumMs - elapsed;
    if (EventPump* pump = State().pump) {
      pump->WaitForEvents(remaining);
    } else {
      SystemSleep(remaining);
    }
  }
}

// The window and the sleep in one wait, on a pump that can hold input while it waits. Each event that arrives in
// the window wakes the wait and is processed; one that arrives later wakes it too but waits in its queue. The sleep
// starts when the window ends, or when a handler that ran past the window returns (a modal prompt), as Sleep after
// ProcessEventsUntilElapsed would. False, having done nothing, for a pass that reaches it after its window.
bool WaitThroughWindowAndSleep(EventPump& pump, DWORD start, DWORD windowMs, DWORD sleepMs) {
  DWORD elapsed = SystemTicks() - start;
  if (elapsed >= windowMs) return false;  // a late pass processes events once and then sleeps in full
  DWORD sleepFrom = windowMs;
  for (;;) {
    // What is queued already, input held through the last sleep among it, is processed as the window opens and
    // after each wake-up in it: a wait that holds input would not wake for input it holds already.
    pump.ProcessPendingEvents();
    elapsed = SystemTicks() - start;
    if (elapsed >= windowMs) {
      sleepFrom = elapsed;
      break;
    }
    if (!pump.WaitForAnyEventHoldingInput(windowMs + sleepMs - elapsed)) {
      // A pump that cannot hold input keeps to the window, and the sleep follows it.
      WaitReally(start, windowMs);
      elapsed = SystemTicks() - start;
      sleepFrom = elapsed;
      break;
    }
    elapsed = SystemTicks() - start;
    if (elapsed >= windowMs) break;
  }
  if (elapsed < sleepFrom + sleepMs) SystemSleep(sleepFrom + sleepMs - elapsed);
  return true;
}
}  // namespace

void SetEventPump(EventPump* pump) { State().pump = pump; }

void SetTickSource(TickSource* source) { State().source = source; }

DWORD GetTickCount() {
  TickSource* source = State().source;
  return source != nullptr ? source->Now() : SystemTicks();
}

void Sleep(DWORD milliseconds) {
  if (TickSource* source = State().source) {
    source->Sleep(milliseconds);
  } else {
    SystemSleep(milliseconds);
  }
}

void SleepWhilePainting(DWORD milliseconds) {
  ClockState& state = State();
  if (state.source != nullptr || state.pump == nullptr || milliseconds == 0) {
    Sleep(milliseconds);
    return;
  }
  const DWORD start = SystemTicks();
  for (;;) {
    const DWORD elapsed = SystemTicks() - start;
    if (elapsed >= milliseconds) return;
    state.pump->WaitForWindowSystemEvents(milliseconds - elapsed);
  }
}

void ProcessPendingEvents() {
  if (TickSource* source = State().source) source->RunDueEvents();
  if (EventPump* pump = State().pump) pump->ProcessPendingEvents();
}

void ProcessEventsUntilElapsed(DWORD start, DWORD minimumMs) {
  if (TickSource* source = State().source) {
    source->ProcessEventsUntilElapsed(start, minimumMs);
  } else {
    WaitReally(start, minimumMs);
  }
}

void ProcessEventsThenSleep(DWORD start, DWORD windowMs, DWORD sleepMs) {
  const ClockState& state = State();
  if (state.source == nullptr && state.pump != nullptr &&
      WaitThroughWindowAndSleep(*state.pump, start, windowMs, sleepMs)) {
    return;
  }
  ProcessEventsUntilElapsed(start, windowMs);
  Sleep(sleepMs);
}

}  // namespace pk
