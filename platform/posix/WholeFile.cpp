// Small files read whole and replaced atomically on POSIX systems: open, fstat, a temporary file, fsync and rename.
#include "win32/WholeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <new>
#include <utility>

#include "FileCallFaults.h"
#include "win32/PathNames.h"

namespace {

std::function<int(FileCall)>& Faults() {
  static std::function<int(FileCall)> faults;
  return faults;
}

// The errno a test wants `call` to fail with, or 0.
int InjectedFault(FileCall call) { return Faults() ? Faults()(call) : 0; }

ssize_t WriteCall(int fd, const void* bytes, std::size_t count) {
  if (const int error = InjectedFault(FileCall::Write)) {
    errno = error;
    return -1;
  }
  return write(fd, bytes, count);
}

int FsyncCall(int fd) {
  if (const int error = InjectedFault(FileCall::Fsync)) {
    errno = error;
    return -1;
  }
  return fsync(fd);
}

int CloseCall(int fd) {
  const int error = InjectedFault(FileCall::Close);
  const int closed = close(fd);
  if (error == 0) return closed;
  errno = error;
  return -1;
}

int RenameCall(const char* from, const char* to) {
  if (const int error = InjectedFault(FileCall::Rename)) {
    errno = error;
    return -1;
  }
  return rename(from, to);
}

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
    const ssize_t put = WriteCall(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// Six characters of 62 for a temporary file's name, from the kernel's random source: another user who may write into
// the folder cannot create the names before us (O_EXCL would then refuse each of them and no save could be made).
std::string RandomSuffix() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[6] = {};
  std::size_t got = 0;
  while (got < sizeof random) {
    const ssize_t n = getrandom(random + got, sizeof random - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  std::string suffix;
  for (const unsigned char byte : random) suffix += kAlphabet[byte % (sizeof kAlphabet - 1)];
  return suffix;
}

// Creates a temporary file beside `path` that no other writer (thread or process) can be using: ".<name>.tmp.<pid>.
// <random>", made with O_EXCL and O_NOFOLLOW, so neither a file nor a link that is already there is ever opened.
int CreateTemporaryBeside(const std::string& path, std::string& tempPath) {
  const std::string prefix = PathInFolder(
      FolderOfPath(path), "." + FileNameOfPath(path) + ".tmp." + std::to_string(static_cast<long>(getpid())) + ".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = prefix + RandomSuffix();
    const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A writer killed between creating its temporary file and renaming it leaves that file behind. Its name carries the
// writer's process id: files of processes that no longer exist are removed before the next write, those of a live
// writer (another copy of the game) are left alone, and so is any file of another user.
void RemoveAbandonedTemporaries(const std::string& path) {
  const std::string folder = FolderOfPath(path);
  const std::string prefix = "." + FileNameOfPath(path) + ".tmp.";
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return;
  const int folderFd = dirfd(listing);
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const std::string rest(name.substr(prefix.size()));
    char* end = nullptr;
    const long pid = std::strtol(rest.c_str(), &end, 10);
    if (end == rest.c_str() || *end != '.' || pid <= 0 || pid == static_cast<long>(getpid())) continue;
    struct stat info {};
    if (fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || info.st_uid != geteuid()) continue;
    if (kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH) unlinkat(folderFd, entry->d_name, 0);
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
  // O_NONBLOCK keeps a FIFO at the path from blocking the game; it has no effect on regular files. O_NOFOLLOW: a
  // link is read only through the path ResolveWriteTarget accepted for it, never by chance.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) {
    file.status = (errno == ENOENT || errno == ENOTDIR) ? WholeFile::Status::Missing : WholeFile::Status::Unusable;
    return file;
  }
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  try {
    // Room for the whole file at once (and a byte to see its end), so a large file is not copied as it grows.
    if (ok && static_cast<std::size_t>(info.st_size) <= maxBytes)
      file.bytes.reserve(static_cast<std::size_t>(info.st_size) + 1);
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

std::optional<std::string> ResolveWriteTarget(const std::string& path) {
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  // Only a link of the player's own to a file of the player's own is followed: anyone else's link, even to the
  // player's file, could be turned to another of the player's files between two games.
  struct stat target {};
  if (link.st_uid != geteuid() || stat(path.c_str(), &target) != 0) return std::nullopt;
  if (!S_ISREG(target.st_mode) || target.st_uid != geteuid()) return std::nullopt;
  char resolved[PATH_MAX];
  if (!realpath(path.c_str(), resolved)) return std::nullopt;
  return std::string(resolved);
}

bool FileIsWritable(const std::string& path) { return access(path.c_str(), W_OK) == 0; }

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, const WholeFile& old) {
  RemoveAbandonedTemporaries(path);
  std::string tempPath;
  const int fd = CreateTemporaryBeside(path, tempPath);
  if (fd < 0) return false;
  if (old.status == WholeFile::Status::Loaded) CopyOwnerAndMode(fd, old);
  bool ok = WriteAll(fd, bytes) && FsyncCall(fd) == 0;
  ok = CloseCall(fd) == 0 && ok;
  ok = ok && RenameCall(tempPath.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(tempPath.c_str());
    return false;
  }
  SyncFolder(FolderOfPath(path));
  return true;
}

void SetFileCallFaultsForTesting(std::function<int(FileCall)> fault) { Faults() = std::move(fault); }
