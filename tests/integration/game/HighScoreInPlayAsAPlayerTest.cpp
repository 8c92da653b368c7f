// A game over in a folder the player may not write to, played as an ordinary user (root may write anywhere).
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "AsAPlayer.h"
#include "HighScoreInPlay.h"

namespace {
using namespace high_score_in_play;

// The user the tests act as (ActingAsAPlayer): "nobody" under root, else whoever runs them.
uid_t PlayerId() {
  if (geteuid() != 0) return geteuid();
  const passwd* nobody = getpwnam("nobody");
  return nobody ? nobody->pw_uid : 0;
}

// A folder the player may not write to: a rank is still announced, with one more line that says it was not kept;
// the rest of the prompt stays word for word. Where the file takes the entry (a folder of the player's own, open
// to no one else), or nothing ranks, nothing is added.
TEST_F(HighScoreInPlayTest, APromptSaysSoWhenTheScoreCouldNotBeStored) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    bool playersFolder;  // the folder belongs to the player (else to whoever runs the tests, root on CI)
    fs::perms folderMode;
    std::int32_t ticks;
    std::string prompt;
    bool stored;
  };
  const std::string ranked = "ハイスコアがでました！\r\nあなたは、2位にランキングされました。\r\n";
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  const Case cases[] = {
      {"writable", true, fs::perms::owner_all, 8500, ranked + DriveOn, true},
      {"read-only, ranked", false, readOnly, 8500, ranked + "記録を保存できませんでした。\r\n" + DriveOn, false},
      {"read-only, not ranked", false, readOnly, 100, DriveOn, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(folder, fs::perms::owner_all);
    WriteIni(FullTable);
    fs::permissions(IniFile(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                   fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    ASSERT_EQ(chown(folder.c_str(), c.playersFolder ? PlayerId() : geteuid(), static_cast<gid_t>(-1)), 0);
    fs::permissions(folder, c.folderMode);
    AllowUnstoredScores();
    StartQuietGame();
    ModalRequest prompt;
    {
      const ActingAsAPlayer player;
      ASSERT_TRUE(player.Ok()) << "could not act as an ordinary user";
      prompt = RunOutOfFuelAfter(c.ticks, IDNO);
    }
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(prompt.text, c.prompt);
    EXPECT_EQ(ReadIni() != FullTable, c.stored);
    ASSERT_TRUE(RunUntilState("start-wait"));
  }
}

}  // namespace
