// The high-score file under attack from another user of the machine, played as an ordinary player: links planted
// beside the executable and in the data folder, folders others may write to or that others own. Each case checks
// where the score went (or that the game said it could not be stored) and that no file outside the game's own
// changed.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "AsAPlayer.h"
#include "FixedClock.h"
#include "HighScore.h"
#include "win32/ModulePath.h"
#include "win32/UserDataFolder.h"

namespace {

namespace fs = std::filesystem;

enum class Who { Player, Root, Attacker };

// What stands at the table's place before the game ends.
enum class Plant {
  Nothing,
  AttackersLinkToPlayersFile,  // another user's link to the player's own file (~/.ssh/config, say)
  AttackersLinkToRootsFile,    // another user's link to a file of root's, which root as the player could write
  PlayersLinkToRootsFile,      // the player's own link, but to a file the player does not own
  PlayersDanglingLink,         // the player's own link to nothing
  PlayersLinkToOwnTable,       // the player's own link to a table of the player's own: the one link followed
};

enum class Where { Beside, PlayersLinkedTable, DataFolder, NotStored };

struct OwnershipCase {
  const char* name;
  Who gamesOwner;  // the executable's folder
  mode_t gamesMode;
  Plant beside;  // at games/pokoracer.ini
  Who dataHomeOwner;
  mode_t dataHomeMode;
  Plant inDataFolder;  // at <data home>/pokoracer/pokoracer.ini, in a data folder of the data home's owner
  Where expected;
};

void PrintTo(const OwnershipCase& c, std::ostream* out) { *out << c.name; }

constexpr mode_t kSticky = S_ISVTX;
constexpr const char* kEntry = "2024/01/02 03:04:05,12.5";

uid_t UserId(const char* user) {
  const passwd* entry = getpwnam(user);
  return entry ? entry->pw_uid : 0;
}

// What a path holds, to tell whether anything changed: a link's target, a file's bytes, or that it is a folder.
std::string Contents(const fs::path& path) {
  const fs::file_status status = fs::symlink_status(path);
  if (fs::is_symlink(status)) return "link to " + fs::read_symlink(path).string();
  if (fs::is_directory(status)) return "folder";
  std::ifstream in(path, std::ios::binary);
  return "file " + std::string(std::istreambuf_iterator<char>(in), {});
}

class ProfileOwnership : public testing::TestWithParam<OwnershipCase> {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "making files of other users takes root";
    player_ = UserId("nobody");
    attacker_ = UserId("daemon");
    ASSERT_NE(player_, 0u);
    ASSERT_NE(attacker_, 0u);
    std::string pattern = (fs::temp_directory_path() / "profile_ownership.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    chmod(root_.c_str(), 0755);
    SetExecutablePathForTesting(Path("games/pokoracer"));
    SetDataHomeVariablesForTesting(DataHomeVariables{Path("data"), Path("home")});
    SetHighScoreClockForTesting(FixedClock(2024, 1, 2, 3, 4, 5));
  }
  void TearDown() override {
    SetExecutablePathForTesting("");
    SetDataHomeVariablesForTesting(std::nullopt);
    SetHighScoreClockForTesting({});
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }

  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

  uid_t IdOf(Who who) const { return who == Who::Player ? player_ : who == Who::Attacker ? attacker_ : 0; }

  void MakeFolder(const std::string& relative, Who owner, mode_t mode) {
    fs::create_directories(Path(relative));
    ASSERT_EQ(chown(Path(relative).c_str(), IdOf(owner), IdOf(owner)), 0);
    ASSERT_EQ(chmod(Path(relative).c_str(), mode), 0);
  }

  void MakeFile(const std::string& relative, const std::string& bytes, Who owner, mode_t mode) {
    std::ofstream(Path(relative), std::ios::binary) << bytes;
    ASSERT_EQ(chown(Path(relative).c_str(), IdOf(owner), IdOf(owner)), 0);
    ASSERT_EQ(chmod(Path(relative).c_str(), mode), 0);
  }

  void MakeLink(const std::string& relative, const std::string& target, Who owner) {
    fs::create_symlink(Path(target), Path(relative));
    ASSERT_EQ(lchown(Path(relative).c_str(), IdOf(owner), IdOf(owner)), 0);
  }

  void PlantAt(const std::string& relative, Plant plant) {
    switch (plant) {
      case Plant::Nothing:
        return;
      case Plant::AttackersLinkToPlayersFile:
        return MakeLink(relative, "home/ssh-config", Who::Attacker);
      case Plant::AttackersLinkToRootsFile:
        return MakeLink(relative, "root-secret", Who::Attacker);
      case Plant::PlayersLinkToRootsFile:
        return MakeLink(relative, "root-secret", Who::Player);
      case Plant::PlayersDanglingLink:
        return MakeLink(relative, "home/nothing-here.ini", Who::Player);
      case Plant::PlayersLinkToOwnTable:
        return MakeLink(relative, "home/scores.ini", Who::Player);
    }
  }

  // Every path below the scratch folder and what it holds.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> all;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      all[entry.path().lexically_relative(root_).string()] = Contents(entry.path());
    }
    return all;
  }

  fs::path root_;
  uid_t player_ = 0;
  uid_t attacker_ = 0;
};

TEST_P(ProfileOwnership, TheScoreGoesWhereTheRuleSaysAndNoOtherFileChanges) {
  const OwnershipCase& c = GetParam();
  MakeFolder("home", Who::Player, 0700);
  MakeFile("home/ssh-config", "Host example\n  User ann\n", Who::Player, 0600);
  MakeFile("home/scores.ini", "[Data]\r\nHISCORE1=2020/01/01 00:00:00,1\r\n", Who::Player, 0600);
  MakeFile("root-secret", "root's own\n", Who::Root, 0440);
  MakeFolder("games", c.gamesOwner, c.gamesMode);
  PlantAt("games/pokoracer.ini", c.beside);
  MakeFolder("data", c.dataHomeOwner, c.dataHomeMode);
  if (c.inDataFolder != Plant::Nothing) {
    MakeFolder("data/pokoracer", c.dataHomeOwner, 0700);
    PlantAt("data/pokoracer/pokoracer.ini", c.inDataFolder);
  }
  const auto before = Snapshot();

  const bool notStored = c.expected == Where::NotStored;
  EXPECT_TRUE(AnswerAsAPlayer([&] { return RecordHighScore("12.5").saveFailed == notStored; }))
      << (notStored ? "the score was stored, or the prompt did not say that it was not"
                    : "the score could not be stored");

  // The game's own files: the table where it belongs, the data folder the game makes for the player, and the lock
  // file of a write in a folder of the player's own.
  const std::string table = c.expected == Where::Beside               ? "games/pokoracer.ini"
                            : c.expected == Where::PlayersLinkedTable ? "home/scores.ini"
                            : c.expected == Where::DataFolder         ? "data/pokoracer/pokoracer.ini"
                                                                      : "";
  auto after = Snapshot();
  if (!table.empty()) {
    EXPECT_NE(after[table].find(std::string("HISCORE1=") + kEntry), std::string::npos) << table << ": " << after[table];
    if (before.contains(table)) {
      after[table] = before.at(table);
    } else {
      after.erase(table);
    }
  }
  struct stat dataFolder {};
  if (!before.contains("data/pokoracer") && stat(Path("data/pokoracer").c_str(), &dataFolder) == 0) {
    EXPECT_EQ(dataFolder.st_uid, player_);
    EXPECT_EQ(dataFolder.st_mode & 07777, 0700u);
    after.erase("data/pokoracer");
  }
  for (const std::string folder : {"games", "data/pokoracer"}) {
    struct stat info {};
    const bool playersOwn = stat(Path(folder).c_str(), &info) == 0 && info.st_uid == player_;
    if (playersOwn) after.erase(folder + "/.pokoracer.ini.lock");
  }
  // Anything left: a file outside the game's own that was changed, made or removed, or a lock file made in a
  // folder that is not the player's.
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileOwnership,
    testing::Values(
        OwnershipCase{"PlayersOwnFolder", Who::Player, 0755, Plant::Nothing, Who::Player, 0700, Plant::Nothing,
                      Where::Beside},
        OwnershipCase{"InstalledCopyUsesTheDataFolder", Who::Root, 0755, Plant::Nothing, Who::Player, 0700,
                      Plant::Nothing, Where::DataFolder},
        OwnershipCase{"FolderWritableByOthers", Who::Root, 0777, Plant::Nothing, Who::Player, 0700, Plant::Nothing,
                      Where::DataFolder},
        OwnershipCase{"FolderWritableByTheGroup", Who::Player, 0775, Plant::Nothing, Who::Player, 0700, Plant::Nothing,
                      Where::DataFolder},
        OwnershipCase{"FolderOfAnotherUser", Who::Attacker, 0755, Plant::Nothing, Who::Player, 0700, Plant::Nothing,
                      Where::DataFolder},
        OwnershipCase{"StickySharedFolderWithALinkToThePlayersFile", Who::Root, 0777 | kSticky,
                      Plant::AttackersLinkToPlayersFile, Who::Player, 0700, Plant::Nothing, Where::DataFolder},
        OwnershipCase{"StickySharedFolderWithALinkToRootsFile", Who::Root, 0777 | kSticky,
                      Plant::AttackersLinkToRootsFile, Who::Player, 0700, Plant::Nothing, Where::DataFolder},
        OwnershipCase{"AnotherUsersLinkBesideToThePlayersFile", Who::Player, 0755, Plant::AttackersLinkToPlayersFile,
                      Who::Player, 0700, Plant::Nothing, Where::NotStored},
        OwnershipCase{"PlayersLinkBesideToRootsFile", Who::Player, 0755, Plant::PlayersLinkToRootsFile, Who::Player,
                      0700, Plant::Nothing, Where::NotStored},
        OwnershipCase{"DanglingLinkBeside", Who::Player, 0755, Plant::PlayersDanglingLink, Who::Player, 0700,
                      Plant::Nothing, Where::NotStored},
        OwnershipCase{"PlayersLinkBesideToTheirOwnTable", Who::Player, 0755, Plant::PlayersLinkToOwnTable, Who::Player,
                      0700, Plant::Nothing, Where::PlayersLinkedTable},
        OwnershipCase{"AnotherUsersLinkInTheDataFolder", Who::Root, 0755, Plant::Nothing, Who::Player, 0700,
                      Plant::AttackersLinkToPlayersFile, Where::NotStored},
        OwnershipCase{"DanglingLinkInTheDataFolder", Who::Root, 0755, Plant::Nothing, Who::Player, 0700,
                      Plant::PlayersDanglingLink, Where::NotStored},
        OwnershipCase{"DataHomeOfAnotherUserWithALinkInIt", Who::Root, 0755, Plant::Nothing, Who::Attacker, 0755,
                      Plant::AttackersLinkToPlayersFile, Where::NotStored},
        OwnershipCase{"DataHomeWritableByOthers", Who::Root, 0755, Plant::Nothing, Who::Player, 0777, Plant::Nothing,
                      Where::NotStored},
        OwnershipCase{"StickySharedDataHome", Who::Root, 0755, Plant::Nothing, Who::Root, 0777 | kSticky,
                      Plant::Nothing, Where::NotStored}),
    [](const testing::TestParamInfo<OwnershipCase>& tested) { return std::string(tested.param.name); });

}  // namespace
