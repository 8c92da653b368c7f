// Reading and recording the high-score table in INI files at the profile calls' limits (65536 lines, 16 MiB):
// the time of each operation and the peak memory it takes, each measured in a process of its own.
//
// Usage: profile_large_file_bench [ROUNDS]   (default 5; the median time of the rounds is printed)
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "HighScore.h"
#include "mod_RGN_Profile.h"
#include "win32/ModulePath.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLines = 65536;
constexpr std::size_t kBytes = 16u * 1024u * 1024u;

const std::string kTable =
    "[Data]\r\nHISCORE1=2024/01/01 00:00:00,50\r\nHISCORE2=2024/01/01 00:00:00,40\r\n"
    "HISCORE3=2024/01/01 00:00:00,30\r\nHISCORE4=2024/01/01 00:00:00,20\r\nHISCORE5=2024/01/01 00:00:00,10\r\n";

struct Shape {
  const char* name;
  std::function<std::string()> make;
};

// The table, then another program's section of `lines` lines filling the file to `bytes` bytes in all.
std::string TableAndLines(std::size_t lines, std::size_t bytes) {
  std::string text = kTable + "[Other]\r\n";
  const std::size_t left = lines - 7;
  const std::size_t room = bytes - text.size();
  const std::size_t each = room / left;  // with its "\r\n"
  for (std::size_t i = 0; i < left; ++i) {
    const std::size_t length = i + 1 == left ? room - each * (left - 1) : each;
    text += std::string(length - 2, 'x') + "\r\n";
  }
  return text;
}

struct Figures {
  double medianMs = 0;
  long peakKiB = 0;  // the most the resident size rose above where it stood before the operation
};

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = std::string(field) + ":";
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(prefix)) return std::atol(line.c_str() + prefix.size());
  }
  return 0;
}

// Sets the peak resident size (VmHWM) back to the present one.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Runs `operation` `rounds` times in a child process (the file put back before each round), and reports the median
// time and the largest rise of the resident size during one operation.
struct Report {
  double medianMs;
  long peakKiB;
};

Figures Measure(const std::string& ini, const std::string& bytes, int rounds, const std::function<void()>& operation) {
  int report[2];
  if (pipe(report) != 0) std::exit(1);
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    std::vector<double> times;
    Report result{0, 0};
    for (int round = 0; round < rounds; ++round) {
      std::ofstream(ini, std::ios::binary | std::ios::trunc) << bytes;
      ResetPeak();
      const long before = StatusKiB("VmRSS");
      const auto start = std::chrono::steady_clock::now();
      operation();
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      result.peakKiB = std::max(result.peakKiB, StatusKiB("VmHWM") - before);
    }
    std::sort(times.begin(), times.end());
    result.medianMs = times[times.size() / 2];
    if (write(report[1], &result, sizeof result) != sizeof result) _exit(1);
    _exit(0);
  }
  close(report[1]);
  Report result{};
  if (read(report[0], &result, sizeof result) != sizeof result) std::exit(1);
  close(report[0]);
  waitpid(child, nullptr, 0);
  return {result.medianMs, result.peakKiB};
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  // Large blocks always from fresh pages, given back when freed: otherwise malloc raises its threshold after the
  // first large free and later blocks reuse pages already resident, which the resident size would not show.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  const fs::path folder = fs::temp_directory_path() / ("profile_bench." + std::to_string(getpid()));
  fs::create_directories(folder);
  SetExecutablePathForTesting((folder / "pokoracer").string());
  const std::string ini = (folder / "pokoracer.ini").string();

  const std::vector<Shape> shapes = {
      {"the table alone (the usual file)", [] { return kTable; }},
      {"65536 lines, 16 MiB (both limits)", [] { return TableAndLines(kLines, kBytes); }},
      {"65536 short lines, 1 MiB (the line limit)", [] { return TableAndLines(kLines, 1u << 20); }},
      {"12 lines, 16 MiB (the byte limit)", [] { return TableAndLines(12, kBytes); }},
      {"16 MiB of line ends (over the line limit: read as no file, never written)",
       [] { return std::string(kBytes, '\n'); }},
  };
  std::printf("memory: the peak rise of the resident size during the operation; time: the median of %d rounds\n",
              rounds);
  std::printf("%-76s %14s %14s %14s %14s\n", "file", "menu (ms)", "menu (KiB)", "record (ms)", "record (KiB)");
  for (const Shape& shape : shapes) {
    const std::string bytes = shape.make();
    // The menu reads the five values at once; a record reads them, takes the lock, reads them again and
    // replaces the file with a new fourth entry.
    const Figures menu = Measure(ini, bytes, rounds, [] { RefreshHighScoreMenu(); });
    const Figures record = Measure(ini, bytes, rounds, [] { RecordHighScore("25"); });
    std::printf("%-76s %14.2f %14ld %14.2f %14ld\n", shape.name, menu.medianMs, menu.peakKiB, record.medianMs,
                record.peakKiB);
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
