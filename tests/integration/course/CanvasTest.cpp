// Canvas windows: batches of picture pieces painted into a wide window and applied as its outline in one step.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CanvasTag.h"
#include "GameTestSupport.h"
#include "RegionProbes.h"
#include "frm_RGN_Picture.h"
#include "mod_RGN_UserFunction.h"
#include "toolkit/Screen.h"
#include "win32/GdiObjects.h"
#include "win32/Regions.h"
#include "win32/Windows.h"

namespace {
// Back colour of both test forms, so a pixel of this colour was either cleared or never painted
// on.
constexpr COLORREF Background = RGB(10, 20, 30);
constexpr COLORREF Red = RGB(255, 0, 0);
// Indexes into the picture store. The tests use two different pictures so that their outlines and
// colours can be told apart.
constexpr int Mountain = 39;
constexpr int Cloud = 33;

FormDesign CanvasDesign(const char* name) {
  FormDesign design;
  design.Name = name;
  design.BackColor = Background;
  return design;
}

// The colours of a rectangle of a window's image, in pixels.
class Snapshot {
 public:
  Snapshot(Window& window, RECT area) : area_(area) {
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) pixels_.push_back(window.ImagePixel(x, y));
    }
  }
  COLORREF At(int x, int y) const {
    // Takes window coordinates, not offsets into the area: the origin is subtracted here and the
    // rows lie one after another. With an area from (100, 100) to (150, 140), pixel (103, 102) is
    // element 2 * 50 + 3 = 103. The point must lie inside the area, since nothing checks it.
    return pixels_[static_cast<std::size_t>((y - area_.top) * (area_.right - area_.left) + (x - area_.left))];
  }

 private:
  RECT area_;
  std::vector<COLORREF> pixels_;
};

// Widens an outline's bounds on all four sides, so that paint spilling just past the outline is
// compared too.
RECT Grown(RECT r, int by) { return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by}; }

// The Tag has the form "handle,mode". A handle of 0 means that no piece has been added since the
// last begin or apply.
HRGN PendingRegion(Window& window) { return static_cast<HRGN>(ReadCanvasTag(window.Tag()).pendingRegion); }

class CanvasTest : public GameTest {
 protected:
  // The picture store is a form with a device context of its own; it is loaded first so that counts of live
  // graphics objects see only the canvas's own.
  void SetUp() override {
    GameTest::SetUp();
    frm_RGN_Picture.Load();
  }

  // Two windows of the same design: canvas is the one under test, while reference paints single
  // pictures to compare with, so that making an expected image never disturbs canvas.
  Form canvas{CanvasDesign("CanvasUnderTest")};
  Form reference{CanvasDesign("CanvasReference")};

  // AddCanvasPicture writes the placed position back into its arguments. Taking x and y by value
  // here lets tests pass literals and keeps their own variables unchanged.
  void Add(Form& window, int index, double x, double y, std::optional<COLORREF> colour = std::nullopt) {
    AddCanvasPicture(index, window, x, y, colour);
  }

  // The image of picture `index` painted alone at (x, y) twips on a fresh mode-1 canvas.
  Snapshot PaintedAlone(int index, double x, double y, RECT area) {
    // The reference form is reused from call to call. This works because in mode 1 the first piece
    // of a batch clears what the previous call painted. The -1 sizes ask for the default size.
    BeginCanvasForm(reference, 1, -1, -1);
    Add(reference, index, x, y);
    ApplyCanvasRegion(reference);
    return Snapshot(reference, area);
  }

  // Counts the pixels of `area` whose colour differs from what `expected` says, reporting the first few.
  template <typename Expected>
  int CountWrongPixels(RECT area, Expected expected) {
    int wrong = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        const COLORREF want = expected(x, y);
        // Each mismatch raises the count, but only the first three are reported, so a wholly wrong
        // area does not flood the output. The coordinates are streamed before std::hex and so stay
        // decimal.
        if (canvas.ImagePixel(x, y) != want && ++wrong <= 3) {
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << canvas.ImagePixel(x, y) << ", not "
                        << want;
        }
      }
    }
    return wrong;
  }
};

TEST_F(CanvasTest, PiecesArePlacedOnWholePixelsAndTheCallersPositionIsWrittenBack) {
  struct Case {
    double given;
    double placed;
  };
  // A pixel is 15 twips and the fraction is cut towards zero: 1000 / 15 = 66.7 gives 66 * 15 =
  // 990, and -1000 gives -990, not -1005. 1004.5 also gives 990, which shows that it is not first
  // rounded to 1005, a whole 67 pixels.
  const Case cases[] = {{1000, 990}, {-1000, -990}, {990, 990}, {29, 15}, {-29, -15}, {14, 0}, {1004.5, 990}};
  BeginCanvasForm(canvas, 1, -1, -1);
  for (const Case& c : cases) {
    double x = c.given;
    // The opposite sign on y puts each value through both axes and both directions in one pass.
    double y = -c.given;
    AddCanvasPicture(Mountain, canvas, x, y);
    EXPECT_EQ(x, c.placed) << c.given;
    EXPECT_EQ(y, -c.placed) << c.given;
    // Applying inside the loop ends the batch, so the next outline holds that piece alone and not
    // a union with the earlier ones.
    ApplyCanvasRegion(canvas);
    EXPECT_EQ(WindowRegionRects(canvas), PictureOutlineRects(Mountain, c.placed, -c.placed)) << c.given;
  }
}

TEST_F(CanvasTest, BeginPlacesAndSizesTheWindowAndLeavesItsOutline) {
  struct Case {
    double mode, width, height;
    const char* tag;
    double wantWidth, wantHeight;
  };
  // A size of -1 stands for the default: the screen's width, or a height of 16200 twips, which is
  // 1080 pixels.
  const double screenWidth = Screen::Width();
  const Case cases[] = {
      {1, -1, -1, "0,1", screenWidth, 16200},
      {0, 6000, 3000, "0,0", 6000, 3000},
      {2, -1, 4500, "0,2", screenWidth, 4500},
  };
  ASSERT_EQ(screenWidth, 1920 * 15);
  // The window gets an outline first, because only an existing region can show that a later begin
  // leaves it in place.
  BeginCanvasForm(canvas, 1, -1, -1);
  Add(canvas, Cloud, 1500, 1500);
  ApplyCanvasRegion(canvas);
  const auto outline = WindowRegionRects(canvas);
  ASSERT_TRUE(outline.has_value());
  for (const Case& c : cases) {
    // Position, size and Tag are spoiled before each case, so that values left over from the
    // previous one cannot pass for the work of begin.
    canvas.Move(450, 600, 3000, 2000);
    canvas.SetTag("junk");
    BeginCanvasForm(canvas, c.mode, c.width, c.height);
    EXPECT_EQ(canvas.Tag(), c.tag);
    EXPECT_EQ(canvas.Left(), 0);
    EXPECT_EQ(canvas.Top(), 0);
    EXPECT_EQ(canvas.Width(), c.wantWidth) << c.tag;
    EXPECT_EQ(canvas.Height(), c.wantHeight) << c.tag;
    EXPECT_TRUE(canvas.AutoRedraw());
    EXPECT_EQ(WindowRegionRects(canvas), outline) << "begin must not touch the window's region";
  }
}

TEST_F(CanvasTest, BeginLeavesANumberInATagWithoutACommaAlone) {
  // A live region whose handle stands in the Tag without a mode after it. If begin took that
  // number for its own pending region, it would delete an object it does not own.
  const HRGN foreign = CreateRectRgn(0, 0, 4, 4);
  canvas.SetTag(std::to_string(foreign));  // a number in a Tag that no canvas wrote
  BeginCanvasForm(canvas, 1, -1, -1);
  EXPECT_TRUE(IsRegionHandle(foreign)) << "another owner's region is left alone";
  EXPECT_EQ(canvas.Tag(), "0,1");
  DeleteObject(foreign);
}

TEST_F(CanvasTest, TheTagHoldsThePendingRegionUntilTheBatchIsApplied) {
  BeginCanvasForm(canvas, 1, -1, -1);
  EXPECT_EQ(canvas.Tag(), "0,1");
  // Counted after begin, so that the differences below come from the batch alone.
  const std::size_t live = LiveGdiObjectCount();

  Add(canvas, Mountain, 1500, 1500);
  const HRGN first = PendingRegion(canvas);
  ASSERT_NE(first, 0);
  EXPECT_EQ(canvas.Tag(), std::to_string(first) + ",1");
  EXPECT_EQ(GetRegionRects(first), PictureOutlineRects(Mountain, 1500, 1500));

  // Adding to a pending batch makes a new region of the union and puts its handle in the Tag. The
  // count below therefore stays at one more than the baseline, not two.
  Add(canvas, Cloud, 3000, 1500);
  const HRGN second = PendingRegion(canvas);
  EXPECT_EQ(canvas.Tag(), std::to_string(second) + ",1");
  EXPECT_FALSE(IsRegionHandle(first)) << "the replaced pending region is deleted";
  const Rects both = UnionOf(PictureOutlineRects(Mountain, 1500, 1500), PictureOutlineRects(Cloud, 3000, 1500));
  EXPECT_EQ(GetRegionRects(second), both);
  EXPECT_EQ(LiveGdiObjectCount(), live + 1);

  ApplyCanvasRegion(canvas);
  // The handle leaves the Tag once the window owns the region. If it stayed there, the next piece
  // or begin would delete a region that is in use.
  EXPECT_EQ(canvas.Tag(), "0,1");
  EXPECT_EQ(WindowRegionRects(canvas), both);
  EXPECT_EQ(LiveGdiObjectCount(), live + 1) << "the window owns the applied region";

  // The next batch replaces the window's region; the old one goes with it.
  Add(canvas, Cloud, 4500, 1500);
  ApplyCanvasRegion(canvas);
  // The outline is the new cloud alone: a batch starts from nothing and does not grow the applied
  // region.
  EXPECT_EQ(WindowRegionRects(canvas), PictureOutlineRects(Cloud, 4500, 1500));
  EXPECT_EQ(LiveGdiObjectCount(), live + 1);
}

TEST_F(CanvasTest, ApplyingAnEmptyBatchRemovesTheOutline) {
  BeginCanvasForm(canvas, 1, -1, -1);
  const std::size_t live = LiveGdiObjectCount();
  Add(canvas, Cloud, 1500, 1500);
  ApplyCanvasRegion(canvas);
  ASSERT_TRUE(WindowRegionRects(canvas).has_value());
  // No piece was added since the last apply, so there is no pending region to hand over and the
  // window loses the one it had.
  ApplyCanvasRegion(canvas);
  EXPECT_EQ(WindowRegionRects(canvas), std::nullopt) << "no region: the canvas shows as a full rectangle";
  EXPECT_EQ(canvas.Tag(), "0,1");
  EXPECT_EQ(LiveGdiObjectCount(), live);
}

TEST_F(CanvasTest, OverlappingPiecesUniteAndTheLaterIsPaintedOverTheEarlier) {
  const double ax = 1500, ay = 1500, bx = 1650, by = 1575;  // the cloud 10 and 5 pixels right of and below
  const Rects a = PictureOutlineRects(Mountain, ax, ay);
  const Rects b = PictureOutlineRects(Cloud, bx, by);
  // Part of the mountain must stay visible and part must be covered, or the pixel check could not
  // tell which piece was painted last.
  ASSERT_FALSE(DifferenceOf(a, b).empty());
  ASSERT_NE(DifferenceOf(a, b), a) << "the pieces must overlap";
  const RECT area = Grown(BoundsOf(UnionOf(a, b)), 2);
  const Snapshot mountainAlone = PaintedAlone(Mountain, ax, ay, area);
  const Snapshot cloudAlone = PaintedAlone(Cloud, bx, by, area);

  BeginCanvasForm(canvas, 1, -1, -1);
  Add(canvas, Mountain, ax, ay);
  Add(canvas, Cloud, bx, by);
  ApplyCanvasRegion(canvas);

  EXPECT_EQ(WindowRegionRects(canvas), UnionOf(a, b));
  EXPECT_EQ(CountWrongPixels(area,
                             [&](int x, int y) {
                               // The cloud is asked first because it was added last and so wins
                               // wherever the outlines overlap.
                               if (ContainsPixel(b, x, y)) return cloudAlone.At(x, y);
                               if (ContainsPixel(a, x, y)) return mountainAlone.At(x, y);
                               return Background;
                             }),
            0);
}

TEST_F(CanvasTest, InModeOneTheFirstPieceOfEachBatchClearsTheCanvas) {
  const Rects first = PictureOutlineRects(Mountain, 1500, 1500);
  const Rects second = PictureOutlineRects(Cloud, 6000, 1500);
  const RECT firstArea = Grown(BoundsOf(first), 2);
  const RECT secondArea = Grown(BoundsOf(second), 2);
  // Taken from the reference form before the canvas is used, as the image the second batch must
  // match.
  const Snapshot cloudAlone = PaintedAlone(Cloud, 6000, 1500, secondArea);

  BeginCanvasForm(canvas, 1, -1, -1);
  Add(canvas, Mountain, 1500, 1500);
  ApplyCanvasRegion(canvas);
  // The line lies outside any picture's work, so its disappearance shows that the whole canvas is
  // cleared and not just the earlier piece's area.
  canvas.Line(0, 15, 15 * 200, 15, Red);  // drawn between the batches, on row 1

  Add(canvas, Cloud, 6000, 1500);
  ApplyCanvasRegion(canvas);
  EXPECT_EQ(CountWrongPixels(firstArea, [](int, int) { return Background; }), 0);
  EXPECT_EQ(CountWrongPixels(RECT{0, 1, 200, 2}, [](int, int) { return Background; }), 0);
  EXPECT_EQ(CountWrongPixels(secondArea, [&](int x, int y) { return cloudAlone.At(x, y); }), 0);
}

TEST_F(CanvasTest, InModeZeroNothingIsClearedOrPaintedAndOnlyTheOutlineGrows) {
  const Rects first = PictureOutlineRects(Mountain, 1500, 1500);
  const Rects second = PictureOutlineRects(Cloud, 1650, 1575);
  const RECT area = Grown(BoundsOf(UnionOf(first, second)), 2);
  // The row runs through the middle of the compared area, so a clear or a painted picture would
  // break the red line there.
  const int lineRow = (area.top + area.bottom) / 2;

  BeginCanvasForm(canvas, 0, -1, -1);
  canvas.Line(0, lineRow * 15, 15 * 300, lineRow * 15, Red);
  Add(canvas, Mountain, 1500, 1500);
  // The outline is collected as in the other modes, although nothing is painted.
  EXPECT_EQ(GetRegionRects(PendingRegion(canvas)), first);
  Add(canvas, Cloud, 1650, 1575);
  ApplyCanvasRegion(canvas);

  EXPECT_EQ(canvas.Tag(), "0,0");
  EXPECT_EQ(WindowRegionRects(canvas), UnionOf(first, second));
  EXPECT_EQ(CountWrongPixels(area, [&](int, int y) { return y == lineRow ? Red : Background; }), 0);
}

TEST_F(CanvasTest, InModeTwoEveryPieceIsASilhouetteInTheGivenColourOrTheBackColour) {
  struct Case {
    std::optional<COLORREF> colour;
    COLORREF silhouette;
  };
  // Without a colour the silhouette equals the background, so the whole area must be of one colour
  // and any of the picture's own colours would count as wrong.
  const Case cases[] = {{RGB(0, 128, 255), RGB(0, 128, 255)}, {std::nullopt, Background}};
  const Rects first = PictureOutlineRects(Mountain, 1500, 1500);
  const Rects second = PictureOutlineRects(Cloud, 1650, 1575);
  const Rects both = UnionOf(first, second);
  const RECT area = Grown(BoundsOf(both), 2);
  for (const Case& c : cases) {
    BeginCanvasForm(canvas, 2, -1, -1);
    Add(canvas, Mountain, 1500, 1500, c.colour);
    Add(canvas, Cloud, 1650, 1575, c.colour);
    ApplyCanvasRegion(canvas);
    EXPECT_EQ(canvas.Tag(), "0,2");
    EXPECT_EQ(WindowRegionRects(canvas), both);
    const auto expected = [&](int x, int y) { return ContainsPixel(both, x, y) ? c.silhouette : Background; };
    EXPECT_EQ(CountWrongPixels(area, expected), 0) << std::hex << c.silhouette;
  }
}

TEST_F(CanvasTest, AnOutlineTheWindowRefusesIsDeletedSilently) {
  BeginCanvasForm(canvas, 1, -1, -1);
  const std::size_t live = LiveGdiObjectCount();
  Add(canvas, Mountain, 1500, 1500);
  ASSERT_EQ(LiveGdiObjectCount(), live + 1);
  // The window system no longer knows the window's handle, so it refuses every region for it.
  UnregisterNativeWindow(canvas.hwnd());
  ApplyCanvasRegion(canvas);
  EXPECT_EQ(canvas.Tag(), "0,1");
  // A window takes ownership of a region only when it accepts it. After a refusal the region still
  // belongs to the caller, and the count shows that it was deleted.
  EXPECT_EQ(LiveGdiObjectCount(), live);
  EXPECT_TRUE(ModalHistory().empty()) << "no message is shown";
  canvas.Unload();
}

TEST_F(CanvasTest, BeginningAgainReleasesARegionThatWasNeverApplied) {
  BeginCanvasForm(canvas, 1, -1, -1);
  const std::size_t live = LiveGdiObjectCount();
  Add(canvas, Mountain, 1500, 1500);
  Add(canvas, Cloud, 3000, 1500);
  // Two pieces were added but only their union is alive, so begin has a single region to release.
  ASSERT_EQ(LiveGdiObjectCount(), live + 1);
  // Begin finds the abandoned handle in the old Tag and must delete it before writing "0,1", since
  // the Tag holds the only record of it.
  BeginCanvasForm(canvas, 1, -1, -1);
  EXPECT_EQ(canvas.Tag(), "0,1");
  EXPECT_EQ(LiveGdiObjectCount(), live);
}
}  // namespace
