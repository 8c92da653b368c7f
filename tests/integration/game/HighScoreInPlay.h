// The fixture of the tests of games that run out of fuel with a high-score table in the file: the stopped clock
// that dates new entries, running out of fuel with a given distance, and the INI file's bytes.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "FixedClock.h"
#include "GameProbes.h"
#include "HighScore.h"

namespace high_score_in_play {

constexpr const char* Stamp = "2025/01/02 03:04:05";
constexpr const char* CaptionStamp = "2025年01月02日 03:04:05";
constexpr const char* DriveOn = "続けてドライブします？";

inline std::string RankedPrompt(int rank) {
  return "ハイスコアがでました！\r\nあなたは、" + std::to_string(rank) + "位にランキングされました。\r\n" + DriveOn;
}

inline const std::string FullTable =
    "[Data]\r\nHISCORE1=2024/01/01 00:00:01,90\r\nHISCORE2=2024/01/01 00:00:02,80\r\n"
    "HISCORE3=2024/01/01 00:00:03,70\r\nHISCORE4=2024/01/01 00:00:04,60\r\nHISCORE5=2024/01/01 00:00:05,50\r\n";

class HighScoreInPlayTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    SetHighScoreClockForTesting(FixedClock(2025, 1, 2, 3, 4, 5));  // Stamp
  }
  void TearDown() override {
    SetHighScoreClockForTesting({});
    PlayTest::TearDown();
  }

  // Lets the running game end on its next tick with `ticks` driven, answering the prompt with `answer`.
  // Returns the prompt's request.
  ModalRequest RunOutOfFuelAfter(std::int32_t ticks, int answer) {
    EXPECT_EQ(GameState, "player");
    Distance = ticks - 1;
    Fuel = 1;
    const std::size_t before = ModalHistory().size();
    AnswerNextMessageBox(answer);
    EXPECT_TRUE(RunPasses(1));
    EXPECT_EQ(ModalHistory().size(), before + 1) << "no prompt at the end of the fuel";
    return ModalHistory().empty() ? ModalRequest{} : ModalHistory().back();
  }

  std::string ReadIni() const {
    std::ifstream in(IniFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteIni(const std::string& bytes) const {
    std::ofstream out(IniFile(), std::ios::binary);
    out << bytes;
  }

  static std::string Caption(int index) { return frmMenu.mhiscore(index).Caption(); }
};

}  // namespace high_score_in_play
