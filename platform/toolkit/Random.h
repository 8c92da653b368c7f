// The random generator: uniform values in [0, 1), seeded from the clock.
#pragma once

#include <cstdint>

void Randomize();                        // seeds from the clock
void RandomizeWith(std::uint64_t seed);  // a fixed seed, for replays and tests
float Rnd();
