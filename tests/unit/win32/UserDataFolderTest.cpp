// The player's data folder from the environment, whether a folder takes new files, and making folders with parents.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "AsAPlayer.h"
#include "win32/ModulePath.h"
#include "win32/UserDataFolder.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, searchable by every user (so a test can look at it as another user), removed afterwards.
class Scratch {
 public:
  // The folder is made at once, and the process aborts if that fails, so no test runs on an empty
  // path.
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "userdata_tests.XXXXXX").string();
    // mkdtemp writes the unique name over the six X characters in place, so it needs the string's
    // own writable buffer.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    // mkdtemp creates the folder with mode 0700, which would keep another user from reaching
    // anything inside it.
    chmod(path_.c_str(), 0755);
  }
  // A test may leave a folder without write permission, and its entries could then not be removed.
  // The owner's rights are therefore added back to each folder before everything is deleted.
  // Errors go into a variable because a destructor must not throw.
  ~Scratch() {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
      if (entry.is_directory(ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
  }
  // A copy would remove the folder at the end of its own life, while the first object still uses
  // it.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  // The empty case is handled apart because joining a path with an empty one would add a trailing
  // slash.
  std::string Path(const std::string& relative = "") const {
    return relative.empty() ? path_.string() : (path_ / relative).string();
  }

 private:
  fs::path path_;
};

// Sets or unsets one environment variable for the life of the object, then puts the old value back.
class EnvironmentVariable {
 public:
  // The old value is copied into a string because setenv may invalidate the pointer that getenv
  // returned. A variable that was not set leaves old_ empty, which differs from one set to an
  // empty string.
  EnvironmentVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // A variable that did not exist before is removed again rather than set to an empty string.
  ~EnvironmentVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

// An absent value means that the variable is unset, which the cases keep apart from an empty one.
// An empty folder means that no data folder is expected.
struct EnvironmentCase {
  const char* name;
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> home;
  const char* folder;
};

// GoogleTest finds this function by its name and argument type, and prints the case name in place
// of the raw bytes of the struct.
void PrintTo(const EnvironmentCase& c, std::ostream* out) { *out << c.name; }

class DataFolderFromEnvironment : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(DataFolderFromEnvironment, FollowsTheXdgRules) {
  const EnvironmentCase& c = GetParam();
  // With a made-up executable path the environment is not consulted, so a path left over from
  // another test would spoil these cases.
  ASSERT_FALSE(ExecutablePathIsForTesting());
  EnvironmentVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
  EnvironmentVariable home("HOME", c.home);
  EXPECT_EQ(UserDataFolder("pokoracer"), c.folder);
}

// XDG_DATA_HOME counts only if it is an absolute path; otherwise HOME with .local/share is used,
// and HOME must be absolute too. Slashes at the end are dropped before the name is added, so
// "/data/player//" gives "/data/player/pokoracer", while the root folder alone still gives
// "/pokoracer".
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderFromEnvironment,
    testing::Values(
        EnvironmentCase{"XdgDataHomeWins", "/data/player", "/home/player", "/data/player/pokoracer"},
        EnvironmentCase{"XdgDataHomeAloneIsEnough", "/data/player", std::nullopt, "/data/player/pokoracer"},
        EnvironmentCase{"UnsetXdgDataHomeMeansHomeLocalShare", std::nullopt, "/home/player",
                        "/home/player/.local/share/pokoracer"},
        EnvironmentCase{"EmptyXdgDataHomeCountsAsUnset", "", "/home/player", "/home/player/.local/share/pokoracer"},
        EnvironmentCase{"RelativeXdgDataHomeIsIgnored", "data", "/home/player", "/home/player/.local/share/pokoracer"},
        EnvironmentCase{"DotRelativeXdgDataHomeIsIgnored", "./data", "/home/player",
                        "/home/player/.local/share/pokoracer"},
        EnvironmentCase{"TrailingSlashesAreNotDoubled", "/data/player//", "/home/player/", "/data/player/pokoracer"},
        EnvironmentCase{"HomeWithTrailingSlash", std::nullopt, "/home/player/", "/home/player/.local/share/pokoracer"},
        EnvironmentCase{"RootFolderAsXdgDataHome", "/", std::nullopt, "/pokoracer"},
        EnvironmentCase{"NoHomeAndNoXdgDataHomeIsNoFolder", std::nullopt, std::nullopt, ""},
        EnvironmentCase{"EmptyHomeIsNoFolder", std::nullopt, "", ""},
        EnvironmentCase{"RelativeHomeIsNoFolder", "data", "player", ""}),
    [](const testing::TestParamInfo<EnvironmentCase>& tested) { return std::string(tested.param.name); });

// A test that describes a made-up executable must not reach the data folder of whoever runs it.
TEST(DataFolderWhileTesting, AMadeUpExecutableSeesNoEnvironmentUntilATestGivesOne) {
  EnvironmentVariable xdg("XDG_DATA_HOME", "/data/player");
  EnvironmentVariable home("HOME", "/home/player");
  SetExecutablePathForTesting("/opt/games/pokoracer");
  EXPECT_EQ(UserDataFolder("pokoracer"), "");
  // Variables given by a test are used even while the executable is made up, and here the absent
  // XDG_DATA_HOME makes HOME count.
  SetDataHomeVariablesForTesting(DataHomeVariables{std::nullopt, "/home/tester"});
  EXPECT_EQ(UserDataFolder("pokoracer"), "/home/tester/.local/share/pokoracer");
  // Both settings outlast the test, so both are undone. The last check then sees the real
  // environment variables again.
  SetDataHomeVariablesForTesting(std::nullopt);
  SetExecutablePathForTesting("");
  EXPECT_EQ(UserDataFolder("pokoracer"), "/data/player/pokoracer");
}

TEST(DataFolderWhileTesting, GivenVariablesReplaceTheEnvironmentAlsoForTheRealExecutable) {
  EnvironmentVariable xdg("XDG_DATA_HOME", "/data/player");
  // The given set replaces the environment as a whole, even with the real executable path in use.
  SetDataHomeVariablesForTesting(DataHomeVariables{"/data/tester", std::nullopt});
  EXPECT_EQ(UserDataFolder("racer"), "/data/tester/racer");
  SetDataHomeVariablesForTesting(std::nullopt);
  EXPECT_EQ(UserDataFolder("racer"), "/data/player/racer");
}

// FolderTakesNewFiles as seen by a process that is not root.
bool TakesNewFilesForAPlayer(const std::string& folder) {
  // Root may write whatever the mode bits say, so the question has to be put as an ordinary user
  // to mean anything.
  return AnswerAsAPlayer([&] { return FolderTakesNewFiles(folder); });
}

TEST(FolderTakesNewFiles, AnswersForTheFolderAsItIs) {
  Scratch scratch;
  fs::create_directory(scratch.Path("open"));
  // The temporary stream is closed at the end of this statement, so the file is on disk before the
  // checks run.
  std::ofstream(scratch.Path("file")) << "x";
  EXPECT_TRUE(FolderTakesNewFiles(scratch.Path("open")));
  EXPECT_FALSE(FolderTakesNewFiles(scratch.Path("missing"))) << "a folder that does not exist";
  EXPECT_FALSE(FolderTakesNewFiles(scratch.Path("file"))) << "a file is no folder";
  EXPECT_FALSE(FolderTakesNewFiles(scratch.Path("file/below"))) << "below a file";
}

TEST(FolderTakesNewFiles, AFolderOpenOnlyForReadingRefusesAPlayer) {
  Scratch scratch;
  const std::string folder = scratch.Path("games");
  fs::create_directory(folder);
  // With mode 0777 the player is let in, which shows that the later refusal comes from the mode
  // and not from a parent folder.
  chmod(folder.c_str(), 0777);
  EXPECT_TRUE(TakesNewFilesForAPlayer(folder)) << "mode 0777";
  chmod(folder.c_str(), 0555);
  EXPECT_FALSE(TakesNewFilesForAPlayer(folder)) << "mode 0555";
}

TEST(FolderTakesNewFiles, ReadOnlyFoldersForTestingAnswerNoUntilReset) {
  Scratch scratch;
  SetReadOnlyFoldersForTesting({scratch.Path()});
  EXPECT_FALSE(FolderTakesNewFiles(scratch.Path()));
  EXPECT_TRUE(FolderTakesNewFiles("/tmp")) << "only the folders named";
  // The list outlasts the test, so an empty one is set to end the pretence.
  SetReadOnlyFoldersForTesting({});
  EXPECT_TRUE(FolderTakesNewFiles(scratch.Path()));
}

TEST(FileExists, TrueForFilesOnly) {
  Scratch scratch;
  std::ofstream(scratch.Path("pokoracer.ini")) << "[Data]\n";
  // The folder carries a name like that of a settings file, so only its kind can make the answer
  // false.
  fs::create_directory(scratch.Path("folder.ini"));
  EXPECT_TRUE(FileExists(scratch.Path("pokoracer.ini")));
  EXPECT_FALSE(FileExists(scratch.Path("folder.ini")));
  EXPECT_FALSE(FileExists(scratch.Path("missing.ini")));
}

// The mask keeps the permission bits with the set-user, set-group and sticky bits, and drops the
// file type. A path that cannot be looked up gives 0, which equals none of the modes expected
// here.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

TEST(CreateFolderWithParents, MakesEveryMissingFolderPrivateAndLeavesTheOthers) {
  Scratch scratch;
  const mode_t scratchMode = ModeOf(scratch.Path());
  // Under this mask a plain request for 0777 would give 0755, so the 0700 found below must come
  // from the function itself. The mask belongs to the whole process and is put back before the
  // assertion, which may leave the test early.
  const mode_t oldMask = umask(022);
  const bool made = CreateFolderWithParents(scratch.Path("home/.local/share/pokoracer"));
  umask(oldMask);
  ASSERT_TRUE(made);
  for (const char* folder : {"home", "home/.local", "home/.local/share", "home/.local/share/pokoracer"}) {
    EXPECT_TRUE(fs::is_directory(scratch.Path(folder))) << folder;
    EXPECT_EQ(ModeOf(scratch.Path(folder)), 0700u) << folder;
  }
  EXPECT_EQ(ModeOf(scratch.Path()), scratchMode) << "a folder that was there keeps its mode";
}

TEST(CreateFolderWithParents, ExistingFolderIsFineAndKeepsItsMode) {
  Scratch scratch;
  fs::create_directory(scratch.Path("data"));
  // Mode 0751 differs from the 0700 given to new folders, so a change to the existing folder would
  // show.
  chmod(scratch.Path("data").c_str(), 0751);
  EXPECT_TRUE(CreateFolderWithParents(scratch.Path("data")));
  EXPECT_TRUE(CreateFolderWithParents(scratch.Path("data/")));
  EXPECT_EQ(ModeOf(scratch.Path("data")), 0751u);
}

TEST(CreateFolderWithParents, FailsWhereNoFolderCanBe) {
  Scratch scratch;
  std::ofstream(scratch.Path("file")) << "x";
  // The name is taken by a file here, the next path would lie below a file, and the last one names
  // nothing at all.
  EXPECT_FALSE(CreateFolderWithParents(scratch.Path("file")));
  EXPECT_FALSE(CreateFolderWithParents(scratch.Path("file/pokoracer")));
  EXPECT_FALSE(CreateFolderWithParents(""));
}

}  // namespace
