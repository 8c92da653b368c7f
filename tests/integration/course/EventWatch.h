// Looks at the program from inside every event processing, as a window event arriving then would.
#pragma once

#include <functional>

// Runs `look` in every event processing from now on, until it returns false; gives up after `limit` runs so
// that a watch whose end never comes cannot keep a pacing wait from finishing.
void WatchEveryEventProcessing(std::function<bool()> look, int limit = 1000);
