// A recorded game played again: a fixed seed and jump-button input at fixed virtual times must lead to exactly
// the same final state, run after run.
#include <bit>
#include <concepts>

#include "GameProbes.h"
#include "toolkit/Random.h"
#include "win32/Clock.h"

namespace {
constexpr DWORD Start = 100000;
constexpr std::uint64_t Seed = 77;
constexpr int Passes = 3000;  // of the loop; nearly all of them run a tick

// The recorded input: the jump button held from `at` for `holdMs` milliseconds of virtual time. Some presses
// come while the car is in the air, and charge a follow-up jump. Played over the seeded course, the game meets
// stones and slow-down marks and runs out of fuel twice, driving on each time.
struct Hold {
  DWORD at;
  DWORD holdMs;
};
constexpr Hold Script[] = {
    {4000, 40},     {5100, 600},   {6000, 500},  {9700, 1500},   {14200, 120},  {15000, 900},
    {21000, 60},    {26500, 2000}, {31000, 300}, {31700, 700},   {38000, 60},   {44000, 1100},
    {52000, 200},   {52900, 1500}, {61000, 60},  {70000, 1800},  {78500, 400},  {86000, 60},
    {86700, 300},   {95000, 1000}, {104000, 60}, {112000, 2500}, {121000, 500}, {130000, 60},
    {130600, 1200}, {140000, 800}, {150000, 60}, {158000, 1600}, {166000, 300}, {174000, 60},
};

// FNV-1a over the values that make up the game's state.
class Digest {
 public:
  template <std::integral T>
  void Add(T value) {
    const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    for (int i = 0; i < 8; ++i) {
      hash_ ^= static_cast<std::uint8_t>(bits >> (8 * i));
      hash_ *= 0x100000001b3ull;
    }
  }
  void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
  void Add(const std::string& text) {
    for (char c : text) Add(c);
  }
  void Add(const CoursePiece& piece) {
    Add(piece.X);
    Add(piece.Y);
  }
  template <typename T, std::size_t N>
  void Add(const std::array<T, N>& values) {
    for (const T& value : values) Add(value);
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::uint64_t FinalStateDigest() {
  Digest d;
  d.Add(GameState);
  d.Add(Distance);
  d.Add(Fuel);
  d.Add(CarTop);
  d.Add(static_cast<std::int32_t>(frmPlayer.Top()));
  d.Add(VerticalSpeed);
  d.Add(JumpCharge);
  d.Add(AirCharge);
  d.Add(AnimTick);
  d.Add(Mountain);
  d.Add(Clouds);
  d.Add(Buildings);
  d.Add(Houses);
  d.Add(Trees);
  d.Add(Bridge);
  d.Add(Stones);
  d.Add(FuelPump);
  d.Add(SlowMark);
  for (std::int32_t speed : {RoadSpeed, TownSpeed, TreeSpeed, MountainSpeed, PumpSpeed, MarkSpeed}) d.Add(speed);
  d.Add(CloudSpeeds);
  d.Add(ModalHistory().size());
  return d.Value();
}

class ReplayTest : public GameTest {
 protected:
  // Plays the recorded game from a freshly started program and returns the digest of its final state.
  std::uint64_t Replay() {
    Form::UnloadAll();
    UseVirtualClock(Start);
    ClearVirtualEvents();
    ClearModalAnswers();
    ClearModalHistory();
    std::filesystem::remove(IniFile());
    StartUp();
    RandomizeWith(Seed);

    ScheduleVirtualEvent(Start + 500, [] { Click(frmStart.Label1(1)); });
    for (const Hold& hold : Script) {
      // Input reaches the jump button only while its window is on screen.
      ScheduleVirtualEvent(Start + hold.at, [] {
        if (MainForm.IsLoaded()) Press(MainForm.LabelUp());
      });
      ScheduleVirtualEvent(Start + hold.at + hold.holdMs, [] {
        if (MainForm.IsLoaded()) Release(MainForm.LabelUp());
      });
    }
    // Every game that runs out of fuel drives on.
    for (int i = 0; i < 20; ++i) AnswerNextMessageBox(IDYES);

    for (int pass = 0; pass < Passes; ++pass) {
      if (!RunGamePass()) break;
    }
    const std::uint64_t digest = FinalStateDigest();
    ClearVirtualEvents();
    ClearModalAnswers();
    return digest;
  }
};

TEST_F(ReplayTest, TheRecordedGameEndsInTheRecordedState) {
  // To re-record after an intended change of the game's behaviour: run this test, check that the change of the
  // game explains the new value printed below, and paste that value here.
  constexpr std::uint64_t Recorded = 0x47ce24f4cb0e9671;
  const std::uint64_t first = Replay();
  const std::uint64_t second = Replay();
  EXPECT_EQ(first, second) << "two replays in one process differ";
  EXPECT_EQ(first, Recorded) << std::hex << "digest 0x" << first;
}
}  // namespace
