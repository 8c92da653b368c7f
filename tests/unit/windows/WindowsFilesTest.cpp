// Whole-file reads and atomic replacement on Windows, in a folder whose name is not ASCII: replacing an existing
// file (which the C runtime's rename cannot do there), what counts as missing or unusable, and the temporary files.
#include <gtest/gtest.h>
#include <process.h>

#include <filesystem>
#include <set>
#include <string>

#include "WindowsTestFolder.h"
#include "win32/WholeFile.h"

namespace {

constexpr std::size_t kLimit = 1 << 16;
// A file name outside the ANSI code page, as UTF-8.
const std::string kScoreFile = "得点.ini";

TEST(WindowsWholeFile, ReplacesAnExistingFileAndLeavesOnlyIt) {
  const WindowsTestFolder folder;
  const std::string path = folder.File(kScoreFile);
  PutBytes(path, "old contents\r\n");
  const WholeFile old = ReadWholeFile(path, kLimit);
  ASSERT_EQ(old.status, WholeFile::Status::Loaded);
  EXPECT_EQ(old.bytes, "old contents\r\n");

  ASSERT_TRUE(ReplaceFileAtomically(path, "[Data]\r\nHISCORE1=12\r\n", old));
  EXPECT_EQ(BytesOf(path), "[Data]\r\nHISCORE1=12\r\n");
  EXPECT_EQ(folder.Names(), std::set<std::string>{kScoreFile}) << "a temporary file stayed";

  // A second replacement goes over the file the first one moved into place.
  ASSERT_TRUE(ReplaceFileAtomically(path, "", ReadWholeFile(path, kLimit)));
  EXPECT_EQ(ReadWholeFile(path, kLimit).bytes, "");
}

TEST(WindowsWholeFile, CreatesAMissingFile) {
  const WindowsTestFolder folder;
  const std::string path = folder.File("new.ini");
  const WholeFile missing = ReadWholeFile(path, kLimit);
  EXPECT_EQ(missing.status, WholeFile::Status::Missing);
  ASSERT_TRUE(ReplaceFileAtomically(path, "x", missing));
  EXPECT_EQ(BytesOf(path), "x");
}

TEST(WindowsWholeFile, TellsMissingFromUnusable) {
  const WindowsTestFolder folder;
  std::filesystem::create_directory(folder.Native() / "folder.ini");
  PutBytes(folder.File("large.ini"), std::string(kLimit + 1, 'a'));
  PutBytes(folder.File("exact.ini"), std::string(kLimit, 'a'));
  const struct {
    const char* name;
    std::string path;
    WholeFile::Status status;
  } cases[] = {
      {"no such file", folder.File("none.ini"), WholeFile::Status::Missing},
      {"no such folder", folder.File("none/none.ini"), WholeFile::Status::Missing},
      {"a folder", folder.File("folder.ini"), WholeFile::Status::Unusable},
      {"one byte over the limit", folder.File("large.ini"), WholeFile::Status::Unusable},
      {"exactly the limit", folder.File("exact.ini"), WholeFile::Status::Loaded},
  };
  for (const auto& test : cases) {
    const WholeFile file = ReadWholeFile(test.path, kLimit);
    EXPECT_EQ(file.status, test.status) << test.name;
    if (file.status != WholeFile::Status::Loaded) {
      EXPECT_TRUE(file.bytes.empty()) << test.name;
    }
  }
}

TEST(WindowsWholeFile, AReadOnlyFileIsNotWritable) {
  const WindowsTestFolder folder;
  const std::string path = folder.File("scores.ini");
  PutBytes(path, "a");
  EXPECT_TRUE(FileIsWritable(path));
  // The C runtime turns a file without write permission into a read-only file.
  using std::filesystem::perms;
  std::filesystem::permissions(NativePath(path), perms::owner_write | perms::group_write | perms::others_write,
                               std::filesystem::perm_options::remove);
  EXPECT_FALSE(FileIsWritable(path));
  EXPECT_FALSE(FileIsWritable(folder.File("none.ini")));
}

// The writer's process id is in the name: a file of a process that no longer runs is removed by the next write, one
// of this process (a write in progress) is kept, and so is any other file.
TEST(WindowsWholeFile, RemovesOnlyTheTemporariesOfEndedWriters) {
  const WindowsTestFolder folder;
  const std::string path = folder.File("pokoracer.ini");
  const std::string ended = ".pokoracer.ini.tmp.2147483644.0";
  const std::string own = ".pokoracer.ini.tmp." + std::to_string(_getpid()) + ".99";
  const std::string foreign = ".other.ini.tmp.2147483644.0";
  for (const std::string& name : {ended, own, foreign}) PutBytes(folder.File(name), "partial");

  ASSERT_TRUE(ReplaceFileAtomically(path, "whole", ReadWholeFile(path, kLimit)));
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"pokoracer.ini", own, foreign}));
}

}  // namespace
