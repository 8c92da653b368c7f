// The exclusive lock between processes on Windows: LockFileEx on the first byte of a lock file, tried again until
// a deadline.
#include "win32/FileLock.h"

#include <thread>

#include "NativeWindows.h"
#include "WidePath.h"

namespace {
// How long a waiting writer sleeps between two tries: short beside the few milliseconds a record takes.
constexpr std::chrono::milliseconds kRetry{5};

::HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<::HANDLE>(handle); }
}  // namespace

ExclusiveFileLock::ExclusiveFileLock(const std::string& path, std::chrono::milliseconds wait) {
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself instead of what it leads to; it is then refused below.
  const ::HANDLE file = ::CreateFileW(pk::WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  handle_ = reinterpret_cast<std::intptr_t>(file);
  ::BY_HANDLE_FILE_INFORMATION information{};
  if (::GetFileInformationByHandle(file, &information) == 0 ||
      (information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    ::OVERLAPPED at{};
    if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0) {
      held_ = true;
      return;
    }
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(kRetry);
  }
}

ExclusiveFileLock::~ExclusiveFileLock() {
  if (handle_ == -1) return;
  if (held_) {
    ::OVERLAPPED at{};
    ::UnlockFileEx(AsHandle(handle_), 0, 1, 0, &at);
  }
  ::CloseHandle(AsHandle(handle_));
}
