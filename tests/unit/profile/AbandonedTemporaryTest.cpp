// A write removes the temporary files that killed writers left behind, and only theirs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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
}  // namespace
