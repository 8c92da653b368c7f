// The version dialog: its texts and default button, centred on any screen, unloaded by OK, opened modally.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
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

TEST_F(VersionDialogTest, CaptionTextsAndDefaultButton) {
  EXPECT_EQ(frm_Version.Caption(), "ﾊﾞｰｼﾞｮﾝ情報");
  EXPECT_EQ(frm_Version.Label2(0).Caption(), "ぽこぽこレーサー");
  EXPECT_EQ(frm_Version.Label2(1).Caption(), "Version 1.1.1");
  EXPECT_FALSE(frm_Version.Label1().Caption().empty());
  const ButtonDesign& ok = frm_Version.Command1().Design();
  EXPECT_EQ(ok.Caption, "OK");
  EXPECT_TRUE(ok.Default);
  EXPECT_EQ(frm_Version.Width(), 3945);
  EXPECT_EQ(frm_Version.Height(), 1125);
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
