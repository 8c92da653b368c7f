// The virtual millisecond clock of the tests, plugged into the clock's tick-source seam.
#include "testing/VirtualClock.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "win32/Clock.h"
#include "win32/TickSource.h"

namespace {
// Virtual time is kept as a 64-bit count whose low 32 bits are the ticks, so scheduled events keep their order
// across the 32-bit wrap. The count starts one full wrap up so that events "before" the start stay positive.
constexpr std::uint64_t kVirtualBase = std::uint64_t{1} << 32;

struct EventKey {
  std::uint64_t time;
  std::uint64_t sequence;  // keeps events of the same time in the order they were scheduled
  auto operator<=>(const EventKey&) const = default;
};

class VirtualClock final : public TickSource {
 public:
  bool active = false;
  std::uint64_t now = kVirtualBase;
  std::uint64_t nextSequence = 0;
  std::map<EventKey, std::function<void()>> events;

  DWORD Now() override { return static_cast<DWORD>(now); }

  void Sleep(DWORD milliseconds) override { now += milliseconds; }

  // Runs the events that are due, each once, in time and scheduling order. Events scheduled while these run wait
  // for the next processing, so an action that reschedules itself cannot keep this call from returning.
  void RunDueEvents() override {
    const std::uint64_t sequenceLimit = nextSequence;
    for (auto it = events.begin(); it != events.end();) {
      if (it->first.time > now) break;
      if (it->first.sequence >= sequenceLimit) {
        ++it;
        continue;
      }
      std::function<void()> action = std::move(it->second);
      events.erase(it);
      action();
      it = events.begin();
    }
  }

  void ProcessEventsUntilElapsed(DWORD start, DWORD minimumMs) override {
    ProcessPendingEvents();
    for (;;) {
      const DWORD elapsed = GetTickCount() - start;
      if (elapsed >= minimumMs) return;
      const std::uint64_t deadline = now + (minimumMs - elapsed);
      if (!events.empty() && events.begin()->first.time < deadline) {
        now = std::max(now, events.begin()->first.time);
        ProcessPendingEvents();
      } else {
        now = deadline;
      }
    }
  }

  // The 64-bit virtual time of a tick value, taken as the nearest one to now (within half a wrap either way).
  std::uint64_t TimeOf(DWORD ticks) const {
    const auto offset = static_cast<std::int32_t>(ticks - static_cast<DWORD>(now));
    return now + static_cast<std::uint64_t>(static_cast<std::int64_t>(offset));
  }
};

VirtualClock& Clock() {
  static VirtualClock clock;
  return clock;
}
}  // namespace

void UseVirtualClock(DWORD startTicks) {
  VirtualClock& clock = Clock();
  clock.active = true;
  clock.now = kVirtualBase + startTicks;
  clock.events.clear();
  SetTickSource(&clock);
}

void UseRealClock() {
  VirtualClock& clock = Clock();
  clock.active = false;
  clock.events.clear();
  SetTickSource(nullptr);
}

bool IsVirtualClock() { return Clock().active; }

void AdvanceVirtualClock(DWORD milliseconds) {
  VirtualClock& clock = Clock();
  if (clock.active) clock.now += milliseconds;
}

void ScheduleVirtualEvent(DWORD ticks, std::function<void()> action) {
  VirtualClock& clock = Clock();
  if (!clock.active || !action) return;
  clock.events.emplace(EventKey{clock.TimeOf(ticks), clock.nextSequence++}, std::move(action));
}

void ClearVirtualEvents() { Clock().events.clear(); }
