// The game tests' probes: reading the car's picture and the balloon's text off the windows, the event hook.
#include "GameProbes.h"

#include <map>
#include <memory>

#include "mod_RGN_UserFunction.h"
#include "win32/Clock.h"
#include "win32/GdiObjects.h"
#include "win32/Regions.h"
#include "win32/Windows.h"

namespace {
// What a window shaped and painted with one picture looks like: its outline and the pixels inside it.
struct Appearance {
  // Window-relative, in the order the region lists them. The pixel list follows this order, so two
  // looks are comparable only when their rectangles agree.
  std::vector<RECT> rects;
  std::vector<COLORREF> pixels;
};

// RECT has no comparison of its own, so the four edges are compared. Order counts: the same area
// cut up differently is not equal.
bool SameRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right || a[i].bottom != b[i].bottom) {
      return false;
    }
  }
  return true;
}

// Reads only pixels inside the outline. A window without a region gives an empty look.
Appearance Look(Window& window) {
  Appearance look;
  look.rects = WindowRects(window);
  for (const RECT& r : look.rects) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) look.pixels.push_back(window.ImagePixel(x, y));
    }
  }
  return look;
}

// The appearance of each car picture, taken once from a scratch window shaped with it.
const Appearance& Reference(int picture) {
  // Kept for the whole test process. Map entries stay where they are when others are added, so a
  // returned reference remains valid.
  static std::map<int, Appearance> cache;
  auto found = cache.find(picture);
  if (found != cache.end()) return found->second;
  FormDesign design;
  design.Name = "ReferenceCar";
  design.AutoRedraw = true;
  auto scratch = std::make_unique<Form>(design);
  ShapeFormByPicture(picture, *scratch, True);
  // Copied before the unload, because the pixels are read from the live window.
  Appearance look = Look(*scratch);
  scratch->Unload();
  return cache.emplace(picture, std::move(look)).first->second;
}

// BalloonText knows only these texts; a balloon with a new text reads as "?" unless its width
// happens to match one of them.
const char* const BalloonTexts[] = {"Let's go.", "Game is over.", "Gasoline is supplied with oil.", "Speed down.",
                                    "休憩中・・・"};
}  // namespace

std::vector<RECT> WindowRects(Window& window) {
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  std::vector<RECT> rects;
  // GetWindowRgn copies into an existing region, hence the empty one made above, which stays ours
  // to delete. ERROR means the window has no region.
  if (GetWindowRgn(window.hwnd(), region) != ERROR) rects = GetRegionRects(region);
  DeleteObject(region);
  return rects;
}

int CarPicture() {
  const Appearance car = Look(frmPlayer);
  for (int picture = 17; picture <= 28; ++picture) {
    const Appearance& reference = Reference(picture);
    if (SameRects(car.rects, reference.rects) && car.pixels == reference.pixels) return picture;
  }
  return -1;
}

std::string BalloonText() {
  if (!FrmTalkWindow.IsLoaded()) return "";
  // A balloon is as wide as its text in the balloon's font plus its two rounded ends.
  for (const char* text : BalloonTexts) {
    // 225 twips are 15 pixels at 15 twips each. Of two texts equally wide, the earlier in the list
    // would win.
    if (FrmTalkWindow.Width() == FrmTalkWindow.TextWidth(text) + 225) return text;
  }
  return "?";
}

void AtEveryEventProcessing(std::function<bool()> look) {
  struct Hook {
    std::function<bool()> look;
    DWORD instant = 0;
    int looksThisInstant = 0;
  };
  constexpr int LooksPerInstant = 24;
  auto hook = std::make_shared<Hook>(Hook{std::move(look)});
  auto step = std::make_shared<std::function<void()>>();
  *step = [hook, weak = std::weak_ptr<std::function<void()>>(step)] {
    if (!hook->look()) return;
    const DWORD now = GetTickCount();
    if (now != hook->instant) {
      hook->instant = now;
      hook->looksThisInstant = 0;
    }
    // Looks 1 to 23 of an instant queue the next look for the same instant; the 24th queues it one
    // millisecond later, so the hook cannot hold the clock in place.
    const bool again = ++hook->looksThisInstant < LooksPerInstant;
    if (auto self = weak.lock()) ScheduleVirtualEvent(again ? now : now + 1, [self] { (*self)(); });
  };
  ScheduleVirtualEvent(GetTickCount(), [step] { (*step)(); });
}

int MenuPosition(const ModalRequest& request, const std::string& caption) {
  for (std::size_t i = 0; i < request.items.size(); ++i) {
    if (request.items[i] == caption) return static_cast<int>(i);
  }
  ADD_FAILURE() << "the popup menu has no item " << caption;
  return -1;
}

void PlayTest::ChoosePauseFromMenu() {
  // Queued before the click, because the menu opens and takes its answer while the click is
  // handled.
  QueueModalAnswer([](const ModalRequest& request) { return MenuPosition(request, "休憩/休憩解除"); });
  Press(MainForm.LabelUp(), 2);
  Release(MainForm.LabelUp(), 2);
}

void PlayTest::StartQuietGame(int car) {
  StartGameWithCar(car);
  KeepCourseAway();
}

void PlayTest::KeepCourseAway() {
  for (std::size_t i = 0; i < Stones.size(); ++i) {
    Stones[i].X = 200000 + 1000 * static_cast<std::int32_t>(i);
    Stones[i].Y = Stones[i].Height;
  }
  Bridge.X = 300000;
  Bridge.Y = static_cast<std::int32_t>(FrmBG2.Height());
}

void PlayTest::PlaceUnderCarForNextTick(CoursePiece& piece, std::int32_t speed) {
  // The tick moves the piece left before it is compared with the car: with the car at 1500 and a
  // speed of 10, X starts at 1510 and arrives at 1500. Pass the piece's own current speed, which
  // refuelling changes.
  piece.X = static_cast<std::int32_t>(frmPlayer.Left()) + speed;
  piece.Y = 0;
}

void PlayTest::TapJump() {
  Click(MainForm.LabelUp());
  // The click only asks for the jump; the pass below performs it. A failed assertion leaves this
  // helper but not the calling test.
  ASSERT_EQ(GameState, "player-up");
  ASSERT_TRUE(RunPasses(1));
  ASSERT_EQ(GameState, "moving");
}
