// Profile strings in INI files: case-insensitive lookup, edits that keep every other byte, atomic replacement.
//
// Files are read the way Windows reads them, so that one edited by hand or brought from a Windows machine means the
// same here: lines end at CR LF, LF or a lone CR; blanks (Ctrl-Z among them) around names and values do not count;
// a section name runs to the last "]" of its header; a NUL ends a name; a value in matching quotes reads without
// them; a line with a name and no "=" is that key, empty. A file in UTF-16LE with its byte-order mark is read and
// written in UTF-16LE; inside, its text is UTF-8.
#include "win32/Profile.h"
#include "win32/Utf16Text.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A high-score file is well under a kilobyte; anything beyond this is not ours to parse or rewrite.
constexpr std::size_t kMaxProfileFileBytes = 16u * 1024u * 1024u;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
// Files we create use Windows line ends, so a file copied to or from a Windows machine reads the same there.
constexpr std::string_view kNewFileLineEnd = "\r\n";

// ---- the file on disk ----

// How the file's text is stored: bytes as they are (ASCII, UTF-8 or any 8-bit code page), or UTF-16LE.
enum class Encoding { Bytes, Utf16Le };

struct ProfileFile {
  enum class Status { Missing, Loaded, Unusable };
  Status status = Status::Missing;
  Encoding encoding = Encoding::Bytes;
  std::string text;  // the file's text in the 8-bit form it is parsed in (UTF-8 for a UTF-16LE file)
  struct stat info {};
};

// The file's bytes for `text` in `encoding`; nothing when the text has no form in it.
std::optional<std::string> EncodeText(Encoding encoding, std::string_view text) {
  if (encoding == Encoding::Bytes) return std::string(text);
  const auto utf16 = Utf8ToUtf16Le(text);
  if (!utf16) return std::nullopt;
  return std::string(kUtf16LeBom) + *utf16;
}

bool ReadAll(int fd, std::string& out) {
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (out.size() + static_cast<std::size_t>(got) > kMaxProfileFileBytes) return false;
    out.append(chunk, static_cast<std::size_t>(got));
  }
}

// Missing: nothing at the path (it may be created). Unusable: something is there that we cannot read as a whole
// regular file (a directory, a FIFO, no read permission, too large) or a file marked as UTF-16LE that is not, so it
// must be neither parsed nor replaced.
ProfileFile LoadProfileFile(const std::string& path) {
  ProfileFile file;
  // O_NONBLOCK keeps a FIFO at the path from blocking the game; it has no effect on regular files.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    file.status = (errno == ENOENT || errno == ENOTDIR) ? ProfileFile::Status::Missing : ProfileFile::Status::Unusable;
    return file;
  }
  bool ok = fstat(fd, &file.info) == 0 && S_ISREG(file.info.st_mode);
  try {
    ok = ok && ReadAll(fd, file.text);
    if (ok && std::string_view(file.text).starts_with(kUtf16LeBom)) {
      file.encoding = Encoding::Utf16Le;
      auto decoded = Utf16LeToUtf8(std::string_view(file.text).substr(kUtf16LeBom.size()));
      ok = decoded.has_value();
      if (ok) file.text = std::move(*decoded);
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  close(fd);
  file.status = ok ? ProfileFile::Status::Loaded : ProfileFile::Status::Unusable;
  if (!ok) file.text.clear();
  return file;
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

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a temporary file beside `path` that no other writer (thread or process) can be using.
int CreateTemporaryBeside(const std::string& path, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  const std::string folder = FolderOf(path);
  const std::string prefix = (folder == "/" ? "/" : folder + "/") + "." + BaseNameOf(path) + ".tmp." +
                             std::to_string(static_cast<long>(getpid())) + ".";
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
  const std::string folder = FolderOf(path);
  const std::string prefix = "." + BaseNameOf(path) + ".tmp.";
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const std::string rest(name.substr(prefix.size()));
    char* end = nullptr;
    const long pid = std::strtol(rest.c_str(), &end, 10);
    if (end == rest.c_str() || *end != '.' || pid <= 0 || pid == static_cast<long>(getpid())) continue;
    if (kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH) {
      unlink(((folder == "/" ? "/" : folder + "/") + std::string(name)).c_str());
    }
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
bool CopyOwnerAndMode(int fd, const struct stat& from) {
  bool copied = true;
  if (from.st_uid != geteuid() || from.st_gid != getegid()) copied = fchown(fd, from.st_uid, from.st_gid) == 0;
  return fchmod(fd, from.st_mode & 07777) == 0 && copied;
}

// Writes `bytes` to a temporary file, flushes it to disk and renames it over `path`, so that a crash or a full
// disk leaves either the old file or the new one. On failure the temporary file is removed and `path` untouched.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, const ProfileFile& old) {
  RemoveAbandonedTemporaries(path);
  std::string tempPath;
  const int fd = CreateTemporaryBeside(path, tempPath);
  if (fd < 0) return false;
  if (old.status == ProfileFile::Status::Loaded) CopyOwnerAndMode(fd, old.info);
  bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(tempPath.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(tempPath.c_str());
    return false;
  }
  SyncFolder(FolderOf(path));
  return true;
}

// A symbolic link is written through, so the link stays a link and its target gets the new contents.
std::string ResolveWriteTarget(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// ---- the text of the file ----

struct Line {
  std::string text;  // without its line end
  std::string end;   // "\r\n", "\n", "\r", or "" for a last line without one
};

struct ProfileText {
  std::string bom;
  std::vector<Line> lines;
  std::string lineEnd;  // used for the lines we add: the file's own style
};

ProfileText ParseProfileText(std::string_view bytes) {
  ProfileText parsed;
  if (bytes.starts_with(kUtf8Bom)) {
    parsed.bom = kUtf8Bom;
    bytes.remove_prefix(kUtf8Bom.size());
  }
  // A line ends at CR LF, at LF, or at a CR alone (old Mac editors end lines so), as Windows reads them. Each line
  // keeps its own end, so a file with mixed ends is written back with the same bytes between its lines.
  while (!bytes.empty()) {
    const auto stop = bytes.find_first_of("\r\n");
    Line line;
    if (stop == std::string_view::npos) {
      line.text = bytes;
      bytes = {};
    } else {
      const bool crlf = bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n';
      const std::size_t endLength = crlf ? 2 : 1;
      line.text = bytes.substr(0, stop);
      line.end = bytes.substr(stop, endLength);
      bytes.remove_prefix(stop + endLength);
      if (parsed.lineEnd.empty()) parsed.lineEnd = line.end;
    }
    parsed.lines.push_back(std::move(line));
  }
  if (parsed.lineEnd.empty()) parsed.lineEnd = kNewFileLineEnd;
  return parsed;
}

std::string SerializeProfileText(const ProfileText& text) {
  std::string out = text.bom;
  for (const Line& line : text.lines) out.append(line.text).append(line.end);
  return out;
}

// Ctrl-Z, the end-of-file mark DOS editors put after the text, is a blank for Windows too.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1A'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool NamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// A name as written in the file, without its blanks. A NUL ends it, as it ends the C string Windows keeps the name
// in; the bytes after the NUL are not part of the name.
std::string_view NameIn(std::string_view text) { return Trim(text.substr(0, text.find('\0'))); }

// "[name]" with blanks allowed around the brackets and the name. The name runs to the line's last "]", so
// "[a]b]" is the section "a]b"; anything after that "]" is ignored.
std::optional<std::string_view> SectionHeaderName(std::string_view line) {
  const std::string_view text = Trim(line);
  if (!text.starts_with('[')) return std::nullopt;
  const auto close = text.rfind(']');
  if (close == std::string_view::npos) return std::nullopt;
  return NameIn(text.substr(1, close - 1));
}

// A value enclosed in a matching pair of double or single quotes reads without them; a quote at one end only, or
// inside, is part of the value.
std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

// "key=value", the value as it reads; a line with a name and no "=" is that key with an empty value. Blank lines,
// comment lines (";") and section headers are not key lines. The value is everything after the first "=", even
// when a NUL has ended the name before it.
std::optional<KeyValue> ParseKeyLine(std::string_view line) {
  const std::string_view text = Trim(line);
  if (text.empty() || text.front() == ';' || text.front() == '[') return std::nullopt;
  const auto equals = text.find('=');
  if (equals == std::string_view::npos) return KeyValue{NameIn(text), {}};
  return KeyValue{NameIn(text.substr(0, equals)), Unquoted(Trim(text.substr(equals + 1)))};
}

// Lines [header, end) of the first section with the name: its header, then everything up to the next header.
struct SectionSpan {
  std::size_t header;
  std::size_t end;
};

std::optional<SectionSpan> FindSection(const ProfileText& text, std::string_view name) {
  const auto& lines = text.lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto header = SectionHeaderName(lines[i].text);
    if (!header || !NamesEqual(*header, name)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !SectionHeaderName(lines[end].text)) ++end;
    return SectionSpan{i, end};
  }
  return std::nullopt;
}

constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

// The first line of the section whose key is `key`, or kNoLine.
std::size_t FindKey(const ProfileText& text, const std::optional<SectionSpan>& section, std::string_view key) {
  if (!section) return kNoLine;
  for (std::size_t i = section->header + 1; i < section->end; ++i) {
    const auto entry = ParseKeyLine(text.lines[i].text);
    if (entry && NamesEqual(entry->key, key)) return i;
  }
  return kNoLine;
}

void InsertLine(ProfileText& text, std::size_t at, std::string line) {
  // Only the last line can lack a line end; it needs one once another line follows it.
  if (at > 0 && text.lines[at - 1].end.empty()) text.lines[at - 1].end = text.lineEnd;
  text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(line), text.lineEnd});
}

// Sets, adds or deletes one key (or deletes a section when `key` is null). Returns false when nothing changed.
bool ApplyEdit(ProfileText& text, std::string_view section, const char* key, const char* value) {
  const auto span = FindSection(text, section);
  if (!key) {
    if (!span) return false;
    const auto first = text.lines.begin();
    text.lines.erase(first + static_cast<std::ptrdiff_t>(span->header), first + static_cast<std::ptrdiff_t>(span->end));
    return true;
  }
  const std::string_view name = Trim(key);
  const std::size_t existing = FindKey(text, span, name);
  if (!value) {
    if (existing == kNoLine) return false;
    text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(existing));
    return true;
  }
  std::string line = std::string(name) + "=" + value;
  if (existing != kNoLine) {
    text.lines[existing].text = std::move(line);
  } else if (span) {
    std::size_t at = span->header + 1;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
      if (ParseKeyLine(text.lines[i].text)) at = i + 1;
    }
    InsertLine(text, at, std::move(line));
  } else {
    InsertLine(text, text.lines.size(), "[" + std::string(section) + "]");
    InsertLine(text, text.lines.size(), std::move(line));
  }
  return true;
}

bool HasAny(std::string_view text, std::string_view forbidden) {
  return text.find_first_of(forbidden) != std::string_view::npos;
}

// Names and values the file cannot hold as given are refused: a line break anywhere (it would split the line), a
// key that is empty, holds "=" or starts like a comment (";") or a header ("["). A "]" in a section name would read
// back here, but a reader that ends the name at its first "]" would take it for another section. A value in quotes
// is written as it is, as Windows writes it, and reads back without them.
bool IsWritable(std::string_view section, const char* key, const char* value) {
  if (HasAny(section, "\r\n]")) return false;
  if (key) {
    const std::string_view name = Trim(key);
    if (name.empty() || name.front() == ';' || name.front() == '[' || HasAny(name, "\r\n=")) return false;
  }
  return !value || !HasAny(value, "\r\n");
}

DWORD CopyOut(std::string_view text, char* buffer, DWORD size) {
  const std::size_t count = std::min<std::size_t>(text.size(), size - 1);
  // An empty view may carry no pointer at all, and memcpy's source must never be null, even for no bytes.
  if (count > 0) std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<DWORD>(count);
}

}  // namespace

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                               DWORD size, const char* fileName) {
  if (!buffer || size == 0) return 0;
  const std::string_view fallback = defaultValue ? defaultValue : "";
  if (!section || !key || !fileName) return CopyOut(fallback, buffer, size);
  try {
    const ProfileFile file = LoadProfileFile(fileName);
    if (file.status != ProfileFile::Status::Loaded) return CopyOut(fallback, buffer, size);
    const ProfileText text = ParseProfileText(file.text);
    const std::size_t line = FindKey(text, FindSection(text, Trim(section)), Trim(key));
    if (line == kNoLine) return CopyOut(fallback, buffer, size);
    return CopyOut(ParseKeyLine(text.lines[line].text)->value, buffer, size);
  } catch (const std::bad_alloc&) {
    return CopyOut(fallback, buffer, size);
  }
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName) {
  if (!section || !fileName || !*fileName) return FALSE;
  const std::string_view sectionName = Trim(section);
  if (!IsWritable(sectionName, key, value)) return FALSE;
  try {
    const std::string path = ResolveWriteTarget(fileName);
    const ProfileFile file = LoadProfileFile(path);
    if (file.status == ProfileFile::Status::Unusable) return FALSE;
    // Replacing by rename would bypass a read-only file's own permission; Windows refuses such a write too.
    if (file.status == ProfileFile::Status::Loaded && access(path.c_str(), W_OK) != 0) return FALSE;
    ProfileText text = ParseProfileText(file.text);
    if (!ApplyEdit(text, sectionName, key, value)) return TRUE;
    // A UTF-16LE file stays UTF-16LE; a name or value that is not UTF-8 has no form in it and is refused.
    const auto bytes = EncodeText(file.encoding, SerializeProfileText(text));
    if (!bytes) return FALSE;
    return ReplaceFileAtomically(path, *bytes, file) ? TRUE : FALSE;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}
