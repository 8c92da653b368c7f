// A record of a high score while the file system fails one call of the replacement at a time (a full disk on a
// write, a device error on fsync or close, a refused rename): the file is always the old table or the new one,
// whole, and the game says so when it is the old one.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <optional>
#include <string>

#include "FixedClock.h"
#include "HighScore.h"
#include "TempFolder.h"
#include "posix/FileCallFaults.h"
#include "win32/ModulePath.h"

namespace {

const std::string kOld =
    "[Data]\r\nHISCORE1=2001/01/01 00:00:00,50\r\nHISCORE2=2001/01/01 00:00:00,40\r\n"
    "HISCORE3=2001/01/01 00:00:00,30\r\nHISCORE4=2001/01/01 00:00:00,20\r\nHISCORE5=2001/01/01 00:00:00,10\r\n";
// 35 ranks third: the entries from the third on move down and the fifth is lost, the change that needed five
// separate writes when each slot was written on its own.
const std::string kNew =
    "[Data]\r\nHISCORE1=2001/01/01 00:00:00,50\r\nHISCORE2=2001/01/01 00:00:00,40\r\n"
    "HISCORE3=2024/01/02 03:04:05,35\r\nHISCORE4=2001/01/01 00:00:00,30\r\nHISCORE5=2001/01/01 00:00:00,20\r\n";

struct FaultCase {
  const char* name;
  FileCall call;
  int error;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class RecordFaults : public testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override {
    SetExecutablePathForTesting(folder_.File("pokoracer"));
    SetHighScoreClockForTesting(FixedClock(2024, 1, 2, 3, 4, 5));
  }
  void TearDown() override {
    SetFileCallFaultsForTesting({});
    SetExecutablePathForTesting("");
    SetHighScoreClockForTesting({});
  }

  // How often one record from kOld makes each call.
  std::map<FileCall, int> CallsOfOneRecord() {
    std::map<FileCall, int> calls;
    WriteBytes(ini_, kOld);
    SetFileCallFaultsForTesting([&](FileCall call) {
      ++calls[call];
      return 0;
    });
    RecordHighScore("35");
    SetFileCallFaultsForTesting({});
    EXPECT_EQ(ReadBytes(ini_), kNew);
    return calls;
  }

  TempFolder folder_;
  std::string ini_ = folder_.File("pokoracer.ini");
};

TEST_P(RecordFaults, EachFailingCallLeavesTheOldTableWhole) {
  const FaultCase& c = GetParam();
  const int count = CallsOfOneRecord()[c.call];
  ASSERT_GE(count, 1) << "a record makes no such call";
  for (int failing = 1; failing <= count; ++failing) {
    SCOPED_TRACE("call " + std::to_string(failing) + " of " + std::to_string(count));
    WriteBytes(ini_, kOld);
    int seen = 0;
    SetFileCallFaultsForTesting([&](FileCall call) { return call == c.call && ++seen == failing ? c.error : 0; });
    const HighScoreResult result = RecordHighScore("35");
    SetFileCallFaultsForTesting({});
    EXPECT_EQ(result.rank, 3);
    EXPECT_TRUE(result.saveFailed);
    EXPECT_EQ(ReadBytes(ini_), kOld);
    EXPECT_EQ(folder_.Names(), (std::set<std::string>{"pokoracer.ini", ".pokoracer.ini.lock"}))
        << "a temporary file stayed behind";
  }
  // And with the file system well again the same record goes in whole.
  WriteBytes(ini_, kOld);
  const HighScoreResult result = RecordHighScore("35");
  EXPECT_FALSE(result.saveFailed);
  EXPECT_EQ(ReadBytes(ini_), kNew);
}

INSTANTIATE_TEST_SUITE_P(Calls, RecordFaults,
                         testing::Values(FaultCase{"WriteOnAFullDisk", FileCall::Write, ENOSPC},
                                         FaultCase{"FsyncWithADeviceError", FileCall::Fsync, EIO},
                                         FaultCase{"CloseWithADeviceError", FileCall::Close, EIO},
                                         FaultCase{"RenameRefused", FileCall::Rename, EPERM}),
                         [](const testing::TestParamInfo<FaultCase>& tested) {
                           return std::string(tested.param.name);
                         });

}  // namespace
