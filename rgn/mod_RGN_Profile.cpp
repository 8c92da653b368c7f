// The profile helpers: reading and writing one value of the game's INI file through the profile-string calls.
#include "mod_RGN_Profile.h"

#include "win32/ModulePath.h"
#include "win32/Profile.h"

namespace {

constexpr std::size_t kBufferLength = 512;
// One less than the buffer, so a value arrives cut to 510 bytes plus its NUL.
constexpr DWORD kBufferSizePassed = 511;

std::string TrimSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

namespace mod_RGN_Proc {

std::string ProfileFilePath() {
  const std::string folder = ExecutableFolder();
  const std::string separator = folder.ends_with('/') ? "" : "/";
  return folder + separator + ExecutableBaseName() + ".ini";
}

std::string ReadProfileValue(const std::string& section, const std::string& key) {
  std::string buffer(kBufferLength, ' ');
  GetPrivateProfileStringA(section.c_str(), key.c_str(), nullptr, buffer.data(), kBufferSizePassed,
                           ProfileFilePath().c_str());
  const auto nul = buffer.find('\0');
  if (nul == std::string::npos) return "";
  buffer.resize(nul);
  return TrimSpaces(buffer);
}

void WriteProfileValue(const std::string& section, const std::string& key, const std::string& value) {
  WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), ProfileFilePath().c_str());
}

}  // namespace mod_RGN_Proc
