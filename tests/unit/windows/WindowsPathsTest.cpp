// The player's data folder from APPDATA and USERPROFILE, making folders and asking whether they take files, and
// the running executable's path, all on Windows paths that are not ASCII.
#include <gtest/gtest.h>
#include <process.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "WindowsSharedFolder.h"
#include "WindowsTestFolder.h"
#include "win32/ModulePath.h"
#include "win32/RunningExecutable.h"
#include "win32/UserDataFolder.h"
#include "win32/WholeFile.h"

namespace {

// On Windows the two variables are APPDATA (the data home) and USERPROFILE (the home).
TEST(WindowsUserDataFolder, ComesFromAppDataOrTheProfile) {
  const struct {
    const char* name;
    std::optional<std::string> appData;
    std::optional<std::string> profile;
    std::string expected;
  } cases[] = {
      {"roaming application data", "C:\\Users\\Ann\\AppData\\Roaming", "C:\\Users\\Ann",
       "C:/Users/Ann/AppData/Roaming/pokoracer"},
      {"trailing separators dropped", "C:\\Data\\\\", std::nullopt, "C:/Data/pokoracer"},
      {"a drive's root", "D:\\", std::nullopt, "D:/pokoracer"},
      {"a network share", "\\\\server\\share\\ann", std::nullopt, "//server/share/ann/pokoracer"},
      {"non-ASCII user name", "C:\\Users\\\xE8\xBB\x8A\\AppData\\Roaming", std::nullopt,
       "C:/Users/\xE8\xBB\x8A/AppData/Roaming/pokoracer"},
      {"relative APPDATA falls back to the profile", "AppData", "C:\\Users\\Bo",
       "C:/Users/Bo/AppData/Roaming/pokoracer"},
      {"drive-relative APPDATA falls back", "C:Data", "C:\\Users\\Bo", "C:/Users/Bo/AppData/Roaming/pokoracer"},
      {"empty APPDATA falls back", "", "E:\\Bo\\", "E:/Bo/AppData/Roaming/pokoracer"},
      {"nothing usable", std::nullopt, "Bo", ""},
      {"nothing at all", std::nullopt, std::nullopt, ""},
  };
  for (const auto& test : cases) {
    SetDataHomeVariablesForTesting(DataHomeVariables{test.appData, test.profile});
    EXPECT_EQ(UserDataFolder("pokoracer"), test.expected) << test.name;
  }
  SetDataHomeVariablesForTesting(std::nullopt);
}

TEST(WindowsUserDataFolder, ReadsTheEnvironmentInUtf16) {
  const wchar_t* saved = _wgetenv(L"APPDATA");
  const std::wstring savedValue = saved != nullptr ? saved : L"";
  ASSERT_EQ(_wputenv_s(L"APPDATA", L"C:\\Users\\\u8ECA\\AppData\\Roaming"), 0);
  EXPECT_EQ(UserDataFolder("pokoracer"), "C:/Users/\xE8\xBB\x8A/AppData/Roaming/pokoracer");
  _wputenv_s(L"APPDATA", savedValue.c_str());
}

TEST(WindowsFolders, CreatesNestedFoldersThatTakeFiles) {
  const WindowsTestFolder scratch;
  const std::string nested = scratch.Path() + "/\xE8\xBB\x8A/AppData/pokoracer";
  EXPECT_FALSE(FolderTakesNewFiles(nested)) << "a missing folder";
  ASSERT_TRUE(CreateFolderWithParents(nested));
  EXPECT_TRUE(std::filesystem::is_directory(NativePath(nested)));
  EXPECT_TRUE(CreateFolderWithParents(nested)) << "a folder that exists already";
  EXPECT_TRUE(FolderTakesNewFiles(nested));
  EXPECT_TRUE(std::filesystem::is_empty(NativePath(nested))) << "the check left its probe behind";

  PutBytes(scratch.File("file"), "x");
  EXPECT_TRUE(FileExists(scratch.File("file")));
  EXPECT_FALSE(FileExists(nested)) << "a folder is not a file";
  EXPECT_FALSE(FolderTakesNewFiles(scratch.File("file"))) << "a file is not a folder";
  EXPECT_FALSE(CreateFolderWithParents(scratch.File("file") + "/below")) << "below a file";

  SetReadOnlyFoldersForTesting({nested});
  EXPECT_FALSE(FolderTakesNewFiles(nested));
  SetReadOnlyFoldersForTesting({});
}

// A folder may keep the player's table only when no group of other users may put files into it.
TEST(WindowsFolders, TrustOnlyAFolderOtherUsersCannotWriteTo) {
  const WindowsTestFolder scratch;
  const std::string own = scratch.Path() + "/own";
  const std::string shared = scratch.Path() + "/shared";
  ASSERT_TRUE(CreateFolderWithParents(own));
  ASSERT_TRUE(CreateFolderWithParents(shared));
  ASSERT_TRUE(OpenToEveryone(shared)) << "the folder's access list could not be changed";
  PutBytes(scratch.File("file"), "x");
  EXPECT_EQ(TrustOfFolder(own), FolderTrust::PlayersOwn);
  EXPECT_EQ(TrustOfFolder(shared), FolderTrust::Shared);
  EXPECT_EQ(TrustOfFolder(scratch.File("missing")), FolderTrust::Missing);
  EXPECT_EQ(TrustOfFolder(scratch.File("file")), FolderTrust::Shared) << "a file is no folder";
}

// Set in the copy that RunsFromAFolderOfAnyName starts: where the copy writes the path it runs from.
constexpr const wchar_t* kReportVariable = L"POKORACER_TEST_REPORT_PATH";

// Disabled in a normal run because it means something only inside the copy that RunsFromAFolderOfAnyName starts
// (which runs it by name): writes RunningExecutablePath() as UTF-8 to the report file.
TEST(WindowsRunningExecutable, DISABLED_ReportsItsPath) {
  const wchar_t* report = _wgetenv(kReportVariable);
  ASSERT_NE(report, nullptr);
  const std::string path = RunningExecutablePath();
  ASSERT_TRUE(ReplaceFileAtomically(SharedPath(report), path, WholeFile{}));
}

TEST(WindowsRunningExecutable, IsThisProgramWithForwardSlashes) {
  const std::string path = RunningExecutablePath();
  EXPECT_TRUE(path.ends_with("/windows_tests.exe")) << path;
  EXPECT_EQ(path.find('\\'), std::string::npos) << path;
  EXPECT_TRUE(FileExists(path)) << path;
  EXPECT_EQ(ExecutableBaseName(), "windows_tests");
}

// A copy of this program in a folder whose name is outside every ANSI code page reports that folder exactly.
TEST(WindowsRunningExecutable, RunsFromAFolderOfAnyName) {
  const WindowsTestFolder folder;
  const std::filesystem::path copy = folder.Native() / "windows_tests.exe";
  std::filesystem::copy_file(NativePath(RunningExecutablePath()), copy);
  const std::filesystem::path report = folder.Native() / "report.txt";
  ASSERT_EQ(_wputenv_s(kReportVariable, report.c_str()), 0);
  const intptr_t status = _wspawnl(_P_WAIT, copy.c_str(), L"windows_tests.exe", L"--gtest_also_run_disabled_tests",
                                   L"--gtest_filter=WindowsRunningExecutable.DISABLED_ReportsItsPath", nullptr);
  _wputenv_s(kReportVariable, L"");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(BytesOf(SharedPath(report)), SharedPath(copy));
}

}  // namespace
