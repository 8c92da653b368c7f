// The game's number rules: N(x) rounds half to even, and values stored into 32-bit integers are rounded so.
#pragma once

#include <cmath>
#include <cstdint>

inline std::int32_t N(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

// Int: rounds down.
inline std::int32_t Int(double value) { return static_cast<std::int32_t>(std::floor(value)); }
