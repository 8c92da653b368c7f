// Writers as child processes of this test program, started with CreateProcessW on memory they inherit and ended
// with TerminateProcess; the program's entry point tells a writer's start from the test's.
#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>
#include <thread>

#include "Win32ChildProcess.h"
#include "WriterProcess.h"

namespace {
constexpr char WriterRole[] = "--record-until-killed";
// The exit code that only TerminateProcess gives a writer.
constexpr unsigned KilledExitCode = 0xDEAD;

// Paths pass the command line as UTF-8.
std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
std::filesystem::path PathOfUtf8(const char* text) {
  const std::string bytes(text);
  return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
}

SharedTestMemory& Shared() {
  static SharedTestMemory memory(sizeof(WriterProgress));
  return memory;
}
}  // namespace

WriterProcesses::WriterProcesses() {
  if (Shared().Data() != nullptr) progress_ = new (Shared().Data()) WriterProgress;
}

WriterProcesses::~WriterProcesses() = default;

bool WriterProcesses::RecordAndKill(const std::filesystem::path& folder, long firstDistance,
                                    std::chrono::microseconds delay) {
  // Now and then Wine fails to start a new process, or ends it before any of its code has run; a writer that did
  // not begin its first record has written nothing and is started again (at most twice), as that is no finding
  // about the file.
  for (int attempt = 0; attempt < 3; ++attempt) {
    progress_->started.store(0);
    TestChildProcess writer;
    std::string why;
    if (!writer.Start({WriterRole, Shared().Name(), Utf8(folder), std::to_string(firstDistance)}, &why)) {
      std::fprintf(stderr, "the writer could not be started: %s\n", why.c_str());
      continue;
    }
    // A new process takes far longer to start than the longest delay: the delay counts from its first record on,
    // so that the kills fall among its writes, not before them.
    while (progress_->started.load() == 0 && writer.Running()) std::this_thread::yield();
    unsigned endedWith = 0;
    if (progress_->started.load() == 0) {
      writer.Terminate(KilledExitCode, &endedWith);
      std::fprintf(stderr, "a writer ended with exit code %#x before its first record\n", endedWith);
      continue;
    }
    std::this_thread::sleep_for(delay);
    if (writer.Terminate(KilledExitCode, &endedWith)) return true;
    std::fprintf(stderr, "the writer had ended with exit code %#x before it was killed\n", endedWith);
    return false;
  }
  return false;
}

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == WriterRole) {
    SharedTestMemory memory(argv[2], sizeof(WriterProgress));
    if (memory.Data() == nullptr) return 2;
    RecordUntilKilled(*static_cast<WriterProgress*>(memory.Data()), PathOfUtf8(argv[3]), std::stol(argv[4]));
    return 0;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
