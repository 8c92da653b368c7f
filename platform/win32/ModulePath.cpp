// The executable's folder and base name, read from /proc/self/exe.
#include "win32/ModulePath.h"

#include <unistd.h>

#include <string_view>
#include <utility>
#include <vector>

namespace {

std::string& PathOverride() {
  static std::string path;
  return path;
}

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

std::string ExecutablePath() {
  const std::string& path = PathOverride();
  return path.empty() ? RunningExecutablePath() : path;
}

}  // namespace

std::string ExecutableFolder() {
  const std::string path = ExecutablePath();
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ExecutableBaseName() {
  const std::string path = ExecutablePath();
  const auto slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A leading dot starts a hidden file's name, not an extension.
  const auto dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

void SetExecutablePathForTesting(std::string fullPath) { PathOverride() = std::move(fullPath); }

bool ExecutablePathIsForTesting() { return !PathOverride().empty(); }
