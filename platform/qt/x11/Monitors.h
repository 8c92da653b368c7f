// The monitors as the X server has them now, from RandR's list of monitors.
//
// Qt reads its screens when RandR reports a change of outputs or modes, but a monitor made or removed with
// `xrandr --setmonitor`/`--delmonitor` reports nothing at all, and during a change Qt may read the list half made
// (the new monitor beside the old whole-screen one) and keep it. The game asks the server itself.
#pragma once

#include <optional>

#include "StrutWorkArea.h"

// The primary monitor in device pixels (the first one listed when none is primary); nothing without RandR 1.5 or
// an X connection.
std::optional<PixelRect> X11PrimaryMonitor();

// Whether the server's monitors differ from those it listed at the last look; looks at most every two seconds,
// from the game's own event processing, so that watching costs one round trip per two seconds and no wake-up.
bool X11MonitorsChangedSinceLastLook();
