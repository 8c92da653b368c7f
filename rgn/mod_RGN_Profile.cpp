// The profile helpers: reading and writing one value of the game's INI file through the profile-string calls.
#include "mod_RGN_Profile.h"

#include "win32/ModulePath.h"
#include "win32/Profile.h"
#include "win32/UserDataFolder.h"

namespace {

constexpr std::size_t kBufferLength = 512;
// One less than the buffer, so a value arrives cut to 510 bytes plus its NUL.
constexpr DWORD kBufferSizePassed = 511;

// The folder under the player's data home; it keeps the program's name when the executable is renamed, while the
// file inside takes the executable's name as it does beside the executable.
constexpr const char* kDataFolderName = "pokoracer";

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

struct ProfileLocation {
  std::string path;
  std::string folderToCreate;  // the per-user folder a first write has to make, or "" beside the executable
};

// Beside the executable wherever that can keep a table: a file already there (a portable copy, a table put in
// place on purpose), or a folder the player may write to (a copy in the player's own folder). An installed copy in
// a folder closed to the player keeps its table in the player's data folder instead. Without a usable HOME there
// is no such folder: the file stays beside the executable, where writes fail and the game goes on without them.
ProfileLocation LocateProfile() {
  const std::string folder = ExecutableFolder();
  const std::string name = ExecutableBaseName() + ".ini";
  const std::string beside = InFolder(folder, name);
  if (FileExists(beside) || FolderTakesNewFiles(folder)) return {beside, ""};
  const std::string dataFolder = UserDataFolder(kDataFolderName);
  if (dataFolder.empty()) return {beside, ""};
  return {InFolder(dataFolder, name), dataFolder};
}

std::string TrimSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

namespace mod_RGN_Profile {

std::string ProfileFilePath() { return LocateProfile().path; }

std::string ReadProfileValue(const std::string& section, const std::string& key) {
  std::string buffer(kBufferLength, ' ');
  GetPrivateProfileStringA(section.c_str(), key.c_str(), nullptr, buffer.data(), kBufferSizePassed,
                           ProfileFilePath().c_str());
  const auto nul = buffer.find('\0');
  if (nul == std::string::npos) return "";
  buffer.resize(nul);
  return TrimSpaces(buffer);
}

bool WriteProfileValue(const std::string& section, const std::string& key, const std::string& value) {
  const ProfileLocation location = LocateProfile();
  // The per-user folder appears with the first write, as the file does; if it cannot be made, the write below
  // fails like any other.
  if (!location.folderToCreate.empty()) CreateFolderWithParents(location.folderToCreate);
  return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), location.path.c_str()) != FALSE;
}

}  // namespace mod_RGN_Profile
