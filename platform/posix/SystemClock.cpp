// The system clock on POSIX systems: the monotonic clock of the C++ library, and sleeping on it.
#include "win32/SystemClock.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace pk {

DWORD SystemTicks() {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
  return static_cast<DWORD>(static_cast<std::uint64_t>(ms));
}

void SystemSleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

}  // namespace pk
