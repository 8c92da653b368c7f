// Reading profile strings: name matching, trimming, damaged files and the caller's buffer size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "win32/Profile.h"

namespace {

using namespace std::string_literals;

struct ReadResult {
  std::string text;
  DWORD count;
};

ReadResult Read(const std::string& file, const char* section, const char* key, const char* fallback = "dflt",
                DWORD size = 512) {
  std::string buffer(size + 1, '#');
  const DWORD count = GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, file.c_str());
  EXPECT_EQ(buffer[count], '\0') << "the copied text must be NUL-terminated";
  return {buffer.substr(0, count), count};
}

struct ReadCase {
  const char* name;
  std::string contents;
  const char* section;
  const char* key;
  std::string expected;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class ProfileReadCases : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileReadCases, FindsTheFirstMatchingValue) {
  const ReadCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  WriteBytes(file, c.contents);
  const ReadResult result = Read(file, c.section, c.key);
  EXPECT_EQ(result.text, c.expected);
  EXPECT_EQ(result.count, c.expected.size());
}

const std::string kLongLine(100 * 1024, 'x');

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
        ReadCase{"BinaryBytesAround", "\0\x01\xff junk\n[Data]\n\0bin=\x02\nkey=after\n"s, "Data",
                 "key", "after"},
        ReadCase{"NulInsideValueIsCopied", "[Data]\nkey=ab\0cd\n"s, "Data", "key",
                 "ab\0cd"s},
        ReadCase{"LineWithoutEqualsIsNoKey", "[Data]\nkey\nkey=real\n", "Data", "key", "real"},
        ReadCase{"CommentLineIsNoKey", "[Data]\n;key=commented\nkey=live\n", "Data", "key", "live"},
        ReadCase{"UnclosedBracketIsNoSection", "[Data\nkey=1\n", "Data", "key", "dflt"},
        ReadCase{"DuplicateSectionsFirstWins", "[Data]\nkey=first\n[DATA]\nkey=second\n", "Data", "key", "first"},
        ReadCase{"DuplicateKeysFirstWins", "[Data]\nkey=first\nKEY=second\n", "Data", "key", "first"},
        ReadCase{"HundredKilobyteLineBefore", "[Data]\n" + kLongLine + "\nkey=after long\n", "Data", "key",
                 "after long"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ProfileRead, MissingFileGivesTheDefaultOrEmpty) {
  TempFolder folder;
  const std::string file = folder.File("absent.ini");
  EXPECT_EQ(Read(file, "Data", "key", "dflt").text, "dflt");
  const ReadResult empty = Read(file, "Data", "key", nullptr);
  EXPECT_EQ(empty.text, "");
  EXPECT_EQ(empty.count, 0u);
  EXPECT_EQ(Read(folder.File("no/such/folder.ini"), "Data", "key").text, "dflt");
}

TEST(ProfileRead, DirectoryInTheFilesPlaceReadsAsMissing) {
  TempFolder folder;
  std::filesystem::create_directory(folder.File("game.ini"));
  EXPECT_EQ(Read(folder.File("game.ini"), "Data", "key", nullptr).text, "");
}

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
  const ReadResult result = Read(file, "Data", "key", nullptr, 511);
  EXPECT_EQ(result.count, 510u);
  EXPECT_EQ(result.text, kLongLine.substr(0, 510));
}

}  // namespace
