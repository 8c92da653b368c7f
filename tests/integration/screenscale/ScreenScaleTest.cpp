// The game on high-DPI screens: metrics in logical pixels at 15 twips each, every window the size of its picture,
// and texts at their 100 % size, whatever DPI and device pixel ratio the platform reports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenReport.h"

namespace {
struct Screen {
  const char* name;
  int logicalDpi;        // what the platform reports (Xft.dpi on X11)
  int devicePixelRatio;  // what the platform applies itself (1 on X11)
  int logicalWidth;      // the 1920x1080 screen in Qt's logical pixels, after the whole-number device scale
  int logicalHeight;
};

const Screen Screens[] = {
    {"Desktop100Percent", 96, 1, 1920, 1080},
    {"Desktop125PercentStaysAtScale1", 120, 1, 1920, 1080},  // Qt rounds 1.25 down to a device scale of 1
    {"Desktop150Percent", 144, 1, 960, 540},                 // 1.5 rounds up to 2
    {"Desktop175Percent", 168, 1, 960, 540},
    {"Desktop200Percent", 192, 1, 960, 540},
    {"Desktop300Percent", 288, 1, 640, 360},
    {"PlatformPixelRatio2", 96, 2, 1920, 1080},  // a platform that doubles by itself keeps the logical size
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

// A child's report: the words of each line after the first, under the line's first word, or under the first
// two words for windows and labels, or under "text" and the text for balloon texts.
using Report = std::map<std::string, std::vector<std::string>>;

std::string OwnExecutable() {
  std::array<char, 4096> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
}

Report ParseReport(const std::string& output) {
  Report report;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::vector<std::string> values;
    for (std::string word; words >> word;) values.push_back(word);
    if (values.empty()) continue;
    std::string key = values.front();
    values.erase(values.begin());
    if ((key == "window" || key == "label") && !values.empty()) {
      key += " " + values.front();
      values.erase(values.begin());
    } else if (key == "text" && values.size() >= 4) {
      // "text WIDTH BALLOON_WIDTH BALLOON_HEIGHT" and then the text itself, which may hold spaces.
      std::size_t at = 0;
      for (int space = 0; space < 4 && at != std::string::npos; ++space) at = line.find(' ', at + 1);
      key += line.substr(at);
      values.resize(3);
    }
    report[key] = values;
  }
  return report;
}

// Runs the game on one screen in a child process; each screen is reported once per test process.
const Report& ReportOn(int logicalDpi, int devicePixelRatio) {
  static std::map<std::pair<int, int>, Report> reports;
  const auto key = std::make_pair(logicalDpi, devicePixelRatio);
  if (const auto found = reports.find(key); found != reports.end()) return found->second;
  const std::string command = "'" + OwnExecutable() + "' --screen-report " + std::to_string(logicalDpi) + " " +
                              std::to_string(devicePixelRatio);
  std::string output;
  if (FILE* child = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    for (std::size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), child)) > 0;) {
      output.append(buffer.data(), read);
    }
    const int status = pclose(child);
    EXPECT_EQ(status, 0) << command << " ended with status " << status << ":\n" << output;
  } else {
    ADD_FAILURE() << "could not start " << command;
  }
  return reports[key] = ParseReport(output);
}

int Int(const Report& report, const std::string& key, std::size_t at) {
  const auto found = report.find(key);
  if (found == report.end() || found->second.size() <= at) {
    ADD_FAILURE() << "the report has no value " << at << " of \"" << key << "\"";
    return -1;
  }
  return std::atoi(found->second[at].c_str());
}

class ScreenScaleTest : public ::testing::TestWithParam<Screen> {
 protected:
  const Report& Here() {
    const Report& report = ReportOn(GetParam().logicalDpi, GetParam().devicePixelRatio);
    EXPECT_EQ(report.count("end"), 1u) << "the child's report is cut short";
    if (report.count("end")) {
      EXPECT_EQ(report.at("end"), (std::vector<std::string>{"ok"}));
    }
    return report;
  }
  static const Report& AtOneHundredPercent() { return ReportOn(96, 1); }
};

TEST_P(ScreenScaleTest, MetricsAreLogicalPixelsOfFifteenTwips) {
  const Report& report = Here();
  EXPECT_EQ(Int(report, "screen", 0), GetParam().logicalWidth);
  EXPECT_EQ(Int(report, "screen", 1), GetParam().logicalHeight);
  EXPECT_EQ(Int(report, "twips-per-pixel", 0), 15);
  EXPECT_EQ(Int(report, "twips-per-pixel", 1), 15);
  // The offscreen screen has no panel: its work area ends at the screen's bottom, and so does the ground line.
  EXPECT_EQ(Int(report, "work-area-bottom", 0), GetParam().logicalHeight);
  EXPECT_EQ(Int(report, "full-screen-plus-caption", 0), GetParam().logicalHeight);
  EXPECT_EQ(Int(report, "ground-line", 0), 15 * GetParam().logicalHeight);
  EXPECT_EQ(Int(report, "caption", 0), 19) << "a caption bar as tall as on a 96-dpi desktop";
}

TEST_P(ScreenScaleTest, EveryGameWindowIsTheSizeOfItsPicture) {
  const Report& report = Here();
  for (const char* window : {"window start-panel", "window car", "window jump-button", "window gauge"}) {
    SCOPED_TRACE(window);
    const int pictureWidth = Int(report, window, 4);
    const int pictureHeight = Int(report, window, 5);
    EXPECT_GT(pictureWidth, 0);
    EXPECT_EQ(Int(report, window, 0), pictureWidth);
    EXPECT_EQ(Int(report, window, 1), pictureHeight);
    EXPECT_EQ(Int(report, window, 2), 15 * pictureWidth);
    EXPECT_EQ(Int(report, window, 3), 15 * pictureHeight);
  }
}

TEST_P(ScreenScaleTest, TextsAndFiguresKeepTheirSizeAtOneHundredPercent) {
  const Report& report = Here();
  const Report& reference = AtOneHundredPercent();
  for (const char* key : {"text Let's go.", "text Speed down.", "text Game is over.", "text 休憩中・・・",
                          "label distance", "label fuel"}) {
    SCOPED_TRACE(key);
    ASSERT_EQ(report.count(key), 1u);
    ASSERT_EQ(reference.count(key), 1u);
    EXPECT_EQ(report.at(key), reference.at(key));
  }
  // The gauge's right-aligned figures end where the gauge's design ends them, left of "km" and "L".
  for (const char* label : {"label distance", "label fuel"}) {
    SCOPED_TRACE(label);
    EXPECT_GT(Int(report, label, 1), 0);
    EXPECT_EQ(Int(report, label, 0) + Int(report, label, 1), 135 + 540);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenScaleTest, ::testing::ValuesIn(Screens),
                         [](const ::testing::TestParamInfo<Screen>& tested) { return std::string(tested.param.name); });
}  // namespace

int main(int argc, char** argv) {
  // The child side: "--screen-report DPI RATIO" plays the game on that screen and prints what it measured.
  if (argc == 4 && std::string(argv[1]) == "--screen-report") {
    return RunScreenReport(std::atoi(argv[2]), std::atoi(argv[3]));
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
