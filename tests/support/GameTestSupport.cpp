// The integration tests' fixture.
#include "GameTestSupport.h"

#include <unistd.h>

#include <string>

#include "toolkit/Random.h"
#include "win32/Clock.h"
#include "win32/ModulePath.h"

namespace {

// The line the game-over prompt adds when a ranked score could not be written to the file.
constexpr const char* kNotStored = "記録を保存できませんでした。";

// The executable's path in the form the running program gets it from the system: UTF-8 with "/" separators on
// every platform (Windows' own "\" is turned into "/"), and the ".exe" of a Windows program.
std::string ProgramPath(const std::filesystem::path& folder) {
#ifdef _WIN32
  const std::u8string path = (folder / "pokoracer.exe").generic_u8string();
#else
  const std::u8string path = (folder / "pokoracer").generic_u8string();
#endif
  return std::string(path.begin(), path.end());
}

}  // namespace

void GameTest::SetUp() {
  Form::UnloadAll();
  UseVirtualClock(100000);
  ClearModalAnswers();
  ClearModalHistory();
  StartUp();
  RandomizeWith(20261220);
  unstoredScoresAllowed_ = false;
  static int counter = 0;
  folder = std::filesystem::temp_directory_path() /
           ("pokoracer-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::create_directories(folder);
  SetExecutablePathForTesting(ProgramPath(folder));
}

void GameTest::TearDown() {
  if (!unstoredScoresAllowed_) {
    for (const ModalRequest& request : ModalHistory()) {
      EXPECT_EQ(request.text.find(kNotStored), std::string::npos)
          << "the game could not store a score in " << IniFile().string() << ":\n"
          << request.text;
    }
  }
  Form::UnloadAll();
  ClearModalAnswers();
  ClearVirtualEvents();
  SetExecutablePathForTesting("");
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

std::filesystem::path GameTest::IniFile() const { return folder / "pokoracer.ini"; }

bool GameTest::RunPasses(int count) {
  for (int i = 0; i < count; ++i) {
    if (!RunGamePass()) return false;
  }
  return true;
}

bool GameTest::RunUntilState(const std::string& state, int maxPasses) {
  // The state is tested before each pass, so a state already reached runs none; the test after the
  // loop covers the last pass.
  for (int i = 0; i < maxPasses; ++i) {
    if (GameState == state) return true;
    if (!RunGamePass()) return false;
  }
  return GameState == state;
}

void GameTest::StartGameWithCar(int car) {
  ASSERT_TRUE(RunUntilState("start-wait"));
  Click(frmStart.Label1(car));
  ASSERT_TRUE(RunUntilState("player"));
  ASSERT_TRUE(RunPasses(1));  // the first "player" pass sets Running
}

void GameTest::Press(Label& label, int button) { label.DeliverMouseDown(button, 0, 0, 0); }

void GameTest::Release(Label& label, int button) { label.DeliverMouseUp(button, 0, 0, 0); }

void GameTest::Click(Label& label) {
  Press(label, 1);
  Release(label, 1);
}

void GameTest::AnswerNextMessageBox(int answer) {
  QueueModalAnswer([answer](const ModalRequest&) { return answer; });
}
