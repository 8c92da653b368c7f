// A strict reader of high-score files and the sequence of tables that recording new best distances writes.
#include "HighScoreFileModel.h"

#include <regex>
#include <sstream>

namespace {
// The regex is built on the first call and reused. It checks digit counts, not calendar ranges, so
// month 13 passes; ",12.34" fits but ",12.345" does not.
const std::regex& EntryPattern() {
  static const std::regex pattern(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2},\d+(\.\d{1,2})?)");
  return pattern;
}

// Splits into lines, each of which must end with "\r\n" or "\n"; false for a last line without an end.
bool SplitLines(const std::string& bytes, std::vector<std::string>& lines) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto newline = bytes.find('\n', at);
    if (newline == std::string::npos) return false;
    std::size_t end = newline;
    // The bound keeps the look-back inside this line: with "\n" as the very first byte, end is 0
    // and end - 1 would wrap.
    if (end > at && bytes[end - 1] == '\r') --end;
    lines.push_back(bytes.substr(at, end - at));
    at = newline + 1;
  }
  return true;
}
}  // namespace

// Keys may come in any order or be absent; an absent one leaves its slot as initialised. `why` is
// written only on failure.
std::optional<ScoreTable> ReadScoreFile(const std::string& bytes, std::string& why) {
  std::vector<std::string> lines;
  if (!SplitLines(bytes, lines)) {
    why = "the last line has no line end (a torn write?)";
    return std::nullopt;
  }
  if (lines.empty() || lines.front() != "[Data]") {
    why = "the file does not start with the section [Data]";
    return std::nullopt;
  }
  ScoreTable table;
  std::array<bool, 5> seen{};
  static const std::regex keyLine(R"(HISCORE([1-5])=(.*))");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::smatch match;
    if (!std::regex_match(lines[i], match, keyLine)) {
      why = "line " + std::to_string(i + 1) + " is not a high-score key: \"" + lines[i] + "\"";
      return std::nullopt;
    }
    // The pattern admits only 1 to 5, so the index stays within 0 to 4.
    const int slot = match[1].str()[0] - '1';
    const std::string value = match[2].str();
    // A separate flag is needed because a first occurrence with an empty value would look like an
    // unused slot.
    if (seen[slot]) {
      why = "HISCORE" + match[1].str() + " appears twice";
      return std::nullopt;
    }
    if (!value.empty() && !std::regex_match(value, EntryPattern())) {
      why = "HISCORE" + match[1].str() + " holds \"" + value + "\"";
      return std::nullopt;
    }
    seen[slot] = true;
    table[slot] = value;
  }
  return table;
}

// Empty slots still get their key, and the closing "\r\n" is what ReadScoreFile demands of the
// last line.
std::string ScoreFileText(const ScoreTable& table) {
  std::string text = "[Data]\r\n";
  for (std::size_t i = 0; i < table.size(); ++i) text += "HISCORE" + std::to_string(i + 1) + "=" + table[i] + "\r\n";
  return text;
}

// Returns the start table plus one per distance. Nothing is compared, so each distance must
// already be a new best.
std::vector<ScoreTable> TablesWhileRecording(const ScoreTable& start, const std::vector<std::string>& distances,
                                             const std::string& stamp) {
  std::vector<ScoreTable> tables{start};
  ScoreTable table = start;
  for (const std::string& distance : distances) {
    // Moving from the bottom up copies each entry before it is overwritten; the last one drops
    // out.
    for (std::size_t j = table.size() - 1; j >= 1; --j) table[j] = table[j - 1];
    table[0] = stamp + "," + distance;
    tables.push_back(table);
  }
  return tables;
}

std::string Describe(const ScoreTable& table) {
  std::ostringstream out;
  for (std::size_t i = 0; i < table.size(); ++i) out << (i ? " | " : "") << table[i];
  return out.str();
}
