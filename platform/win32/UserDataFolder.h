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

// Whether a folder may hold the player's files: other users must not be able to put or replace files in it, or they
// could plant a link there (to the player's own files) or a table of their own.
enum class FolderTrust {
  Missing,     // nothing at the path: a folder made there by the player would be the player's own
  PlayersOwn,  // a folder only the player (or the system) may change
  Shared,      // anything else: a folder other users may write to, another user's folder, or not a folder
};

// On POSIX systems a folder is the player's own when this process's user or root owns it and it has no write
// permission for its group or others and no sticky bit (the mark of a folder shared by all, such as /tmp). On
// Windows, when its access list gives no right to create or replace files in it to a group of other users
// (Everyone, Authenticated Users, Users, Interactive, Guests, Anonymous); a folder without an access list is open
// to all.
FolderTrust TrustOfFolder(const std::string& folder);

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
