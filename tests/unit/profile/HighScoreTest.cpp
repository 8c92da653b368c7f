// The high-score table: ranking against the file, the file it leaves, the menu captions and number reading.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FixedClock.h"
#include "HighScore.h"
#include "TempFolder.h"
#include "mod_RGN_Profile.h"
#include "win32/FileLock.h"
#include "win32/ModulePath.h"

namespace {

using namespace std::string_literals;

// Entries already in the file are older than the one being stored.
std::string Old(const std::string& distance) { return "2001/01/01 00:00:00," + distance; }
// An entry as RecordHighScore stores it under the test's clock; the stamp must stay equal to the
// one set in SetUp.
std::string Now(const std::string& distance) { return "2024/01/02 03:04:05," + distance; }

// Gives every test a folder of its own and points the high-score code at it: the INI file is
// looked for beside the pretended executable, the clock stands still, and the menu captions are
// collected instead of shown.
class HighScoreFile : public testing::Test {
 protected:
  void SetUp() override {
    SetExecutablePathForTesting(folder_.File("pokoracer"));
    SetHighScoreClockForTesting(FixedClock(2024, 1, 2, 3, 4, 5));  // the stamp of Now()
    // The sink holds `this`, so it must be taken away again before the fixture is destroyed.
    SetHighScoreMenuSink([this](int index, const std::string& caption) { captions_.emplace_back(index, caption); });
  }
  // These settings outlive the fixture; left in place, they would reach into the next test with a
  // folder and a caption list that are gone.
  void TearDown() override {
    SetExecutablePathForTesting("");
    SetHighScoreClockForTesting({});
    SetHighScoreMenuSink({});
  }

  TempFolder folder_;
  // Built from folder_, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  std::string ini_ = folder_.File("pokoracer.ini");
  std::vector<std::pair<int, std::string>> captions_;
};

// A table of named cases run against the high-score file; gtest shows each case by its name.
template <class Case>
class HighScoreCases : public HighScoreFile, public testing::WithParamInterface<Case> {};

// The constraint limits this printer to case types with a name; for others gtest falls back to its
// own way of printing instead of failing to compile here.
template <class Case>
void PrintTo(const Case& c, std::ostream* out) requires requires {
  c.name;
}
{ *out << c.name; }

// gtest makes the name part of the test's own, so within one suite the names must differ and hold
// only letters and digits.
constexpr auto ByCaseName = [](const auto& info) { return std::string(info.param.name); };

// One call of RecordHighScore: the file before it (nullopt for no file at all), the distance as
// text, the rank expected (0 when it does not rank) and the exact bytes afterwards.
struct RecordCase {
  const char* name;
  std::optional<std::string> before;
  const char* distance;
  int rank;
  std::string after;
};

using RecordCases = HighScoreCases<RecordCase>;

TEST_P(RecordCases, RanksAndLeavesTheFile) {
  const RecordCase& c = GetParam();
  if (c.before) WriteBytes(ini_, *c.before);
  const HighScoreResult result = RecordHighScore(c.distance);
  EXPECT_EQ(result.rank, c.rank);
  EXPECT_FALSE(result.saveFailed);
  EXPECT_EQ(ReadBytes(ini_), c.after);
  // This holds for rank 0 too, where the file stays as it was.
  EXPECT_EQ(captions_.size(), 5u) << "the menu is refreshed on every call";
}

// A full table in falling order, so a new distance has to beat the 10 in the last slot.
const std::string kFive = "[Data]\nHISCORE1=" + Old("50") + "\nHISCORE2=" + Old("40") + "\nHISCORE3=" + Old("30") +
                          "\nHISCORE4=" + Old("20") + "\nHISCORE5=" + Old("10") + "\n";
// After 10.01 only the fifth line differs: it is rewritten where it stood, with the file's plain
// LF kept.
const std::string kFiveWithNewLast = "[Data]\nHISCORE1=" + Old("50") + "\nHISCORE2=" + Old("40") +
                                     "\nHISCORE3=" + Old("30") + "\nHISCORE4=" + Old("20") +
                                     "\nHISCORE5=" + Now("10.01") + "\n";
// The `s` suffix keeps the NUL byte in the string; without it the text would end there and be
// empty. The HISCORE1 under [Other] must be neither read nor changed.
const std::string kJunk = "\0\xff junk line\n[Other]\nHISCORE1=not ours\n"s;

// Existing lines are rewritten in place and new keys are added after the section's last one. With
// 20 and 10 stored, 15 takes slot 2 and the 10 moves to slot 3; the lines appear as 5, 4, 3
// because the shift writes from the bottom up, empty slots included. A distance that lands in an
// empty or missing slot shifts nothing: 1 takes the empty first slot although 99 stands in the
// second.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordCases,
    testing::Values(
        RecordCase{"NoFile", std::nullopt, "12.5", 1, "[Data]\r\nHISCORE1=" + Now("12.5") + "\r\n"},
        RecordCase{"BetweenTwoShiftsTheRestAndWritesEmptySlots",
                   "[Data]\nHISCORE1=" + Old("20") + "\nHISCORE2=" + Old("10") + "\n", "15", 2,
                   "[Data]\nHISCORE1=" + Old("20") + "\nHISCORE2=" + Now("15") +
                       "\nHISCORE5=\nHISCORE4=\nHISCORE3=" + Old("10") + "\n"},
        RecordCase{"EqualRanksBelow",
                   "[Data]\nHISCORE1=" + Old("30") + "\nHISCORE2=" + Old("20") + "\nHISCORE3=" + Old("10") + "\n", "20",
                   3,
                   "[Data]\nHISCORE1=" + Old("30") + "\nHISCORE2=" + Old("20") + "\nHISCORE3=" + Now("20") +
                       "\nHISCORE5=\nHISCORE4=" + Old("10") + "\n"},
        RecordCase{"EqualToTheFifthDoesNotRank", kFive, "10", 0, kFive},
        RecordCase{"JustAboveTheFifthReplacesOnlyIt", kFive, "10.01", 5, kFiveWithNewLast},
        RecordCase{"EmptyFirstSlotTakesAnyDistance", "[Data]\nHISCORE1=\nHISCORE2=" + Old("99") + "\n", "1", 1,
                   "[Data]\nHISCORE1=" + Now("1") + "\nHISCORE2=" + Old("99") + "\n"},
        RecordCase{"MissingFirstKeyTakesAnyDistance", "[Data]\nHISCORE2=" + Old("99") + "\n", "1", 1,
                   "[Data]\nHISCORE2=" + Old("99") + "\nHISCORE1=" + Now("1") + "\n"},
        RecordCase{"StoredValueReadsWithoutSurroundingSpaces", "[Data]\nHISCORE1 =   " + Old("20") + "   \n", "30", 1,
                   "[Data]\nHISCORE1=" + Now("30") + "\nHISCORE5=\nHISCORE4=\nHISCORE3=\nHISCORE2=" + Old("20") + "\n"},
        RecordCase{"DistancesCompareAsNumbersNotText", "[Data]\nHISCORE1=" + Old("9") + "\n", "10", 1,
                   "[Data]\nHISCORE1=" + Now("10") + "\nHISCORE5=\nHISCORE4=\nHISCORE3=\nHISCORE2=" + Old("9") + "\n"},
        RecordCase{"ValueWithoutCommaComparesItsLeadingNumber", "[Data]\nHISCORE1=25 km\n", "20", 2,
                   "[Data]\nHISCORE1=25 km\nHISCORE2=" + Now("20") + "\n"},
        RecordCase{"DamagedFileKeepsWhatItDoesNotChange",
                   kJunk + "[Data]\n\x01\x02\x03\nHISCORE1=" + Old("20") + "\n; comment\n[Tail]\nx=1\n", "15", 2,
                   kJunk + "[Data]\n\x01\x02\x03\nHISCORE1=" + Old("20") + "\nHISCORE2=" + Now("15") +
                       "\n; comment\n[Tail]\nx=1\n"}),
    ByCaseName);

// Files in shapes the game never writes but that people make by hand or bring from Windows: what the game sees in
// HISCORE1, where the new distance ranks, and the exact file afterwards, every line that is not ours included.
struct HandEditedCase {
  const char* name;
  std::string before;
  std::string seen;  // the value of HISCORE1 as the game reads it
  const char* distance;
  int rank;
  std::string after;
};

using HandEditedCases = HighScoreCases<HandEditedCase>;

// The value is read before recording, as a new first place would overwrite it. Reading goes
// through the game's own profile code, so a wrong rank can be told from a wrong reading.
TEST_P(HandEditedCases, ReadsRanksAndRewritesAsWindowsDoes) {
  const HandEditedCase& c = GetParam();
  WriteBytes(ini_, c.before);
  EXPECT_EQ(mod_RGN_Profile::ReadProfileValue("Data", "HISCORE1"), c.seen);
  EXPECT_EQ(RecordHighScore(c.distance).rank, c.rank);
  EXPECT_EQ(ReadBytes(ini_), c.after);
}

// The four slots below a new first entry, as the shift writes them into a file that held only HISCORE1.
std::string ShiftedBelowFirst(const std::string& oldFirst, const std::string& lineEnd) {
  // Holds only when the new distance ranks first: the old first entry goes to slot 2, and the
  // empty slots 3 to 5 are written before it, from the bottom up.
  return "HISCORE5=" + lineEnd + "HISCORE4=" + lineEnd + "HISCORE3=" + lineEnd + "HISCORE2=" + oldFirst + lineEnd;
}

// The UTF-16 case has CRLF line ends throughout, so these are fixed here.
std::u16string ShiftedBelowFirst16(const std::string& oldFirst) { return Ascii16(ShiftedBelowFirst(oldFirst, "\r\n")); }

// Another program's section in the UTF-16 file: characters beyond ASCII, one of them a surrogate pair.
const std::u16string kNonAsciiSection = u"[他]\r\n名前=ポコ \U0001F600\r\n";

// Quotes around a value are dropped on reading, so the shifted copy has none, while those in
// [Other] stay. A new line ends in a lone CR only if the whole file does; in the mixed file it
// gets CRLF. Ctrl-Z goes only from the very end of the file. "[Data]x]" is a different section, so
// the 40 counts and not the 50. A section or key name ends at a NUL, and a key without "=" reads
// as empty, which lets 20 take first place.
INSTANTIATE_TEST_SUITE_P(
    Shapes, HandEditedCases,
    testing::Values(
        HandEditedCase{"QuotedValue", "[Data]\r\nHISCORE1=\"" + Old("50") + "\"\r\n[Other]\r\nk=\"v\"\r\n", Old("50"),
                       "60", 1,
                       "[Data]\r\nHISCORE1=" + Now("60") + "\r\n" + ShiftedBelowFirst(Old("50"), "\r\n") +
                           "[Other]\r\nk=\"v\"\r\n"},
        HandEditedCase{"LoneCrLineEnds", "[Data]\rHISCORE1=" + Old("50") + "\r[Other]\rk=v\r", Old("50"), "20", 2,
                       "[Data]\rHISCORE1=" + Old("50") + "\rHISCORE2=" + Now("20") + "\r[Other]\rk=v\r"},
        HandEditedCase{
            "LoneCrBeforeAnotherSectionsHeader", "[Data]\r\nHISCORE1=" + Old("50") + "\r[Other]\r\nk=v\r\n", Old("50"),
            "60", 1,
            "[Data]\r\nHISCORE1=" + Now("60") + "\r" + ShiftedBelowFirst(Old("50"), "\r\n") + "[Other]\r\nk=v\r\n"},
        HandEditedCase{
            "TrailingCtrlZ", "[Other]\r\nk=v\x1a\r\n[Data]\r\nHISCORE1=" + Old("50") + "\x1a", Old("50"), "60", 1,
            "[Other]\r\nk=v\x1a\r\n[Data]\r\nHISCORE1=" + Now("60") + "\r\n" + ShiftedBelowFirst(Old("50"), "\r\n")},
        HandEditedCase{"HeaderWithASecondCloseBracket",
                       "[Data]x]\r\nHISCORE1=" + Old("50") + "\r\n[Data]\r\nHISCORE1=" + Old("40") + "\r\n", Old("40"),
                       "45", 1,
                       "[Data]x]\r\nHISCORE1=" + Old("50") + "\r\n[Data]\r\nHISCORE1=" + Now("45") + "\r\n" +
                           ShiftedBelowFirst(Old("40"), "\r\n")},
        HandEditedCase{
            "NulInTheKeyName", "[Data]\r\nHISCORE1\0copy="s + Old("50") + "\r\n[Other]\r\nk=v\r\n", Old("50"), "20", 2,
            "[Data]\r\nHISCORE1\0copy="s + Old("50") + "\r\nHISCORE2=" + Now("20") + "\r\n[Other]\r\nk=v\r\n"},
        HandEditedCase{"NulInTheSectionName", "[Data\0 copy]\r\nHISCORE1="s + Old("50") + "\r\n", Old("50"), "20", 2,
                       "[Data\0 copy]\r\nHISCORE1="s + Old("50") + "\r\nHISCORE2=" + Now("20") + "\r\n"},
        HandEditedCase{"KeyLineWithoutEquals", "[Data]\r\nHISCORE1\r\nHISCORE2=" + Old("40") + "\r\n[Other]\r\nk\r\n",
                       "", "20", 1,
                       "[Data]\r\nHISCORE1=" + Now("20") + "\r\nHISCORE2=" + Old("40") + "\r\n[Other]\r\nk\r\n"},
        HandEditedCase{"Utf16LeWithByteOrderMark",
                       Utf16LeFile(u"[Data]\r\nHISCORE1=" + Ascii16(Old("50")) + u"\r\n" + kNonAsciiSection), Old("50"),
                       "60", 1,
                       Utf16LeFile(u"[Data]\r\nHISCORE1=" + Ascii16(Now("60")) + u"\r\n" +
                                   ShiftedBelowFirst16(Old("50")) + kNonAsciiSection)}),
    ByCaseName);

// The table is full and 3 is below its last entry, 10, so there is no slot to take.
TEST_F(HighScoreFile, ResultThatDoesNotRankWritesNothing) {
  WriteBytes(ini_, kFive);
  // A time long past: any write, in place or by replacement, would leave the present time instead.
  const auto longAgo = std::filesystem::last_write_time(ini_) - std::chrono::hours(24 * 365 * 10);
  std::filesystem::last_write_time(ini_, longAgo);
  EXPECT_EQ(RecordHighScore("3").rank, 0);
  EXPECT_EQ(std::filesystem::last_write_time(ini_), longAgo) << "the file was written although nothing ranked";
}

// The sink counts its entries from 0 while the captions count ranks from 1. Recording 15 moves the
// 10 to third place, and the captions already show it there.
TEST_F(HighScoreFile, MenuShowsTheTableAfterRecording) {
  WriteBytes(ini_, "[Data]\nHISCORE1=" + Old("20") + "\nHISCORE2=" + Old("10") + "\n");
  RecordHighScore("15");
  const std::vector<std::pair<int, std::string>> expected = {{0, "１位：2001年01月01日 00:00:00  走行距離:20"},
                                                             {1, "２位：2024年01月02日 03:04:05  走行距離:15"},
                                                             {2, "３位：2001年01月01日 00:00:00  走行距離:10"},
                                                             {3, "４位：(なし)"},
                                                             {4, "５位：(なし)"}};
  EXPECT_EQ(captions_, expected);
}

// No file can be read from the missing folder, so any distance ranks first, and none can be
// written either. The captions must then come from what is really stored, which is nothing, and
// not from the table that could not be saved.
TEST_F(HighScoreFile, UnwritableFolderStillRanksAndShowsTheRealFile) {
  SetExecutablePathForTesting(folder_.File("missing/pokoracer"));
  const HighScoreResult result = RecordHighScore("12.5");
  EXPECT_EQ(result.rank, 1);
  EXPECT_TRUE(result.saveFailed);
  ASSERT_EQ(captions_.size(), 5u);
  for (const auto& [index, caption] : captions_) EXPECT_NE(caption.find("(なし)"), std::string::npos) << index;
  // The missing folder must not have been created on the way.
  EXPECT_TRUE(folder_.Names().empty());
}

// Another copy of the game that holds the lock on the file (stuck, say) for longer than a record waits: the score
// is ranked all the same, reported as not stored, and the file keeps its table.
TEST_F(HighScoreFile, ALockHeldElsewhereTooLongLeavesTheTableAndSaysSo) {
  WriteBytes(ini_, kFive);
  const ExclusiveFileLock otherCopy(folder_.File(".pokoracer.ini.lock"), std::chrono::milliseconds(0));
  ASSERT_TRUE(otherCopy.Held());
  const HighScoreResult result = RecordHighScore("45");
  EXPECT_EQ(result.rank, 2);
  EXPECT_TRUE(result.saveFailed);
  EXPECT_EQ(ReadBytes(ini_), kFive);
}

// A record waiting for the lock ranks against the file as it is once it has the lock: here another copy (or a
// text editor) has written a better table meanwhile, and both that table and the new score are kept, in order.
TEST_F(HighScoreFile, ARecordRanksAgainstTheFileAsItIsUnderTheLock) {
  WriteBytes(ini_, "[Data]\r\nHISCORE1=" + Old("50") + "\r\nHISCORE2=" + Old("40") + "\r\n");
  std::optional<ExclusiveFileLock> otherCopy;
  otherCopy.emplace(folder_.File(".pokoracer.ini.lock"), std::chrono::milliseconds(0));
  ASSERT_TRUE(otherCopy->Held());
  HighScoreResult result;
  std::thread recorder([&] { result = RecordHighScore("45"); });
  // The recorder reads the old table and waits for the lock; the table changes before it gets it. Had it not
  // waited, this write would take its score away; had it not read the file again, it would rank second and 55 and
  // 60 would be gone.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  WriteBytes(ini_, "[Data]\r\nHISCORE1=" + Old("60") + "\r\nHISCORE2=" + Old("55") + "\r\nHISCORE3=" + Old("50") +
                       "\r\nHISCORE4=" + Old("40") + "\r\n");
  otherCopy.reset();
  recorder.join();
  EXPECT_EQ(result.rank, 4);
  EXPECT_FALSE(result.saveFailed);
  const std::vector<std::string> expected = {Old("60"), Old("55"), Old("50"), Now("45"), Old("40")};
  for (int rank = 1; rank <= 5; ++rank) {
    EXPECT_EQ(mod_RGN_Profile::ReadProfileValue("Data", "HISCORE" + std::to_string(rank)), expected[rank - 1]) << rank;
  }
}

// The stored value goes in just as the file holds it, with no file or clock involved.
struct CaptionCase {
  int rank;
  const char* stored;
  const char* caption;
};

// Only a real date and time is rewritten: month 13, hour 24, a stray "x" or 29 February 2005
// leaves the text as stored, while 29 February 2004 passes. Missing parts of the time become 00,
// and single digits are padded. The distance is what follows the last comma, so "1,2,3.5" shows
// 3.5.
TEST(HighScoreMenuCaption, Table) {
  const CaptionCase cases[] = {
      {1, "2005/03/14 15:09:26,123.45", "１位：2005年03月14日 15:09:26  走行距離:123.45"},
      {2, "", "２位：(なし)"},
      {3, "123.45", "３位：123.45"},
      {4, "junk,7", "４位：junk,7"},
      {5, "2005/13/14 15:09:26,1", "５位：2005/13/14 15:09:26,1"},
      {1, "2005/02/29 10:00:00,1", "１位：2005/02/29 10:00:00,1"},
      {2, "2004/02/29 10:00:00,1", "２位：2004年02月29日 10:00:00  走行距離:1"},
      {3, "2005/03/14 24:00:00,1", "３位：2005/03/14 24:00:00,1"},
      {4, "2005/03/14 15:09:26x,1", "４位：2005/03/14 15:09:26x,1"},
      {5, "2005/3/4 5:06:07,8", "５位：2005年03月04日 05:06:07  走行距離:8"},
      {1, "2005-03-14 15:09,9", "１位：2005年03月14日 15:09:00  走行距離:9"},
      {2, "2005/03/14,9", "２位：2005年03月14日 00:00:00  走行距離:9"},
      {3, "2005/03/14 15:09:26,1,2,3.5", "３位：2005年03月14日 15:09:26  走行距離:3.5"},
      {4, "2005/03/14 15:09:26,", "４位：2005年03月14日 15:09:26  走行距離:"},
  };
  for (const CaptionCase& c : cases) EXPECT_EQ(HighScoreMenuCaption(c.rank, c.stored), c.caption) << c.stored;
}

// Captions are kept to the menu's width (HighScoreCaptionColumns, full-width characters counting two): a value
// edited by hand into a long text ends in "…" after the whole characters that fit, while every entry the game
// writes, up to the largest distance its counter can reach, shows whole.
TEST(HighScoreMenuCaption, LongValuesAreCutToTheMenuWidth) {
  auto repeat = [](const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
  };
  // The largest value of a signed 32-bit counter, 2147483647, divided by 100.
  const std::string widest = "2005/03/14 15:09:26,21474836.47";  // 2^31 - 1 hundredths
  // The rank's prefix leaves 54 columns. A longer text loses whole characters until "…", itself
  // two columns wide, fits as well: 52 + 2 for "x", or 26 characters of two columns + 2. The row
  // that starts with "x" stops at 1 + 25 * 2 = 51 columns, since one more full-width character
  // would make 53 and leave no room for "…".
  const std::string cases[][2] = {
      {widest, "１位：2005年03月14日 15:09:26  走行距離:21474836.47"},
      {repeat("x", 54), "１位：" + repeat("x", 54)},  // exactly the width
      {repeat("x", 55), "１位：" + repeat("x", 52) + "…"},
      {repeat("x", 600), "１位：" + repeat("x", 52) + "…"},
      {repeat("あ", 600), "１位：" + repeat("あ", 26) + "…"},
      {repeat("ｱ", 600), "１位：" + repeat("ｱ", 52) + "…"},               // half-width kana: one column each
      {"x" + repeat("\xFF", 600), "１位：x" + repeat("\xFF", 25) + "…"},  // not UTF-8: counted full width
      {repeat("x", 53) + "あ", "１位：" + repeat("x", 52) + "…"},         // a character that would not fit goes whole
  };
  for (const auto& [stored, caption] : cases) {
    // Only the first 40 bytes are named on failure, as some of these values run to hundreds of
    // characters.
    EXPECT_EQ(HighScoreMenuCaption(1, stored), caption) << stored.substr(0, 40);
  }
}

// Leading spaces, a sign, digits and one decimal point are read, and the rest is ignored. Text
// without a digit at its start gives 0 instead of an error. Unlike strtod it takes no exponent, so
// "1e3" is 1, and a comma ends the number, so "1,5" is 1 too.
TEST(LeadingNumber, Table) {
  const std::pair<const char*, double> cases[] = {
      {"123.45", 123.45}, {"12", 12}, {"12.5km", 12.5}, {".5", 0.5},  {"5.", 5},  {"-3.5", -3.5},
      {"+2", 2},          {"  7", 7}, {"1.2.3", 1.2},   {"0012", 12}, {"1,5", 1}, {"1e3", 1},
      {"abc", 0},         {"", 0},    {".", 0},         {"-", 0},     {"-.x", 0}, {"x12", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(LeadingNumber(text), value) << '"' << text << '"';
}

}  // namespace
