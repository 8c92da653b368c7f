// Our profile strings against the system's own: the same files read by pk::GetPrivateProfileStringA and by the
// real ::GetPrivateProfileStringA must give the same text and count, apart from the few cases marked with the reason
// ours reads otherwise; and what either writer writes, the other reads back.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "WindowsTestFolder.h"
#include "win32/Profile.h"
#include "windows/NativeWindows.h"

namespace {

using namespace std::string_literals;

// Puts the same lookup or write through both implementations on real files and compares the
// outcomes. For reads, a ReadCase supplies the file's bytes and a Lookup; OursRead and SystemRead
// both go through ReadWith, which owns the buffer, checks its bounds and returns a ReadResult. The
// system's result is the expected value unless the case states its own. For writes, each
// implementation changes its own copy of the same starting file, and the other one reads it back.
struct ReadResult {
  std::string text;
  pk::DWORD count;
  friend bool operator==(const ReadResult&, const ReadResult&) = default;
};

std::ostream& operator<<(std::ostream& out, const ReadResult& result) {
  // PrintToString escapes control bytes and NULs, so a failure message shows differences that raw
  // output would hide.
  return out << testing::PrintToString(result.text) << " (count " << result.count << ")";
}

// One call's arguments. The size counts the terminating NUL, so a size of 5 leaves room for four
// characters. A null fallback is a case of its own and is passed on as it is.
struct Lookup {
  const char* section;
  const char* key;
  const char* fallback;
  pk::DWORD size;
};

constexpr pk::DWORD kRoomy = 256;

// The buffer is one byte longer than the size passed, so a call that writes past its size shows in the text.
template <typename Read>
ReadResult ReadWith(Read read, const Lookup& lookup) {
  // With a size of 5 the buffer holds six '#'. Reading "abcdefghij" may fill indexes 0 to 3 and
  // put the NUL at 4, for a count of 4; index 5 must still be '#'.
  std::string buffer(lookup.size + 1, '#');
  const auto count = static_cast<pk::DWORD>(read(buffer.data()));
  // The count leaves out the NUL, so it stays below the size even when the value was cut short.
  // With a size of 1, only 0 passes.
  EXPECT_LT(count, lookup.size);
  EXPECT_EQ(buffer[count], '\0') << "the copied text must be NUL-terminated";
  EXPECT_EQ(buffer[lookup.size], '#') << "written beyond the size passed";
  // The text is cut by the returned count, not at the first NUL, so a value with a NUL inside
  // keeps its full length in the comparison.
  return {buffer.substr(0, count), count};
}

// The shared code names files in UTF-8; the system's A calls take the ANSI code page. The test folders are ASCII,
// where the two agree.
ReadResult OursRead(const std::string& file, const Lookup& lookup) {
  return ReadWith(
      [&](char* buffer) {
        return pk::GetPrivateProfileStringA(lookup.section, lookup.key, lookup.fallback, buffer, lookup.size,
                                            file.c_str());
      },
      lookup);
}

// The system looks for a name without a path in the Windows directory, so the file has to be given
// with its folder.
ReadResult SystemRead(const std::string& file, const Lookup& lookup) {
  return ReadWith(
      [&](char* buffer) {
        return ::GetPrivateProfileStringA(lookup.section, lookup.key, lookup.fallback, buffer, lookup.size,
                                          file.c_str());
      },
      lookup);
}

// One file and one lookup. The last two members have defaults, so a case in which both readers
// agree leaves them out, and its expected text is not written down: it is whatever the system
// returns.
struct ReadCase {
  const char* name;
  std::optional<std::string> contents;  // the file's bytes as they are; nullopt: no file
  Lookup lookup;
  // Empty when both readers must agree; otherwise why ours reads the file otherwise, and what it reads.
  const char* oursDiffers = "";
  std::string oursReads = {};
};

// Names the case in gtest's output in place of a dump of its members.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class WindowsProfileAgreement : public testing::TestWithParam<ReadCase> {};

TEST_P(WindowsProfileAgreement, OursReadsAsTheSystemDoes) {
  const ReadCase& c = GetParam();
  const WindowsTestFolder folder("pokoracer ini ");
  const std::string file = folder.File("game.ini");
  // Without contents no file is made, which is not the same as an empty string: MissingFile looks
  // up a path that does not exist, EmptyFile a file of zero bytes.
  if (c.contents) PutBytes(file, *c.contents);
  const ReadResult system = SystemRead(file, c.lookup);
  const ReadResult ours = OursRead(file, c.lookup);
  // An empty reason marks a case where both must agree.
  if (*c.oursDiffers == '\0') {
    EXPECT_EQ(ours, system);
  } else {
    EXPECT_EQ(ours, (ReadResult{c.oursReads, static_cast<pk::DWORD>(c.oursReads.size())})) << c.oursDiffers;
    // Keeps the list of exceptions honest: a marked case fails as soon as the two readers agree.
    // For NulInsideTheValue ours returns five bytes with a count of 5, while the system stops
    // after "ab".
    EXPECT_NE(ours, system) << "marked as a difference, but the system reads it as ours does";
  }
}

// The word "dflt" occurs in none of the files below, so finding it in a result means that the
// fallback was used and not a value from the file.
const Lookup kDataKey{"Data", "key", "dflt", kRoomy};

// ASCII text as the bytes of a UTF-16LE file with its byte-order mark.
std::string Utf16Le(std::string_view ascii) {
  // Each character becomes its own byte followed by a zero, so 'k' is written as 6B 00. That is
  // right for ASCII only. The list form of append keeps the zero byte, which a C string would
  // drop.
  std::string bytes = "\xFF\xFE";
  for (const char c : ascii) bytes.append({c, '\0'});
  return bytes;
}

// Contents with a NUL inside need the s suffix: without it the string would be built from a char
// pointer and end at the first NUL, so the bytes the case is about would never reach the file.
// Cases with a size of 5 or 1 test cutting short; four characters just fit into 5, "abcdefghij"
// does not. The case name becomes part of the test's name, so a new one must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, WindowsProfileAgreement,
    testing::Values(
        ReadCase{"CrLfLineEnds", "[Data]\r\nother=1\r\nkey=crlf\r\n", kDataKey},
        ReadCase{"LfLineEnds", "[Data]\nother=1\nkey=lf\n", kDataKey},
        ReadCase{"NoFinalLineEnd", "[Data]\r\nkey=last", kDataKey},
        ReadCase{"BlanksAroundNamesEqualsAndValue", "  [Data]  \r\n \t key \t = \t spaced value \t \r\n", kDataKey},
        ReadCase{"BlanksInsideTheBrackets", "[ Data ]\r\nkey=inner\r\n", kDataKey},
        ReadCase{"BlanksAroundTheNamesAsked", "[Data]\r\nkey=asked\r\n", {"  Data \t", " key  ", "dflt", kRoomy}},
        ReadCase{"NamesDifferingInCase", "[dAtA]\r\nKEY=case\r\n", {"DATA", "Key", "dflt", kRoomy}},
        ReadCase{"SectionTwiceFirstWins", "[Data]\r\nkey=first\r\n[DATA]\r\nkey=second\r\n", kDataKey},
        ReadCase{"SectionTwiceKeyOnlyInTheSecond", "[Data]\r\nother=1\r\n[data]\r\nkey=second\r\n", kDataKey},
        ReadCase{"KeyTwiceFirstWins", "[Data]\r\nkey=first\r\nKey=second\r\n", kDataKey},
        ReadCase{"KeyBeforeAnySection", "key=orphan\r\n[Data]\r\nother=1\r\n", kDataKey},
        ReadCase{"CommentLineIsNoKey", "[Data]\r\n;key=commented\r\nkey=live\r\n", kDataKey},
        ReadCase{"CommentLineAlone", "[Data]\r\n;key=commented\r\n", kDataKey},
        ReadCase{"BlankValue", "[Data]\r\nkey=\r\n", kDataKey},
        ReadCase{"BlanksOnlyValue", "[Data]\r\nkey=  \t \r\n", kDataKey},
        ReadCase{"LineWithoutEquals", "[Data]\r\nkey\r\nkey=later\r\n", kDataKey},
        ReadCase{"LineWithoutEqualsOtherName", "[Data]\r\nnot a key\r\nkey=after\r\n", kDataKey},
        ReadCase{"ValueKeepsLaterEquals", "[Data]\r\nkey=a=b\r\n", kDataKey},
        ReadCase{"QuotedValue", "[Data]\r\nkey=\" quoted \"\r\n", kDataKey},
        ReadCase{"ValueLongerThanTheBuffer", "[Data]\r\nkey=abcdefghij\r\n", {"Data", "key", "dflt", 5}},
        ReadCase{"ValueFillingTheBuffer", "[Data]\r\nkey=abcd\r\n", {"Data", "key", "dflt", 5}},
        ReadCase{"OneByteBuffer", "[Data]\r\nkey=abcd\r\n", {"Data", "key", "dflt", 1}},
        ReadCase{"MissingFile", std::nullopt, kDataKey},
        ReadCase{"MissingFileNullDefault", std::nullopt, {"Data", "key", nullptr, kRoomy}},
        ReadCase{"MissingFileDefaultWithBlanks", std::nullopt, {"Data", "key", "  dflt  ", kRoomy}},
        ReadCase{"MissingFileDefaultLongerThanTheBuffer", std::nullopt, {"Data", "key", "defaults", 5}},
        ReadCase{"MissingSection", "[Other]\r\nkey=1\r\n", kDataKey},
        ReadCase{"MissingKey", "[Data]\r\nother=1\r\n", kDataKey},
        ReadCase{"MissingKeyNullDefault", "[Data]\r\nother=1\r\n", {"Data", "key", nullptr, kRoomy}},
        ReadCase{"MissingKeyDefaultWithBlanks", "[Data]\r\nother=1\r\n", {"Data", "key", "  dflt  ", kRoomy}},
        ReadCase{"MissingKeyDefaultWithTab", "[Data]\r\nother=1\r\n", {"Data", "key", "dflt\t", kRoomy}},
        ReadCase{"MissingKeyDefaultOfBlanks", "[Data]\r\nother=1\r\n", {"Data", "key", "   ", kRoomy}},
        ReadCase{"MissingKeyQuotedDefault", "[Data]\r\nother=1\r\n", {"Data", "key", "\"dflt\"", kRoomy}},
        ReadCase{"MissingKeyQuotedDefaultEndingInSpaces", "[Data]\r\nother=1\r\n", {"Data", "key", "'x'  ", kRoomy}},
        ReadCase{"MissingKeyDefaultQuotedAfterSpaces", "[Data]\r\nother=1\r\n", {"Data", "key", "  \"x\"", kRoomy}},
        ReadCase{"MissingFileQuotedDefault", std::nullopt, {"Data", "key", "\"dflt\"", kRoomy}},
        ReadCase{"LineWithoutEqualsNullDefault", "[Data]\r\nkey\r\n", {"Data", "key", nullptr, kRoomy}},
        ReadCase{"LineWithoutEqualsBlanksAround", "[Data]\r\n  KEY \t\r\n", kDataKey},
        ReadCase{"NulInsideTheValue", "[Data]\r\nkey=ab\0cd\r\n"s, kDataKey,
                 "ours copies the value's bytes whole and counts them; the system's ends it at the NUL", "ab\0cd"s},
        ReadCase{"KeyOfTheNextSectionIsNotOurs", "[Data]\r\n[Other]\r\nkey=1\r\n", kDataKey},
        ReadCase{"Utf8ByteOrderMark", "\xEF\xBB\xBF[Data]\r\nkey=bom\r\n", kDataKey},
        ReadCase{"Utf8ByteOrderMarkAndTextOutsideTheCodePage", "\xEF\xBB\xBF[Data]\r\nkey=\xE5\xBE\x97\xE7\x82\xB9\r\n",
                 kDataKey,
                 "ours hands the UTF-8 of the file out as it is, as the shared code names everything in UTF-8; the "
                 "system's A call converts it to the ANSI code page, which cannot hold it",
                 "\xE5\xBE\x97\xE7\x82\xB9"},
        ReadCase{"Utf16LeByteOrderMark", Utf16Le("[Data]\r\nother=1\r\nkey=wide\r\n"), kDataKey},
        ReadCase{"EmptyFile", "", kDataKey},
        ReadCase{"LoneCarriageReturns", "[Data]\rother=1\rkey=cr\r[Other]\rkey=no\r", kDataKey},
        ReadCase{"CtrlZAroundNamesAndValue", "[Data\x1a]\x1a\r\nkey\x1a=z \x1a\r\n\x1a", kDataKey},
        ReadCase{"CtrlZInsideTheValue", "[Data]\r\nkey=a\x1a b\r\n", kDataKey},
        ReadCase{"HeaderNameEndsAtTheLastBracket", "[Data]x]\r\nkey=1\r\n[Data]\r\nkey=2\r\n", kDataKey},
        ReadCase{"TextAfterTheLastBracket", "[Data] ; note\r\nkey=1\r\n", kDataKey},
        ReadCase{"UnclosedBracket", "[Data\r\nkey=1\r\n", kDataKey},
        ReadCase{"NulEndsAKeyName", "[Data]\r\nkey\0junk=after nul\r\n"s, kDataKey},
        ReadCase{"NulEndsASectionName", "[Data\0junk]\r\nkey=1\r\n"s, kDataKey},
        ReadCase{"NameBeforeTheNulMustMatchWhole", "[Data]\r\nke\0y=1\r\nkey=2\r\n"s, kDataKey},
        ReadCase{"BinaryBytesAround", "\0\x01\xff junk\r\n[Data]\r\n\0bin=\x02\r\nkey=after\r\n"s, kDataKey},
        ReadCase{"OneQuoteAlone", "[Data]\r\nkey=\"123\r\n", kDataKey},
        ReadCase{"DifferentQuotes", "[Data]\r\nkey=\"x'\r\n", kDataKey},
        ReadCase{"SingleQuotes", "[Data]\r\nkey='x'\r\n", kDataKey},
        ReadCase{"OneQuoteCharacter", "[Data]\r\nkey=\"\r\n", kDataKey},
        ReadCase{"QuotedValueLongerThanTheBuffer", "[Data]\r\nkey=\"abcdef\"\r\n", {"Data", "key", "dflt", 5}},
        ReadCase{"LongLineBefore", "[Data]\r\n" + std::string(100 * 1024, 'x') + "\r\nkey=after long\r\n", kDataKey}),
    [](const testing::TestParamInfo<ReadCase>& tested) { return std::string(tested.param.name); });

// One write and what must be read back afterwards. The text read can differ from the value passed,
// since surrounding quotes and blanks do not survive the round trip: "70" in quotes comes back as
// 70, and 42 with blanks around it as 42.
struct WriteCase {
  const char* name;
  std::optional<std::string> before;  // the file before the write; nullopt: no file
  const char* section;
  const char* key;
  const char* value;
  std::string readsBack;
};

// As for ReadCase, the name alone identifies the case in the output.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class WindowsProfileWriteAgreement : public testing::TestWithParam<WriteCase> {};

// A high score written by either writer is read back by the other, with the other lines of the file intact.
TEST_P(WindowsProfileWriteAgreement, EachReadsWhatTheOtherWrote) {
  const WriteCase& c = GetParam();
  const WindowsTestFolder folder("pokoracer ini ");
  const std::string byOurs = folder.File("ours.ini");
  const std::string bySystem = folder.File("system.ini");
  // Both files start with the same bytes, so a difference afterwards comes from the writers. For a
  // case without them, the writers have to create the file.
  if (c.before) {
    PutBytes(byOurs, *c.before);
    PutBytes(bySystem, *c.before);
  }
  // The reads below mean nothing if a write failed, so both checks end the test. The system
  // promises only a nonzero result on success, hence the looser comparison for its call.
  ASSERT_EQ(pk::WritePrivateProfileStringA(c.section, c.key, c.value, byOurs.c_str()), pk::TRUE);
  ASSERT_NE(::WritePrivateProfileStringA(c.section, c.key, c.value, bySystem.c_str()), 0);

  // The read asks with the same spelling as the write. ReplacesByOtherCase therefore writes and
  // reads "hiscore2" in "DATA", while the file itself holds HISCORE2 under [Data].
  const Lookup written{c.section, c.key, "dflt", kRoomy};
  // The count is in bytes, not characters: the two kana of NAME1 take three bytes each in UTF-8,
  // so 6 is expected.
  const ReadResult expected{c.readsBack, static_cast<pk::DWORD>(c.readsBack.size())};
  EXPECT_EQ(SystemRead(byOurs, written), expected) << "ours wrote, the system read";
  EXPECT_EQ(OursRead(bySystem, written), expected) << "the system wrote, ours read";
  // Every file before a write holds [Keep] k=kept.
  const Lookup kept{"Keep", "k", "dflt", kRoomy};
  // A file that did not exist before the write has no [Keep] section, so the lookup has to give
  // the fallback. Both words happen to be four bytes long.
  const ReadResult keptValue = c.before ? ReadResult{"kept", 4} : ReadResult{"dflt", 4};
  EXPECT_EQ(SystemRead(byOurs, kept), keptValue) << "the other lines must stay";
  EXPECT_EQ(OursRead(bySystem, kept), keptValue) << "the other lines must stay";
}

// [Keep] stands ahead of the section being changed, so a writer that rebuilds the file wrongly
// from the top loses the line that every write case checks.
const std::string kScores = "[Keep]\r\nk=kept\r\n[Data]\r\nHISCORE1=10\r\nHISCORE2=20\r\n";

// The cases cover a new file, a new section, a new key and replaced values. LfFile starts from a
// file with bare line feeds, where both writers must still find the old line and leave [Keep]
// readable.
INSTANTIATE_TEST_SUITE_P(
    Files, WindowsProfileWriteAgreement,
    testing::Values(WriteCase{"NewFile", std::nullopt, "Data", "HISCORE1", "1234", "1234"},
                    WriteCase{"ReplacesAValue", kScores, "Data", "HISCORE1", "990", "990"},
                    WriteCase{"ReplacesByOtherCase", kScores, "DATA", "hiscore2", "880", "880"},
                    WriteCase{"NewKeyInASection", kScores, "Data", "HISCORE3", "30", "30"},
                    WriteCase{"NewSectionWithAUtf8Value", kScores, "Names", "NAME1", "ポコ", "ポコ"},
                    WriteCase{"QuotedValue", kScores, "Data", "HISCORE1", "\"70\"", "70"},
                    WriteCase{"BlanksAroundTheValue", kScores, "Data", "HISCORE1", " 42 \t", "42"},
                    WriteCase{"EmptyValue", kScores, "Data", "HISCORE1", "", ""},
                    WriteCase{"ValueWithInnerBlanks", kScores, "Data", "NAME1", "a b  c", "a b  c"},
                    WriteCase{"LfFile", "[Keep]\nk=kept\n[Data]\nHISCORE1=10\n", "Data", "HISCORE1", "5", "5"}),
    [](const testing::TestParamInfo<WriteCase>& tested) { return std::string(tested.param.name); });

}  // namespace
