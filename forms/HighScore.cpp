// The high-score table: five ranked entries "date time,distance" in section Data of the INI file.
//
// The game only ever stores ASCII (digits, "/", ":", ",", "." and a space), so the values go to and from the file
// as they are, with no code-page conversion; the captions built from them are UTF-8 like every string here.
#include "HighScore.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "mod_RGN_UserFunction.h"

namespace {

constexpr const char* kSection = "Data";
constexpr int kSlots = 5;

std::function<std::tm()>& ClockOverride() {
  static std::function<std::tm()> clock;
  return clock;
}

std::function<void(int, const std::string&)>& MenuSink() {
  static std::function<void(int, const std::string&)> sink;
  return sink;
}

std::tm LocalNow() {
  if (const auto& clock = ClockOverride()) return clock();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

std::string SlotKey(int rank) { return "HISCORE" + std::to_string(rank); }

// The five stored values, HISCORE1 first, from one reading of the file.
using Table = std::vector<std::string>;

Table ReadTable() {
  std::vector<std::string> keys;
  for (int rank = 1; rank <= kSlots; ++rank) keys.push_back(SlotKey(rank));
  return ReadProfileValues(kSection, keys);
}

// "yyyy/mm/dd hh:mm:ss,distance" stamped now.
std::string NewEntry(const std::string& distance) {
  const std::tm now = LocalNow();
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                now.tm_hour, now.tm_min, now.tm_sec);
  return stamp + ("," + distance);
}

// The distance of a stored entry: the text after its last ",", or all of it when it has none.
std::string StoredDistance(const std::string& value) {
  const auto comma = value.rfind(',');
  return comma == std::string::npos ? value : value.substr(comma + 1);
}

// Where a new entry goes in `table` and the keys that storing it writes, in the order the shift writes them.
struct Ranking {
  int rank = 0;  // 0: it does not rank, and nothing is written
  mod_RGN_Profile::ProfileEntries writes;
};

// Walks the slots from the top: an empty slot takes the entry; otherwise the entry goes above the first stored
// distance it strictly exceeds (so among equal distances the older stays first), moving the entries from there on
// down by one, the fifth falling off. Every slot below is written, empty or not, so after a shift all keys from
// the rank + 1 to the last exist.
Ranking RankIn(const Table& table, const std::string& entry, double newDistance) {
  Ranking ranking;
  for (int r = 1; r <= kSlots; ++r) {
    const std::string& stored = table[r - 1];
    if (!stored.empty() && newDistance <= LeadingNumber(StoredDistance(stored))) continue;
    if (!stored.empty()) {
      for (int j = kSlots - 1; j >= r; --j) ranking.writes.emplace_back(SlotKey(j + 1), table[j - 1]);
    }
    ranking.writes.emplace_back(SlotKey(r), entry);
    ranking.rank = r;
    return ranking;
  }
  return ranking;
}

// ---- reading back a stored date and time ----

struct DateTime {
  int year, month, day, hour, minute, second;
};

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool AtEnd() const { return text_.empty(); }
  bool Take(char c) {
    if (text_.empty() || text_.front() != c) return false;
    text_.remove_prefix(1);
    return true;
  }
  bool TakeSpaces() {
    const bool any = !text_.empty() && text_.front() == ' ';
    while (Take(' ')) continue;
    return any;
  }
  // Between minDigits and maxDigits decimal digits.
  std::optional<int> Number(std::size_t minDigits, std::size_t maxDigits) {
    std::size_t count = 0;
    int value = 0;
    while (count < text_.size() && count < maxDigits && text_[count] >= '0' && text_[count] <= '9') {
      value = value * 10 + (text_[count] - '0');
      ++count;
    }
    if (count < minDigits) return std::nullopt;
    text_.remove_prefix(count);
    return value;
  }

 private:
  std::string_view text_;
};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValid(const DateTime& t) {
  return t.year >= 1 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) &&
         t.hour <= 23 && t.minute <= 59 && t.second <= 59;
}

// "yyyy/mm/dd hh:mm:ss" as the game writes it, also with one-digit fields, "-" between the date's fields, no
// seconds, or no time at all (midnight), and spaces around it.
std::optional<DateTime> ParseStoredDateTime(std::string_view text) {
  Cursor in(text);
  in.TakeSpaces();
  DateTime t{};
  const auto year = in.Number(4, 4);
  const char separator = in.Take('/') ? '/' : (in.Take('-') ? '-' : '\0');
  const auto month = separator ? in.Number(1, 2) : std::nullopt;
  const auto day = month && in.Take(separator) ? in.Number(1, 2) : std::nullopt;
  if (!year || !day) return std::nullopt;
  t.year = *year;
  t.month = *month;
  t.day = *day;
  if (in.TakeSpaces() && !in.AtEnd()) {
    const auto hour = in.Number(1, 2);
    const auto minute = hour && in.Take(':') ? in.Number(1, 2) : std::nullopt;
    if (!minute) return std::nullopt;
    t.hour = *hour;
    t.minute = *minute;
    if (in.Take(':')) {
      const auto second = in.Number(1, 2);
      if (!second) return std::nullopt;
      t.second = *second;
    }
    in.TakeSpaces();
  }
  if (!in.AtEnd() || !IsValid(t)) return std::nullopt;
  return t;
}

std::string FormatCaptionDate(const DateTime& t) {
  char text[96];
  std::snprintf(text, sizeof text, "%04d年%02d月%02d日 %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

// ---- keeping a caption to a menu's width ----

struct CharacterSpan {
  std::size_t bytes;
  std::size_t columns;
};

// The UTF-8 character at the start of `text` (not empty) and its width on screen. Half-width katakana
// (U+FF61-U+FF9F, EF BD A1 to EF BE 9F) take one column like ASCII; every other character, and any byte that
// does not start a whole UTF-8 sequence (a hand-edited file need not be UTF-8), is counted as full width.
CharacterSpan NextCharacter(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {1, 1};
  const std::size_t length = lead >= 0xF0 && lead <= 0xF7 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1 || lead > 0xF7 || text.size() < length) return {1, 2};
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return {1, 2};
  }
  const auto second = static_cast<unsigned char>(text[1]);
  const auto third = length == 3 ? static_cast<unsigned char>(text[2]) : 0;
  const bool halfWidthKana = lead == 0xEF && ((second == 0xBD && third >= 0xA1) || (second == 0xBE && third <= 0x9F));
  return {length, halfWidthKana ? 1u : 2u};
}

// A caption wider than the menu should be ends in "…" (two columns) after as many whole characters as fit:
// the mark tells that the entry goes on (the file keeps all of it), which a plain cut would hide.
std::string FitCaption(const std::string& caption) {
  static constexpr std::string_view kEllipsis = "…";
  static constexpr std::size_t kEllipsisColumns = 2;
  std::string_view rest(caption);
  std::size_t columns = 0;
  std::size_t cutAt = 0;  // the end of the characters that leave room for the mark
  while (!rest.empty()) {
    const CharacterSpan next = NextCharacter(rest);
    columns += next.columns;
    if (columns > HighScoreCaptionColumns) return caption.substr(0, cutAt) + std::string(kEllipsis);
    if (columns + kEllipsisColumns <= HighScoreCaptionColumns) cutAt += next.bytes;
    rest.remove_prefix(next.bytes);
  }
  return caption;
}

std::string RankPrefix(int rank) {
  static constexpr const char* kFullWidthDigits[] = {"１", "２", "３", "４", "５"};
  const std::string digit = rank >= 1 && rank <= kSlots ? kFullWidthDigits[rank - 1] : std::to_string(rank);
  return digit + "位：";
}

// The caption before it is kept to the menu's width.
std::string FullCaption(int rank, const std::string& storedValue) {
  const std::string prefix = RankPrefix(rank);
  if (storedValue.empty()) return prefix + "(なし)";
  const auto firstComma = storedValue.find(',');
  if (firstComma == std::string::npos) return prefix + storedValue;
  const auto stamp = ParseStoredDateTime(std::string_view(storedValue).substr(0, firstComma));
  if (!stamp) return prefix + storedValue;
  return prefix + FormatCaptionDate(*stamp) + "  走行距離:" + StoredDistance(storedValue);
}

}  // namespace

std::string HighScoreMenuCaption(int rank, const std::string& storedValue) {
  return FitCaption(FullCaption(rank, storedValue));
}

void RefreshHighScoreMenu() {
  const auto& sink = MenuSink();
  const Table table = ReadTable();
  for (int i = 1; i <= kSlots; ++i) {
    const std::string caption = HighScoreMenuCaption(i, table[i - 1]);
    if (sink) sink(i - 1, caption);
  }
}

// A record is one step for every copy of the game: under the profile's write lock the table is read again, the
// entry ranked against what the file holds now (another copy's record, or an edit made in the meantime, counts)
// and the whole change written in one replacement of the file, so a failure or a kill leaves the old table or the
// new one, never a half-shifted one. The first look, without the lock, spares a result that does not rank both
// the lock and the file: the game's own writes only ever make the table better, so a distance that does not rank
// now would not rank a moment later either.
HighScoreResult RecordHighScore(const std::string& distance) {
  const std::string entry = NewEntry(distance);
  const double newDistance = LeadingNumber(distance);
  HighScoreResult result;
  const Ranking firstLook = RankIn(ReadTable(), entry, newDistance);
  if (firstLook.rank != 0) {
    const ProfileWriteLock lock;
    const Ranking ranking = lock.Held() ? RankIn(ReadTable(), entry, newDistance) : firstLook;
    result.rank = static_cast<std::int16_t>(ranking.rank);
    result.saveFailed = ranking.rank != 0 && !(lock.Held() && WriteProfileValues(kSection, ranking.writes));
  }
  RefreshHighScoreMenu();
  return result;
}

void SetHighScoreMenuSink(std::function<void(int index, const std::string& caption)> sink) {
  MenuSink() = std::move(sink);
}

void SetHighScoreClockForTesting(std::function<std::tm()> clock) { ClockOverride() = std::move(clock); }
