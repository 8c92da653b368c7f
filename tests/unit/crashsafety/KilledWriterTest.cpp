// High scores recorded by a process that is killed at random moments (SIGKILL; TerminateProcess on Windows): after
// every kill the INI file is a whole table, the one before the interrupted record or the one after it (never one
// shifted half-way, with an entry doubled and the new one lost), and the temporary file a killed writer leaves
// behind is removed by the next write, so at most one is ever left.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "FixedClock.h"
#include "HighScore.h"
#include "HighScoreFileModel.h"
#include "WriterProcess.h"
#include "win32/ModulePath.h"

namespace fs = std::filesystem;

namespace {
// The platform code takes paths as UTF-8 with "/" separators, on Windows too.
std::string PlatformPath(const fs::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}
}  // namespace

// In the writer: the test's folder and stopped clock (Stamp), then ever longer distances until it is killed.
void RecordUntilKilled(WriterProgress& progress, const fs::path& folder, long firstDistance) {
  SetExecutablePathForTesting(PlatformPath(folder / "pokoracer"));
  SetHighScoreClockForTesting(FixedClock(2024, 5, 6, 7, 8, 9));
  for (long n = 0; n < 1000000; ++n) {
    progress.started.store(n + 1);
    RecordHighScore(std::to_string(firstDistance + n));
  }
}

namespace {

constexpr int Kills = 400;
constexpr int MaxDelayMicroseconds = 10000;
constexpr unsigned Seed = 20240506;
constexpr const char* Stamp = "2024/05/06 07:08:09";
constexpr const char* TemporaryPrefix = ".pokoracer.ini.tmp.";
// The lock file of the writers, which stays.
constexpr const char* LockFile = ".pokoracer.ini.lock";

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class KilledWriter : public testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own, never one that is there already.
    std::random_device entropy;
    for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
      const fs::path candidate = fs::temp_directory_path() / ("crashsafety." + std::to_string(entropy()));
      if (fs::create_directory(candidate)) folder_ = candidate;
    }
    ASSERT_FALSE(folder_.empty());
    ASSERT_NE(writers_.Progress(), nullptr) << "no memory could be shared with the writers";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path Ini() const { return folder_ / "pokoracer.ini"; }

  // Starts a writer recording from `firstDistance` on, kills it after `delay`, and returns how many records it
  // had begun; false in `killed` when it ended some other way.
  long RecordAndKill(long firstDistance, std::chrono::microseconds delay, bool& killed) {
    killed = writers_.RecordAndKill(folder_, firstDistance, delay);
    return killed ? writers_.Progress()->started.load() : 0;
  }

  // Temporary files of interrupted writes, and whatever else besides the INI file is in the folder.
  void CountFiles(std::size_t& temporaries, std::vector<std::string>& strangers) const {
    temporaries = 0;
    strangers.clear();
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(TemporaryPrefix)) {
        ++temporaries;
      } else if (name != "pokoracer.ini" && name != LockFile) {
        strangers.push_back(name);
      }
    }
  }

  fs::path folder_;
  WriterProcesses writers_;
};

TEST_F(KilledWriter, FileHoldsAWholeTableAfterEveryKill) {
  ScoreTable table;
  for (int i = 0; i < 5; ++i) table[i] = std::string(Stamp) + "," + std::to_string(5 - i);
  std::ofstream(Ini(), std::ios::binary) << ScoreFileText(table);
  long nextDistance = 6;

  std::mt19937 random(Seed);
  std::uniform_int_distribution<int> delays(0, MaxDelayMicroseconds);
  std::size_t temporaries = 0;
  int killsLosingTheRecord = 0;
  long records = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    bool killed = false;
    const long started = RecordAndKill(nextDistance, std::chrono::microseconds(delays(random)), killed);
    ASSERT_TRUE(killed) << "kill " << kill << ": the writer did not start or was not ended by the kill";

    const auto bytes = ReadFile(Ini());
    ASSERT_TRUE(bytes) << "kill " << kill << ": the INI file is gone";
    std::string why;
    const auto found = ReadScoreFile(*bytes, why);
    ASSERT_TRUE(found) << "kill " << kill << ": " << why << "\n" << *bytes;

    // Calls before the last one that began have finished; the last one was killed before its one write or after.
    std::vector<std::string> distances;
    for (long n = 0; n < started; ++n) distances.push_back(std::to_string(nextDistance + n));
    const auto tables = TablesWhileRecording(table, distances, Stamp);
    const std::size_t earliest = started == 0 ? 0 : static_cast<std::size_t>(started - 1);
    const auto match = std::find(tables.begin() + static_cast<std::ptrdiff_t>(earliest), tables.end(), *found);
    ASSERT_NE(match, tables.end()) << "kill " << kill << " after " << started << " records begun: the file holds "
                                   << Describe(*found) << "\nbefore them it held " << Describe(table);
    const long recordsKept = match - tables.begin();
    if (recordsKept < started) ++killsLosingTheRecord;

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
  RecordProperty("kills_before_the_write_of_a_record", killsLosingTheRecord);
  RecordProperty("stale_temporary_files", static_cast<int>(temporaries));
  std::cout << Kills << " kills, " << records << " records begun, " << killsLosingTheRecord
            << " kills before the write of the record under way, " << temporaries << " stale temporary files left\n";
}

}  // namespace
