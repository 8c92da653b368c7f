// The real and the virtual millisecond clock, sleeping, and the pacing wait that processes window events.
#include "win32/Clock.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <thread>
#include <utility>

namespace {
// Virtual time is kept as a 64-bit count whose low 32 bits are the ticks, so scheduled events keep their order
// across the 32-bit wrap. The count starts one full wrap up so that events "before" the start stay positive.
constexpr std::uint64_t kVirtualBase = std::uint64_t{1} << 32;

struct EventKey {
  std::uint64_t time;
  std::uint64_t sequence;  // keeps events of the same time in the order they were scheduled
  auto operator<=>(const EventKey&) const = default;
};

struct ClockState {
  EventPump* pump = nullptr;
  bool isVirtual = false;
  std::uint64_t virtualNow = kVirtualBase;
  std::uint64_t nextSequence = 0;
  std::map<EventKey, std::function<void()>> events;
};

ClockState& State() {
  static ClockState state;
  return state;
}

DWORD RealTicks() {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
  return static_cast<DWORD>(static_cast<std::uint64_t>(ms));
}

// The 64-bit virtual time of a tick value, taken as the nearest one to now (within half a wrap either way).
std::uint64_t VirtualTimeOf(DWORD ticks) {
  const std::uint64_t now = State().virtualNow;
  const auto offset = static_cast<std::int32_t>(ticks - static_cast<DWORD>(now));
  return now + static_cast<std::uint64_t>(static_cast<std::int64_t>(offset));
}

// Runs the virtual events that are due, each once, in time and scheduling order. Events scheduled while these run
// wait for the next processing, so an action that reschedules itself cannot keep this call from returning.
void RunDueVirtualEvents() {
  ClockState& state = State();
  const std::uint64_t sequenceLimit = state.nextSequence;
  for (auto it = state.events.begin(); it != state.events.end();) {
    if (it->first.time > state.virtualNow) break;
    if (it->first.sequence >= sequenceLimit) {
      ++it;
      continue;
    }
    std::function<void()> action = std::move(it->second);
    state.events.erase(it);
    action();
    it = state.events.begin();
  }
}

void WaitVirtually(DWORD start, DWORD minimumMs) {
  ClockState& state = State();
  ProcessPendingEvents();
  for (;;) {
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= minimumMs) return;
    const std::uint64_t deadline = state.virtualNow + (minimumMs - elapsed);
    if (!state.events.empty() && state.events.begin()->first.time < deadline) {
      state.virtualNow = std::max(state.virtualNow, state.events.begin()->first.time);
      ProcessPendingEvents();
    } else {
      state.virtualNow = deadline;
    }
  }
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
      std::this_thread::sleep_for(std::chrono::milliseconds(remaining));
    }
  }
}
}  // namespace

void SetEventPump(EventPump* pump) { State().pump = pump; }

DWORD GetTickCount() {
  const ClockState& state = State();
  return state.isVirtual ? static_cast<DWORD>(state.virtualNow) : RealTicks();
}

void Sleep(DWORD milliseconds) {
  ClockState& state = State();
  if (state.isVirtual) {
    state.virtualNow += milliseconds;
  } else if (milliseconds == 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

void SleepWhilePainting(DWORD milliseconds) {
  ClockState& state = State();
  if (state.isVirtual || state.pump == nullptr || milliseconds == 0) {
    Sleep(milliseconds);
    return;
  }
  const DWORD start = RealTicks();
  for (;;) {
    const DWORD elapsed = RealTicks() - start;
    if (elapsed >= milliseconds) return;
    state.pump->WaitForWindowSystemEvents(milliseconds - elapsed);
  }
}

void ProcessPendingEvents() {
  if (State().isVirtual) RunDueVirtualEvents();
  if (EventPump* pump = State().pump) pump->ProcessPendingEvents();
}

void ProcessEventsUntilElapsed(DWORD start, DWORD minimumMs) {
  if (State().isVirtual) {
    WaitVirtually(start, minimumMs);
  } else {
    WaitReally(start, minimumMs);
  }
}

void UseVirtualClock(DWORD startTicks) {
  ClockState& state = State();
  state.isVirtual = true;
  state.virtualNow = kVirtualBase + startTicks;
  state.events.clear();
}

void UseRealClock() {
  ClockState& state = State();
  state.isVirtual = false;
  state.events.clear();
}

bool IsVirtualClock() { return State().isVirtual; }

void AdvanceVirtualClock(DWORD milliseconds) {
  ClockState& state = State();
  if (state.isVirtual) state.virtualNow += milliseconds;
}

// Under the real clock nothing would ever run the action, so it is not kept.
void ScheduleVirtualEvent(DWORD ticks, std::function<void()> action) {
  ClockState& state = State();
  if (!state.isVirtual || !action) return;
  state.events.emplace(EventKey{VirtualTimeOf(ticks), state.nextSequence++}, std::move(action));
}

void ClearVirtualEvents() { State().events.clear(); }
