// The player's data folder from the roaming application-data folder, and the file-system checks behind the
// high-score file's place, on Windows.
//
// Windows keeps per-user program data in %APPDATA% (the roaming application data, "C:\Users\<name>\AppData\Roaming")
// where the XDG rules keep it in $XDG_DATA_HOME, and the user's profile folder %USERPROFILE% stands where $HOME
// does. So the two variables of DataHomeVariables are read from APPDATA and USERPROFILE here: the data folder is
// "<APPDATA>/<program>", or "<USERPROFILE>/AppData/Roaming/<program>" when APPDATA is unset, empty or relative.
#include "win32/UserDataFolder.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "NativeWindows.h"
#include "WidePath.h"
#include "win32/ModulePath.h"
#include "win32/PathNames.h"

namespace {

std::optional<DataHomeVariables>& VariablesOverride() {
  static std::optional<DataHomeVariables> variables;
  return variables;
}

std::vector<std::string>& ReadOnlyFolders() {
  static std::vector<std::string> folders;
  return folders;
}

// The variable's value as UTF-8 (a user name in any script survives); nothing when it is unset.
std::optional<std::string> Variable(const wchar_t* name) {
  const win::DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  const win::DWORD length = ::GetEnvironmentVariableW(name, value.data(), size);
  if (length == 0 || length >= size) return std::nullopt;
  value.resize(length);
  return pk::NarrowPath(value);
}

DataHomeVariables CurrentVariables() {
  if (VariablesOverride()) return *VariablesOverride();
  if (ExecutablePathIsForTesting()) return {};
  return {Variable(L"APPDATA"), Variable(L"USERPROFILE")};
}

// "C:/..." or a network share "//server/share/...": the paths that do not depend on the current folder or drive.
bool IsAbsolute(const std::string& path) {
  const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) != 0 && path[1] == ':' &&
                     (path[2] == '/' || path[2] == '\\');
  const bool share = path.size() >= 3 && (path[0] == '/' || path[0] == '\\') && (path[1] == '/' || path[1] == '\\');
  return drive || share;
}

// Only absolute paths count; "" for a value that is unset, empty or relative. Separators are written "/" and
// trailing ones dropped, so that joining a name never doubles one (a drive's root stays "C:/").
std::string AbsoluteFolder(const std::optional<std::string>& value) {
  if (!value || !IsAbsolute(*value)) return "";
  std::string folder = *value;
  std::replace(folder.begin(), folder.end(), '\\', '/');
  while (folder.size() > 3 && folder.back() == '/') folder.pop_back();
  return folder;
}

// "C:/" + name, not "C://name".
std::string Join(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : PathInFolder(folder, name);
}

bool IsFolder(const std::string& path) {
  const win::DWORD attributes = ::GetFileAttributesW(pk::WidePath(path).c_str());
  return attributes != win::InvalidFileAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::string UserDataFolder(const std::string& program) {
  const DataHomeVariables variables = CurrentVariables();
  if (const std::string appData = AbsoluteFolder(variables.xdgDataHome); !appData.empty()) {
    return Join(appData, program);
  }
  if (const std::string profile = AbsoluteFolder(variables.home); !profile.empty()) {
    return PathInFolder(PathInFolder(Join(profile, "AppData"), "Roaming"), program);
  }
  return "";
}

bool FileExists(const std::string& path) {
  const win::DWORD attributes = ::GetFileAttributesW(pk::WidePath(path).c_str());
  return attributes != win::InvalidFileAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Windows decides by the folder's access list, which no attribute shows (the read-only attribute means nothing on
// a folder), and a program under "C:\Program Files" is refused while an administrator's check may say yes. So the
// folder is asked directly: a file that is created there and deleted again when its handle closes.
bool FolderTakesNewFiles(const std::string& folder) {
  const std::vector<std::string>& readOnly = ReadOnlyFolders();
  if (std::find(readOnly.begin(), readOnly.end(), folder) != readOnly.end()) return false;
  if (!IsFolder(folder)) return false;
  const std::string probe = PathInFolder(folder, ".pokoracer-probe." + std::to_string(::GetCurrentProcessId()));
  const ::HANDLE file =
      ::CreateFileW(pk::WidePath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
}

namespace {

// The groups that stand for users other than the player.
bool IsOtherUsersGroup(::PSID sid) {
  static constexpr ::WELL_KNOWN_SID_TYPE kOthers[] = {::WinWorldSid,         ::WinAuthenticatedUserSid,
                                                      ::WinBuiltinUsersSid,  ::WinInteractiveSid,
                                                      ::WinBuiltinGuestsSid, ::WinAnonymousSid};
  for (const ::WELL_KNOWN_SID_TYPE type : kOthers) {
    if (::IsWellKnownSid(sid, type) != 0) return true;
  }
  return false;
}

// The rights that let someone put a file into a folder or take one out of it, or give themselves those rights.
constexpr win::DWORD kChangingRights = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD | DELETE | WRITE_DAC |
                                       WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

}  // namespace

FolderTrust TrustOfFolder(const std::string& folder) {
  const win::DWORD attributes = ::GetFileAttributesW(pk::WidePath(folder).c_str());
  if (attributes == win::InvalidFileAttributes) {
    const win::DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FolderTrust::Missing : FolderTrust::Shared;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return FolderTrust::Shared;
  std::wstring wide = pk::WidePath(folder);
  ::PACL acl = nullptr;
  ::PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetNamedSecurityInfoW(wide.data(), ::SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl, nullptr,
                              &descriptor) != ERROR_SUCCESS) {
    return FolderTrust::Shared;
  }
  bool shared = acl == nullptr;
  for (win::DWORD i = 0; !shared && i < acl->AceCount; ++i) {
    void* entry = nullptr;
    if (::GetAce(acl, i, &entry) == 0) continue;
    const auto* header = static_cast<const ::ACE_HEADER*>(entry);
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE) != 0) continue;
    auto* allowed = static_cast<::ACCESS_ALLOWED_ACE*>(entry);
    shared = (allowed->Mask & kChangingRights) != 0 && IsOtherUsersGroup(&allowed->SidStart);
  }
  ::LocalFree(descriptor);
  return shared ? FolderTrust::Shared : FolderTrust::PlayersOwn;
}

// Creates each missing folder from the outermost down; folders made here inherit their access list from above
// (the profile's own folders are private to the user already).
bool CreateFolderWithParents(const std::string& folder) {
  if (folder.empty()) return false;
  std::string path = folder;
  std::replace(path.begin(), path.end(), '\\', '/');
  // The first separator that can end a folder: after "C:/", or after "//server/share/".
  std::size_t start = 1;
  if (path.size() >= 3 && path[1] == ':') start = 3;
  if (path.starts_with("//")) {
    const std::size_t server = path.find('/', 2);
    start = server == std::string::npos ? path.size() : path.find('/', server + 1);
    if (start == std::string::npos) start = path.size();
  }
  for (std::size_t slash = path.find('/', start);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (!prefix.empty() && !IsFolder(prefix) && ::CreateDirectoryW(pk::WidePath(prefix).c_str(), nullptr) == 0 &&
        ::GetLastError() != ERROR_ALREADY_EXISTS) {
      return false;
    }
    if (slash == std::string::npos) break;
  }
  return IsFolder(path);
}

void SetDataHomeVariablesForTesting(std::optional<DataHomeVariables> variables) {
  VariablesOverride() = std::move(variables);
}

void SetReadOnlyFoldersForTesting(std::vector<std::string> folders) { ReadOnlyFolders() = std::move(folders); }
