// Small files read whole and replaced atomically on Windows: CreateFileW, a temporary file beside the target,
// FlushFileBuffers and MoveFileExW over the old file. Paths are UTF-8 with "/" separators, passed on as UTF-16.
#include "win32/WholeFile.h"

#include <new>
#include <vector>

#include "NativeWindows.h"
#include "WidePath.h"
#include "win32/PathNames.h"

namespace {

// Closes a file handle when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(::HANDLE handle) : handle_(handle) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  ::HANDLE Get() const { return handle_; }
  bool Close() {
    if (!IsOpen()) return true;
    const bool closed = ::CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  ::HANDLE handle_;
};

// Other programs may read, write, rename or delete the file while it is open, as they may with a POSIX file.
constexpr win::DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// WriteFile takes at most a DWORD's count at once; a chunk well below that keeps each call simple.
constexpr std::size_t kChunk = 1 << 20;

// The longest path the W calls take.
constexpr win::DWORD kLongestPath = 32768;

bool IsMissing(win::DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

bool ReadAll(::HANDLE file, std::string& out, std::size_t maxBytes) {
  char chunk[65536];
  for (;;) {
    win::DWORD got = 0;
    if (::ReadFile(file, chunk, sizeof chunk, &got, nullptr) == 0) return false;
    if (got == 0) return true;
    if (out.size() + got > maxBytes) return false;
    out.append(chunk, got);
  }
}

bool WriteAll(::HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto part = static_cast<win::DWORD>(bytes.size() < kChunk ? bytes.size() : kChunk);
    win::DWORD put = 0;
    if (::WriteFile(file, bytes.data(), part, &put, nullptr) == 0 || put == 0) return false;
    bytes.remove_prefix(put);
  }
  return true;
}

std::string TemporaryPrefix(const std::string& path) {
  return PathInFolder(FolderOfPath(path), "." + FileNameOfPath(path) + ".tmp.");
}

// Six characters of 62 for a temporary file's name, from the system's random source: another user who may write
// into the folder cannot create the names before us.
std::string RandomSuffix() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[6] = {};
  ::BCryptGenRandom(nullptr, random, sizeof random, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  std::string suffix;
  for (const unsigned char byte : random) suffix += kAlphabet[byte % (sizeof kAlphabet - 1)];
  return suffix;
}

// Creates a temporary file beside `path` that no other writer (thread or process) can be using: its name carries
// this process's id and a random part, and CREATE_NEW refuses a name that exists (a link included).
::HANDLE CreateTemporaryBeside(const std::string& path, std::wstring& tempPath) {
  const std::string prefix = TemporaryPrefix(path) + std::to_string(::GetCurrentProcessId()) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = pk::WidePath(prefix + RandomSuffix());
    const ::HANDLE file =
        ::CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

bool ProcessIsRunning(win::DWORD id) {
  const ::HANDLE process = ::OpenProcess(SYNCHRONIZE, /*bInheritHandle=*/0, id);
  if (process == nullptr) return ::GetLastError() != ERROR_INVALID_PARAMETER;
  const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  ::CloseHandle(process);
  return running;
}

// A writer killed between creating its temporary file and moving it leaves that file behind. Its name carries the
// writer's process id: files of processes that no longer run are removed before the next write, those of a live
// writer (another copy of the game) are left alone.
void RemoveAbandonedTemporaries(const std::string& path) {
  const std::string folder = FolderOfPath(path);
  const std::string prefix = "." + FileNameOfPath(path) + ".tmp.";
  ::WIN32_FIND_DATAW found{};
  const ::HANDLE search = ::FindFirstFileW(pk::WidePath(PathInFolder(folder, prefix + "*")).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = pk::NarrowText(found.cFileName);
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const auto dot = rest.find('.');
    if (dot == 0 || dot == std::string::npos || rest.find_first_not_of("0123456789") != dot) continue;
    const unsigned long id = std::stoul(rest.substr(0, dot));
    if (id == ::GetCurrentProcessId() || ProcessIsRunning(static_cast<win::DWORD>(id))) continue;
    ::DeleteFileW(pk::WidePath(PathInFolder(folder, name)).c_str());
  } while (::FindNextFileW(search, &found) != 0);
  ::FindClose(search);
}

}  // namespace

WholeFile ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  WholeFile file;
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, not what it leads to; it is then refused below.
  FileHandle handle(::CreateFileW(pk::WidePath(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!handle.IsOpen()) {
    file.status = IsMissing(::GetLastError()) ? WholeFile::Status::Missing : WholeFile::Status::Unusable;
    return file;
  }
  // A folder cannot be opened this way; a pipe, a console or a device can, and none of them is a file.
  ::BY_HANDLE_FILE_INFORMATION information{};
  bool ok = ::GetFileType(handle.Get()) == FILE_TYPE_DISK &&
            ::GetFileInformationByHandle(handle.Get(), &information) != 0 &&
            (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
  try {
    // Room for the whole file at once (and a byte to see its end), so a large file is not copied as it grows.
    const std::uint64_t size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    if (ok && size <= maxBytes) file.bytes.reserve(static_cast<std::size_t>(size) + 1);
    ok = ok && ReadAll(handle.Get(), file.bytes, maxBytes);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  file.status = ok ? WholeFile::Status::Loaded : WholeFile::Status::Unusable;
  if (!ok) file.bytes.clear();
  // The replacement is a new file of this process, with the folder's inherited permissions; the file's
  // attributes are kept for it.
  const win::DWORD attributes = ::GetFileAttributesW(pk::WidePath(path).c_str());
  file.mode = attributes == win::InvalidFileAttributes ? 0 : attributes;
  return file;
}

// Links on Windows are rare, and telling whose link leads to whose file takes each one's security descriptor: none
// is followed, and the file at a link's place is neither read nor written.
std::optional<std::string> ResolveWriteTarget(const std::string& path) {
  const win::DWORD attributes = ::GetFileAttributesW(pk::WidePath(path).c_str());
  if (attributes != win::InvalidFileAttributes && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return std::nullopt;
  return path;
}

// The file's own permission: the read-only attribute (which Windows enforces even for administrators, and which Wine
// shows for a file without write permission bits even when root could write it), then the file's access list,
// which only an attempt to open it for writing answers.
bool FileIsWritable(const std::string& path) {
  const std::wstring wide = pk::WidePath(path);
  const win::DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == win::InvalidFileAttributes || (attributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
  FileHandle handle(
      ::CreateFileW(wide.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return handle.IsOpen();
}

// The C runtime's rename cannot replace an existing file on Windows; MoveFileExW can, and with
// MOVEFILE_WRITE_THROUGH it returns only once the move is on disk.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, const WholeFile& old) {
  RemoveAbandonedTemporaries(path);
  std::wstring tempPath;
  FileHandle temp(CreateTemporaryBeside(path, tempPath));
  if (!temp.IsOpen()) return false;
  bool ok = WriteAll(temp.Get(), bytes) && ::FlushFileBuffers(temp.Get()) != 0;
  ok = temp.Close() && ok;
  constexpr win::DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  if (ok && old.status == WholeFile::Status::Loaded && (old.mode & kKeptAttributes) != 0) {
    ::SetFileAttributesW(tempPath.c_str(), old.mode & kKeptAttributes);
  }
  ok = ok && ::MoveFileExW(tempPath.c_str(), pk::WidePath(path).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  if (!ok) {
    ::DeleteFileW(tempPath.c_str());
    return false;
  }
  return true;
}
