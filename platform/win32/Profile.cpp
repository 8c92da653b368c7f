// Profile strings in INI files: case-insensitive lookup and edits that keep every other byte of the file.
//
// Files are read the way Windows reads them, so that one edited by hand or brought from a Windows machine means the
// same here: lines end at CR LF, LF or a lone CR; blanks (Ctrl-Z among them) around names and values do not count;
// a section name runs to the last "]" of its header; a NUL ends a name; a value in matching quotes reads without
// them; a line with a name and no "=" is that key without a value, so it reads as the default. The default itself
// loses its trailing spaces and matching quotes, as Windows hands it out. A file in UTF-16LE with its byte-order
// mark is read and written in UTF-16LE; inside, its text is UTF-8.
#include "win32/Profile.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win32/Utf16Text.h"
#include "win32/WholeFile.h"

namespace pk {

namespace {

// A high-score file is well under a kilobyte and a dozen lines; anything beyond these is not ours to parse or
// rewrite. The line limit bounds the memory a file takes apart (a few dozen bytes a line, beside the text itself)
// even for a file of nothing but line ends; a write that would go past either limit is refused, so that the game
// never makes a file it would then refuse to read.
constexpr std::size_t kMaxProfileFileBytes = 16u * 1024u * 1024u;
constexpr std::size_t kMaxProfileLines = 65536;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
// Files we create use Windows line ends, so a file copied to or from a Windows machine reads the same there.
constexpr std::string_view kNewFileLineEnd = "\r\n";

// ---- the file on disk ----

// How the file's text is stored: bytes as they are (ASCII, UTF-8 or any 8-bit code page), or UTF-16LE.
enum class Encoding { Bytes, Utf16Le };

struct ProfileFile {
  WholeFile file;  // its status, and what a replacement takes over; its bytes have moved to `text`
  Encoding encoding = Encoding::Bytes;
  std::string text;  // the file's text in the 8-bit form it is parsed in (UTF-8 for a UTF-16LE file)
};

// The file's bytes for `text` in `encoding`; nothing when the text has no form in it.
std::optional<std::string> EncodeText(Encoding encoding, std::string text) {
  if (encoding == Encoding::Bytes) return text;
  const auto utf16 = Utf8ToUtf16Le(text);
  if (!utf16) return std::nullopt;
  return std::string(kUtf16LeBom) + *utf16;
}

// A file marked as UTF-16LE that is not is Unusable, like one that cannot be read.
ProfileFile LoadProfileFile(const std::string& path) {
  ProfileFile profile;
  profile.file = ReadWholeFile(path, kMaxProfileFileBytes);
  if (profile.file.status != WholeFile::Status::Loaded) return profile;
  try {
    const std::string_view bytes = profile.file.bytes;
    if (bytes.starts_with(kUtf16LeBom)) {
      auto decoded = Utf16LeToUtf8(bytes.substr(kUtf16LeBom.size()));
      if (!decoded) {
        profile.file.status = WholeFile::Status::Unusable;
        return profile;
      }
      profile.encoding = Encoding::Utf16Le;
      profile.text = std::move(*decoded);
    } else {
      profile.text = std::move(profile.file.bytes);
    }
  } catch (const std::bad_alloc&) {
    profile.file.status = WholeFile::Status::Unusable;
    profile.text.clear();
  }
  profile.file.bytes.clear();
  return profile;
}

// ---- the text of the file ----

// The lines point into the file's text, which the caller keeps while they are used, or into the text of lines
// that edits wrote; nothing of the file is copied line by line.
struct Line {
  std::string_view text;  // without its line end
  std::string_view end;   // "\r\n", "\n", "\r", or "" for a last line without one
};

struct ProfileText {
  std::string_view bom;
  std::vector<Line> lines;
  std::string_view lineEnd;  // used for the lines we add: the file's own style
  // The lines that edits wrote; a deque keeps each string where it is while more are added.
  std::deque<std::string> written;
};

// Nothing when the text has more than kMaxProfileLines lines.
std::optional<ProfileText> ParseProfileText(std::string_view bytes) {
  ProfileText parsed;
  if (bytes.starts_with(kUtf8Bom)) {
    parsed.bom = kUtf8Bom;
    bytes.remove_prefix(kUtf8Bom.size());
  }
  // A line ends at CR LF, at LF, or at a CR alone (old Mac editors end lines so), as Windows reads them. Each line
  // keeps its own end, so a file with mixed ends is written back with the same bytes between its lines.
  while (!bytes.empty()) {
    if (parsed.lines.size() == kMaxProfileLines) return std::nullopt;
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
    parsed.lines.push_back(line);
  }
  if (parsed.lineEnd.empty()) parsed.lineEnd = kNewFileLineEnd;
  return parsed;
}

std::string SerializeProfileText(const ProfileText& text) {
  std::size_t size = text.bom.size();
  for (const Line& line : text.lines) size += line.text.size() + line.end.size();
  std::string out;
  out.reserve(size);
  out.append(text.bom);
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
  std::optional<std::string_view> value;  // none for a line without "="
};

// "key=value", the value as it reads; a line with a name and no "=" is that key without a value. Blank lines,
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

std::string_view KeepWritten(ProfileText& text, std::string line) {
  text.written.push_back(std::move(line));
  return text.written.back();
}

void InsertLine(ProfileText& text, std::size_t at, std::string line) {
  // Only the last line can lack a line end; it needs one once another line follows it.
  if (at > 0 && text.lines[at - 1].end.empty()) text.lines[at - 1].end = text.lineEnd;
  const std::string_view kept = KeepWritten(text, std::move(line));
  text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(at), Line{kept, text.lineEnd});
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
    text.lines[existing].text = KeepWritten(text, std::move(line));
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

// The default as Windows hands it out: without the spaces it ends in (though one that is all spaces keeps its
// first), then, like a value, without a matching pair of quotes around it. Tabs at the end stay.
std::string_view DefaultAsRead(const char* defaultValue) {
  if (!defaultValue) return {};
  const std::string_view text = defaultValue;
  const auto last = text.find_last_not_of(' ');
  return Unquoted(text.substr(0, last == std::string_view::npos ? std::min<std::size_t>(text.size(), 1) : last + 1));
}

DWORD CopyOut(std::string_view text, char* buffer, DWORD size) {
  const std::size_t count = std::min<std::size_t>(text.size(), size - 1);
  // An empty view may carry no pointer at all, and memcpy's source must never be null, even for no bytes.
  if (count > 0) std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<DWORD>(count);
}

}  // namespace

namespace {

// One change WritePrivateProfileStringA describes: a null value deletes the key, a null key the section.
struct ProfileEdit {
  const char* key;
  const char* value;
};

// The file a read or a write of `fileName` goes to, loaded; nothing for a link that is not followed.
std::optional<ProfileFile> LoadTarget(const char* fileName, std::string& path) {
  const auto target = ResolveWriteTarget(fileName);
  if (!target) return std::nullopt;
  path = *target;
  return LoadProfileFile(path);
}

// The value of [section] key in a parsed file: the value as it reads, or nothing for a missing key (and for a key
// line without "=", which still hides any later line of the same key).
std::optional<std::string_view> ValueIn(const ProfileText& text, std::string_view section, std::string_view key) {
  const std::size_t line = FindKey(text, FindSection(text, section), key);
  return line == kNoLine ? std::nullopt : ParseKeyLine(text.lines[line].text)->value;
}

// All of `edits` in one replacement of the file, or none of them.
BOOL WriteEdits(const char* section, const std::vector<ProfileEdit>& edits, const char* fileName) {
  if (!section || !fileName || !*fileName) return FALSE;
  const std::string_view sectionName = Trim(section);
  for (const ProfileEdit& edit : edits) {
    if (!IsWritable(sectionName, edit.key, edit.value)) return FALSE;
  }
  try {
    std::string path;
    const auto profile = LoadTarget(fileName, path);
    if (!profile || profile->file.status == WholeFile::Status::Unusable) return FALSE;
    // Replacing by rename would bypass a read-only file's own permission; Windows refuses such a write too.
    if (profile->file.status == WholeFile::Status::Loaded && !FileIsWritable(path)) return FALSE;
    auto text = ParseProfileText(profile->text);
    if (!text) return FALSE;
    bool changed = false;
    for (const ProfileEdit& edit : edits) changed = ApplyEdit(*text, sectionName, edit.key, edit.value) || changed;
    if (!changed) return TRUE;
    if (text->lines.size() > kMaxProfileLines) return FALSE;
    // A UTF-16LE file stays UTF-16LE; a name or value that is not UTF-8 has no form in it and is refused.
    const auto bytes = EncodeText(profile->encoding, SerializeProfileText(*text));
    if (!bytes || bytes->size() > kMaxProfileFileBytes) return FALSE;
    return ReplaceFileAtomically(path, *bytes, profile->file) ? TRUE : FALSE;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

}  // namespace

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size,
                               const char* fileName) {
  if (!buffer || size == 0) return 0;
  const std::string_view fallback = DefaultAsRead(defaultValue);
  if (!section || !key || !fileName) return CopyOut(fallback, buffer, size);
  try {
    std::string path;
    const auto profile = LoadTarget(fileName, path);
    if (!profile || profile->file.status != WholeFile::Status::Loaded) return CopyOut(fallback, buffer, size);
    const auto text = ParseProfileText(profile->text);
    if (!text) return CopyOut(fallback, buffer, size);
    return CopyOut(ValueIn(*text, Trim(section), Trim(key)).value_or(fallback), buffer, size);
  } catch (const std::bad_alloc&) {
    return CopyOut(fallback, buffer, size);
  }
}

std::vector<std::string> GetPrivateProfileKeysA(const char* section, const std::vector<std::string>& keys, DWORD size,
                                                const char* fileName) {
  std::vector<std::string> values(keys.size());
  if (!section || !fileName || size == 0) return values;
  try {
    std::string path;
    const auto profile = LoadTarget(fileName, path);
    if (!profile || profile->file.status != WholeFile::Status::Loaded) return values;
    const auto text = ParseProfileText(profile->text);
    if (!text) return values;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::string_view value = ValueIn(*text, Trim(section), Trim(keys[i])).value_or(std::string_view());
      values[i] = value.substr(0, std::min<std::size_t>(value.size(), size - 1));
    }
  } catch (const std::bad_alloc&) {
    return std::vector<std::string>(keys.size());
  }
  return values;
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName) {
  return WriteEdits(section, {ProfileEdit{key, value}}, fileName);
}

BOOL WritePrivateProfileKeysA(const char* section, const std::vector<ProfileKeyValue>& entries, const char* fileName) {
  std::vector<ProfileEdit> edits;
  edits.reserve(entries.size());
  for (const ProfileKeyValue& entry : entries) edits.push_back({entry.key.c_str(), entry.value.c_str()});
  return WriteEdits(section, edits, fileName);
}

}  // namespace pk
