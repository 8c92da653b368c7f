// Where the high-score file lives on Windows: beside the executable when a table is already there or the folder
// takes files and no other users may write to it, otherwise in the roaming application data (APPDATA, or the profile's
// AppData\Roaming), in a folder the first write creates; every path here has a name outside the ANSI code page.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "WindowsSharedFolder.h"
#include "WindowsTestFolder.h"
#include "mod_RGN_Profile.h"
#include "win32/ModulePath.h"
#include "win32/UserDataFolder.h"

namespace {

using mod_RGN_Profile::ProfileFilePath;
using mod_RGN_Profile::ReadProfileValue;
using mod_RGN_Profile::WriteProfileValue;

enum class Variable { Unset, Absolute, Relative };

struct LocationCase {
  const char* name;
  bool tableBeside;      // a pokoracer.ini already beside the executable
  bool folderWritable;   // the executable's folder takes new files (else it is closed, as C:\Program Files is)
  bool openToEveryone;   // and every user may create files in it
  Variable appData;      // APPDATA, when absolute a folder apart from the profile (as a redirected one is)
  Variable profile;      // USERPROFILE
  const char* expected;  // relative to the scratch folder
};

void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.name; }

class WindowsProfileLocation : public testing::TestWithParam<LocationCase> {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(NativePath(scratch_.File("ゲーム")));
    SetExecutablePathForTesting(scratch_.File("ゲーム/pokoracer.exe"));
  }
  void TearDown() override {
    SetExecutablePathForTesting("");
    SetDataHomeVariablesForTesting(std::nullopt);
    SetReadOnlyFoldersForTesting({});
  }

  std::optional<std::string> ValueOf(Variable variable, const std::string& absolute) const {
    switch (variable) {
      case Variable::Unset:
        return std::nullopt;
      case Variable::Absolute:
        return scratch_.File(absolute);
      case Variable::Relative:
        return absolute;
    }
    return std::nullopt;
  }

  // Every file below the scratch folder, relative to it.
  std::set<std::string> Files() const {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch_.Native())) {
      if (!entry.is_directory()) files.insert(SharedPath(std::filesystem::relative(entry.path(), scratch_.Native())));
    }
    return files;
  }

  WindowsTestFolder scratch_;
};

TEST_P(WindowsProfileLocation, TheFirstWriteLandsWhereTheRuleSays) {
  const LocationCase& c = GetParam();
  if (c.tableBeside) PutBytes(scratch_.File("ゲーム/pokoracer.ini"), "[Data]\r\nHISCORE5=kept\r\n");
  if (!c.folderWritable) SetReadOnlyFoldersForTesting({scratch_.File("ゲーム")});
  if (c.openToEveryone) {
    ASSERT_TRUE(OpenToEveryone(scratch_.File("ゲーム")));
  }
  SetDataHomeVariablesForTesting(DataHomeVariables{ValueOf(c.appData, "移動/データ"), ValueOf(c.profile, "利用者")});

  EXPECT_EQ(ProfileFilePath(), scratch_.File(c.expected));
  ASSERT_TRUE(WriteProfileValue("Data", "HISCORE1", "2024/01/02 03:04:05,12.5"));
  EXPECT_EQ(ReadProfileValue("Data", "HISCORE1"), "2024/01/02 03:04:05,12.5");
  // The lock file of the writes stays beside the table.
  const std::string expected = c.expected;
  const std::string lock = expected.substr(0, expected.rfind('/') + 1) + ".pokoracer.ini.lock";
  std::set<std::string> files{expected, lock};
  if (c.tableBeside) {
    // A table beside is the one read, or left alone where it may not be used.
    EXPECT_EQ(ReadProfileValue("Data", "HISCORE5"), expected.starts_with("ゲーム/") ? "kept" : "");
    EXPECT_EQ(BytesOf(scratch_.File("ゲーム/pokoracer.ini")).find("HISCORE1") != std::string::npos,
              expected.starts_with("ゲーム/"));
    files.insert("ゲーム/pokoracer.ini");
  }
  EXPECT_EQ(Files(), files);
}

// Where the file lands, relative to the scratch folder.
constexpr const char* kBeside = "ゲーム/pokoracer.ini";
constexpr const char* kAppData = "移動/データ/pokoracer/pokoracer.ini";
constexpr const char* kProfile = "利用者/AppData/Roaming/pokoracer/pokoracer.ini";

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsProfileLocation,
    testing::Values(
        // A copy in a folder of the player's, or a portable one: the table lives beside it.
        LocationCase{"WritableFolderKeepsItBeside", false, true, false, Variable::Absolute, Variable::Absolute,
                     kBeside},
        LocationCase{"TableBesideAClosedFolderIsStillUsed", true, false, false, Variable::Absolute, Variable::Absolute,
                     kBeside},
        // An installed copy: the roaming application data.
        LocationCase{"ClosedFolderUsesAppData", false, false, false, Variable::Absolute, Variable::Absolute, kAppData},
        LocationCase{"ClosedFolderWithoutAppDataUsesTheProfile", false, false, false, Variable::Unset,
                     Variable::Absolute, kProfile},
        LocationCase{"RelativeAppDataIsIgnored", false, false, false, Variable::Relative, Variable::Absolute, kProfile},
        // A folder shared by all users: another could put a table or a link there, so even one found there is
        // not used.
        LocationCase{"FolderOpenToEveryoneUsesAppData", false, true, true, Variable::Absolute, Variable::Absolute,
                     kAppData},
        LocationCase{"TableInAFolderOpenToEveryoneIsNotUsed", true, true, true, Variable::Absolute, Variable::Absolute,
                     kAppData}),
    [](const testing::TestParamInfo<LocationCase>& tested) { return std::string(tested.param.name); });

}  // namespace
