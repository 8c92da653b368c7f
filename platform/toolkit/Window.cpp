// Windows with persistent images: geometry in twips, drawing, text and visibility over the portable window model.
#include "toolkit/Window.h"

#include <algorithm>
#include <cmath>

#include "toolkit/WindowImpl.h"
#include "win32/SystemMetrics.h"

namespace {
PixelArea AreaOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
}  // namespace

Window::Window() = default;
Window::~Window() = default;

void Window::CreateNative(Window* parent, WindowKind kind) {
  const NativeWindowRequest request{.kind = kind,
                                    .parent = parent != nullptr ? parent->impl_.get() : nullptr,
                                    .left = TwipsToPx(left_, false),
                                    .top = TwipsToPx(top_, true),
                                    .width = std::max(1, TwipsToPx(width_, false)),
                                    .height = std::max(1, TwipsToPx(height_, true)),
                                    .caption = caption_};
  impl_ = std::make_unique<WindowImpl>(*this, request);
}

void Window::DestroyNative() { impl_.reset(); }

void Window::ResetDrawingState() {
  currentX_ = 0;
  currentY_ = 0;
}

HWND Window::hwnd() {
  EnsureCreated();
  return impl_->hwnd;
}

HDC Window::hdc() {
  EnsureCreated();
  return impl_->hdc;
}

void Window::SetLeft(double twips) {
  EnsureCreated();
  left_ = twips;
  impl_->MoveWindowPx(TwipsToPx(left_, false), TwipsToPx(top_, true));
}

void Window::SetTop(double twips) {
  EnsureCreated();
  top_ = twips;
  impl_->MoveWindowPx(TwipsToPx(left_, false), TwipsToPx(top_, true));
}

void Window::SetWidth(double twips) {
  EnsureCreated();
  width_ = twips;
  impl_->ResizeWindowPx(std::max(1, TwipsToPx(width_, false)), impl_->native->ClientHeight());
}

void Window::SetHeight(double twips) {
  EnsureCreated();
  height_ = twips;
  impl_->ResizeWindowPx(impl_->native->ClientWidth(), std::max(1, TwipsToPx(height_, true)));
}

void Window::SetBackColor(COLORREF color) {
  EnsureCreated();
  backColor_ = color;
}

void Window::SetCaption(std::string caption) {
  EnsureCreated();
  caption_ = std::move(caption);
  impl_->native->SetCaption(caption_);
}

double Window::TextWidth(const std::string& text) {
  EnsureCreated();
  // A text covers whole pixels on screen, and the balloon sizes its body and places its end pieces by this width,
  // so the width is whole pixels: the advance's whole pixels and one more, none for an empty text. The text is
  // printed a pixel right of the body's left edge (at 128 twips, 8.53 pixels, drawn at 9), and without that pixel a
  // last letter that fills its advance ("W", "|") would run past the body under the far end's rim. The advances of
  // the game's texts are whole pixels; a fractional one comes out rounded up.
  const double advance = impl_->native->MeasureText(font_, text).advance;
  const double advancePx = advance > 0 ? std::floor(advance) + 1 : 0;
  return advancePx * CurrentScreenMetrics().twipsPerPixelX;
}

void Window::Cls() {
  EnsureCreated();
  impl_->ClearDrawing(backColor_);
  DrawDesignPicture();
  currentX_ = 0;
  currentY_ = 0;
}

void Window::PaintPicture(const Picture& picture, double x, double y) {
  EnsureCreated();
  if (picture.IsEmpty()) return;
  const int atX = TwipsToPx(x, false);
  const int atY = TwipsToPx(y, true);
  std::vector<RECT> clip;
  const bool clipped = GetClipRects(impl_->hdc, &clip);
  PixelArea reach{atX, atY, atX + picture.WidthPx(), atY + picture.HeightPx()};
  if (clipped) {
    PixelArea bounds;
    for (const RECT& r : clip) bounds = bounds.United(AreaOf(r));
    reach = reach.Intersected(bounds);
  }
  if (reach.Empty()) return;
  impl_->BeforeDrawing(reach);
  if (clipped) {
    for (const RECT& r : clip) impl_->native->CopyPicture(picture, atX, atY, AreaOf(r));
  } else {
    impl_->native->CopyPicture(picture, atX, atY, reach);
  }
}

void Window::Print(const std::string& text) {
  EnsureCreated();
  const ScreenMetrics screen = CurrentScreenMetrics();
  const TextExtent extent = impl_->native->MeasureText(font_, text);
  const double x = currentX_ / screen.twipsPerPixelX;
  const double y = currentY_ / screen.twipsPerPixelY;
  // With room for glyphs that overhang their advance.
  impl_->BeforeDrawing(PixelArea{static_cast<int>(std::floor(x)) - 2, static_cast<int>(std::floor(y)) - 2,
                                 static_cast<int>(std::ceil(x + extent.advance + 2)) + 2,
                                 static_cast<int>(std::ceil(y + extent.height + 1)) + 2});
  impl_->native->PrintText(font_, x, y, text, foreColor_);
  currentX_ = 0;
  currentY_ += extent.height * screen.twipsPerPixelY;
}

void Window::Line(double x1, double y1, double x2, double y2, COLORREF color) {
  EnsureCreated();
  const int fromX = TwipsToPx(x1, false);
  const int fromY = TwipsToPx(y1, true);
  const int toX = TwipsToPx(x2, false);
  const int toY = TwipsToPx(y2, true);
  // The end point is not part of the line.
  if (fromY == toY || fromX == toX) {
    const PixelArea area = fromY == toY ? PixelArea{std::min(fromX, toX), fromY, std::max(fromX, toX), fromY + 1}
                                        : PixelArea{fromX, std::min(fromY, toY), fromX + 1, std::max(fromY, toY)};
    impl_->BeforeDrawing(area);
    impl_->native->FillArea(area, color);
    return;
  }
  impl_->BeforeDrawing(PixelArea{std::min(fromX, toX) - 1, std::min(fromY, toY) - 1, std::max(fromX, toX) + 2,
                                 std::max(fromY, toY) + 2});
  impl_->native->DrawSlantedLine(fromX, fromY, toX, toY, color);
}

bool Window::Visible() {
  EnsureCreated();
  return impl_->IsVisible();
}

void Window::SetVisible(bool visible) {
  EnsureCreated();
  if (visible) {
    impl_->Show();
  } else {
    impl_->Hide();
  }
}

int Window::ImageWidthPx() {
  EnsureCreated();
  return impl_->native->Pixels().width;
}

int Window::ImageHeightPx() {
  EnsureCreated();
  return impl_->native->Pixels().height;
}

COLORREF Window::ImagePixel(int x, int y) {
  EnsureCreated();
  if (!impl_->native->Pixels().Rect().Contains(PixelArea{x, y, x + 1, y + 1})) return 0;
  return impl_->native->ShownPixel(x, y, impl_->imageUse.clearedTo);
}

WindowTraffic Window::Traffic() {
  EnsureCreated();
  return impl_->traffic;
}

void Window::ResetTraffic() {
  EnsureCreated();
  impl_->traffic = WindowTraffic{};
}
