// The portable window model: the rules that decide what of a window's drawing, shape, place and order is sent to
// its native window, written once for every backend.
#include "toolkit/WindowImpl.h"

#include <algorithm>
#include <cmath>

#include "toolkit/BackendWindowForTesting.h"
#include "win32/GdiObjects.h"
#include "win32/Regions.h"
#include "win32/SystemMetrics.h"

namespace {
// Clearing touches only what was drawn since the last clear; the parts are kept one by one while they are few.
constexpr std::size_t MostDrawnParts = 64;

// The part of a shape that lies on the window: the window system shows nothing of the rest, so pieces that move
// outside the window (the course's pieces waiting out of sight) need not be sent.
std::vector<RECT> VisiblePart(const std::vector<RECT>& rects, int width, int height) {
  std::vector<RECT> visible;
  visible.reserve(rects.size());
  for (const RECT& r : rects) {
    const RECT clipped{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width), std::min(r.bottom, height)};
    if (clipped.left < clipped.right && clipped.top < clipped.bottom) visible.push_back(clipped);
  }
  return visible;
}

std::vector<WindowImpl*>& RaisedOrder() {
  static std::vector<WindowImpl*> order;
  return order;
}

std::vector<WindowImpl*>& TopLevels() {
  static std::vector<WindowImpl*> windows;
  return windows;
}

// The windows that have drawn since the last commit.
std::vector<WindowImpl*>& WindowsWithDrawing() {
  static std::vector<WindowImpl*> windows;
  return windows;
}

BackendWindowFactory& FactoryForTesting() {
  static BackendWindowFactory factory;
  return factory;
}
}  // namespace

void SetBackendWindowFactoryForTesting(BackendWindowFactory factory) { FactoryForTesting() = std::move(factory); }

const std::vector<WindowImpl*>& TopLevelsInRaisedOrder() { return RaisedOrder(); }
const std::vector<WindowImpl*>& AllTopLevels() { return TopLevels(); }

void PlaceTopLevelsAgain() {
  for (WindowImpl* impl : TopLevels()) {
    const auto [x, y] = impl->place;
    if (impl->native->StandsAt(x, y)) continue;
    ++impl->traffic.moves;
    impl->native->MoveTo(x, y);
  }
}

void RebuildTopLevelsAtNewScale(const std::function<bool()>& changeScale) {
  // Read first: a native window answers in game pixels by the scale it was made at only until the scale changes.
  std::vector<std::pair<WindowImpl*, std::pair<int, int>>> sizes;
  for (WindowImpl* impl : TopLevels())
    sizes.push_back({impl, {impl->native->ClientWidth(), impl->native->ClientHeight()}});
  if (!changeScale()) return;
  for (const auto& [impl, size] : sizes) {
    // Moved first: whether a game window may take its size depends on where it stands (see the Win32 backend).
    const auto [x, y] = impl->place;
    ++impl->traffic.moves;
    impl->native->MoveTo(x, y);
    impl->native->ResizeTo(size.first, size.second);
    if (impl->shaped) {
      // The region the window held was made at the old scale, so none of it counts as shown.
      impl->native->SetShape(&impl->shapeRects, nullptr, false);
      ++impl->traffic.shapes;
    }
    impl->WholeImageChanged();
  }
  // At once: from the moment a window has its new size it shows its picture at the new scale.
  CommitPendingDrawing();
}

void CommitPendingDrawing() {
  // Taken off first: a commit never adds drawing, but the list must not change under the loop either way.
  std::vector<WindowImpl*> windows;
  windows.swap(WindowsWithDrawing());
  for (WindowImpl* impl : windows) impl->CommitDrawing();
}

int TwipsToPx(double twips, bool vertical) {
  const ScreenMetrics metrics = CurrentScreenMetrics();
  return static_cast<int>(std::nearbyint(twips / (vertical ? metrics.twipsPerPixelY : metrics.twipsPerPixelX)));
}

WindowImpl::WindowImpl(Window& ownerWindow, const NativeWindowRequest& request)
    : window(ownerWindow),
      kind(request.kind),
      topLevel(request.kind != WindowKind::Child),
      gameWindow(request.kind == WindowKind::GameWindow),
      parent(request.parent),
      // A child made while its parent's native window is hidden shows with it later, as both backends make them.
      shown(request.parent != nullptr && !request.parent->native->IsVisible()),
      place(request.left, request.top) {
  hwnd = RegisterNativeWindow(this);
  hdc = CreateSurfaceDC(this);
  if (topLevel) TopLevels().push_back(this);
  native = FactoryForTesting() ? FactoryForTesting()(*this, request) : CreateBackendWindow(*this, request);
  ResizeImage(request.width, request.height);
}

WindowImpl::~WindowImpl() {
  // The native window goes first: a handler of it may still be running (a click that unloads its own form), and
  // from here on it finds no model to call.
  native.reset();
  std::erase(RaisedOrder(), this);
  std::erase(TopLevels(), this);
  std::erase(WindowsWithDrawing(), this);
  DeleteDC(hdc);
  UnregisterNativeWindow(hwnd);
}

// `shapeRects` holds the visible part last sent, so a shape whose visible part is unchanged is not sent again;
// the whole shape stays with the window's region and is clipped again when the window is resized.
void WindowImpl::ApplyWindowShape(const std::vector<RECT>* rects, bool redraw) {
  if (rects == nullptr) {
    if (shaped) {
      native->SetShape(nullptr, &shapeRects, redraw);
      ++traffic.shapes;
    }
    shaped = false;
    shapeRects.clear();
    return;
  }
  std::vector<RECT> visible = VisiblePart(*rects, native->ClientWidth(), native->ClientHeight());
  if (shaped && shapeRects == visible) return;  // nothing changed on screen: send nothing
  native->SetShape(&visible, shaped ? &shapeRects : nullptr, redraw);
  shaped = true;
  shapeRects = std::move(visible);
  ++traffic.shapes;
}

void WindowImpl::RaiseToTopmost(bool show) {
  if (show && !IsVisible()) Show();
  native->Raise();
  if (topLevel) {
    std::erase(RaisedOrder(), this);
    RaisedOrder().push_back(this);
  }
}

void WindowImpl::MoveWindowPx(int x, int y) {
  // The game sets the car's position on every tick; most of the time it stays on the same pixel. The position
  // last asked for counts too: a window manager may report a new window's position late.
  if (place == std::pair(x, y) && native->StandsAt(x, y)) return;
  place = std::pair(x, y);
  ++traffic.moves;
  native->MoveTo(x, y);
}

void WindowImpl::ResizeWindowPx(int width, int height) {
  if (native->ClientWidth() == width && native->ClientHeight() == height) return;
  const bool shapeDropped = native->ResizeTo(width, height);
  if (shapeDropped) shaped = false;
  ResizeImage(width, height);
  if (!shaped && !shapeDropped) return;
  // A larger window may show more of its region than was sent for the smaller one.
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(hwnd, region) != ERROR) {
    const std::vector<RECT> rects = GetRegionRects(region);
    ApplyWindowShape(&rects, true);
  }
  DeleteObject(region);
}

void WindowImpl::FillRects(const std::vector<RECT>& rects, COLORREF color) {
  for (const RECT& r : rects) {
    const PixelArea area{r.left, r.top, r.right, r.bottom};
    BeforeDrawing(area);
    native->FillArea(area, color);
  }
}

void WindowImpl::BeforeClearing(const PixelArea& area) { SaveBeforeChange(native->Pixels(), area); }

void WindowImpl::BeforeDrawing(const PixelArea& area) {
  // The pixels are asked for once: the Win32 backend flushes GDI's pending drawing on each ask.
  const PixelRows pixels = native->Pixels();
  SaveBeforeChange(pixels, area);
  const PixelArea part = area.Intersected(pixels.Rect());
  if (part.Empty()) return;
  const bool countingParts = imageUse.drawn.Empty() || !imageUse.parts.empty();
  if (countingParts && imageUse.parts.size() < MostDrawnParts) {
    imageUse.parts.push_back(part);
  } else {
    imageUse.parts.clear();
  }
  imageUse.drawn = imageUse.drawn.United(part);
}

void WindowImpl::SaveBeforeChange(const PixelRows& pixels, const PixelArea& area) {
  const bool pending = changes.Pending();
  changes.BeforeDrawing(pixels, area);
  // Listed once, when its first change is saved; drawing that falls outside the image saves nothing.
  if (!pending && changes.Pending()) WindowsWithDrawing().push_back(this);
}

void WindowImpl::WholeImageChanged() {
  if (!changes.Pending()) WindowsWithDrawing().push_back(this);
  changes.WholeImageChanged();
}

void WindowImpl::CommitDrawing() {
  const std::vector<PixelArea> parts = changes.TakeChangedParts(native->Pixels());
  if (parts.empty()) return;
  native->Present(parts);
  ++traffic.repaints;
}

void WindowImpl::ResizeImage(int widthPx, int heightPx) {
  widthPx = std::max(widthPx, 1);
  heightPx = std::max(heightPx, 1);
  const PixelRows before = native->Pixels();
  if (before.width == widthPx && before.height == heightPx) return;
  const bool first = before.bits == nullptr;
  const COLORREF back = window.backColor_;
  native->ResizeImage(widthPx, heightPx, back, imageUse.clearedTo, first ? PixelArea{} : imageUse.drawn);
  const PixelArea whole{0, 0, widthPx, heightPx};
  if (first) {
    imageUse = ImageUse{{}, {}, back};
  } else if (imageUse.clearedTo == back) {
    // The new part shows the colour the rest was cleared to: what was drawn stays the only part drawn.
    imageUse.parts.clear();
    imageUse.drawn = imageUse.drawn.Intersected(whole);
  } else {
    imageUse = ImageUse{{}, whole, back};
  }
  WholeImageChanged();
}

void WindowImpl::ClearImageTo(COLORREF colour) {
  native->ClearImage(colour);
  imageUse = ImageUse{{}, {}, colour};
  WholeImageChanged();
}

void WindowImpl::ClearDrawing(COLORREF colour) {
  if (imageUse.clearedTo != colour) {
    ClearImageTo(colour);
    return;
  }
  if (imageUse.drawn.Empty()) return;
  const std::vector<PixelArea> whole{imageUse.drawn};
  for (const PixelArea& part : imageUse.parts.empty() ? whole : imageUse.parts) {
    BeforeClearing(part);
    native->ClearArea(part, colour);
  }
  imageUse.parts.clear();
  imageUse.drawn = PixelArea{};
}

void WindowImpl::Show() {
  shown = true;
  if (!HeldUnderFullscreen(*this)) native->Show();
}

void WindowImpl::Hide() {
  shown = false;
  native->Hide();
}
