// The limits of what the profile calls read and write: a file of up to 65536 lines and 16 MiB is read and kept,
// a larger one reads as missing and is left alone, and no write makes a file that a read would refuse.
#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "win32/Profile.h"

namespace {

constexpr std::size_t kLineCap = 65536;
constexpr std::size_t kByteCap = 16u * 1024u * 1024u;

const std::string kHead = "[Data]\r\nHISCORE1=2024/01/02 03:04:05,12.5\r\n";

// kHead followed by empty lines, `lines` lines in all.
std::string FileOfLines(std::size_t lines) {
  std::string bytes = kHead;
  for (std::size_t i = 2; i < lines; ++i) bytes += "\r\n";
  return bytes;
}

// kHead and one comment line, `bytes` bytes in all.
std::string FileOfBytes(std::size_t bytes) {
  std::string text = kHead + ";";
  text += std::string(bytes - text.size() - 2, 'x');
  return text + "\r\n";
}

std::string ReadKey(const std::string& file, const char* key) {
  char buffer[64];
  GetPrivateProfileStringA("Data", key, "missing", buffer, sizeof buffer, file.c_str());
  return buffer;
}

struct LimitCase {
  const char* name;
  std::string contents;
  bool readable;         // the value reads, and a write in place goes in
  bool takesOneMoreKey;  // a write that adds a line (and a few bytes) goes in too
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class ProfileLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(ProfileLimits, ReadAndWriteUpToTheLimitAndNeverPastIt) {
  const LimitCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.File("pokoracer.ini");
  WriteBytes(file, c.contents);
  EXPECT_EQ(ReadKey(file, "HISCORE1"), c.readable ? "2024/01/02 03:04:05,12.5" : "missing");

  // The same number of bytes, in place.
  const BOOL inPlace = WritePrivateProfileStringA("Data", "HISCORE1", "2024/01/02 03:04:05,99.9", file.c_str());
  EXPECT_EQ(inPlace != FALSE, c.readable);
  if (!c.readable) {
    EXPECT_EQ(ReadBytes(file), c.contents) << "a file past the limits was written";
  }

  const std::string before = *ReadBytes(file);
  const BOOL added = WritePrivateProfileStringA("Data", "HISCORE2", "2024/01/02 03:04:05,1", file.c_str());
  EXPECT_EQ(added != FALSE, c.takesOneMoreKey);
  if (!c.takesOneMoreKey) {
    EXPECT_EQ(ReadBytes(file), before) << "a refused write changed the file";
  } else {
    EXPECT_EQ(ReadKey(file, "HISCORE2"), "2024/01/02 03:04:05,1");
  }
  EXPECT_EQ(folder.Names(), std::set<std::string>{"pokoracer.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProfileLimits,
    testing::Values(LimitCase{"OneLineBelowTheLineCap", FileOfLines(kLineCap - 1), true, true},
                    LimitCase{"AtTheLineCap", FileOfLines(kLineCap), true, false},
                    LimitCase{"OverTheLineCap", FileOfLines(kLineCap + 1), false, false},
                    LimitCase{"ManyBytesBelowTheByteCap", FileOfBytes(kByteCap - 1000), true, true},
                    LimitCase{"AtTheByteCap", FileOfBytes(kByteCap), true, false},
                    LimitCase{"OverTheByteCap", FileOfBytes(kByteCap + 1), false, false}),
    [](const testing::TestParamInfo<LimitCase>& tested) { return std::string(tested.param.name); });

// The limit counts the file as it is stored: a UTF-16 file takes two bytes for each character.
TEST(ProfileLimits, AUtf16FileIsMeasuredInItsOwnBytes) {
  TempFolder folder;
  const std::string file = folder.File("pokoracer.ini");
  std::u16string text = u"[Data]\r\nk=v\r\n;";
  // Six bytes below the limit with the byte-order mark: "v" may grow by three characters, not by four.
  text += std::u16string((kByteCap - 8) / 2 - text.size() - 2, u'x');
  text += u"\r\n";
  WriteBytes(file, Utf16LeFile(text));
  EXPECT_EQ(ReadKey(file, "k"), "v");
  EXPECT_EQ(WritePrivateProfileStringA("Data", "k", "1234", file.c_str()), TRUE) << "six bytes more still fit";
  EXPECT_EQ(WritePrivateProfileStringA("Data", "k", "12345", file.c_str()), FALSE) << "eight bytes more do not";
  EXPECT_EQ(ReadKey(file, "k"), "1234");
}

}  // namespace
