// Profile files saved in UTF-16LE with a byte-order mark: read and rewritten in UTF-16LE, every other character kept,
// and damaged ones left alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempFolder.h"
#include "win32/Profile.h"

namespace {

using namespace std::string_literals;

// The fixed buffer takes at most 255 bytes of text, so the expected values must stay shorter than
// that in UTF-8. A missing key reads as "dflt".
std::string Read(const std::string& file, const char* section, const char* key) {
  char buffer[256];
  const DWORD count = GetPrivateProfileStringA(section, key, "dflt", buffer, sizeof buffer, file.c_str());
  return std::string(buffer, count);
}

// The contents are given as text alone; Utf16LeFile turns them into the bytes of the file, mark
// included. The section and key are passed in UTF-8 even though the file holds UTF-16.
struct Utf16ReadCase {
  const char* name;
  std::u16string contents;
  const char* section;
  const char* key;
  std::string expected;  // in UTF-8, as the 8-bit calls hand out text
};

void PrintTo(const Utf16ReadCase& c, std::ostream* out) { *out << c.name; }

class Utf16ReadCases : public testing::TestWithParam<Utf16ReadCase> {};

TEST_P(Utf16ReadCases, ReadAsUtf8) {
  const Utf16ReadCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  WriteBytes(file, Utf16LeFile(c.contents));
  EXPECT_EQ(Read(file, c.section, c.key), c.expected);
}

// U+1F600 takes two 16-bit units in the file and must come back as one four-byte UTF-8 sequence,
// not as two separately converted halves. Line ends, trimming and case are handled as in 8-bit
// files: "data" finds [Data], and the blanks around the value go.
INSTANTIATE_TEST_SUITE_P(
    Files, Utf16ReadCases,
    testing::Values(Utf16ReadCase{"AsciiValue", u"[Data]\r\nHISCORE1=2005/03/14 15:09:26,12\r\n", "data", "hiscore1",
                                  "2005/03/14 15:09:26,12"},
                    Utf16ReadCase{"NonAsciiNamesAndValue", u"[データ]\r\n名前=ポコ\r\n", "データ", "名前", "ポコ"},
                    Utf16ReadCase{"SurrogatePairInTheValue", u"[Data]\nk= \U0001F600x\U00010348 \n", "Data", "k",
                                  "\U0001F600x\U00010348"},
                    Utf16ReadCase{"LoneCrLineEnds", u"[Data]\rk=v\r", "Data", "k", "v"},
                    Utf16ReadCase{"MissingKey", u"[Data]\r\nother=1\r\n", "Data", "k", "dflt"}),
    [](const testing::TestParamInfo<Utf16ReadCase>& tested) { return std::string(tested.param.name); });

// A null key with a null value asks for the whole section to be deleted. Both before and after are
// text without the mark.
struct Utf16WriteCase {
  const char* name;
  std::u16string before;
  const char* section;
  const char* key;
  const char* value;  // in UTF-8
  std::u16string after;
};

void PrintTo(const Utf16WriteCase& c, std::ostream* out) { *out << c.name; }

class Utf16WriteCases : public testing::TestWithParam<Utf16WriteCase> {};

// The whole file is compared as bytes, so a lost mark, a changed byte order or a damaged
// neighbouring line fails the test as surely as a wrong value.
TEST_P(Utf16WriteCases, StayUtf16KeepingEveryOtherCharacter) {
  const Utf16WriteCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  WriteBytes(file, Utf16LeFile(c.before));
  EXPECT_EQ(WritePrivateProfileStringA(c.section, c.key, c.value, file.c_str()), TRUE);
  EXPECT_EQ(ReadBytes(file), Utf16LeFile(c.after));
}

// A new line takes the line end the file already uses: c=3 goes in with a bare line feed because
// the lines around it end that way. A file with nothing after its mark has no line end to copy and
// gets CR LF. The NUL case needs the s suffix on its u16 literals, or both texts would stop at the
// x.
INSTANTIATE_TEST_SUITE_P(
    Files, Utf16WriteCases,
    testing::Values(Utf16WriteCase{"ReplacesAValueAmongOtherScripts",
                                   u"; メモ \U0001F3C1\r\n[Data]\r\nHISCORE1=1\r\n[他]\r\n名前=値 \U0001F600\r\n",
                                   "Data", "HISCORE1", "2",
                                   u"; メモ \U0001F3C1\r\n[Data]\r\nHISCORE1=2\r\n[他]\r\n名前=値 \U0001F600\r\n"},
                    Utf16WriteCase{"AddsAKeyWithTheFilesLineEnds", u"[Data]\na=é\n[Other]\nb=ß\n", "Data", "c", "3",
                                   u"[Data]\na=é\nc=3\n[Other]\nb=ß\n"},
                    Utf16WriteCase{"FileHoldingOnlyTheMarkGetsItsFirstSection", u"", "Data", "HISCORE1", "1",
                                   u"[Data]\r\nHISCORE1=1\r\n"},
                    Utf16WriteCase{"NonAsciiNamesAndValueGoInAsUtf16", u"[Data]\r\n", "Ünïcode", "名", "\U0001F600 ok",
                                   u"[Data]\r\n[Ünïcode]\r\n名=\U0001F600 ok\r\n"},
                    Utf16WriteCase{"NulCharactersAreKept", u"[Data]\r\nx\0y=1\r\na=1\r\n"s, "Data", "a", "2",
                                   u"[Data]\r\nx\0y=1\r\na=2\r\n"s},
                    Utf16WriteCase{"DeletingTheSectionLeavesTheRest", u"[Data]\r\na=1\r\n[他]\r\nb=2\r\n", "Data",
                                   nullptr, nullptr, u"[他]\r\nb=2\r\n"}),
    [](const testing::TestParamInfo<Utf16WriteCase>& tested) { return std::string(tested.param.name); });

// A file that starts with the UTF-16LE mark but cannot be UTF-16: reading it gives the default, and a write is
// refused rather than replacing what it holds.
struct DamagedCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedUtf16Cases : public testing::TestWithParam<DamagedCase> {};

// Each damaged file starts with a well-formed [Data] section holding a=1. Getting "dflt" back
// therefore shows that the file is rejected as a whole, not read up to the damage.
TEST_P(DamagedUtf16Cases, IsNeitherReadNorReplaced) {
  const DamagedCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  WriteBytes(file, c.bytes);
  EXPECT_EQ(Read(file, "Data", "a"), "dflt");
  EXPECT_EQ(WritePrivateProfileStringA("Data", "a", "2", file.c_str()), FALSE);
  EXPECT_EQ(ReadBytes(file), c.bytes);
  EXPECT_EQ(folder.Names(), std::set<std::string>{"game.ini"}) << "no temporary file may stay behind";
}

// The mark and 13 characters make 28 bytes. The damage is appended to this, so one extra byte
// gives an odd length.
const std::string kWellFormed = Utf16LeFile(u"[Data]\r\na=1\r\n");

// Bytes are in little-endian order, so 3D D8 is the high surrogate D83D and 00 DE the low
// surrogate DE00. In TwoHighSurrogates the last two units form a proper pair, which leaves the
// first one alone. LowSurrogateAlone puts more good text after the damage, with substr(2) dropping
// the second mark, so the fault sits in the middle of the file.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedUtf16Cases,
    testing::Values(DamagedCase{"OddByteCount", kWellFormed + "x"},
                    DamagedCase{"HighSurrogateAtTheEnd", kWellFormed + "\x3D\xD8"},
                    DamagedCase{"HighSurrogateBeforeAnAsciiCharacter", kWellFormed + "\x3D\xD8x\0"s},
                    DamagedCase{"TwoHighSurrogates", kWellFormed + "\x3D\xD8\x3D\xD8\x00\xDE"s},
                    DamagedCase{"LowSurrogateAlone", kWellFormed + "\x00\xDE"s + kWellFormed.substr(2)}),
    [](const testing::TestParamInfo<DamagedCase>& tested) { return std::string(tested.param.name); });

// Text that is not UTF-8 has no UTF-16 form; the file stays as it was.
TEST(Utf16Write, ValueThatIsNotUtf8IsRefused) {
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  WriteBytes(file, kWellFormed);
  // Each value breaks UTF-8 in its own way: a byte that never occurs, a lead byte with nothing
  // after it, an overlong form of '/', an encoded surrogate (D800), a code point past U+10FFFF
  // (110000), and a three-byte sequence cut after two.
  for (const char* value : {"\xFF", "caf\xE9", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE3\x81"}) {
    EXPECT_EQ(WritePrivateProfileStringA("Data", "a", value, file.c_str()), FALSE) << value;
  }
  EXPECT_EQ(ReadBytes(file), kWellFormed);
}

// A byte-level file keeps bytes that are not UTF-8; only UTF-16 files need the conversion.
TEST(Utf16Write, EightBitFileTakesAnyBytes) {
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  WriteBytes(file, "[Data]\r\na=1\r\n");
  ASSERT_EQ(WritePrivateProfileStringA("Data", "a", "caf\xE9", file.c_str()), TRUE);
  // E9 must be stored as the single byte it was, neither refused nor converted.
  EXPECT_EQ(ReadBytes(file), "[Data]\r\na=caf\xE9\r\n");
}

}  // namespace
