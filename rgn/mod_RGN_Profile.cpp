// The profile helpers: reading and writing values of the game's INI file through the profile-string calls, where
// that file may live, and the lock that makes one copy of the game at a time its writer.
#include "mod_RGN_Profile.h"

#include <chrono>

#include "win32/FileLock.h"
#include "win32/ModulePath.h"
#include "win32/PathNames.h"
#include "win32/Profile.h"
#include "win32/UserDataFolder.h"

namespace {

constexpr std::size_t kBufferLength = 512;
// One less than the buffer, so a value arrives cut to 510 bytes plus its NUL.
constexpr DWORD kBufferSizePassed = 511;

// The folder under the player's data home; it keeps the program's name when the executable is renamed, while the
// file inside takes the executable's name as it does beside the executable.
constexpr const char* kDataFolderName = "pokoracer";

struct ProfileLocation {
  std::string path;            // "" when the table has no place
  std::string folderToCreate;  // the per-user folder a first write has to make, or "" beside the executable
};

bool IsPlayersOwn(const std::string& folder) { return TrustOfFolder(folder) == FolderTrust::PlayersOwn; }

// A folder the player can make, or has made, alone.
bool MayBePlayersOwn(const std::string& folder) { return TrustOfFolder(folder) != FolderTrust::Shared; }

// Beside the executable wherever that can keep a table safely: in a folder of the player's own (or the system's)
// that holds a file of that name already (a portable copy, a table put in place on purpose) or takes new files (a
// copy in the player's own folder). A folder other users may write to (/tmp, a shared games folder) is never
// used, for anyone there could put a link in the file's place that leads to another of the player's files. An
// installed copy keeps its table in the player's data folder instead, if that is safe in the same way. Without a
// usable HOME there is no such folder: the file stays beside the executable, where writes fail and the game goes
// on without them.
ProfileLocation LocateProfile() {
  const std::string folder = ExecutableFolder();
  const std::string name = ExecutableBaseName() + ".ini";
  const std::string beside = PathInFolder(folder, name);
  const bool besideIsOwn = IsPlayersOwn(folder);
  if (besideIsOwn && (FileExists(beside) || FolderTakesNewFiles(folder))) return {beside, ""};
  const std::string dataFolder = UserDataFolder(kDataFolderName);
  if (dataFolder.empty()) return {MayBePlayersOwn(folder) ? beside : "", ""};
  if (!MayBePlayersOwn(FolderOfPath(dataFolder)) || !MayBePlayersOwn(dataFolder)) return {"", ""};
  return {PathInFolder(dataFolder, name), dataFolder};
}

// Makes the per-user folder when the file lives there, then checks that the file's folder (and the data home
// holding a per-user folder) is the player's own: folders may have been made, or changed, by someone else since
// they were located.
bool PrepareFolder(const ProfileLocation& location) {
  if (location.path.empty()) return false;
  if (location.folderToCreate.empty()) return IsPlayersOwn(FolderOfPath(location.path));
  CreateFolderWithParents(location.folderToCreate);
  return IsPlayersOwn(location.folderToCreate) && IsPlayersOwn(FolderOfPath(location.folderToCreate));
}

std::string LockFilePath(const std::string& profilePath) {
  return PathInFolder(FolderOfPath(profilePath), "." + FileNameOfPath(profilePath) + ".lock");
}

// How many ProfileWriteLock objects this thread holds; only the outermost takes the file lock.
thread_local int heldLocks = 0;

// The value as the helpers hand it out: the text before a NUL, without leading and trailing spaces.
std::string AsRead(std::string text) {
  const auto nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

namespace mod_RGN_Profile {

std::string ProfileFilePath() { return LocateProfile().path; }

std::string ReadProfileValue(const std::string& section, const std::string& key) {
  const std::string path = ProfileFilePath();
  if (path.empty()) return "";
  std::string buffer(kBufferLength, ' ');
  GetPrivateProfileStringA(section.c_str(), key.c_str(), nullptr, buffer.data(), kBufferSizePassed, path.c_str());
  // A buffer without any NUL would be a value the call did not end; it reads as empty.
  if (buffer.find('\0') == std::string::npos) return "";
  return AsRead(std::move(buffer));
}

std::vector<std::string> ReadProfileValues(const std::string& section, const std::vector<std::string>& keys) {
  const std::string path = ProfileFilePath();
  if (path.empty()) return std::vector<std::string>(keys.size());
  std::vector<std::string> values = GetPrivateProfileKeysA(section.c_str(), keys, kBufferSizePassed, path.c_str());
  for (std::string& value : values) value = AsRead(std::move(value));
  return values;
}

bool WriteProfileValue(const std::string& section, const std::string& key, const std::string& value) {
  return WriteProfileValues(section, {{key, value}});
}

bool WriteProfileValues(const std::string& section, const ProfileEntries& entries) {
  const ProfileWriteLock lock;
  if (!lock.Held()) return false;
  std::vector<ProfileKeyValue> keys;
  keys.reserve(entries.size());
  for (const auto& [key, value] : entries) keys.push_back({key, value});
  return WritePrivateProfileKeysA(section.c_str(), keys, ProfileFilePath().c_str()) != FALSE;
}

ProfileWriteLock::ProfileWriteLock() {
  if (heldLocks == 0) {
    const ProfileLocation location = LocateProfile();
    if (!PrepareFolder(location)) return;
    lock_ = std::make_unique<ExclusiveFileLock>(LockFilePath(location.path),
                                                std::chrono::milliseconds(kLockWaitMilliseconds));
    if (!lock_->Held()) return;
  }
  held_ = true;
  ++heldLocks;
}

ProfileWriteLock::~ProfileWriteLock() {
  if (held_) --heldLocks;
}

}  // namespace mod_RGN_Profile
