// The per-tick work of a running game (course step, collision test, distance, fuel, gauge and car picture),
// timed tick by tick at 1920x1080, back to back and paced as in the game, with the median, the 99th percentile
// and the worst tick reported as counters. Runs on the offscreen platform; with QT_QPA_PLATFORM=xcb on the display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "DrivingGame.h"
#include "GameForms.h"
#include "MainSource.h"
#include "testing/OffscreenToolkit.h"
#include "toolkit/App.h"
#include "win32/Clock.h"
#include "win32/GdiObjects.h"
#include "win32/MessageBox.h"

namespace {

double Percentile(std::vector<double> sorted, double fraction) {
  if (sorted.empty()) return 0;
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

// Times each tick; with `paced`, the window system gets the game's 60 ms between ticks (processing events as the
// loop does), so a tick never waits for the window server to finish the previous tick's drawing.
void TimeTicks(benchmark::State& state, bool paced) {
  Form::UnloadAll();
  StartDrivingGame();
  std::vector<double> ticks;
  ticks.reserve(static_cast<std::size_t>(state.max_iterations));
  std::int64_t hits = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    MoveCourse();
    const CourseHit hit = TestCollision();
    EndTick();
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    ticks.push_back(seconds * 1e6);
    if (hit != CourseHit::Nothing) {
      ++hits;
      ReactToHit(hit);
    }
    Fuel = 6000;  // the game never ends here
    if (paced) {
      for (int half = 0; half < 2; ++half) {
        ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
      }
    }
  }
  std::sort(ticks.begin(), ticks.end());
  state.counters["median_us"] = Percentile(ticks, 0.5);
  state.counters["p99_us"] = Percentile(ticks, 0.99);
  state.counters["max_us"] = ticks.empty() ? 0 : ticks.back();
  state.counters["hit_ticks"] = static_cast<double>(hits);
  state.counters["gdi_objects"] = static_cast<double>(LiveGdiObjectCount());
  Form::UnloadAll();
}

// Ticks back to back: the work of the tick and whatever of the window server's work it has to wait for.
void BM_GameTick(benchmark::State& state) { TimeTicks(state, false); }
BENCHMARK(BM_GameTick)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

// Ticks paced as in the game (about a minute).
void BM_GameTickPaced(benchmark::State& state) { TimeTicks(state, true); }
BENCHMARK(BM_GameTickPaced)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1000);
}  // namespace

int main(int argc, char** argv) {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const bool onX = platform != nullptr && std::string(platform).rfind("xcb", 0) == 0;
  const bool started = onX ? InitializeToolkit(argc, argv) : InitializeToolkitOffscreen(1920, 1080);
  if (!started) return 1;
  // The game-over prompt never comes (the fuel is kept up); any other prompt is answered at once.
  SetDefaultModalHandler([](const ModalRequest&) { return IDNO; });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ShutdownToolkit();
  return 0;
}
