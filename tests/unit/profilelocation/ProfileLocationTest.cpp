// Where the high-score file lives: beside the executable when a table is already there or the folder takes files,
// otherwise in the player's data folder, which the first write creates; and a game without any such place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "HighScore.h"
#include "mod_RGN_Profile.h"
#include "win32/ModulePath.h"
#include "win32/UserDataFolder.h"

namespace {

namespace fs = std::filesystem;
using mod_RGN_Profile::ProfileFilePath;
using mod_RGN_Profile::ReadProfileValue;
using mod_RGN_Profile::WriteProfileValue;

// What a case sets up; every path lies inside one scratch folder that stands for the whole file system.
enum class Variable { Unset, Absolute, Relative, Empty };
enum class Place { BesideTheExecutable, XdgDataHome, HomeLocalShare };

struct LocationCase {
  const char* name;
  bool tableBeside;      // a pokoracer.ini already beside the executable
  bool folderWritable;   // the executable's folder takes new files (else it is closed to the player, as /usr/games)
  Variable xdgDataHome;  // XDG_DATA_HOME
  Variable home;         // HOME
  Place expected;
};

void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.name; }

class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "profile_location.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::string Path(const std::string& relative) const { return (path_ / relative).string(); }

  // Every file below the scratch folder, as paths relative to it.
  std::set<std::string> Files() const {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(path_)) {
      if (!entry.is_directory()) files.insert(fs::relative(entry.path(), path_).string());
    }
    return files;
  }

 private:
  fs::path path_;
};

std::optional<std::string> ValueOf(Variable variable, const std::string& absolute) {
  switch (variable) {
    case Variable::Unset:
      return std::nullopt;
    case Variable::Absolute:
      return absolute;
    case Variable::Relative:
      return "relative/data";
    case Variable::Empty:
      return "";
  }
  return std::nullopt;
}

class ProfileLocation : public testing::TestWithParam<LocationCase> {
 protected:
  void SetUp() override {
    fs::create_directories(scratch_.Path("games"));
    fs::create_directories(scratch_.Path("home"));
    SetExecutablePathForTesting(scratch_.Path("games/pokoracer"));
  }
  void TearDown() override {
    SetExecutablePathForTesting("");
    SetDataHomeVariablesForTesting(std::nullopt);
    SetReadOnlyFoldersForTesting({});
  }

  void Arrange(const LocationCase& c) {
    if (c.tableBeside) std::ofstream(scratch_.Path("games/pokoracer.ini")) << "[Data]\nHISCORE5=kept\n";
    if (!c.folderWritable) SetReadOnlyFoldersForTesting({scratch_.Path("games")});
    SetDataHomeVariablesForTesting(
        DataHomeVariables{ValueOf(c.xdgDataHome, scratch_.Path("xdg")), ValueOf(c.home, scratch_.Path("home"))});
  }

  std::string Expected(Place place) const {
    switch (place) {
      case Place::BesideTheExecutable:
        return "games/pokoracer.ini";
      case Place::XdgDataHome:
        return "xdg/pokoracer/pokoracer.ini";
      case Place::HomeLocalShare:
        return "home/.local/share/pokoracer/pokoracer.ini";
    }
    return "";
  }

  Scratch scratch_;
};

// The path first, then a write: it lands in that file and nowhere else, and a table found beside stays whole.
TEST_P(ProfileLocation, TheFirstWriteLandsWhereTheRuleSays) {
  const LocationCase& c = GetParam();
  Arrange(c);
  const std::string expected = Expected(c.expected);
  EXPECT_EQ(ProfileFilePath(), scratch_.Path(expected));
  WriteProfileValue("Data", "HISCORE1", "2024/01/02 03:04:05,12.5");
  EXPECT_EQ(ReadProfileValue("Data", "HISCORE1"), "2024/01/02 03:04:05,12.5");
  if (c.tableBeside) {
    EXPECT_EQ(ReadProfileValue("Data", "HISCORE5"), "kept");
  }
  // The lock file of the writes stays beside the table.
  const std::string lock = fs::path(expected).replace_filename(".pokoracer.ini.lock").string();
  std::set<std::string> files{expected, lock};
  if (c.tableBeside) files.insert("games/pokoracer.ini");
  EXPECT_EQ(scratch_.Files(), files);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLocation,
    testing::Values(
        // A copy in the player's own folder, or a portable one: the table lives beside it, whatever the variables.
        LocationCase{"WritableFolderKeepsItBeside", false, true, Variable::Absolute, Variable::Absolute,
                     Place::BesideTheExecutable},
        LocationCase{"WritableFolderWithATableKeepsItBeside", true, true, Variable::Absolute, Variable::Absolute,
                     Place::BesideTheExecutable},
        LocationCase{"WritableFolderWithoutHomeKeepsItBeside", false, true, Variable::Unset, Variable::Unset,
                     Place::BesideTheExecutable},
        // A table put beside a closed folder on purpose is still the one the game uses.
        LocationCase{"TableBesideAClosedFolderIsStillUsed", true, false, Variable::Absolute, Variable::Absolute,
                     Place::BesideTheExecutable},
        LocationCase{"TableBesideAClosedFolderWithoutHome", true, false, Variable::Unset, Variable::Unset,
                     Place::BesideTheExecutable},
        // An installed copy: the player's data folder.
        LocationCase{"ClosedFolderUsesXdgDataHome", false, false, Variable::Absolute, Variable::Absolute,
                     Place::XdgDataHome},
        LocationCase{"ClosedFolderUsesXdgDataHomeWithoutHome", false, false, Variable::Absolute, Variable::Unset,
                     Place::XdgDataHome},
        LocationCase{"ClosedFolderWithoutXdgDataHomeUsesHome", false, false, Variable::Unset, Variable::Absolute,
                     Place::HomeLocalShare},
        LocationCase{"RelativeXdgDataHomeIsIgnored", false, false, Variable::Relative, Variable::Absolute,
                     Place::HomeLocalShare},
        LocationCase{"EmptyXdgDataHomeIsIgnored", false, false, Variable::Empty, Variable::Absolute,
                     Place::HomeLocalShare}),
    [](const testing::TestParamInfo<LocationCase>& tested) { return std::string(tested.param.name); });

class ProfileElsewhere : public testing::Test {
 protected:
  void TearDown() override {
    SetExecutablePathForTesting("");
    SetDataHomeVariablesForTesting(std::nullopt);
    SetReadOnlyFoldersForTesting({});
  }
  Scratch scratch_;
};

TEST_F(ProfileElsewhere, ARenamedExecutableRenamesTheFileInTheDataFolder) {
  fs::create_directories(scratch_.Path("games"));
  SetExecutablePathForTesting(scratch_.Path("games/racer.bin"));
  SetReadOnlyFoldersForTesting({scratch_.Path("games")});
  SetDataHomeVariablesForTesting(DataHomeVariables{std::nullopt, scratch_.Path("home")});
  EXPECT_EQ(ProfileFilePath(), scratch_.Path("home/.local/share/pokoracer/racer.ini"));
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

TEST_F(ProfileElsewhere, TheFirstWriteCreatesTheDataFolderForThePlayerOnly) {
  fs::create_directories(scratch_.Path("games"));
  fs::create_directories(scratch_.Path("home"));
  SetExecutablePathForTesting(scratch_.Path("games/pokoracer"));
  SetReadOnlyFoldersForTesting({scratch_.Path("games")});
  SetDataHomeVariablesForTesting(DataHomeVariables{std::nullopt, scratch_.Path("home")});
  EXPECT_EQ(ReadProfileValue("Data", "HISCORE1"), "");
  EXPECT_FALSE(fs::exists(scratch_.Path("home/.local"))) << "reading creates nothing";
  const mode_t oldMask = umask(022);
  WriteProfileValue("Data", "HISCORE1", "x");
  umask(oldMask);
  for (const char* folder : {"home/.local", "home/.local/share", "home/.local/share/pokoracer"}) {
    EXPECT_EQ(ModeOf(scratch_.Path(folder)), 0700u) << folder;
  }
  EXPECT_EQ(ReadProfileValue("Data", "HISCORE1"), "x");
}

// A game run where nothing can be kept: no HOME, and a folder nobody may write to (one that does not exist, which
// refuses root as well). The game still ranks the result and shows the file as it is: empty.
TEST_F(ProfileElsewhere, WithoutHomeAndAClosedFolderTheGameGoesOnAndWritesNothing) {
  SetExecutablePathForTesting(scratch_.Path("nowhere/pokoracer"));
  SetDataHomeVariablesForTesting(DataHomeVariables{std::nullopt, std::nullopt});
  std::vector<std::string> captions;
  SetHighScoreMenuSink([&](int, const std::string& caption) { captions.push_back(caption); });
  const HighScoreResult result = RecordHighScore("12.5");
  EXPECT_EQ(result.rank, 1);
  EXPECT_TRUE(result.saveFailed);
  SetHighScoreMenuSink({});
  ASSERT_EQ(captions.size(), 5u);
  for (const std::string& caption : captions) EXPECT_NE(caption.find("(なし)"), std::string::npos) << caption;
  EXPECT_TRUE(scratch_.Files().empty());
}

// A data home that cannot hold a folder (a file in its place): the write fails quietly, and nothing else appears.
TEST_F(ProfileElsewhere, ADataFolderThatCannotBeMadeWritesNothing) {
  fs::create_directories(scratch_.Path("games"));
  std::ofstream(scratch_.Path("xdg")) << "not a folder";
  SetExecutablePathForTesting(scratch_.Path("games/pokoracer"));
  SetReadOnlyFoldersForTesting({scratch_.Path("games")});
  SetDataHomeVariablesForTesting(DataHomeVariables{scratch_.Path("xdg"), std::nullopt});
  WriteProfileValue("Data", "HISCORE1", "x");
  EXPECT_EQ(ReadProfileValue("Data", "HISCORE1"), "");
  EXPECT_EQ(scratch_.Files(), std::set<std::string>{"xdg"});
}

}  // namespace
