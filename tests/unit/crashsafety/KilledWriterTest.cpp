// High scores recorded by a process that is killed with SIGKILL at random moments: after every kill the INI file
// is a whole table, the one before the interrupted write or the one after it, and the temporary file a killed
// writer leaves behind is removed by the next write, so at most one is ever left.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FixedClock.h"
#include "HighScore.h"
#include "HighScoreFileModel.h"
#include "win32/ModulePath.h"

namespace {

namespace fs = std::filesystem;

constexpr int Kills = 400;
constexpr int MaxDelayMicroseconds = 10000;
constexpr unsigned Seed = 20240506;
constexpr const char* Stamp = "2024/05/06 07:08:09";
constexpr const char* TemporaryPrefix = ".pokoracer.ini.tmp.";

// Shared between the test and its child: how many RecordHighScore calls the child has begun.
struct Progress {
  std::atomic<long> started{0};
};

// The child: records ever longer distances until it is killed. It dies with the test if the test dies first.
[[noreturn]] void RecordUntilKilled(Progress& progress, long firstDistance) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  for (long n = 0; n < 1000000; ++n) {
    progress.started.store(n + 1);
    RecordHighScore(std::to_string(firstDistance + n));
  }
  _exit(0);
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class KilledWriter : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "crashsafety.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    SetExecutablePathForTesting((folder_ / "pokoracer").string());
    SetHighScoreClockForTesting(FixedClock(2024, 5, 6, 7, 8, 9));  // Stamp
    void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    progress_ = new (shared) Progress;
  }
  void TearDown() override {
    SetExecutablePathForTesting("");
    SetHighScoreClockForTesting({});
    if (progress_) munmap(progress_, sizeof(Progress));
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path Ini() const { return folder_ / "pokoracer.ini"; }

  // Starts a child recording from `firstDistance` on, kills it after `delay`, and returns how many records it
  // had begun; false in `killed` when it ended some other way.
  long RecordAndKill(long firstDistance, std::chrono::microseconds delay, bool& killed) {
    progress_->started.store(0);
    const pid_t child = fork();
    if (child == 0) RecordUntilKilled(*progress_, firstDistance);
    if (child < 0) {
      killed = false;
      return 0;
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return progress_->started.load();
  }

  // Temporary files of interrupted writes, and whatever else besides the INI file is in the folder.
  void CountFiles(std::size_t& temporaries, std::vector<std::string>& strangers) const {
    temporaries = 0;
    strangers.clear();
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename();
      if (name.starts_with(TemporaryPrefix)) {
        ++temporaries;
      } else if (name != "pokoracer.ini") {
        strangers.push_back(name);
      }
    }
  }

  fs::path folder_;
  Progress* progress_ = nullptr;
};

TEST_F(KilledWriter, FileHoldsAWholeTableAfterEveryKill) {
  ScoreTable table;
  for (int i = 0; i < 5; ++i) table[i] = std::string(Stamp) + "," + std::to_string(5 - i);
  std::ofstream(Ini(), std::ios::binary) << ScoreFileText(table);
  long nextDistance = 6;

  std::mt19937 random(Seed);
  std::uniform_int_distribution<int> delays(0, MaxDelayMicroseconds);
  std::size_t temporaries = 0;
  int killsMidRecord = 0;
  long records = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    bool killed = false;
    const long started = RecordAndKill(nextDistance, std::chrono::microseconds(delays(random)), killed);
    ASSERT_TRUE(killed) << "kill " << kill << ": the child was not killed by SIGKILL";

    const auto bytes = ReadFile(Ini());
    ASSERT_TRUE(bytes) << "kill " << kill << ": the INI file is gone";
    std::string why;
    const auto found = ReadScoreFile(*bytes, why);
    ASSERT_TRUE(found) << "kill " << kill << ": " << why << "\n" << *bytes;

    // Calls before the last one that began have finished; the last one may have stopped after any of its writes.
    std::vector<std::string> distances;
    for (long n = 0; n < started; ++n) distances.push_back(std::to_string(nextDistance + n));
    const auto tables = TablesWhileRecording(table, distances, Stamp);
    const std::size_t earliest = started == 0 ? 0 : WritesPerRecord * static_cast<std::size_t>(started - 1);
    const auto match = std::find(tables.begin() + static_cast<std::ptrdiff_t>(earliest), tables.end(), *found);
    ASSERT_NE(match, tables.end()) << "kill " << kill << " after " << started << " records begun: the file holds "
                                   << Describe(*found) << "\nbefore them it held " << Describe(table);
    if ((match - tables.begin()) % WritesPerRecord != 0) ++killsMidRecord;

    std::size_t now = 0;
    std::vector<std::string> strangers;
    CountFiles(now, strangers);
    ASSERT_LE(now, 1u) << "kill " << kill << ": temporary files of killed writers pile up";
    ASSERT_TRUE(strangers.empty()) << "kill " << kill << " left " << strangers.front();
    temporaries = now;
    table = *found;
    nextDistance += started;
    records += started;
  }
  RecordProperty("records_begun", static_cast<int>(records));
  RecordProperty("kills_between_writes_of_one_record", killsMidRecord);
  RecordProperty("stale_temporary_files", static_cast<int>(temporaries));
  std::cout << Kills << " kills, " << records << " records begun, " << killsMidRecord
            << " kills between the writes of one record, " << temporaries << " stale temporary files left\n";
}

}  // namespace
