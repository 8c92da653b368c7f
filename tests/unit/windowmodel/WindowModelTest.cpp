// The window model's rules, against a native window that records what it is sent: what a clear, a piece drawn at
// the same pixel, a move by one pixel, a shape change, a resize and a raise send to the native side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RecordingNativeWindow.h"
#include "toolkit/BackendWindowForTesting.h"
#include "toolkit/Form.h"
#include "toolkit/WindowImpl.h"
#include "win32/GdiObjects.h"
#include "win32/Regions.h"
#include "win32/Windows.h"

namespace {
// The forms take twips while the recorder takes whole pixels, so each test multiplies by this:
// pixel 10 is passed as 150.
constexpr double TwipsPerPixel = 15;

// A 24-bit bitmap file of the given size, all one colour.
std::vector<unsigned char> BitmapFile(int width, int height) {
  // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and get 16, while
  // the 8 pixels of the test piece fill 24 exactly.
  const int stride = (width * 3 + 3) / 4 * 4;
  const auto size = static_cast<std::uint32_t>(54 + stride * height);
  // The whole file starts as 0x80, which leaves every pixel the same grey; the header fields are
  // then written over the first 54 bytes.
  std::vector<unsigned char> file(size, 0x80);
  // Writes the lowest byte first, as the bitmap header wants it, whatever the byte order of the
  // machine running the test.
  auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      file[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
    }
  };
  file[0] = 'B';
  file[1] = 'M';
  put(2, size, 4);
  put(6, 0, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<std::uint32_t>(width), 4);
  put(22, static_cast<std::uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(30, 0, 4);
  put(34, static_cast<std::uint32_t>(stride * height), 4);
  put(38, 2835, 4);
  put(42, 2835, 4);
  put(46, 0, 4);  // colours in the palette
  put(50, 0, 4);  // important colours
  return file;
}

// The canvas is 100 by 50 pixels, the limit at which the tests below expect areas and shapes to be
// cut.
FormDesign CanvasDesign() {
  FormDesign design;
  design.Name = "ModelCanvas";
  design.BackColor = RGB(10, 20, 30);
  design.Width = 100 * TwipsPerPixel;
  design.Height = 50 * TwipsPerPixel;
  return design;
}

class WindowModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every native window made during a test reports into the one calls record. The factory has to
    // be in place before canvas.Load(), or the canvas would not get a recorder.
    SetBackendWindowFactoryForTesting([this](WindowImpl&, const NativeWindowRequest& request) {
      auto window = std::make_unique<RecordingNativeWindow>(calls, request);
      // A borrowed pointer to the window made last: the model owns the window, and each further
      // window made overwrites this.
      native = window.get();
      return window;
    });
    canvas.Load();
    // Drawing left over from loading is sent first and the record emptied after it, so the tests
    // count from zero.
    CommitPendingDrawing();
    calls = NativeCalls{};
  }
  void TearDown() override {
    canvas.Unload();
    SetBackendWindowFactoryForTesting({});
  }

  // Sends the pass's drawing, as the event pump does before it handles events.
  std::vector<std::vector<PixelArea>> CommitAndTakePresents() {
    CommitPendingDrawing();
    // Takes the requests out of the record, so the next call sees only what was sent after this
    // one.
    return std::exchange(calls.presents, {});
  }

  // Declared before the canvas and so destroyed after it: the recorder keeps a reference to this
  // record for as long as it lives.
  NativeCalls calls;
  RecordingNativeWindow* native = nullptr;
  Form canvas{CanvasDesign()};
  // Has to stand before piece, which is read from it while the members are initialized in order of
  // declaration.
  std::vector<unsigned char> pieceFile = BitmapFile(8, 4);
  Picture piece = Picture::FromBitmapFile(pieceFile);
};

TEST_F(WindowModelTest, APieceDrawnAgainAtTheSamePixelSendsNoRepaint) {
  ASSERT_FALSE(piece.IsEmpty());
  canvas.PaintPicture(piece, 10 * TwipsPerPixel, 5 * TwipsPerPixel);
  // Right and bottom are exclusive: the 8 by 4 piece at (10, 5) ends at (18, 9).
  EXPECT_EQ(CommitAndTakePresents(), (std::vector<std::vector<PixelArea>>{{PixelArea{10, 5, 18, 9}}}));

  // The clear and the redraw both fall between two commits and cancel out, so what counts is the
  // image at the commit, not the number of drawing calls.
  canvas.Cls();
  canvas.PaintPicture(piece, 10 * TwipsPerPixel, 5 * TwipsPerPixel);
  EXPECT_TRUE(CommitAndTakePresents().empty()) << "nothing changed on screen";

  // Within the same pixel after rounding: still nothing.
  canvas.Cls();
  // 155 twips are 10.33 pixels, which still round to 10.
  canvas.PaintPicture(piece, 10 * TwipsPerPixel + 5, 5 * TwipsPerPixel);
  EXPECT_TRUE(CommitAndTakePresents().empty());

  // One pixel to the right: the old place and the new one are repainted, in one request.
  canvas.Cls();
  canvas.PaintPicture(piece, 11 * TwipsPerPixel, 5 * TwipsPerPixel);
  const auto presents = CommitAndTakePresents();
  ASSERT_EQ(presents.size(), 1u);
  // Only the union of the parts is checked, so the model may split the request as it likes:
  // columns 10 to 18 and 11 to 19 together give 10 to 19.
  PixelArea covered;
  for (const PixelArea& part : presents.front()) covered = covered.United(part);
  EXPECT_EQ(covered, (PixelArea{10, 5, 19, 9}));
}

TEST_F(WindowModelTest, AClearTouchesOnlyWhatWasDrawnUnlessTheColourIsNew) {
  canvas.PaintPicture(piece, 10 * TwipsPerPixel, 5 * TwipsPerPixel);
  canvas.PaintPicture(piece, 40 * TwipsPerPixel, 20 * TwipsPerPixel);
  canvas.Cls();
  // The two pieces are cleared as separate areas, in the order drawn, and not as one box around
  // both. No commit is needed for this, as the clear reaches the image at once.
  EXPECT_EQ(calls.clearedAreas, (std::vector<PixelArea>{{10, 5, 18, 9}, {40, 20, 48, 24}}));
  EXPECT_EQ(calls.wholeClears, 0);

  calls.clearedAreas.clear();
  canvas.Cls();
  EXPECT_TRUE(calls.clearedAreas.empty()) << "nothing was drawn since the last clear";

  canvas.SetBackColor(RGB(200, 0, 0));
  canvas.Cls();
  EXPECT_EQ(calls.wholeClears, 1);
  EXPECT_EQ(canvas.ImagePixel(0, 0), RGB(200, 0, 0));
  // Nothing was committed earlier in this test, so the pieces, the clears and the new colour all
  // end in this single request for the whole window.
  EXPECT_EQ(CommitAndTakePresents(), (std::vector<std::vector<PixelArea>>{{PixelArea{0, 0, 100, 50}}}));
}

// The steps build on each other: each starts from the place the one before it left, and moves is
// the running total. 305 twips round to pixel 20 like 300, while 320 twips are 21.33 and round to
// 21.
TEST_F(WindowModelTest, AMoveIsSentOnlyWhenThePixelChanges) {
  struct Step {
    const char* what;
    double left, top;  // twips
    bool reportsItsPlace;
    std::size_t moves;  // sent so far
  };
  const Step steps[] = {
      {"a new place", 300, 150, true, 1},
      {"the same place again", 300, 150, true, 1},
      {"a few twips, the same pixel", 305, 150, true, 1},
      {"one pixel to the right", 320, 150, true, 2},
      {"one pixel down", 320, 165, true, 3},
      {"the same place while the window system reports another", 320, 165, false, 4},
  };
  for (const Step& step : steps) {
    native->reportsItsPlace = step.reportsItsPlace;
    canvas.Move(step.left, step.top);
    EXPECT_EQ(calls.moves.size(), step.moves) << step.what;
  }
  EXPECT_EQ(calls.moves.back(), std::pair(21, 11));
  // The model's own counter has to agree with the recorder.
  EXPECT_EQ(canvas.Traffic().moves, 4);
}

// When the screen point the game's pixels are measured from moves, every window that no longer stands at its place
// is sent there again, and only those.
TEST_F(WindowModelTest, WindowsAreSentToTheirPlacesAgainWhenTheyNoLongerStandThere) {
  canvas.Move(300, 150);
  ASSERT_EQ(calls.moves.size(), 1u);
  PlaceTopLevelsAgain();
  EXPECT_EQ(calls.moves.size(), 1u) << "a window at its place is left alone";
  native->reportsItsPlace = false;  // the backend's origin moved: the window now stands elsewhere
  PlaceTopLevelsAgain();
  ASSERT_EQ(calls.moves.size(), 2u);
  EXPECT_EQ(calls.moves.back(), std::pair(20, 10));
}

// A new device scale rebuilds every top-level window at it: in device pixels each window's place, size and shape
// are the game's times the new scale, and its whole image is repainted; in the game's pixels nothing changes. A
// scale that stays as it was sends nothing.
TEST_F(WindowModelTest, ANewDeviceScaleRebuildsEveryWindowAtIt) {
  struct Case {
    const char* name;
    int from, to;
    // Returned by the callback below; false has to keep the model from rebuilding anything.
    bool changed;  // what the backend reports of its measure
  };
  const Case cases[] = {
      {"a screen of twice the DPI", 1, 2, true},
      {"back to 96 dpi", 2, 1, true},
      {"one whole factor to another", 2, 3, true},
      {"a measure that finds the scale it had", 2, 2, false},
  };
  struct Made {
    const char* name;
    int left, top, width, height;  // game pixels
    std::vector<RECT> shape;       // set as the window's region; empty for none
    // The second rectangle reaches to (70, 45) but the window is only 60 by 40, so it is cut to
    // (60, 40).
    std::vector<RECT> shown;       // the part of it on the window
  };
  const Made made[] = {
      {"shaped", 40, 300, 60, 40, {{0, 0, 10, 5}, {50, 30, 70, 45}}, {{0, 0, 10, 5}, {50, 30, 60, 40}}},
      {"unshaped", 7, 3, 30, 20, {}, {}},
  };
  for (const Case& c : cases) {
    // Set before the forms are made, because the recorder multiplies its first place and size by
    // the scale in force at that moment.
    calls.deviceScale = c.from;
    std::vector<std::unique_ptr<Form>> forms;
    for (const Made& m : made) {
      FormDesign design{.Name = m.name, .Width = m.width * TwipsPerPixel, .Height = m.height * TwipsPerPixel};
      forms.push_back(std::make_unique<Form>(design));
      Form& form = *forms.back();
      form.Move(m.left * TwipsPerPixel, m.top * TwipsPerPixel);
      if (m.shape.empty()) continue;
      const HRGN region = CreateRectRgn(0, 0, 0, 0);
      for (const RECT& r : m.shape) {
        const HRGN part = CreateRectRgn(r.left, r.top, r.right, r.bottom);
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
      }
      // A window owns its region once SetWindowRgn succeeds, so only the parts are deleted here.
      ASSERT_NE(SetWindowRgn(form.hwnd(), region, TRUE), 0);
    }
    CommitPendingDrawing();
    calls = NativeCalls{};
    // A fresh record has scale 1, so the starting scale has to be put back or the windows would no
    // longer match it.
    calls.deviceScale = c.from;

    // The scale changes only inside the callback. A recorder divides its device size by the
    // current scale, so a window 60 wide made at scale 1 would read as 30 as soon as the scale is
    // 2.
    RebuildTopLevelsAtNewScale([&] {
      calls.deviceScale = c.to;
      return c.changed;
    });
    const std::vector<std::vector<PixelArea>> presents = CommitAndTakePresents();

    if (!c.changed) {
      EXPECT_TRUE(calls.moves.empty() && calls.resizes.empty() && calls.shapes.empty() && presents.empty()) << c.name;
      continue;
    }
    for (std::size_t i = 0; i < forms.size(); ++i) {
      const Made& m = made[i];
      const std::string what = std::string(c.name) + ", " + m.name;
      // The native window is fetched anew from the form, since a rebuild may have replaced it. The
      // cast holds because the factory makes nothing but recorders.
      const auto& rebuilt = static_cast<const RecordingNativeWindow&>(*forms[i]->Impl()->native);
      const DeviceState& device = rebuilt.Device();
      const int s = c.to;
      // Going from 2 to 3, the shaped window at (40, 300) sized 60 by 40 has to stand at (120,
      // 900) sized 180 by 120.
      EXPECT_EQ(std::vector<int>({device.x, device.y, device.width, device.height}),
                std::vector<int>({m.left * s, m.top * s, m.width * s, m.height * s}))
          << what;
      std::vector<RECT> shape;
      for (const RECT& r : m.shown) shape.push_back(RECT{r.left * s, r.top * s, r.right * s, r.bottom * s});
      EXPECT_EQ(device.shape, shape) << what;
      const std::vector<PixelArea> whole{{0, 0, m.width, m.height}};
      // Searched for rather than compared with the full list, because the other windows send their
      // requests too. The area is in game pixels and therefore not scaled.
      EXPECT_NE(std::find(presents.begin(), presents.end(), whole), presents.end()) << what << ": not repainted whole";
      EXPECT_EQ(forms[i]->Left(), m.left * TwipsPerPixel) << what;
      EXPECT_EQ(forms[i]->Width(), m.width * TwipsPerPixel) << what;
    }
  }
}

TEST_F(WindowModelTest, AShapeIsSentOnlyWhenItsVisiblePartChanges) {
  const HWND hwnd = canvas.hwnd();
  // An empty list yields an empty region, which is not the same as passing no region. A failed
  // ASSERT leaves only this lambda, and the test goes on.
  auto shape = [&](std::vector<RECT> rects) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& r : rects) {
      const HRGN part = CreateRectRgn(r.left, r.top, r.right, r.bottom);
      CombineRgn(region, region, part, RGN_OR);
      DeleteObject(part);
    }
    ASSERT_NE(SetWindowRgn(hwnd, region, TRUE), 0);
  };
  shape({{10, 5, 18, 9}});
  ASSERT_EQ(calls.shapes.size(), 1u);
  EXPECT_EQ(calls.shapes.back(), (std::vector<RECT>{{10, 5, 18, 9}}));

  shape({{10, 5, 18, 9}});
  EXPECT_EQ(calls.shapes.size(), 1u) << "the same shape again";
  shape({{10, 5, 18, 9}, {200, 5, 210, 9}});
  EXPECT_EQ(calls.shapes.size(), 1u) << "a piece outside the window shows nothing";
  shape({{10, 5, 18, 9}, {95, 5, 105, 9}});
  ASSERT_EQ(calls.shapes.size(), 2u) << "a piece coming into view";
  EXPECT_EQ(calls.shapes.back(), (std::vector<RECT>{{10, 5, 18, 9}, {95, 5, 100, 9}}));
  shape({});
  ASSERT_EQ(calls.shapes.size(), 3u);
  EXPECT_TRUE(calls.shapes.back().empty());
  EXPECT_FALSE(calls.shapeRemoved.back()) << "an empty shape hides the window, it does not unshape it";

  // A null region takes the shape away altogether, which the recorder sees as SetShape without a
  // list.
  ASSERT_NE(SetWindowRgn(hwnd, 0, TRUE), 0);
  ASSERT_EQ(calls.shapes.size(), 4u);
  EXPECT_TRUE(calls.shapeRemoved.back());
  ASSERT_NE(SetWindowRgn(hwnd, 0, TRUE), 0);
  EXPECT_EQ(calls.shapes.size(), 4u) << "no shape twice";
  EXPECT_EQ(canvas.Traffic().shapes, 4);
}

TEST_F(WindowModelTest, AResizeShowsMoreOfTheShapeAndSendsItAgainWhenTheBackendDroppedIt) {
  // The region is wider than the canvas. The model has to keep all 40 columns, though only 90 to
  // 100 show, or widening the window could not reveal the rest.
  const HRGN region = CreateRectRgn(90, 0, 130, 10);
  ASSERT_NE(SetWindowRgn(canvas.hwnd(), region, TRUE), 0);
  ASSERT_EQ(calls.shapes.back(), (std::vector<RECT>{{90, 0, 100, 10}}));

  canvas.SetWidth(120 * TwipsPerPixel);
  EXPECT_EQ(calls.resizes, (std::vector<std::pair<int, int>>{{120, 50}}));
  EXPECT_EQ(canvas.ImageWidthPx(), 120);
  ASSERT_EQ(calls.shapes.size(), 2u) << "more of the region lies on the larger window";
  EXPECT_EQ(calls.shapes.back(), (std::vector<RECT>{{90, 0, 120, 10}}));

  canvas.SetWidth(120 * TwipsPerPixel);
  EXPECT_EQ(calls.resizes.size(), 1u) << "the same size again";

  // Makes ResizeTo return true, which tells the model that the shape is gone. The region covers
  // only the top 10 rows, so the new height alone would give no reason to send it.
  native->resizeDropsShape = true;
  canvas.SetHeight(60 * TwipsPerPixel);
  EXPECT_EQ(calls.shapes.size(), 3u) << "an unchanged visible part, sent again for a backend that dropped it";
}

TEST_F(WindowModelTest, ARaiseShowsTheWindowWhenAskedAndPutsItLastInTheRaisedOrder) {
  // Built from a changed copy of the canvas design, so that the two forms differ in name.
  Form other{[] {
    FormDesign design = CanvasDesign();
    design.Name = "ModelOther";
    return design;
  }()};
  other.Load();
  SetWindowPos(canvas.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetWindowPos(other.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(calls.raises, 2);
  EXPECT_TRUE(canvas.Visible());
  EXPECT_FALSE(other.Visible()) << "raised without SWP_SHOWWINDOW";
  // The canvas was raised before the other form, so it can be last only if this second raise moved
  // it.
  SetWindowPos(canvas.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ASSERT_GE(TopLevelsInRaisedOrder().size(), 2u);
  EXPECT_EQ(&TopLevelsInRaisedOrder().back()->window, &canvas);
  other.Unload();
  for (const WindowImpl* impl : TopLevelsInRaisedOrder()) EXPECT_NE(&impl->window, &other) << "an unloaded form";
}
}  // namespace
