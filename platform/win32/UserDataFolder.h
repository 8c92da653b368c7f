// The player's own data folder, and the file-system questions asked when choosing where the high-score file lives:
// is a file there, may this process create files in a folder, and making a folder with its parents.
#pragma once

#include <optional>
#include <string>
#include <vector>

// "$XDG_DATA_HOME/<program>", or "$HOME/.local/share/<program>" when XDG_DATA_HOME is unset, empty or relative (the
// XDG base-directory rules ignore a relative value); "" when HOME is unset, empty or relative as well, so there is
// no per-user place to keep anything. Only reads the environment; nothing is created.
// While a test describes a made-up executable (SetExecutablePathForTesting), the two variables come from
// SetDataHomeVariablesForTesting and count as unset until a test gives them, so no test reaches the data folder of
// whoever runs it.
std::string UserDataFolder(const std::string& program);

// True when `path` exists and is not a folder.
bool FileExists(const std::string& path);

// True when this process may create and rename files in `folder`: an existing folder with write and search
// permission for it. A read-only file system answers no, even to root.
bool FolderTakesNewFiles(const std::string& folder);

// Creates `folder` and every missing folder above it, each with mode 0700 (the XDG rules ask for that when a data
// home has to be made); folders that exist keep their mode. True when `folder` is a folder afterwards.
bool CreateFolderWithParents(const std::string& folder);

// The two variables UserDataFolder reads; nullopt stands for an unset variable.
struct DataHomeVariables {
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> home;
};
// UserDataFolder reads `variables` instead of the environment; nullopt restores the environment.
void SetDataHomeVariablesForTesting(std::optional<DataHomeVariables> variables);
// FolderTakesNewFiles answers no for these folders, as it does for a player who may not write there. Tests need it
// because they run as root on CI, where every folder of a writable file system takes files. An empty list restores
// the real answer.
void SetReadOnlyFoldersForTesting(std::vector<std::string> folders);
