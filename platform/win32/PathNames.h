// The folder and the file name of a path, taken apart and joined the one way all of the platform code does it.
//
// The shared code writes paths with "/". On Windows a path may also come from a system call or a library with "\"
// (std::filesystem's native form), and may start with a drive ("C:/", or "C:" alone for a drive's current folder),
// a network share ("//server/share/") or the long-path prefix ("//?/C:/"): there both separators count and those
// beginnings are kept whole. On other systems "\" is an ordinary character of a name.
#pragma once

#include <string>
#include <string_view>

namespace path_names_detail {

#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\";
#else
constexpr std::string_view kSeparators = "/";
#endif

inline bool IsSeparator(char c) { return kSeparators.find(c) != std::string_view::npos; }

// The length of the part of `path` that names where it starts rather than a folder in it, separator included:
// "/" (1); on Windows also "C:/" (3), "C:" (2), "//server/share/" and "//?/C:/" (7). 0 for a relative path.
inline std::size_t RootLength(std::string_view path) {
#ifdef _WIN32
  auto isDrive = [](std::string_view text) {
    return text.size() >= 2 && text[1] == ':' &&
           ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
  };
  const bool twoSeparators = path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
  if (twoSeparators && path.size() >= 4 && path[2] == '?' && IsSeparator(path[3])) {
    const std::string_view rest = path.substr(4);
    if (isDrive(rest)) return 4 + (rest.size() >= 3 && IsSeparator(rest[2]) ? 3 : 2);
    return 4;
  }
  if (twoSeparators) {
    // "//server/share/": the server and the share together are the root.
    std::size_t at = 2;
    for (int part = 0; part < 2 && at < path.size(); ++part) {
      while (at < path.size() && !IsSeparator(path[at])) ++at;
      if (at < path.size()) ++at;
    }
    return at;
  }
  if (isDrive(path)) return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
#endif
  return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

// The position of the last separator after the root, or npos.
inline std::size_t LastSeparator(std::string_view path) {
  const std::size_t root = RootLength(path);
  const std::size_t last = path.find_last_of(kSeparators);
  return last == std::string_view::npos || last < root ? std::string_view::npos : last;
}

}  // namespace path_names_detail

// The folder holding `path`, without a trailing separator unless it is a root: "." for a bare name, "/" for a
// file in the root folder; on Windows "C:/" for a file in a drive's root, "C:" for "C:name", "//server/share/"
// for a file in a share's root.
inline std::string FolderOfPath(const std::string& path) {
  using namespace path_names_detail;
  const std::size_t last = LastSeparator(path);
  if (last != std::string::npos) return path.substr(0, last);
  const std::size_t root = RootLength(path);
  return root == 0 ? "." : path.substr(0, root);
}

// The last part of `path`, after its last separator (and after its root): "" when the path is a root alone.
inline std::string FileNameOfPath(const std::string& path) {
  using namespace path_names_detail;
  const std::size_t last = LastSeparator(path);
  return path.substr(last == std::string::npos ? RootLength(path) : last + 1);
}

// `name` inside `folder`, joined with "/"; no separator is added after one that ends the folder (a root such as
// "/" or "C:/") or after a drive alone ("C:"), and none before `name` when `folder` is empty.
inline std::string PathInFolder(const std::string& folder, const std::string& name) {
  using namespace path_names_detail;
  if (folder.empty()) return name;
  const bool driveAlone = folder.back() == ':' && RootLength(folder) == folder.size();
  if (IsSeparator(folder.back()) || driveAlone) return folder + name;
  return folder + "/" + name;
}
