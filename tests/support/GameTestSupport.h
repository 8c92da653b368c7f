// The fixture of the integration tests: the real game on the offscreen screen, virtual time, scripted input.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameForms.h"
#include "MainSource.h"
#include "testing/ScriptedModals.h"
#include "testing/VirtualClock.h"
#include "toolkit/Controls.h"
#include "win32/MessageBox.h"

class GameTest : public ::testing::Test {
 protected:
  // Every test starts from a program that has just started: no form loaded, the tables filled, "start-dlg",
  // virtual time at 100000 ms, a fixed random seed, no scripted answers, the INI file in a fresh folder.
  void SetUp() override;
  void TearDown() override;

  // Runs passes of the loop; returns false when the loop ended ("end").
  bool RunPasses(int count);
  // Runs passes until the state word is `state`; false when it did not come within `maxPasses`.
  bool RunUntilState(const std::string& state, int maxPasses = 2000);
  // Clicks the start panel's car button and runs the loop until the first "player" pass has run.
  void StartGameWithCar(int car);

  // Input as the window system delivers it.
  static void Press(Label& label, int button = 1);
  static void Release(Label& label, int button = 1);
  static void Click(Label& label);

  // Answers the next message box with `answer` (IDYES, IDNO, IDOK), recording its request.
  static void AnswerNextMessageBox(int answer);

  // A test that makes the game fail to store a score says so first; in any other test a prompt that reports a
  // score as not stored fails the test (it means the table never reached the file the test looks at).
  void AllowUnstoredScores() { unstoredScoresAllowed_ = true; }

  std::filesystem::path folder;  // where the INI file lives during the test
  std::filesystem::path IniFile() const;

 private:
  bool unstoredScoresAllowed_ = false;
};
