// A fresh folder per test, removed afterwards. Its name is not ASCII unless asked otherwise (Windows paths in the
// shared code are UTF-8); the system's ANSI calls need an ASCII one.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

// The shared code's way of writing a path: UTF-8 with "/" separators.
inline std::string SharedPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.generic_u8string();
  return std::string(utf8.begin(), utf8.end());
}

inline std::filesystem::path NativePath(const std::string& shared) {
  return std::filesystem::path(std::u8string(shared.begin(), shared.end()));
}

class WindowsTestFolder {
 public:
  // create_directory reports whether it made the folder, so a name another test took is never shared.
  explicit WindowsTestFolder(const std::string& stem = "ポコ車 ") {
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() / NativePath(stem + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
  }
  ~WindowsTestFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
  }
  WindowsTestFolder(const WindowsTestFolder&) = delete;
  WindowsTestFolder& operator=(const WindowsTestFolder&) = delete;

  const std::filesystem::path& Native() const { return path_; }
  std::string Path() const { return SharedPath(path_); }
  std::string File(const std::string& name) const { return Path() + "/" + name; }

  // Every name in the folder, as UTF-8, hidden ones included.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.insert(SharedPath(entry.path().filename()));
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline void PutBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string BytesOf(const std::string& path) {
  std::ifstream in(NativePath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
