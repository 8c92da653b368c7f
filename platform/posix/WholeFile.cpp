// Small files read whole and replaced atomically on POSIX systems: open, fstat, a temporary file, fsync and rename.
#include "win32/WholeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <new>

#include "win32/PathNames.h"

namespace {

bool ReadAll(int fd, std::string& out, std::size_t maxBytes) {
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (out.size() + static_cast<std::size_t>(got) > maxBytes) return false;
    out.append(chunk, static_cast<std::size_t>(got));
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// Creates a temporary file beside `path` that no other writer (thread or process) can be using.
int CreateTemporaryBeside(const std::string& path, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  const std::string prefix = PathInFolder(
      FolderOfPath(path), "." + FileNameOfPath(path) + ".tmp." + std::to_string(static_cast<long>(getpid())) + ".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = prefix + std::to_string(counter.fetch_add(1));
    const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A writer killed between creating its temporary file and renaming it leaves that file behind. Its name carries the
// writer's process id: files of processes that no longer exist are removed before the next write, those of a live
// writer (another copy of the game) are left alone.
void RemoveAbandonedTemporaries(const std::string& path) {
  const std::string folder = FolderOfPath(path);
  const std::string prefix = "." + FileNameOfPath(path) + ".tmp.";
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const std::string rest(name.substr(prefix.size()));
    char* end = nullptr;
    const long pid = std::strtol(rest.c_str(), &end, 10);
    if (end == rest.c_str() || *end != '.' || pid <= 0 || pid == static_cast<long>(getpid())) continue;
    if (kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH)
      unlink(PathInFolder(folder, std::string(name)).c_str());
  }
  closedir(listing);
}

// The rename makes the new contents visible; syncing the folder makes the rename itself survive a power loss.
// Some file systems refuse to sync a folder; the replacement has happened by then, so that is not a failure.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The replacement takes the old file's owner (where we may change it) and permissions. Returns whether both were
// copied; a failure loses no data, so the write goes on without them.
bool CopyOwnerAndMode(int fd, const WholeFile& from) {
  bool copied = true;
  if (from.owner != geteuid() || from.group != getegid()) copied = fchown(fd, from.owner, from.group) == 0;
  return fchmod(fd, from.mode & 07777) == 0 && copied;
}

}  // namespace

WholeFile ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  WholeFile file;
  // O_NONBLOCK keeps a FIFO at the path from blocking the game; it has no effect on regular files.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    file.status = (errno == ENOENT || errno == ENOTDIR) ? WholeFile::Status::Missing : WholeFile::Status::Unusable;
    return file;
  }
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  try {
    ok = ok && ReadAll(fd, file.bytes, maxBytes);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  close(fd);
  file.status = ok ? WholeFile::Status::Loaded : WholeFile::Status::Unusable;
  if (!ok) file.bytes.clear();
  file.owner = info.st_uid;
  file.group = info.st_gid;
  file.mode = info.st_mode;
  return file;
}

std::string ResolveWriteTarget(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

bool FileIsWritable(const std::string& path) { return access(path.c_str(), W_OK) == 0; }

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, const WholeFile& old) {
  RemoveAbandonedTemporaries(path);
  std::string tempPath;
  const int fd = CreateTemporaryBeside(path, tempPath);
  if (fd < 0) return false;
  if (old.status == WholeFile::Status::Loaded) CopyOwnerAndMode(fd, old);
  bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(tempPath.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(tempPath.c_str());
    return false;
  }
  SyncFolder(FolderOfPath(path));
  return true;
}
