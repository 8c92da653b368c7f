// The forms toolkit on real Win32 windows (under Wine in the cross build): window shapes as the system holds them,
// presses routed to labels or their form, how game windows and dialogs present themselves, the ground line from
// the work area, pictures through a clip region, windows rebuilt at a new system DPI, the session's request to end,
// and the foreground around a menu.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "Win32Inspection.h"
#include "toolkit/App.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Menu.h"
#include "win32/DeviceContext.h"
#include "win32/GdiObjects.h"
#include "win32/MessageBox.h"
#include "win32/Regions.h"
#include "win32/SystemMetrics.h"
#include "win32/Windows.h"

// Found by the failure messages through the type's namespace.
void PrintTo(const NativeSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }
void PrintTo(const DeviceRect& r, std::ostream* out) {
  *out << r.width << "x" << r.height << "+" << r.left << "+" << r.top;
}

namespace {

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int argc = 0;
    ASSERT_TRUE(InitializeToolkit(argc, nullptr));
  }
  void TearDown() override { ShutdownToolkit(); }
};

// A game window of 100x50 pixels with a label at (10, 10)-(30, 20) that counts its clicks.
class ClickForm : public Form {
 public:
  ClickForm() : Form(FormDesign{.Name = "ClickForm", .Width = 1500, .Height = 750}) {
    OnMouseDown = [this](int button, int, double, double) { formPresses.push_back(button); };
  }
  std::vector<int> formPresses;
  int labelClicks = 0;
  std::vector<int> labelPresses;

 protected:
  void CreateControls() override {
    label_ = std::make_unique<Label>(*this,
                                     LabelDesign{.Name = "Hit", .Left = 150, .Top = 150, .Width = 300, .Height = 150});
    label_->OnClick = [this] { ++labelClicks; };
    label_->OnMouseDown = [this](int button, int, double, double) { labelPresses.push_back(button); };
  }
  void DestroyControls() override { label_.reset(); }

 private:
  std::unique_ptr<Label> label_;
};

TEST_F(ToolkitTest, ShapesReachTheSystemAndAnEmptyShapeIsNotNoShape) {
  ClickForm form;
  form.Load();
  struct Case {
    const char* name;
    std::vector<pk::RECT> rects;  // empty with `none`: the shape is removed
    bool none;
    NativeShape::Kind kind;
    std::vector<pk::RECT> expected;
  };
  const std::vector<Case> cases = {
      {"two pieces",
       {{0, 0, 10, 5}, {20, 10, 40, 20}},
       false,
       NativeShape::Kind::Rects,
       {{0, 0, 10, 5}, {20, 10, 40, 20}}},
      {"a piece partly off the window is cut to it",
       {{90, 40, 130, 70}},
       false,
       NativeShape::Kind::Rects,
       {{90, 40, 100, 50}}},
      {"an empty region shows nothing", {}, false, NativeShape::Kind::Empty, {}},
      {"no region shows the whole window", {}, true, NativeShape::Kind::None, {}},
      {"a piece wholly off the window shows nothing", {{200, 0, 210, 10}}, false, NativeShape::Kind::Empty, {}},
  };
  for (const Case& c : cases) {
    pk::HRGN region = 0;
    if (!c.none) {
      region = pk::CreateRectRgn(0, 0, 0, 0);
      for (const pk::RECT& r : c.rects) {
        const pk::HRGN piece = pk::CreateRectRgn(r.left, r.top, r.right, r.bottom);
        pk::CombineRgn(region, region, piece, pk::RGN_OR);
        pk::DeleteObject(piece);
      }
    }
    ASSERT_NE(pk::SetWindowRgn(form.hwnd(), region, pk::TRUE), 0) << c.name;
    const NativeShape shape = NativeShapeOf(form);
    EXPECT_EQ(shape.kind, c.kind) << c.name;
    EXPECT_EQ(shape.rects, c.expected) << c.name;
  }
}

TEST_F(ToolkitTest, PressesOnALabelGoToItAndElsewhereToTheForm) {
  ClickForm form;
  form.Show();
  ClickNative(form, 1, 15, 12);  // on the label
  ClickNative(form, 2, 29, 19);  // its last pixel, with the right button: a press, no click
  ClickNative(form, 1, 30, 12);  // just right of it
  ClickNative(form, 2, 50, 40);
  EXPECT_EQ(form.labelPresses, (std::vector<int>{1, 2}));
  EXPECT_EQ(form.labelClicks, 1);
  EXPECT_EQ(form.formPresses, (std::vector<int>{1, 2}));
}

TEST_F(ToolkitTest, GameWindowsStayOnTopWithoutFocusAndDialogsAreFramed) {
  Form game(FormDesign{.Name = "Game"});
  Form dialog(FormDesign{.Name = "Dialog", .Caption = "ﾊﾞｰｼﾞｮﾝ情報", .Border = BorderStyle::FixedDialog});
  Form listed(FormDesign{.Name = "Listed", .Border = BorderStyle::FixedDialog, .ShowInTaskbar = true});
  EXPECT_EQ(game.Presentation(), (WindowPresentation{.framed = false,
                                                     .resizable = false,
                                                     .onTop = true,
                                                     .inTaskbar = false,
                                                     .takesFocus = false,
                                                     .acceptsInput = true}));
  EXPECT_EQ(dialog.Presentation(), (WindowPresentation{.framed = true,
                                                       .resizable = false,
                                                       .onTop = true,
                                                       .inTaskbar = false,
                                                       .takesFocus = true,
                                                       .acceptsInput = true}));
  EXPECT_TRUE(listed.Presentation().inTaskbar);
  // A sizable frame is wider than a dialog's: the window grows by it, and the client area keeps the design's size.
  Form sizable(FormDesign{.Name = "Sizable", .Border = BorderStyle::Sizable, .Width = 4500, .Height = 3000});
  EXPECT_TRUE(sizable.Presentation().resizable);
  EXPECT_EQ(NativeClientSize(sizable), (NativeSize{300, 200}));
  EXPECT_EQ(NativeClientSize(dialog), (NativeSize{200, 133}));
  game.SetEnabled(false);
  EXPECT_FALSE(game.Presentation().acceptsInput);
}

TEST_F(ToolkitTest, CaptionAndFullscreenHeightAddUpToTheWorkAreaBottom) {
  EXPECT_EQ(pk::GetSystemMetrics(pk::SM_CYFULLSCREEN) + pk::GetSystemMetrics(pk::SM_CYCAPTION), NativeWorkAreaBottom());
  EXPECT_EQ(pk::CurrentScreenMetrics().twipsPerPixelX, 15.0);
  EXPECT_EQ(pk::CurrentScreenMetrics().twipsPerPixelY, 15.0);
}

// A 24-bit BMP of 3x1 pixels: red, green, blue (stored blue-green-red, rows padded to four bytes).
std::vector<unsigned char> ThreePixelBitmap() {
  return {'B', 'M', 66,  0, 0,   0, 0,   0, 0, 0, 54, 0, 0, 0,                     // file header
          40,  0,   0,   0, 3,   0, 0,   0, 1, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0,  // info header
          12,  0,   0,   0, 0,   0, 0,   0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0,  //
          0,   0,   255, 0, 255, 0, 255, 0, 0, 0, 0,  0};                          // the pixels
}

TEST_F(ToolkitTest, PicturesKeepTheirColoursAndPaintOnlyInsideTheClip) {
  const Picture picture = Picture::FromBitmapFile(ThreePixelBitmap());
  ASSERT_EQ(picture.WidthPx(), 3);
  ASSERT_EQ(picture.HeightPx(), 1);
  Form form(FormDesign{.Name = "Canvas", .BackColor = pk::RGB(1, 2, 3), .Width = 150, .Height = 150});
  const pk::HRGN clip = pk::CreateRectRgn(1, 0, 3, 1);
  pk::SelectClipRgn(form.hdc(), clip);
  pk::DeleteObject(clip);
  form.PaintPicture(picture, 0, 0);
  EXPECT_EQ(form.ImagePixel(0, 0), pk::RGB(1, 2, 3)) << "outside the clip";
  EXPECT_EQ(form.ImagePixel(1, 0), pk::RGB(0, 255, 0));
  EXPECT_EQ(form.ImagePixel(2, 0), pk::RGB(0, 0, 255));
  pk::SelectClipRgn(form.hdc(), 0);
  form.PaintPicture(picture, 0, 15);
  EXPECT_EQ(form.ImagePixel(0, 1), pk::RGB(255, 0, 0));
}

// A new system DPI, told as the system tells it, rebuilds every window at the new whole-number scale: in the
// screen's pixels each window's place, size and shape are the game's times the scale and its picture is painted
// at it, and a dialog's button takes its place and font at it. In the game's pixels nothing changes.
TEST_F(ToolkitTest, ANewSystemDpiRebuildsEveryWindowAtTheNewScale) {
  const Picture picture = Picture::FromBitmapFile(ThreePixelBitmap());
  constexpr pk::COLORREF Back = pk::RGB(1, 2, 3);
  Form game(FormDesign{.Name = "Game", .BackColor = Back, .Width = 1500, .Height = 750});
  game.Move(40 * 15, 30 * 15);
  game.PaintPicture(picture, 0, 0);
  const pk::RECT pieces[] = {{0, 0, 10, 5}, {20, 10, 40, 20}};
  const pk::HRGN region = pk::CreateRectRgn(0, 0, 0, 0);
  for (const pk::RECT& r : pieces) {
    const pk::HRGN piece = pk::CreateRectRgn(r.left, r.top, r.right, r.bottom);
    pk::CombineRgn(region, region, piece, pk::RGN_OR);
    pk::DeleteObject(piece);
  }
  ASSERT_NE(pk::SetWindowRgn(game.hwnd(), region, pk::TRUE), 0);
  game.SetVisible(true);
  Form dialog(FormDesign{.Name = "Dialog", .Border = BorderStyle::FixedDialog, .Width = 3000, .Height = 1500});
  CommandButton button(dialog, ButtonDesign{.Name = "OK",
                                            .Left = 150,
                                            .Top = 300,
                                            .Width = 1200,
                                            .Height = 450,
                                            .Caption = "OK",
                                            .Font = FontSpec{.Name = "Tahoma", .Size = 9}});
  DoEvents();
  ASSERT_EQ(NativeButtonsOf(dialog).size(), 1u);
  const int fontHeightAtOne = NativeButtonsOf(dialog).front().fontHeight;
  ASSERT_GT(fontHeightAtOne, 0);

  struct Step {
    const char* name;
    int dpi;
    DpiNotice notice;
    int scale;
  };
  const Step steps[] = {
      {"192 dpi told to the shown windows", 192, DpiNotice::DpiChangedToShownWindows, 2},
      {"96 dpi with a new display", 96, DpiNotice::DisplayChangeBroadcast, 1},
      {"288 dpi with a change of settings", 288, DpiNotice::SettingChangeBroadcast, 3},
      {"144 dpi, rounded to a whole scale", 144, DpiNotice::DpiChangedToShownWindows, 2},
      {"the system's own 96 dpi again", 0, DpiNotice::DisplayChangeBroadcast, 1},
  };
  for (const Step& step : steps) {
    ChangeSystemDpi(step.dpi, step.notice);
    DoEvents();
    const int s = step.scale;
    EXPECT_EQ(NativeClientInDevicePixels(game), (DeviceRect{40 * s, 30 * s, 100 * s, 50 * s})) << step.name;
    const NativeShape shape = NativeShapeInDevicePixels(game);
    std::vector<pk::RECT> expected;
    for (const pk::RECT& r : pieces) expected.push_back({r.left * s, r.top * s, r.right * s, r.bottom * s});
    EXPECT_EQ(shape.rects, expected) << step.name;
    // The last screen pixel of each game pixel, where a picture painted at another scale would show another one.
    const struct {
      int x, y;
      pk::COLORREF colour;
    } pixels[] = {{0, 0, pk::RGB(255, 0, 0)}, {1, 0, pk::RGB(0, 255, 0)}, {2, 0, pk::RGB(0, 0, 255)}, {39, 19, Back}};
    for (const auto& p : pixels) {
      EXPECT_EQ(NativeShownPixel(game, p.x * s + s - 1, p.y * s + s - 1), p.colour)
          << step.name << ": game pixel " << p.x << "," << p.y;
    }
    const DeviceRect client = NativeClientInDevicePixels(dialog);
    EXPECT_EQ(std::pair(client.width, client.height), std::pair(200 * s, 100 * s)) << step.name;
    const std::vector<NativeButton> buttons = NativeButtonsOf(dialog);
    ASSERT_EQ(buttons.size(), 1u) << step.name;
    EXPECT_EQ(buttons.front().place, (DeviceRect{10 * s, 20 * s, 80 * s, 30 * s})) << step.name;
    EXPECT_EQ(buttons.front().fontHeight, fontHeightAtOne * s) << step.name;
    EXPECT_EQ(game.Left(), 40 * 15) << step.name;
    EXPECT_EQ(game.Width(), 1500) << step.name;
    EXPECT_EQ(game.ImagePixel(2, 0), pk::RGB(0, 0, 255)) << step.name;
  }
}

TEST_F(ToolkitTest, TheSessionsEndReachesTheGameOnEveryEventPass) {
  int requests = 0;
  SetEndRequestHandler([&requests] { ++requests; });
  SendQueryEndSession();
  EXPECT_EQ(requests, 1);
  DoEvents();
  EXPECT_EQ(requests, 2) << "told again, so later game code cannot overwrite the request";
  // No prompt waits for the player any more.
  EXPECT_EQ(pk::MessageBox(0, "続けてドライブします？", "ぽこぽこレーサー", pk::MB_YESNO), pk::IDNO);
  SetEndRequestHandler(nullptr);
}

TEST_F(ToolkitTest, APopupMenuHoldsTheForegroundOnlyWhileItIsOpen) {
  // A shown game window is what the system would activate once the menu's owner went.
  Form game(FormDesign{.Name = "Game", .Width = 1500, .Height = 750});
  game.SetVisible(true);
  MenuItem menu("mpop", "");
  bool chosen = false;
  menu.Add("mstop", "休憩/休憩解除").OnClick = [&chosen] { chosen = true; };
  for (const char* round : {"first", "second"}) {
    const MenuForeground seen = ForegroundAroundPopupMenu(menu, game);
    EXPECT_TRUE(seen.shownWindowWhileOpen) << round << " menu: the keys reach a menu only through a shown foreground";
    EXPECT_FALSE(seen.ownerLeftAfter) << round << " menu";
    EXPECT_FALSE(seen.gameWindowActivated) << round << " menu";
  }
  EXPECT_FALSE(chosen) << "a menu closed without a choice runs no item";
}

}  // namespace
