// A fresh folder per test, removed afterwards, with helpers to put exact bytes into files and read them back.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>

class TempFolder {
 public:
  // create_directory reports whether it made the folder, so a name another test took is never shared.
  TempFolder() {
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() / ("profile_tests." + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Paths as the platform code takes them apart: "/"-separated on every system.
  std::string Path() const { return path_.generic_string(); }
  std::string File(const std::string& name) const { return (path_ / name).generic_string(); }

  // Every name in the folder, hidden ones (the temporary files of a write) included.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.insert(entry.path().filename().string());
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The file's exact bytes, or nothing when it cannot be read as a file.
inline std::optional<std::string> ReadBytes(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// `text` as a file saved in UTF-16LE with its byte-order mark (Notepad's "Unicode"): FF FE, then each code unit
// low byte first.
inline std::string Utf16LeFile(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// An ASCII text as UTF-16, for building UTF-16 files around values made as 8-bit strings.
inline std::u16string Ascii16(std::string_view text) { return std::u16string(text.begin(), text.end()); }
