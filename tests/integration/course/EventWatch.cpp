// Watching from inside event processing: a virtual event that schedules itself again for the same moment.
#include "EventWatch.h"

#include <memory>

#include "testing/VirtualClock.h"
#include "win32/Clock.h"

namespace {
void ScheduleLook(const std::shared_ptr<std::function<bool()>>& look, int runsLeft) {
  ScheduleVirtualEvent(GetTickCount(), [look, runsLeft] {
    if ((*look)() && runsLeft > 1) ScheduleLook(look, runsLeft - 1);
  });
}
}  // namespace

void WatchEveryEventProcessing(std::function<bool()> look, int limit) {
  ScheduleLook(std::make_shared<std::function<bool()>>(std::move(look)), limit);
}
