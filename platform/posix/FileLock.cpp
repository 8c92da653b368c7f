// The exclusive lock between processes on POSIX systems: flock on a lock file, tried again until a deadline.
#include "win32/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace {
// How long a waiting writer sleeps between two tries: short beside the few milliseconds a record takes.
constexpr std::chrono::milliseconds kRetry{5};
}  // namespace

ExclusiveFileLock::ExclusiveFileLock(const std::string& path, std::chrono::milliseconds wait) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
  if (fd < 0) return;
  handle_ = fd;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) return;
  // flock rather than fcntl's record locks: those belong to the process and vanish when any descriptor of the file
  // closes, while a flock lock belongs to this open file alone, so two holders in one process exclude each other.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(kRetry);
  }
}

// Closing the file lets go of the lock.
ExclusiveFileLock::~ExclusiveFileLock() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}
