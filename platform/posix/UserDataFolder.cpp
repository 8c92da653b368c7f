// The player's data folder from the XDG variables, and the file-system checks behind the high-score file's place,
// on POSIX systems.
#include "win32/UserDataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "win32/ModulePath.h"
#include "win32/PathNames.h"

namespace {

constexpr mode_t kPrivateFolderMode = 0700;

std::optional<DataHomeVariables>& VariablesOverride() {
  static std::optional<DataHomeVariables> variables;
  return variables;
}

std::vector<std::string>& ReadOnlyFolders() {
  static std::vector<std::string> folders;
  return folders;
}

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

DataHomeVariables CurrentVariables() {
  if (VariablesOverride()) return *VariablesOverride();
  if (ExecutablePathIsForTesting()) return {};
  return {Variable("XDG_DATA_HOME"), Variable("HOME")};
}

// Only absolute paths count; "" for a value that is unset, empty or relative. Trailing slashes are dropped, so that
// joining a name never doubles one (the root folder alone stays "/").
std::string AbsoluteFolder(const std::optional<std::string>& value) {
  if (!value || value->empty() || value->front() != '/') return "";
  std::string folder = *value;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string UserDataFolder(const std::string& program) {
  const DataHomeVariables variables = CurrentVariables();
  if (const std::string dataHome = AbsoluteFolder(variables.xdgDataHome); !dataHome.empty()) {
    return PathInFolder(dataHome, program);
  }
  if (const std::string home = AbsoluteFolder(variables.home); !home.empty()) {
    return PathInFolder(PathInFolder(PathInFolder(home, ".local"), "share"), program);
  }
  return "";
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool FolderTakesNewFiles(const std::string& folder) {
  const std::vector<std::string>& readOnly = ReadOnlyFolders();
  if (std::find(readOnly.begin(), readOnly.end(), folder) != readOnly.end()) return false;
  // A new file needs write permission on the folder, and reaching it needs search permission.
  return IsFolder(folder) && access(folder.c_str(), W_OK | X_OK) == 0;
}

FolderTrust TrustOfFolder(const std::string& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return errno == ENOENT ? FolderTrust::Missing : FolderTrust::Shared;
  const bool owned = info.st_uid == geteuid() || info.st_uid == 0;
  const bool closedToOthers = (info.st_mode & (S_IWGRP | S_IWOTH | S_ISVTX)) == 0;
  return S_ISDIR(info.st_mode) && owned && closedToOthers ? FolderTrust::PlayersOwn : FolderTrust::Shared;
}

bool CreateFolderWithParents(const std::string& folder) {
  if (folder.empty()) return false;
  // Each prefix that ends before a "/" is a folder above; the whole path comes last.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string prefix = folder.substr(0, slash);
    if (!prefix.empty() && mkdir(prefix.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  return IsFolder(folder);
}

void SetDataHomeVariablesForTesting(std::optional<DataHomeVariables> variables) {
  VariablesOverride() = std::move(variables);
}

void SetReadOnlyFoldersForTesting(std::vector<std::string> folders) { ReadOnlyFolders() = std::move(folders); }
