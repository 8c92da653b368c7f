// The writer process of the crash-safety test: a child that records high scores until it is killed, started and
// killed the way of each platform (fork and SIGKILL; CreateProcessW and TerminateProcess).
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>

// Shared between the test and its writers: how many RecordHighScore calls the current writer has begun.
struct WriterProgress {
  std::atomic<long> started{0};
};

// The writer's work, in the child: records ever longer distances, from `firstDistance` on, into the INI file in
// `folder`, dated by the test's stopped clock, counting in `progress`, until it is killed.
void RecordUntilKilled(WriterProgress& progress, const std::filesystem::path& folder, long firstDistance);

class WriterProcesses {
 public:
  WriterProcesses();  // the memory shared with every writer
  ~WriterProcesses();
  WriterProcesses(const WriterProcesses&) = delete;
  WriterProcesses& operator=(const WriterProcesses&) = delete;

  // nullptr when no memory could be shared
  WriterProgress* Progress() const { return progress_; }
  // Starts a writer on `folder` from `firstDistance` on, kills it after `delay` and waits until it is gone; true
  // when it was killed, false when it did not start or ended some other way.
  bool RecordAndKill(const std::filesystem::path& folder, long firstDistance, std::chrono::microseconds delay);

 private:
  WriterProgress* progress_ = nullptr;
};
