// Picks the next free integer handle: positive, counting upwards, skipping live ones, wrapping to 1.
#pragma once

#include <cstdint>
#include <limits>

// Returns `next` or the first handle after it for which `isLive` is false, and moves `next` past it. Counting on
// instead of reusing the lowest free number keeps a just-freed handle from naming a new object at once, so a stale
// handle fails instead of reaching an unrelated object.
template <typename IsLive>
std::int32_t TakeNextHandle(std::int32_t& next, IsLive isLive) {
  for (;;) {
    if (next < 1) next = 1;
    const std::int32_t candidate = next;
    next = candidate == std::numeric_limits<std::int32_t>::max() ? 1 : candidate + 1;
    if (!isLive(candidate)) return candidate;
  }
}
