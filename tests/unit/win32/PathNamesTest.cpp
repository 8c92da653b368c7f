// Taking paths apart and joining them: the folder, the file name and a name in a folder, for the paths each
// platform's calls and libraries hand out ("\" and drives, shares and the long-path prefix on Windows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/PathNames.h"

namespace {

struct PathCase {
  const char* name;
  std::string path;
  std::string folder;    // FolderOfPath
  std::string fileName;  // FileNameOfPath
};

// What both platforms agree on: paths written with "/".
const std::vector<PathCase> kEverywhere = {
    {"file in a folder", "/usr/games/pokoracer", "/usr/games", "pokoracer"},
    {"file in the root folder", "/pokoracer", "/", "pokoracer"},
    {"bare name", "pokoracer", ".", "pokoracer"},
    {"relative path", "games/pokoracer", "games", "pokoracer"},
    {"folder with a dot", "/opt/v1.2/racer", "/opt/v1.2", "racer"},
    {"trailing separator", "/usr/games/", "/usr/games", ""},
    {"non-ASCII folder", "/home/\xE8\xBB\x8A/pokoracer", "/home/\xE8\xBB\x8A", "pokoracer"},
};

#ifdef _WIN32
const std::vector<PathCase> kThisPlatform = {
    {"backslashes", "C:\\Users\\Ann\\pokoracer.exe", "C:\\Users\\Ann", "pokoracer.exe"},
    {"mixed separators", "C:/Users\\Ann/pokoracer.exe", "C:/Users\\Ann", "pokoracer.exe"},
    {"drive root with slash", "C:/pokoracer.exe", "C:/", "pokoracer.exe"},
    {"drive root with backslash", "D:\\pokoracer.exe", "D:\\", "pokoracer.exe"},
    {"drive alone", "C:pokoracer.exe", "C:", "pokoracer.exe"},
    {"lower-case drive", "e:\\x\\pokoracer.exe", "e:\\x", "pokoracer.exe"},
    {"share root", "\\\\server\\share\\pokoracer.exe", "\\\\server\\share\\", "pokoracer.exe"},
    {"folder in a share", "//server/share/games/pokoracer.exe", "//server/share/games", "pokoracer.exe"},
    {"long-path prefix", "\\\\?\\C:\\games\\pokoracer.exe", "\\\\?\\C:\\games", "pokoracer.exe"},
    {"long-path drive root", "//?/C:/pokoracer.exe", "//?/C:/", "pokoracer.exe"},
    {"root of the current drive", "\\pokoracer.exe", "\\", "pokoracer.exe"},
};
#else
// Elsewhere "\" and ":" are characters of a name like any other.
const std::vector<PathCase> kThisPlatform = {
    {"backslash in a name", "/games/a\\b", "/games", "a\\b"},
    {"backslashes only", "C:\\Users\\pokoracer", ".", "C:\\Users\\pokoracer"},
    {"colon in a name", "/games/C:pokoracer", "/games", "C:pokoracer"},
    {"two leading slashes", "//server/share/pokoracer", "//server/share", "pokoracer"},
};
#endif

TEST(PathNames, FolderAndFileNameOfAPath) {
  for (const auto* cases : {&kEverywhere, &kThisPlatform}) {
    for (const PathCase& c : *cases) {
      EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.name << ": " << c.path;
      EXPECT_EQ(FileNameOfPath(c.path), c.fileName) << c.name << ": " << c.path;
    }
  }
}

// Joining the folder and the file name of a path gives the path back, with one "/" between them where the folder
// does not end in a separator already.
TEST(PathNames, AFileInItsFolderIsThePathAgain) {
  for (const auto* cases : {&kEverywhere, &kThisPlatform}) {
    for (const PathCase& c : *cases) {
      if (c.fileName.empty() || c.folder == ".") continue;
      std::string expected = c.path;
      const char last = c.folder.back();
      if (last != '/' && last != '\\' && last != ':') expected[c.folder.size()] = '/';
      EXPECT_EQ(PathInFolder(c.folder, c.fileName), expected) << c.name;
    }
  }
}

TEST(PathNames, NameInAFolder) {
  struct JoinCase {
    std::string folder, name, path;
  };
  const std::vector<JoinCase> cases = {
      {"/usr/games", "pokoracer.ini", "/usr/games/pokoracer.ini"},
      {"/", "pokoracer.ini", "/pokoracer.ini"},
      {".", "pokoracer.ini", "./pokoracer.ini"},
      {"", "pokoracer.ini", "pokoracer.ini"},
      {"games/", "pokoracer.ini", "games/pokoracer.ini"},
#ifdef _WIN32
      {"C:/", "pokoracer.ini", "C:/pokoracer.ini"},
      {"C:\\games", "pokoracer.ini", "C:\\games/pokoracer.ini"},
      {"C:\\", "pokoracer.ini", "C:\\pokoracer.ini"},
      {"C:", "pokoracer.ini", "C:pokoracer.ini"},
      {"//server/share", "pokoracer.ini", "//server/share/pokoracer.ini"},
#else
      {"C:", "pokoracer.ini", "C:/pokoracer.ini"},
      {"a\\", "pokoracer.ini", "a\\/pokoracer.ini"},
#endif
  };
  for (const JoinCase& c : cases) EXPECT_EQ(PathInFolder(c.folder, c.name), c.path) << c.folder;
}

}  // namespace
