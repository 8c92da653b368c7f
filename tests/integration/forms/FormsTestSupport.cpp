// Helpers of the forms tests.
#include "FormsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "mod_RGN_Data.h"
#include "testing/ScriptedModals.h"
#include "toolkit/Form.h"
#include "toolkit/Screen.h"
#include "win32/DeviceContext.h"
#include "win32/GdiObjects.h"
#include "win32/Regions.h"
#include "win32/Windows.h"

// Reduces regions, outlines and pictures to single pixels, so that tests compare what is covered
// or painted and not how it is described. Window regions and the two outline tables all pass
// through this expansion, while pictures are painted on a temporary form and read back. The popup
// helpers work ahead of time: they queue an answer that runs when the next menu opens.
PixelSet PixelsOf(const std::vector<RECT>& rects, int dx, int dy) {
  PixelSet pixels;
  for (const RECT& r : rects) {
    for (int y = r.top; y < r.bottom; ++y) {
      // Right and bottom are exclusive: a rectangle from 0 to 2 moved by 5 gives x 5 and 6. The
      // set keeps a pixel once even where rectangles overlap.
      for (int x = r.left; x < r.right; ++x) pixels.emplace(x + dx, y + dy);
    }
  }
  return pixels;
}

std::optional<std::vector<RECT>> WindowRegionRects(Window& window) {
  const HRGN copy = CreateRectRgn(0, 0, 0, 0);
  std::optional<std::vector<RECT>> rects;
  // The rectangles are taken out before the region is deleted. An empty region gives an empty
  // list, which differs from no region at all.
  if (GetWindowRgn(window.hwnd(), copy) != ERROR) rects = GetRegionRects(copy);
  DeleteObject(copy);
  return rects;
}

PixelSet WindowRegionPixels(Window& window) {
  const auto rects = WindowRegionRects(window);
  return rects ? PixelsOf(*rects) : PixelSet{};
}

PixelSet PictureOutlinePixels(int index, int dx, int dy) {
  const PictureOutline& outline = PictureOutlines[index];
  return PixelsOf({outline.rects, outline.rects + outline.nCount}, dx, dy);
}

PixelSet BalloonPiecePixels(int regionIndex, int dx) {
  // Table slots count from the index base, so the base itself is slot 0.
  const ExtraRegionSlot& slot = ExtraRegionTable[regionIndex - ExtraRegionIndexBase];
  // The count is capped at the slot's capacity, which keeps the copy inside its array.
  const std::size_t count = std::min<std::size_t>(slot.rdh.nCount, ExtraSlotCapacity);
  return PixelsOf({slot.rects, slot.rects + count}, dx, 0);
}

PicturePixels::PicturePixels(const Picture& picture) : width_(picture.WidthPx()), height_(picture.HeightPx()) {
  FormDesign design;
  design.Name = "PictureProbe";
  Form probe(design);
  probe.SetWidth(width_ * Screen::TwipsPerPixelX());
  probe.SetHeight(height_ * Screen::TwipsPerPixelY());
  // Selecting no region removes clipping, and must come before the painting for the whole picture
  // to appear.
  SelectClipRgn(probe.hdc(), 0);
  probe.PaintPicture(picture, 0, 0);
  // Rows are stored one after another, as At expects: at width 17, pixel (2, 1) is entry 19.
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) pixels_.push_back(probe.ImagePixel(x, y));
  }
  probe.Unload();
}

namespace {
void AnswerNextPopupWith(std::function<int(const ModalRequest&)> choose) {
  // The chooser is moved into the queued answer because it runs after this function has returned.
  QueueModalAnswer([choose = std::move(choose)](const ModalRequest& request) {
    EXPECT_EQ(request.kind, ModalKind::PopupMenu) << request.text;
    return choose(request);
  });
}
}  // namespace

void ChooseFromNextPopup(const std::string& caption) {
  AnswerNextPopupWith([caption](const ModalRequest& request) {
    const auto at = std::find(request.items.begin(), request.items.end(), caption);
    if (at == request.items.end()) {
      ADD_FAILURE() << "the popup has no item " << caption;
      return -1;
    }
    return static_cast<int>(at - request.items.begin());
  });
}

void DismissNextPopup() {
  AnswerNextPopupWith([](const ModalRequest&) { return -1; });
}
