// libFuzzer target: any bytes as the game's INI file, then the reads and writes a new first-ranked high score makes.
// Nothing may crash, every value written reads back, and no line outside the game's section is lost.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "win32/ModulePath.h"
#include "win32/Profile.h"

namespace {

// The buffer the game's profile reads pass: 512 bytes, of which it declares 511.
constexpr std::size_t kBufferLength = 512;
constexpr DWORD kBufferSizePassed = 511;
constexpr const char* kSection = "Data";

// The INI file beside a pretend executable in a folder of our own, made once for the whole run.
const std::string& ProfilePath() {
  static const std::string path = [] {
    char folder[] = "/tmp/pokoracer-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr) std::abort();
    SetExecutablePathForTesting(std::string(folder) + "/pokoracer");
    return ExecutableFolder() + "/" + ExecutableBaseName() + ".ini";
  }();
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The value of one of the game's keys, cut at its first NUL and without surrounding spaces, as the game reads it.
std::string ReadKey(const std::string& key) {
  std::string buffer(kBufferLength, ' ');
  GetPrivateProfileStringA(kSection, key.c_str(), nullptr, buffer.data(), kBufferSizePassed, ProfilePath().c_str());
  const auto nul = buffer.find('\0');
  if (nul == std::string::npos) return "";
  buffer.resize(nul);
  const auto first = buffer.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return buffer.substr(first, buffer.find_last_not_of(' ') - first + 1);
}

// Lines as the reader takes them: ended by CR LF, a lone LF or a lone CR.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

std::string_view Trimmed(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return line;
}

// A header is "[" ... "]" between blanks; a line only beginning with "[" is no header and ends no section.
bool IsHeader(std::string_view line) {
  const std::string_view text = Trimmed(line);
  return text.starts_with('[') && text.find(']') != std::string_view::npos;
}

// Taken for the game's section on the safe side: any header-like line that mentions "data" in any case.
bool MayBeGameHeader(std::string_view line) {
  if (!Trimmed(line).starts_with('[')) return false;
  std::string lower(line);
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower.find("data") != std::string::npos;
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// A UTF-8 byte order mark is no part of the first line: "\xEF\xBB\xBF[Data]" opens the game's section, and a file of
// the mark alone has no lines at all.
std::string_view WithoutUtf8Mark(std::string_view text) {
  if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
  return text;
}

// The lines of `text` (without its byte order mark) outside every section that may be the game's: the writes must
// leave all of them, in order.
std::vector<std::string_view> ForeignLines(std::string_view text) {
  std::vector<std::string_view> foreign;
  bool inGameSection = false;
  for (std::string_view line : Lines(text)) {
    if (MayBeGameHeader(line)) {
      inGameSection = true;
    } else if (IsHeader(line)) {
      inGameSection = false;
    }
    if (!inGameSection) foreign.push_back(line);
  }
  return foreign;
}

bool KeepsInOrder(const std::vector<std::string_view>& wanted, const std::vector<std::string_view>& lines) {
  std::size_t next = 0;
  for (std::string_view line : lines) {
    if (next < wanted.size() && line == wanted[next]) ++next;
  }
  return next == wanted.size();
}

// A value reads back as written unless blanks or quotes at its ends are read away.
bool ReadsBackAsWritten(std::string_view value) {
  if (value.empty()) return true;
  const auto plain = [](char c) { return !IsBlank(c) && c != '"' && c != '\'' && c != '\r'; };
  return plain(value.front()) && plain(value.back());
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "profile fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string original(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(ProfilePath(), std::ios::binary | std::ios::trunc);
    out.write(original.data(), static_cast<std::streamsize>(original.size()));
  }

  // A first-ranked score moves ranks 1-4 down one place and takes rank 1, stopping at the first refused write.
  std::vector<std::string> stored;
  for (int rank = 1; rank <= 5; ++rank) stored.push_back(ReadKey("HISCORE" + std::to_string(rank)));
  bool anyWritten = false;
  for (int rank = 5; rank >= 1; --rank) {
    const std::string key = "HISCORE" + std::to_string(rank);
    const std::string value = rank == 1 ? "2026/12/20 12:34:56,123.4" : stored[rank - 2];
    if (WritePrivateProfileStringA(kSection, key.c_str(), value.c_str(), ProfilePath().c_str()) == FALSE) break;
    anyWritten = true;
    if (ReadsBackAsWritten(value) && ReadKey(key) != value) Fail("a value written does not read back");
  }

  const std::string after = ReadFile(ProfilePath());
  if (!anyWritten && after != original) Fail("a refused write changed the file");
  // A UTF-16 file is written back in UTF-16: its lines are compared by the unit tests, not here.
  const bool utf16 = size >= 2 && data[0] == 0xFF && data[1] == 0xFE;
  if (!utf16 && !KeepsInOrder(ForeignLines(WithoutUtf8Mark(original)), Lines(WithoutUtf8Mark(after)))) {
    Fail("a line outside the game's section was lost");
  }
  if (original.starts_with(kUtf8Mark) && !after.starts_with(kUtf8Mark)) Fail("the byte order mark was lost");
  return 0;
}
