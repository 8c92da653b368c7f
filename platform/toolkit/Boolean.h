// The toolkit's Boolean: 16-bit, True = -1 and False = 0.
#pragma once

#include <cstdint>

using Boolean = std::int16_t;
constexpr Boolean True = -1;
constexpr Boolean False = 0;
