// Two copies of the game that end at the same moment (on two displays of one machine) and record into one file:
// each of many pairs must leave the table with both scores, in order, and neither copy may report a rank it did
// not get.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "FixedClock.h"
#include "HighScore.h"
#include "HighScoreFileModel.h"
#include "win32/ModulePath.h"

namespace {

namespace fs = std::filesystem;

constexpr int Pairs = 200;
constexpr const char* Stamp = "2024/05/06 07:08:09";
// What a recorder reports as its exit status besides its rank.
constexpr int NotStored = 100;

// A copy that waits until the gate (a pipe) is closed by the test, records `distance` and exits with its rank (or
// NotStored).
pid_t StartRecorder(const int gate[2], const std::string& distance) {
  const pid_t child = fork();
  if (child != 0) return child;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  close(gate[1]);
  char byte = 0;
  while (read(gate[0], &byte, 1) < 0) continue;
  const HighScoreResult result = RecordHighScore(distance);
  _exit(result.saveFailed ? NotStored : result.rank);
}

int ExitStatus(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ConcurrentRecords : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device entropy;
    for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
      const fs::path candidate = fs::temp_directory_path() / ("concurrent." + std::to_string(entropy()));
      if (fs::create_directory(candidate)) folder_ = candidate;
    }
    ASSERT_FALSE(folder_.empty());
    SetExecutablePathForTesting((folder_ / "pokoracer").string());
    SetHighScoreClockForTesting(FixedClock(2024, 5, 6, 7, 8, 9));
  }
  void TearDown() override {
    SetExecutablePathForTesting("");
    SetHighScoreClockForTesting({});
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path folder_;
};

TEST_F(ConcurrentRecords, EveryPairLeavesBothScoresInOrder) {
  const ScoreTable start{std::string(Stamp) + ",50", std::string(Stamp) + ",40", std::string(Stamp) + ",30", "", ""};
  const ScoreTable merged{std::string(Stamp) + ",99", std::string(Stamp) + ",98", std::string(Stamp) + ",50",
                          std::string(Stamp) + ",40", std::string(Stamp) + ",30"};
  int secondWasFirst = 0;
  for (int pair = 0; pair < Pairs; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    std::ofstream(folder_ / "pokoracer.ini", std::ios::binary | std::ios::trunc) << ScoreFileText(start);
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    const pid_t first = StartRecorder(gate, "99");
    const pid_t second = StartRecorder(gate, "98");
    close(gate[0]);
    close(gate[1]);  // both start at once
    const int firstRank = ExitStatus(first);
    const int secondRank = ExitStatus(second);

    std::ifstream in(folder_ / "pokoracer.ini", std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::string why;
    const auto table = ReadScoreFile(bytes, why);
    ASSERT_TRUE(table) << why << "\n" << bytes;
    ASSERT_EQ(*table, merged) << Describe(*table);
    // 99 is first whenever it goes in; 98 is first only if it went in before 99.
    EXPECT_EQ(firstRank, 1);
    EXPECT_TRUE(secondRank == 1 || secondRank == 2) << "98 reported " << secondRank;
    if (secondRank == 1) ++secondWasFirst;
  }
  RecordProperty("pairs_where_98_went_in_first", secondWasFirst);
  std::cout << Pairs << " pairs; 98 went in first in " << secondWasFirst << "\n";
}

}  // namespace
