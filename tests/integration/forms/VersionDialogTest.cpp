// The version dialog: its texts and default button, centred on any screen, unloaded by OK, opened modally; its
// texts drawn with even letter spacing.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "GameTestSupport.h"
#include "ProgramVersion.h"
#include "toolkit/Screen.h"
#include "win32/SystemMetrics.h"

namespace {
class VersionDialogTest : public GameTest {
 protected:
  void TearDown() override {
    SetScreenMetricsProvider([metrics = screen] { return metrics; });
    GameTest::TearDown();
  }

  void ExpectCentred() {
    EXPECT_EQ(frm_Version.Left(), (Screen::Width() - frm_Version.Width()) / 2);
    EXPECT_EQ(frm_Version.Top(), (Screen::Height() - frm_Version.Height()) / 2);
  }

  // Runs the menu command with a scripted dialog that checks itself and presses OK.
  void OpenAndPressOk() {
    bool loaded = false;
    QueueModalAnswer([&](const ModalRequest& request) {
      EXPECT_EQ(request.kind, ModalKind::Dialog);
      loaded = frm_Version.IsLoaded();
      ExpectCentred();
      frm_Version.Command1().Click();
      return 0;
    });
    frmMenu.mver_Click();
    EXPECT_TRUE(loaded) << "the dialog is loaded while it is shown";
    EXPECT_FALSE(frm_Version.IsLoaded()) << "OK unloads it";
    EXPECT_EQ(QueuedModalAnswerCount(), 0u);
  }

  ScreenMetrics screen = CurrentScreenMetrics();
};

// The pixels that `text` covers when printed in `font` at the top-left corner of the form's cleared image.
PixelSet PrintedInk(Form& form, const FontSpec& font, const std::string& text) {
  form.Font() = font;
  form.Cls();
  form.Print(text);
  PixelSet ink;
  for (int y = 0; y < form.ImageHeightPx(); ++y) {
    for (int x = 0; x < form.ImageWidthPx(); ++x) {
      if (form.ImagePixel(x, y) != form.BackColor()) ink.insert({x, y});
    }
  }
  return ink;
}

// Whether `twice` is `once` together with `once` moved right by a whole number of pixels.
bool IsRepeatedWhole(const PixelSet& once, const PixelSet& twice) {
  if (once.empty()) return false;
  for (int shift = 1; shift <= once.rbegin()->first + 8; ++shift) {
    PixelSet both = once;
    for (const auto& [x, y] : once) both.insert({x + shift, y});
    if (both == twice) return true;
  }
  return false;
}

TEST_F(VersionDialogTest, CaptionTextsAndDefaultButton) {
  EXPECT_EQ(frm_Version.Caption(), "ﾊﾞｰｼﾞｮﾝ情報");
  EXPECT_EQ(frm_Version.Label2(0).Caption(), "ぽこぽこレーサー");
  EXPECT_EQ(frm_Version.Label2(1).Caption(), "Version " POKORACER_VERSION);
  EXPECT_FALSE(frm_Version.Label1().Caption().empty());
  const ButtonDesign& ok = frm_Version.Command1().Design();
  EXPECT_EQ(ok.Caption, "OK");
  EXPECT_TRUE(ok.Default);
  EXPECT_EQ(frm_Version.Width(), 3945);
  EXPECT_EQ(frm_Version.Height(), 1125);
}

// Text drawn with its letters where the font's fitting to the pixel grid puts them looks the same wherever on a line
// it starts. Letters fitted to the grid but placed at unrounded advances fall a pixel apart here and touch there
// ("Ver sion 1.1.1"), and a second copy of the text then differs from the first.
TEST_F(VersionDialogTest, EachTextLooksTheSameWhereverItStartsOnALine) {
  frm_Version.SetWidth(15 * 1200);  // room for two copies of the longest text
  for (Label* label : {&frm_Version.Label2(0), &frm_Version.Label2(1), &frm_Version.Label1()}) {
    const std::string& text = label->Caption();
    SCOPED_TRACE(text);
    const PixelSet once = PrintedInk(frm_Version, label->Design().Font, text);
    const PixelSet twice = PrintedInk(frm_Version, label->Design().Font, text + text);
    EXPECT_TRUE(IsRepeatedWhole(once, twice)) << "the second copy is drawn with other gaps than the first";
  }
}

TEST_F(VersionDialogTest, OpensCentredOnScreensOfAnySizeEveryTime) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1920, 1080}, Size{1024, 768}, Size{1366, 768}, Size{3840, 2160}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    SetScreenMetricsProvider([base = screen, size] {
      ScreenMetrics metrics = base;
      metrics.widthPx = size.width;
      metrics.heightPx = size.height;
      metrics.workAreaBottomPx = size.height;
      return metrics;
    });
    OpenAndPressOk();
    // Moved away and opened again, it is centred again.
    frm_Version.Move(0, 0);
    ASSERT_EQ(frm_Version.Left(), 0);
    frm_Version.Unload();
    OpenAndPressOk();
  }
  ASSERT_EQ(ModalHistory().size(), 8u);
  for (const ModalRequest& request : ModalHistory()) EXPECT_EQ(request.title, "ﾊﾞｰｼﾞｮﾝ情報");
}
}  // namespace
