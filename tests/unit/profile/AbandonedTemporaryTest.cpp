// A write removes the temporary files that killed writers left behind, and only theirs; names another user put in
// the folder beforehand stop no write.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "TempFolder.h"
#include "win32/Profile.h"

namespace {
// The id of a process that has ended and been reaped.
pid_t EndedProcessId() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST(AbandonedTemporaries, AWriteRemovesThoseOfEndedWritersAndKeepsThoseOfLiveOnes) {
  TempFolder folder;
  const std::string ini = folder.File("pokoracer.ini");
  const std::string ended = ".pokoracer.ini.tmp." + std::to_string(EndedProcessId()) + ".3";
  const std::string live = ".pokoracer.ini.tmp." + std::to_string(getppid()) + ".0";  // a process that runs
  const std::string foreign = ".other.ini.tmp.1.0";
  for (const std::string& name : {ended, live, foreign}) WriteBytes(folder.File(name), "[Data]\r\n");

  ASSERT_EQ(WritePrivateProfileStringA("Data", "HISCORE1", "2026/12/20 10:00:00,12.5", ini.c_str()), TRUE);
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"pokoracer.ini", live, foreign}));
}

// One left by an ended writer of another user is not ours to remove.
TEST(AbandonedTemporaries, AnotherUsersAreKept) {
  if (geteuid() != 0) GTEST_SKIP() << "making a file of another user takes root";
  TempFolder folder;
  const std::string ini = folder.File("pokoracer.ini");
  const std::string theirs = ".pokoracer.ini.tmp." + std::to_string(EndedProcessId()) + ".Ab3dE9";
  WriteBytes(folder.File(theirs), "[Data]\r\n");
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  ASSERT_EQ(chown(folder.File(theirs).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  ASSERT_EQ(WritePrivateProfileStringA("Data", "HISCORE1", "2026/12/20 10:00:00,12.5", ini.c_str()), TRUE);
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"pokoracer.ini", theirs}));
}

// Temporary names once followed from the process id and a counter, so another user who may write the folder could
// take every one of them in advance (as files, or as links to the player's files) and no save went through. The
// random part of the name makes them unknowable; the names taken stay as they were, and no link is followed.
TEST(TemporaryNames, NamesTakenInAdvanceStopNoWrite) {
  TempFolder folder;
  const std::string ini = folder.File("pokoracer.ini");
  const std::string victim = folder.File("victim");
  WriteBytes(victim, "keep me\n");
  std::set<std::string> expected{"pokoracer.ini", "victim"};
  for (int n = 0; n < 100; ++n) {
    const std::string name = ".pokoracer.ini.tmp." + std::to_string(getpid()) + "." + std::to_string(n);
    if (n % 2 == 0) {
      WriteBytes(folder.File(name), "taken");
    } else {
      std::filesystem::create_symlink(victim, folder.File(name));
    }
    expected.insert(name);
  }
  ASSERT_EQ(WritePrivateProfileStringA("Data", "HISCORE1", "2026/12/20 10:00:00,12.5", ini.c_str()), TRUE);
  EXPECT_EQ(ReadBytes(ini), "[Data]\r\nHISCORE1=2026/12/20 10:00:00,12.5\r\n");
  EXPECT_EQ(ReadBytes(victim), "keep me\n");
  EXPECT_EQ(folder.Names(), expected);
}
}  // namespace
