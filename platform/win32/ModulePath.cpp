// The executable's folder and base name, from the running executable's path or the one a test gave.
#include "win32/ModulePath.h"

#include <utility>

#include "win32/PathNames.h"
#include "win32/RunningExecutable.h"

namespace {

std::string& PathOverride() {
  static std::string path;
  return path;
}

std::string ExecutablePath() {
  const std::string& path = PathOverride();
  return path.empty() ? RunningExecutablePath() : path;
}

}  // namespace

std::string ExecutableFolder() { return FolderOfPath(ExecutablePath()); }

std::string ExecutableBaseName() {
  std::string name = FileNameOfPath(ExecutablePath());
  // A leading dot starts a hidden file's name, not an extension.
  const auto dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

void SetExecutablePathForTesting(std::string fullPath) { PathOverride() = std::move(fullPath); }

bool ExecutablePathIsForTesting() { return !PathOverride().empty(); }
