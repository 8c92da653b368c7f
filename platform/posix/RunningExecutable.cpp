// The running executable's path on Linux, read from /proc/self/exe.
#include "win32/RunningExecutable.h"

#include <unistd.h>

#include <string_view>
#include <vector>

// The kernel's link to the running binary. It gains " (deleted)" when the binary was replaced while running (a
// rebuild); the game still belongs next to the path it was started from. Without /proc the working folder and
// the program's own name are the best guess.
std::string RunningExecutablePath() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return "./pokoracer";
    if (static_cast<std::size_t>(length) < buffer.size()) {
      std::string path(buffer.data(), static_cast<std::size_t>(length));
      constexpr std::string_view kDeleted = " (deleted)";
      if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
      return path;
    }
    buffer.resize(buffer.size() * 2);
  }
}
