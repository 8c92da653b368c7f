// The random generator behind Rnd: a 64-bit mixing generator giving uniform floats in [0, 1).
#include "toolkit/Random.h"

#include <chrono>

namespace {
std::uint64_t state = 0x9E3779B97F4A7C15ull;

std::uint64_t NextRandom() {
  // splitmix64: well distributed, tiny, and reproducible from a seed.
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Randomize() {
  RandomizeWith(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

void RandomizeWith(std::uint64_t seed) { state = seed; }

float Rnd() {
  // 24 random bits give every float in [0, 1) with a step of 2^-24, never 1.0.
  return static_cast<float>(NextRandom() >> 40) * (1.0f / 16777216.0f);
}
