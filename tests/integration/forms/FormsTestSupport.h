// Helpers of the forms tests: pixel sets of outlines and window regions, a picture's own pixels, popup answers.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/Picture.h"
#include "toolkit/Window.h"
#include "win32/MessageBox.h"

// Pixels as (x, y) pairs, so that outlines can be compared whatever rectangles describe them.
using PixelSet = std::set<std::pair<int, int>>;

PixelSet PixelsOf(const std::vector<RECT>& rects, int dx = 0, int dy = 0);

// The window's region as rectangles; nothing when the window has no region (it shows as its whole rectangle).
std::optional<std::vector<RECT>> WindowRegionRects(Window& window);
// The pixels of the window's region; empty when it has none.
PixelSet WindowRegionPixels(Window& window);

// The outline of picture 0-39 from the program's constant region data, moved by (dx, dy) pixels.
PixelSet PictureOutlinePixels(int index, int dx = 0, int dy = 0);
// The outline of balloon piece 10000-10007 from the loaded balloon table, moved by dx pixels.
PixelSet BalloonPiecePixels(int regionIndex, int dx);

// The pixels of a picture as it looks when painted whole, without any clipping.
class PicturePixels {
 public:
  explicit PicturePixels(const Picture& picture);
  int Width() const { return width_; }
  int Height() const { return height_; }
  COLORREF At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<COLORREF> pixels_;
};

// Queues the answer to the next popup menu: the position of `caption` among its items (a failure when absent).
void ChooseFromNextPopup(const std::string& caption);
// Queues the answer "no choice" to the next popup menu.
void DismissNextPopup();
