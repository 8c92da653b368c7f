// Writers as forked children in memory shared by mmap, killed with SIGKILL; each dies with the test if it dies first.
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <new>
#include <thread>

#include "WriterProcess.h"

WriterProcesses::WriterProcesses() {
  void* shared = mmap(nullptr, sizeof(WriterProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared != MAP_FAILED) progress_ = new (shared) WriterProgress;
}

WriterProcesses::~WriterProcesses() {
  if (progress_) munmap(progress_, sizeof(WriterProgress));
}

bool WriterProcesses::RecordAndKill(const std::filesystem::path& folder, long firstDistance,
                                    std::chrono::microseconds delay) {
  progress_->started.store(0);
  const pid_t child = fork();
  if (child == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    RecordUntilKilled(*progress_, folder, firstDistance);
    _exit(0);
  }
  if (child < 0) return false;
  std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
