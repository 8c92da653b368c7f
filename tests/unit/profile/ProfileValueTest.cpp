// The profile helpers: where the INI file lives, and how one value is read back from it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "mod_RGN_Profile.h"
#include "win32/ModulePath.h"

namespace {

using mod_RGN_Profile::ProfileFilePath;
using mod_RGN_Profile::ReadProfileValue;
using mod_RGN_Profile::WriteProfileValue;

// The path it sets is shared by the whole process, so the destructor replaces it and later tests
// do not inherit this one's folder.
class ExecutablePathGuard {
 public:
  explicit ExecutablePathGuard(const std::string& path) { SetExecutablePathForTesting(path); }
  ~ExecutablePathGuard() { SetExecutablePathForTesting(""); }
};

TEST(ProfileFilePath, FollowsTheExecutablesFolderAndBaseName) {
  struct Case {
    const char* executable;
    const char* ini;
  };
  // Only a dot in the last path component starts an extension: racer.bin becomes racer.ini, while
  // the dot in the folder v1.2 must not cut the path short.
  for (const Case& c :
       {Case{"/opt/games/pokoracer", "/opt/games/pokoracer.ini"}, Case{"/opt/games/racer.bin", "/opt/games/racer.ini"},
        Case{"/opt/v1.2/racer", "/opt/v1.2/racer.ini"}, Case{"/pokoracer", "/pokoracer.ini"}}) {
    ExecutablePathGuard guard(c.executable);
    EXPECT_EQ(ProfileFilePath(), c.ini) << c.executable;
  }
}

// The expected name is that of the built test binary, so renaming that binary means changing it
// here too.
TEST(ProfileFilePath, RealExecutableIsThisTestProgram) {
  SetExecutablePathForTesting("");
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(ExecutableBaseName(), "profile_tests");
  EXPECT_EQ(ExecutableFolder(), self.parent_path().string());
  EXPECT_EQ(ProfileFilePath(), self.parent_path().string() + "/profile_tests.ini");
}

// The member order matters: guard_ and ini_ are built from folder_, which must therefore come
// first. Destruction runs backwards, so the path is reset before the folder object goes.
class ProfileValue : public testing::Test {
 protected:
  TempFolder folder_;
  ExecutablePathGuard guard_{folder_.File("pokoracer")};
  std::string ini_ = folder_.File("pokoracer.ini");
};

TEST_F(ProfileValue, MissingFileSectionOrKeyIsEmpty) {
  EXPECT_EQ(ReadProfileValue("Data", "HISCORE1"), "");
  WriteBytes(ini_, "[Other]\nHISCORE1=x\n[Data]\nHISCORE2=y\n");
  EXPECT_EQ(ReadProfileValue("Data", "HISCORE1"), "");
  EXPECT_EQ(ReadProfileValue("Data", "HISCORE2"), "y");
}

TEST_F(ProfileValue, LongValueArrivesCutTo510Bytes) {
  std::string value;
  // The alphabet repeats every 26 letters, so text copied from a wrong offset would not match, as
  // it could with one repeated letter.
  for (int i = 0; i < 600; ++i) value += static_cast<char>('a' + i % 26);
  WriteBytes(ini_, "[Data]\nHISCORE1=" + value + "\n");
  EXPECT_EQ(ReadProfileValue("Data", "HISCORE1"), value.substr(0, 510));
}

// The file's own trimming removes the outer blanks; spaces that end up last after the cut are trimmed here.
TEST_F(ProfileValue, SpacesLeftByTheCutAreTrimmed) {
  // The cut at 510 keeps the 505 letters and five of the eight spaces; those five must then be
  // trimmed.
  const std::string head(505, 'x');
  WriteBytes(ini_, "[Data]\nHISCORE1=" + head + "        tail\n");
  EXPECT_EQ(ReadProfileValue("Data", "HISCORE1"), head);
}

TEST_F(ProfileValue, WritesCreateTheFileNextToTheExecutable) {
  WriteProfileValue("Data", "HISCORE1", "  padded  ");
  WriteProfileValue("Data", "HISCORE2", "");
  // The padding reaches the file unchanged and is dropped only when the value is read.
  EXPECT_EQ(ReadBytes(ini_), "[Data]\r\nHISCORE1=  padded  \r\nHISCORE2=\r\n");
  EXPECT_EQ(ReadProfileValue("Data", "HISCORE1"), "padded");
}

}  // namespace
