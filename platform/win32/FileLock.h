// An exclusive lock between processes, held on a lock file, so that one writer at a time reads, changes and
// replaces a file; one implementation per platform (flock; LockFileEx).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

class ExclusiveFileLock {
 public:
  // Takes the lock on the lock file at `path`, which is created (for this user only) when missing and kept
  // afterwards: removing it would let a writer that opened it before the removal lock a file nobody else sees.
  // A link, or a file of another user, at `path` is never used. When another holder keeps the lock, waits for it
  // at most `wait`; Held() then tells whether the lock was taken. The lock is let go when the object ends.
  ExclusiveFileLock(const std::string& path, std::chrono::milliseconds wait);
  ~ExclusiveFileLock();
  ExclusiveFileLock(const ExclusiveFileLock&) = delete;
  ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

  bool Held() const { return held_; }

 private:
  std::intptr_t handle_ = -1;  // the open lock file: a descriptor, or a HANDLE; -1 for none
  bool held_ = false;
};
