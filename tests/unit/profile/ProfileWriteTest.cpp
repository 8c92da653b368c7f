// Writing profile strings: the whole resulting file, and failed writes that must leave the old file as it was.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "AsAPlayer.h"
#include "TempFolder.h"
#include "win32/Profile.h"

namespace {

using namespace std::string_literals;

// One call to WritePrivateProfileStringA, with the whole file before and after it. A null value
// asks for the key to be deleted, and a null key as well asks for the whole section to go.
struct WriteCase {
  // Becomes part of the gtest test name, so it may hold only letters, digits and underscores and
  // must be unique within the table.
  const char* name;
  std::optional<std::string> before;  // nullopt: no file
  const char* section;
  const char* key;
  const char* value;
  // nullopt: the file must still not exist after the call, which reports success all the same.
  std::optional<std::string> after;
};

// gtest finds this by argument-dependent lookup and prints the name in failure messages instead of
// a dump of the object's bytes.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class ProfileWriteCases : public testing::TestWithParam<WriteCase> {};

// Each case gets its own folder, so the count of names at the end covers just what this one call
// left there.
TEST_P(ProfileWriteCases, ChangesOnlyWhatWasAskedFor) {
  const WriteCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  if (c.before) WriteBytes(file, *c.before);
  EXPECT_EQ(WritePrivateProfileStringA(c.section, c.key, c.value, file.c_str()), TRUE);
  // The comparison is of raw bytes, so a line end turned from CR into CR LF, or bytes lost after a
  // NUL, fails the case even where the values would still read the same.
  EXPECT_EQ(ReadBytes(file), c.after);
  EXPECT_EQ(folder.Names().size(), c.after ? 1u : 0u) << "no temporary file may stay behind";
}

// 102400 bytes with no line end inside: a fixed-size line buffer would cut or split it. It holds
// no equals sign either, so it must pass through as a line that is not the key being sought.
const std::string kLongLine(100 * 1024, 'x');

// Names match without regard to case, but a replaced line takes the caller's spelling:
// HISCORE1=old written as "hiscore1" becomes hiscore1=new. A new key goes straight after the
// section's last key, ahead of trailing comments and blank lines: a=1, then c=3, then ";
// trailing". A new file gets CR LF, while a line added to an existing file follows the line ends
// already there. Texts with a NUL inside need the s suffix; without it the conversion to
// std::string would stop at the NUL and the case would test a shorter file.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileWriteCases,
    testing::Values(
        WriteCase{"CreatesFileSectionAndKey", std::nullopt, "Data", "HISCORE1", "v", "[Data]\r\nHISCORE1=v\r\n"},
        WriteCase{"ReplacesInPlaceKeepingEverythingElse",
                  "; top\n[First]\na=1\n\n[Data]\n; note\nHISCORE1=old\nHISCORE2=x\n[Last]\nz=9\n", "data", "hiscore1",
                  "new", "; top\n[First]\na=1\n\n[Data]\n; note\nhiscore1=new\nHISCORE2=x\n[Last]\nz=9\n"},
        WriteCase{"NewKeyFollowsTheSectionsLastKey", "[Data]\na=1\n; trailing\n\n[Other]\nb=2\n", "Data", "c", "3",
                  "[Data]\na=1\nc=3\n; trailing\n\n[Other]\nb=2\n"},
        WriteCase{"NewKeyInAnEmptySection", "[Data]\n[Other]\n", "Data", "k", "v", "[Data]\nk=v\n[Other]\n"},
        WriteCase{"NewSectionAtTheEnd", "[Other]\nb=2\n", "Data", "k", "v", "[Other]\nb=2\n[Data]\nk=v\n"},
        WriteCase{"LastLineWithoutLineEndGetsOne", "[Other]\nb=2", "Data", "k", "v", "[Other]\nb=2\n[Data]\nk=v\n"},
        WriteCase{"CrLfFileStaysCrLf", "[Data]\r\na=1\r\n", "Data", "b", "2", "[Data]\r\na=1\r\nb=2\r\n"},
        WriteCase{"EmptyValueWritesKeyAndEquals", "[Data]\na=1\n", "Data", "a", "", "[Data]\na=\n"},
        WriteCase{"NullValueDeletesTheKey", "[Data]\na=1\nb=2\n", "Data", "A", nullptr, "[Data]\nb=2\n"},
        WriteCase{"NullKeyDeletesTheSection", "[A]\nx=1\n[Data]\na=1\n; c\n[B]\ny=2\n", "Data", nullptr, nullptr,
                  "[A]\nx=1\n[B]\ny=2\n"},
        WriteCase{"DeletingFromNoFileCreatesNone", std::nullopt, "Data", "a", nullptr, std::nullopt},
        WriteCase{"ByteOrderMarkIsKept", "\xEF\xBB\xBF[Data]\r\na=1\r\n", "Data", "a", "2",
                  "\xEF\xBB\xBF[Data]\r\na=2\r\n"},
        WriteCase{"DuplicatesChangeOnlyTheFirst", "[Data]\na=1\na=2\n[data]\na=3\n", "Data", "a", "9",
                  "[Data]\na=9\na=2\n[data]\na=3\n"},
        WriteCase{"BinaryJunkIsKept", "\0\xff\xfe junk\r\n[Data]\r\nno equals\r\n\x01\x02=\x03\r\na=1\r\n"s, "Data",
                  "a", "2", "\0\xff\xfe junk\r\n[Data]\r\nno equals\r\n\x01\x02=\x03\r\na=2\r\n"s},
        WriteCase{"LoneCrFileKeepsItsLines", "[Data]\ra=1\r[Other]\rb=2\r", "Data", "a", "2",
                  "[Data]\ra=2\r[Other]\rb=2\r"},
        WriteCase{"NewLineInALoneCrFileEndsInCr", "[Data]\ra=1\r[Other]\rb=2\r", "Data", "c", "3",
                  "[Data]\ra=1\rc=3\r[Other]\rb=2\r"},
        WriteCase{"ReplacedLineKeepsItsLoneCrAndTheHeaderAfterIt", "[Data]\r\na=1\r[Other]\r\nb=2\r\n", "Data", "a",
                  "9", "[Data]\r\na=9\r[Other]\r\nb=2\r\n"},
        WriteCase{"EveryLineKeepsItsOwnLineEnd", "[A]\nx=1\r\n[Data]\ra=1\r\r\n\n; end\r", "Data", "a", "2",
                  "[A]\nx=1\r\n[Data]\ra=2\r\r\n\n; end\r"},
        WriteCase{"QuotedValueIsReplacedWhole", "[Data]\na=\"1\"\nb=\"2\n", "Data", "a", "3", "[Data]\na=3\nb=\"2\n"},
        WriteCase{"HalfQuotedValueIsReplacedWhole", "[Data]\na=\"1\nb=2\"\n", "Data", "b", "3", "[Data]\na=\"1\nb=3\n"},
        WriteCase{"KeyLineWithoutEqualsIsReplaced", "[Data]\na\nb=1\n", "Data", "A", "2", "[Data]\nA=2\nb=1\n"},
        WriteCase{"KeyLineWithoutEqualsIsDeleted", "[Data]\na\nb=1\n", "Data", "a", nullptr, "[Data]\nb=1\n"},
        WriteCase{"KeyNamedUpToANulIsReplaced", "[Data]\na\0junk=1\nb=1\n"s, "Data", "a", "2", "[Data]\na=2\nb=1\n"},
        WriteCase{"SectionNamedUpToANulTakesTheKey", "[Data\0junk]\nb=1\n"s, "Data", "a", "2",
                  "[Data\0junk]\nb=1\na=2\n"s},
        WriteCase{"HeaderWithASecondBracketIsAnotherSection", "[Data]x]\na=1\n", "Data", "a", "2",
                  "[Data]x]\na=1\n[Data]\na=2\n"},
        WriteCase{"CtrlZAfterTheKeyNameIsPartOfOurLine", "[Data]\r\na\x1a=1\x1a\r\nb=1\x1a\r\n", "Data", "a", "2",
                  "[Data]\r\na=2\r\nb=1\x1a\r\n"},
        WriteCase{"HundredKilobyteLineIsKept", "[Data]\n" + kLongLine + "\na=1\n", "Data", "a", "2",
                  "[Data]\n" + kLongLine + "\na=2\n"}),
    [](const testing::TestParamInfo<WriteCase>& tested) { return std::string(tested.param.name); });

TEST(ProfileWrite, WrittenValueReadsBack) {
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  ASSERT_EQ(WritePrivateProfileStringA("Data", "HISCORE1", "2005/03/14 15:09:26,123.45", file.c_str()), TRUE);
  ASSERT_EQ(WritePrivateProfileStringA("Data", "HISCORE2", "", file.c_str()), TRUE);
  char buffer[64];
  // Section and key are spelled in another case than they were written in. The default is null, so
  // a failed lookup cannot produce the expected text.
  GetPrivateProfileStringA("DATA", "hiscore1", nullptr, buffer, sizeof buffer, file.c_str());
  EXPECT_STREQ(buffer, "2005/03/14 15:09:26,123.45");
  // A key stored with an empty value is present: "dflt" would come back only if the reader took it
  // for a missing one.
  GetPrivateProfileStringA("Data", "HISCORE2", "dflt", buffer, sizeof buffer, file.c_str());
  EXPECT_STREQ(buffer, "");
}

TEST(ProfileWrite, DirectoryInTheFilesPlaceIsLeftAlone) {
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  std::filesystem::create_directory(file);
  // The file inside makes the directory non-empty and shows afterwards whether it was removed or
  // replaced.
  WriteBytes(file + "/inside", "keep");
  EXPECT_EQ(WritePrivateProfileStringA("Data", "a", "1", file.c_str()), FALSE);
  EXPECT_EQ(ReadBytes(file + "/inside"), "keep");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"game.ini"});
}

// The empty folder at the end shows that neither "missing" nor a temporary file beside it was made
// on the way to the failure.
TEST(ProfileWrite, MissingFolderFailsWithoutCreatingIt) {
  TempFolder folder;
  EXPECT_EQ(WritePrivateProfileStringA("Data", "a", "1", folder.File("missing/game.ini").c_str()), FALSE);
  EXPECT_TRUE(folder.Names().empty());
}

// A file-size limit makes the write fail part-way, as a full disk does, and works even for root.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit drops, because the default action of SIGXFSZ ends the
  // process; once ignored, a write past the limit fails with an error instead. The limit holds for
  // every file the process writes while the object lives, so keep its scope small.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard limit stays as saved, which lets the destructor
    // raise the soft one again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in the opposite order: the limit goes back up while the signal is still ignored, and
  // only then does the old handler return.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int);
};

TEST(ProfileWrite, WriteCutShortLeavesTheOldFileAndNoTemporary) {
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  const std::string before = "[Data]\r\nHISCORE1=2005/03/14 15:09:26,12\r\n";
  WriteBytes(file, before);
  // The old file is 41 bytes and fits under the limit of 64. With this value the new one would
  // need 41 + 9 + 4096 + 2 = 4148 bytes, so the write must fail part-way.
  const std::string big(4096, '9');
  {
    // The inner block ends the limit before the checks below run.
    FileSizeLimit limit(64);
    EXPECT_EQ(WritePrivateProfileStringA("Data", "HISCORE2", big.c_str(), file.c_str()), FALSE);
  }
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_EQ(folder.Names(), std::set<std::string>{"game.ini"});
}

TEST(ProfileWrite, RefusesWhatWouldNotReadBack) {
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  const std::string before = "[Data]\na=1\n";
  WriteBytes(file, before);
  // Written out this would be "a=b=1", which reads back as key "a" with the value "b=1".
  EXPECT_EQ(WritePrivateProfileStringA("Data", "a=b", "1", file.c_str()), FALSE);
  // The value would end at "line", and "break" would become a line of its own.
  EXPECT_EQ(WritePrivateProfileStringA("Data", "a", "line\nbreak", file.c_str()), FALSE);
  EXPECT_EQ(WritePrivateProfileStringA("Da]ta", "a", "1", file.c_str()), FALSE);
  // Blanks around a key name do not count, so nothing is left of this one.
  EXPECT_EQ(WritePrivateProfileStringA("Data", "  ", "1", file.c_str()), FALSE);
  EXPECT_EQ(ReadBytes(file), before);
}

// Names and values that the file could not hold as given. The file stays as it was, and no file is created.
struct RefusalCase {
  const char* name;
  const char* section;
  const char* key;
  // Null in the two deletion cases: the names are checked there too, not only when something is
  // stored.
  const char* value;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class ProfileRefusalCases : public testing::TestWithParam<RefusalCase> {};

TEST_P(ProfileRefusalCases, LeaveTheFileAsItWas) {
  const RefusalCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  // Holds a section and a key close to the names in the table, so a loose match shows: "Data]"
  // taken for "Data" would delete the first section.
  const std::string before = "[Data]\r\na=1\r\n[Other]\r\nb=2\r\n";
  WriteBytes(file, before);
  EXPECT_EQ(WritePrivateProfileStringA(c.section, c.key, c.value, file.c_str()), FALSE);
  EXPECT_EQ(ReadBytes(file), before);
  // The same call again with no file there. Here a refused deletion must return FALSE, unlike the
  // valid deletion in WriteCase's table, which returns TRUE when there is no file.
  const std::string absent = folder.File("absent.ini");
  EXPECT_EQ(WritePrivateProfileStringA(c.section, c.key, c.value, absent.c_str()), FALSE);
  EXPECT_EQ(folder.Names(), std::set<std::string>{"game.ini"});
}

// A key starting with a semicolon would read back as a comment, and blanks in front do not hide
// it. An empty key is not a null one: with a null value it must be refused, not taken as a request
// to delete the section.
INSTANTIATE_TEST_SUITE_P(Writes, ProfileRefusalCases,
                         testing::Values(RefusalCase{"ValueWithALineFeed", "Data", "a", "x\ny"},
                                         RefusalCase{"ValueWithACarriageReturn", "Data", "a", "x\ry"},
                                         RefusalCase{"ValueEndingInALineBreak", "Data", "a", "x\r\n"},
                                         RefusalCase{"SectionEndingInABracket", "Data]", "a", "1"},
                                         RefusalCase{"SectionWithALineFeed", "Da\nta", "a", "1"},
                                         RefusalCase{"SectionWithACarriageReturn", "Da\rta", "a", "1"},
                                         RefusalCase{"SectionWithABracketDeletedWhole", "Data]", nullptr, nullptr},
                                         RefusalCase{"KeyStartingWithASemicolon", "Data", ";a", "1"},
                                         RefusalCase{"KeyStartingWithABracket", "Data", "[a]", "1"},
                                         RefusalCase{"KeyStartingWithASemicolonAfterBlanks", "Data", " \t;a", "1"},
                                         RefusalCase{"KeyWithALineBreak", "Data", "a\r\nb", "1"},
                                         RefusalCase{"EmptyKeyDeleted", "Data", "", nullptr}),
                         [](const testing::TestParamInfo<RefusalCase>& tested) {
                           return std::string(tested.param.name);
                         });

TEST(ProfileWrite, ReplacementKeepsThePermissions) {
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  WriteBytes(file, "[Data]\na=1\n");
  // Mode 0640 differs both from the 0644 a new file gets under the common umask of 022 and from
  // the 0600 of mkstemp, so a replacement that does not copy the old mode is noticed.
  const auto mode =
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read;
  std::filesystem::permissions(file, mode);
  ASSERT_EQ(WritePrivateProfileStringA("Data", "a", "2", file.c_str()), TRUE);
  EXPECT_EQ(std::filesystem::status(file).permissions(), mode);
  EXPECT_EQ(ReadBytes(file), "[Data]\na=2\n");
}

// Renaming a new file onto the link's own path would turn the link into a plain file and leave the
// target with a=1; the two checks at the end catch each half of that.
TEST(ProfileWrite, SymbolicLinkIsWrittenThrough) {
  TempFolder folder;
  const std::string target = folder.File("real.ini");
  const std::string link = folder.File("game.ini");
  WriteBytes(target, "[Data]\na=1\n");
  std::filesystem::create_symlink(target, link);
  ASSERT_EQ(WritePrivateProfileStringA("Data", "a", "2", link.c_str()), TRUE);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), "[Data]\na=2\n");
}

// A link that leads nowhere is neither read nor replaced by a file: it stays the link it was, and still leads
// nowhere.
TEST(ProfileWrite, DanglingLinkIsRefused) {
  TempFolder folder;
  const std::string link = folder.File("game.ini");
  std::filesystem::create_symlink(folder.File("nothing.ini"), link);
  EXPECT_EQ(WritePrivateProfileStringA("Data", "a", "2", link.c_str()), FALSE);
  // is_symlink looks at the link itself, where exists() would follow it and report nothing there.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  // The set also shows that the link's target, nothing.ini, was not created.
  EXPECT_EQ(folder.Names(), std::set<std::string>{"game.ini"});
}

// Replacing a file by rename needs write permission on the folder only, so the file's own
// read-only mode has to be respected separately.
TEST(ProfileWrite, ReadOnlyFileIsNotReplaced) {
  TempFolder folder;
  const std::string file = folder.File("game.ini");
  WriteBytes(file, "[Data]\na=1\n");
  // The player may write into the folder but not the file: the folder is open to all, the file read-only.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  // The lambda returns the comparison, not the BOOL, so true here means that the write was
  // refused.
  EXPECT_TRUE(AnswerAsAPlayer([&] { return WritePrivateProfileStringA("Data", "a", "2", file.c_str()) == FALSE; }));
  EXPECT_EQ(ReadBytes(file), "[Data]\na=1\n");
}

}  // namespace
