// Reading profile strings: name matching, trimming, damaged files and the caller's buffer size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "win32/Profile.h"

namespace {

using namespace std::string_literals;

// The count is the number the call returned, kept beside the text so that a test can check both.
struct ReadResult {
  std::string text;
  DWORD count;
};

// The buffer is one byte longer than the size told to the call and filled with '#', so a
// terminator that was never written shows up as '#'. With size 4 and the value abcdef the call
// returns 3 and the buffer holds abc, a NUL and then '#' bytes. Even a wrong count equal to size
// would still index a filled byte.
ReadResult Read(const std::string& file, const char* section, const char* key, const char* fallback = "dflt",
                DWORD size = 512) {
  std::string buffer(size + 1, '#');
  const DWORD count = GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, file.c_str());
  EXPECT_EQ(buffer[count], '\0') << "the copied text must be NUL-terminated";
  // Cutting by the count instead of at the first NUL keeps NUL bytes that belong to the value:
  // "ab\0cd" comes back as five characters.
  return {buffer.substr(0, count), count};
}

// The contents and the expected text are std::string because they may hold NUL bytes; the names go
// to the call as plain C strings. The name also becomes the test's name, so it must be unique and
// made of letters and digits.
struct ReadCase {
  const char* name;
  std::string contents;
  const char* section;
  const char* key;
  std::string expected;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the struct.
// Without it a failure would dump the struct's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class ProfileReadCases : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileReadCases, FindsTheFirstMatchingValue) {
  const ReadCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  WriteBytes(file, c.contents);
  // The fallback is left at "dflt", so a key that was not found reads as "dflt" while a key with
  // an empty value reads as "".
  const ReadResult result = Read(file, c.section, c.key);
  EXPECT_EQ(result.text, c.expected);
  // The terminator is not counted: the value abc must give 3.
  EXPECT_EQ(result.count, c.expected.size());
}

// At 102,400 characters this is far longer than the 512-byte buffer used for reading. It has no
// equals sign, so inside a section it is just another key name to step over.
const std::string kLongLine(100 * 1024, 'x');

// Literals with a NUL inside need the s suffix, or the string would end at the first NUL. A line
// without an equals sign counts as the key, so in "key\nkey=real" the first line wins and the
// default comes back. A header's name runs to the last bracket: "[Data]x]" is the section
// "Data]x", not "Data". Quotes are dropped only as a matching pair around the already trimmed
// value, and one quote character by itself is no pair. A lone carriage return ends a line as a
// line feed does.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileReadCases,
    testing::Values(
        ReadCase{"NamesIgnoreCase", "[Data]\r\nHiScore1=abc\r\n", "dATA", "HISCORE1", "abc"},
        ReadCase{"BlanksAroundNamesAndValue", "  [ Data ]  \r\n  key  =  spaced value \t\r\n", "Data", "key",
                 "spaced value"},
        ReadCase{"MissingSection", "[Other]\nkey=1\n", "Data", "key", "dflt"},
        ReadCase{"MissingKey", "[Data]\nother=1\n", "Data", "key", "dflt"},
        ReadCase{"KeyOfTheNextSectionIsNotOurs", "[Data]\n[Other]\nkey=1\n", "Data", "key", "dflt"},
        ReadCase{"KeyBeforeAnySection", "key=orphan\n[Data]\n", "Data", "key", "dflt"},
        ReadCase{"EmptyValueIsNotMissing", "[Data]\nkey=\n", "Data", "key", ""},
        ReadCase{"ValueKeepsLaterEquals", "[Data]\nkey=a=b\n", "Data", "key", "a=b"},
        ReadCase{"ByteOrderMarkBeforeFirstSection", "\xEF\xBB\xBF[Data]\r\nkey=bom\r\n", "Data", "key", "bom"},
        ReadCase{"LineFeedsOnly", "[Data]\nkey=lf\n", "Data", "key", "lf"},
        ReadCase{"LastLineWithoutLineEnd", "[Data]\r\nkey=last", "Data", "key", "last"},
        ReadCase{"BinaryBytesAround", "\0\x01\xff junk\n[Data]\n\0bin=\x02\nkey=after\n"s, "Data", "key", "after"},
        ReadCase{"NulInsideValueIsCopied", "[Data]\nkey=ab\0cd\n"s, "Data", "key", "ab\0cd"s},
        ReadCase{"LineWithoutEqualsIsTheKeyAndReadsAsTheDefault", "[Data]\nkey\nkey=real\n", "Data", "key", "dflt"},
        ReadCase{"LineWithoutEqualsNamesItsTrimmedText", "[Data]\n  key \t\nkey=real\n", "Data", "KEY", "dflt"},
        ReadCase{"CommentLineIsNoKey", "[Data]\n;key=commented\nkey=live\n", "Data", "key", "live"},
        ReadCase{"UnclosedBracketIsNoSection", "[Data\nkey=1\n", "Data", "key", "dflt"},
        ReadCase{"DuplicateSectionsFirstWins", "[Data]\nkey=first\n[DATA]\nkey=second\n", "Data", "key", "first"},
        ReadCase{"DuplicateKeysFirstWins", "[Data]\nkey=first\nKEY=second\n", "Data", "key", "first"},
        ReadCase{"DoubleQuotesAroundTheValueAreDropped", "[Data]\nkey=\"123\"\n", "Data", "key", "123"},
        ReadCase{"QuotesCountAfterTrimmingAndKeepInnerBlanks", "[Data]\nkey=  \" a b \"  \n", "Data", "key", " a b "},
        ReadCase{"SingleQuotesAroundTheValueAreDropped", "[Data]\nkey='x'\n", "Data", "key", "x"},
        ReadCase{"EmptyQuotesAreAnEmptyValue", "[Data]\nkey=\"\"\n", "Data", "key", ""},
        ReadCase{"OpeningQuoteAloneStays", "[Data]\nkey=\"123\n", "Data", "key", "\"123"},
        ReadCase{"QuoteInsideStays", "[Data]\nkey=12\"3\n", "Data", "key", "12\"3"},
        ReadCase{"ClosingQuoteAloneStays", "[Data]\nkey=123\"\n", "Data", "key", "123\""},
        ReadCase{"DifferentQuotesStay", "[Data]\nkey=\"x'\n", "Data", "key", "\"x'"},
        ReadCase{"OneQuoteCharacterStays", "[Data]\nkey=\"\n", "Data", "key", "\""},
        ReadCase{"LoneCarriageReturnsEndLines", "[Data]\rother=1\rkey=cr\r", "Data", "key", "cr"},
        ReadCase{"LoneCarriageReturnEndsAValue", "[Data]\r\nkey=cut\r[Other]\r\n", "Data", "key", "cut"},
        ReadCase{"LoneCarriageReturnEndsAHeader", "[Other]\rkey=other\r\n[Data]\r\nkey=data\r\n", "Other", "key",
                 "other"},
        ReadCase{"CtrlZAfterTheValueIsTrimmed", "[Data]\nkey=z \x1a\x1a\n", "Data", "key", "z"},
        ReadCase{"CtrlZEndingTheFileIsTrimmed", "[Data]\nkey=z\x1a", "Data", "key", "z"},
        ReadCase{"CtrlZAroundNamesIsTrimmed", "[Data\x1a]\x1a\nkey\x1a=z\n", "Data", "key", "z"},
        ReadCase{"CtrlZInsideTheValueStays", "[Data]\nkey=a\x1a b\n", "Data", "key", "a\x1a b"},
        ReadCase{"HeaderNameEndsAtTheLastBracket", "[Data]x]\nkey=1\n[Data]\nkey=2\n", "Data", "key", "2"},
        ReadCase{"HeaderWithTwoBracketsIsFoundByItsWholeName", "[Data]\nkey=1\n[ Data]x ]\nkey=2\n", "data]X", "key",
                 "2"},
        ReadCase{"TextAfterTheLastBracketIsIgnored", "[Data] ; note\nkey=1\n", "Data", "key", "1"},
        ReadCase{"NulEndsAKeyName", "[Data]\nkey\0junk=after nul\n"s, "Data", "key", "after nul"},
        ReadCase{"NulEndsASectionName", "[Data\0junk]\nkey=1\n"s, "Data", "key", "1"},
        ReadCase{"NulEndsAKeyLineWithoutEquals", "[Data]\nkey\0junk\nkey=real\n"s, "Data", "key", "dflt"},
        ReadCase{"NameBeforeTheNulMustMatchWhole", "[Data]\nke\0y=1\nkey=2\n"s, "Data", "key", "2"},
        ReadCase{"HundredKilobyteLineBefore", "[Data]\n" + kLongLine + "\nkey=after long\n", "Data", "key",
                 "after long"}),
    [](const testing::TestParamInfo<ReadCase>& tested) { return std::string(tested.param.name); });

TEST(ProfileRead, MissingFileGivesTheDefaultOrEmpty) {
  TempFolder folder;
  const std::string file = folder.File("absent.ini");
  EXPECT_EQ(Read(file, "Data", "key", "dflt").text, "dflt");
  // A null default stands for an empty string, so the result is a bare terminator and a count of
  // 0.
  const ReadResult empty = Read(file, "Data", "key", nullptr);
  EXPECT_EQ(empty.text, "");
  EXPECT_EQ(empty.count, 0u);
  EXPECT_EQ(Read(folder.File("no/such/folder.ini"), "Data", "key").text, "dflt");
}

// Windows hands the default out without the spaces it ends in and without matching quotes, file or no file.
TEST(ProfileRead, DefaultLosesTrailingSpacesAndQuotes) {
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  WriteBytes(file, "[Data]\nother=1\n");
  // Only spaces at the end go: a trailing tab stays, and three spaces shrink to one, so the first
  // character survives. Quotes are looked at after that trimming, which is why "dflt" in quotes
  // with two spaces behind it loses both. Leading spaces are kept, and quotes standing behind them
  // are no longer the outermost characters, so they stay too.
  const struct {
    const char* fallback;
    std::string expected;
  } cases[] = {
      {"  dflt  ", "  dflt"}, {"dflt\t", "dflt\t"}, {"   ", " "},           {"\"dflt\"  ", "dflt"},
      {"'x'", "x"},           {"\"x", "\"x"},       {"  \"x\"", "  \"x\""}, {"", ""},
  };
  for (const auto& c : cases) {
    // The default can be reached in two ways, a file without the key and no file at all, and both
    // must shape it alike.
    for (const std::string& path : {file, folder.File("absent.ini")}) {
      const ReadResult result = Read(path, "Data", "key", c.fallback);
      EXPECT_EQ(result.text, c.expected) << testing::PrintToString(c.fallback) << " in " << path;
      EXPECT_EQ(result.count, c.expected.size()) << testing::PrintToString(c.fallback) << " in " << path;
    }
  }
}

// Linux lets a directory be opened for reading and fails only when its bytes are read, so a
// successful open does not prove there is a file to parse.
TEST(ProfileRead, DirectoryInTheFilesPlaceReadsAsMissing) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("game.ini"));
  EXPECT_EQ(Read(folder.File("game.ini"), "Data", "key", nullptr).text, "");
}

// The size includes the terminator. Size 4 leaves room for abc and a count of 3, size 1 holds the
// terminator alone, and the default is cut by the same rule: "defaults" in 5 bytes is "defa".
TEST(ProfileRead, ValueAndDefaultAreCutToTheBuffer) {
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  WriteBytes(file, "[Data]\nkey=abcdef\n");
  EXPECT_EQ(Read(file, "Data", "key", nullptr, 4).text, "abc");
  EXPECT_EQ(Read(file, "Data", "key", nullptr, 4).count, 3u);
  EXPECT_EQ(Read(file, "Data", "key", nullptr, 1).count, 0u);
  EXPECT_EQ(Read(file, "Data", "missing", "defaults", 5).text, "defa");
}

TEST(ProfileRead, HundredKilobyteValueIsCutToTheBuffer) {
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  WriteBytes(file, "[Data]\r\nkey=" + kLongLine + "\r\n");
  // A size of 511 leaves 510 bytes for text, so the count must be what was copied and not the
  // value's full 102,400.
  const ReadResult result = Read(file, "Data", "key", nullptr, 511);
  EXPECT_EQ(result.count, 510u);
  EXPECT_EQ(result.text, kLongLine.substr(0, 510));
}

}  // namespace
