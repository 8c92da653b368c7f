// Windows with persistent images on Win32: geometry in twips, drawing into DIB sections, text, and window shapes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "Win32Internal.h"
#include "win32/GdiObjects.h"
#include "win32/Regions.h"

PixelArea PixelArea::Intersected(const PixelArea& other) const {
  return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
          std::min(bottom, other.bottom)};
}

PixelArea PixelArea::United(const PixelArea& other) const {
  if (Empty()) return other;
  if (other.Empty()) return *this;
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

namespace {
int RoundPx(double value) { return static_cast<int>(std::nearbyint(value)); }

PixelArea AreaOf(const pk::RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Clearing touches only what was drawn since the last clear; the parts are kept one by one while they are few.
constexpr std::size_t MostDrawnParts = 64;

void MarkDrawn(WindowImpl& impl, const PixelArea& area) {
  const PixelArea part = area.Intersected(impl.image.Rect());
  if (part.Empty()) return;
  ImageUse& use = impl.imageUse;
  const bool countingParts = use.drawn.Empty() || !use.parts.empty();
  if (countingParts && use.parts.size() < MostDrawnParts) {
    use.parts.push_back(part);
  } else {
    use.parts.clear();
  }
  use.drawn = use.drawn.United(part);
}

void MarkAllDrawn(WindowImpl& impl) {
  impl.imageUse.parts.clear();
  impl.imageUse.drawn = impl.image.Rect();
}

// The part of a shape that lies on the window: the window system shows nothing of the rest, so pieces that move
// outside the window (the course's pieces waiting out of sight) need not be sent.
std::vector<pk::RECT> VisiblePart(const std::vector<pk::RECT>& rects, int width, int height) {
  std::vector<pk::RECT> visible;
  visible.reserve(rects.size());
  for (const pk::RECT& r : rects) {
    const pk::RECT clipped{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width),
                           std::min(r.bottom, height)};
    if (clipped.left < clipped.right && clipped.top < clipped.bottom) visible.push_back(clipped);
  }
  return visible;
}

// A GDI region of the rectangles, enlarged by the device scale and moved by the client area's offset in the window.
win::HRGN NativeRegion(const std::vector<pk::RECT>& rects, int scale, ::POINT offset) {
  std::vector<unsigned char> block(sizeof(win::RGNDATAHEADER) + rects.size() * sizeof(win::RECT));
  auto* data = reinterpret_cast<win::RGNDATA*>(block.data());
  data->rdh.dwSize = sizeof(win::RGNDATAHEADER);
  data->rdh.iType = 1;  // rectangles
  data->rdh.nCount = static_cast<win::DWORD>(rects.size());
  data->rdh.nRgnSize = static_cast<win::DWORD>(rects.size() * sizeof(win::RECT));
  win::RECT bounds{0, 0, 0, 0};
  auto* out = reinterpret_cast<win::RECT*>(data->Buffer);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const pk::RECT& r = rects[i];
    out[i] = win::RECT{r.left * scale + offset.x, r.top * scale + offset.y, r.right * scale + offset.x,
                       r.bottom * scale + offset.y};
    if (i == 0) {
      bounds = out[i];
    } else {
      ::UnionRect(&bounds, &bounds, &out[i]);
    }
  }
  data->rdh.rcBound = bounds;
  win::HRGN region = ::ExtCreateRegion(nullptr, static_cast<win::DWORD>(block.size()), data);
  return region != nullptr ? region : ::CreateRectRgn(0, 0, 0, 0);
}

// Where the client area starts inside the window rectangle (window regions are in window coordinates).
::POINT ClientOffset(win::HWND native) {
  win::RECT window{};
  ::GetWindowRect(native, &window);
  ::POINT client{0, 0};
  ::ClientToScreen(native, &client);
  return {client.x - window.left, client.y - window.top};
}

std::vector<WindowImpl*>& WindowsWithDrawing() {
  static std::vector<WindowImpl*> windows;
  return windows;
}

std::vector<WindowImpl*>& TopLevelWindows() {
  static std::vector<WindowImpl*> windows;
  return windows;
}

// A BITMAPINFO for a top-down 32-bit image.
::BITMAPINFO TopDownInfo(int width, int height) {
  ::BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(::BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}
}  // namespace

PersistentImage::~PersistentImage() {
  if (dc != nullptr) {
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
  }
  if (bitmap != nullptr) ::DeleteObject(bitmap);
}

void PersistentImage::Resize(int newWidth, int newHeight, std::uint32_t fill) {
  const ::BITMAPINFO info = TopDownInfo(newWidth, newHeight);
  void* newBits = nullptr;
  const ::HBITMAP newBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &newBits, nullptr, 0);
  if (newBitmap == nullptr) return;
  ::GdiFlush();
  auto* pixels = static_cast<std::uint32_t*>(newBits);
  std::fill_n(pixels, static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight), fill);
  const int keptWidth = std::min(width, newWidth);
  for (int y = 0; y < std::min(height, newHeight); ++y) {
    std::memcpy(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(newWidth), Row(y),
                static_cast<std::size_t>(keptWidth) * sizeof(std::uint32_t));
  }
  if (dc == nullptr) {
    dc = ::CreateCompatibleDC(nullptr);
    previous = ::SelectObject(dc, newBitmap);
  } else {
    ::SelectObject(dc, newBitmap);
    ::DeleteObject(bitmap);
  }
  ::SetBkMode(dc, TRANSPARENT);
  bitmap = newBitmap;
  bits = pixels;
  width = newWidth;
  height = newHeight;
}

void PersistentImage::Fill(const PixelArea& area, std::uint32_t colour) {
  const PixelArea part = area.Intersected(Rect());
  if (part.Empty()) return;
  ::GdiFlush();  // GDI may still hold text or lines for these pixels
  for (int y = part.top; y < part.bottom; ++y) std::fill(Row(y) + part.left, Row(y) + part.right, colour);
}

void CommitWindowDrawing() {
  std::vector<WindowImpl*> windows;
  windows.swap(WindowsWithDrawing());
  for (WindowImpl* impl : windows) impl->CommitDrawing();
}

std::vector<win::HWND> GameTopLevelWindows() {
  std::vector<win::HWND> windows;
  for (WindowImpl* impl : TopLevelWindows()) windows.push_back(impl->native);
  return windows;
}

int TwipsToPx(double twips, bool vertical) {
  const pk::ScreenMetrics metrics = pk::CurrentScreenMetrics();
  return RoundPx(twips / (vertical ? metrics.twipsPerPixelY : metrics.twipsPerPixelX));
}

WindowImpl::WindowImpl(Window& ownerWindow, bool isTopLevel) : window(ownerWindow), topLevel(isTopLevel) {
  hwnd = pk::RegisterNativeWindow(this);
  hdc = pk::CreateSurfaceDC(this);
  if (topLevel) TopLevelWindows().push_back(this);
}

WindowImpl::~WindowImpl() {
  std::erase(TopLevelWindows(), this);
  std::erase(WindowsWithDrawing(), this);
  pk::DeleteDC(hdc);
  pk::UnregisterNativeWindow(hwnd);
  if (native != nullptr) {
    // A handler of this window may be running (a click that unloads its own form): the window procedure finds
    // no owner from here on.
    ::SetWindowLongPtrW(native, GWLP_USERDATA, 0);
    ::DestroyWindow(native);
  }
}

// `shapeRects` holds the visible part last sent, so a shape whose visible part is unchanged is not sent again;
// the whole shape stays with the window's region and is clipped again when the window is resized.
void WindowImpl::ApplyWindowShape(const std::vector<pk::RECT>* rects, bool redraw) {
  const int scale = DeviceScale();
  if (rects == nullptr) {
    if (shaped) {
      ::SetWindowRgn(native, nullptr, redraw ? 1 : 0);
      ++traffic.shapes;
    }
    shaped = false;
    shapeRects.clear();
    return;
  }
  std::vector<pk::RECT> visible = VisiblePart(*rects, ClientWidth(), ClientHeight());
  if (shaped && shapeRects == visible) return;  // nothing changed on screen: send nothing
  const ::POINT offset = dialog ? ClientOffset(native) : ::POINT{0, 0};
  // Only what has just come into view needs painting; the image itself is repainted where it is drawn on.
  win::HRGN uncovered = NativeRegion(visible, scale, ::POINT{0, 0});
  if (shaped) {
    win::HRGN before = NativeRegion(shapeRects, scale, ::POINT{0, 0});
    ::CombineRgn(uncovered, uncovered, before, 4 /* RGN_DIFF */);
    ::DeleteObject(before);
  }
  shaped = true;
  shapeRects = std::move(visible);
  // An empty region shows nothing and takes no clicks, unlike no region at all, which shows the whole rectangle.
  ::SetWindowRgn(native, NativeRegion(shapeRects, scale, offset), FALSE);
  ++traffic.shapes;
  if (redraw) ::InvalidateRgn(native, uncovered, FALSE);
  ::DeleteObject(uncovered);
}

void WindowImpl::RaiseToTopmost(bool show) {
  if (show && !IsVisible()) ShowWindow();
  const win::HWND after = topLevel ? win::TopMost : win::Top;
  ::SetWindowPos(native, after, 0, 0, 0, 0, 0x0001 | 0x0002 | SWP_NOACTIVATE);  // no size, no move
  if (topLevel) {
    std::erase(TopLevelWindows(), this);
    TopLevelWindows().push_back(this);
  }
}

namespace {
// Whether a window's rectangle covers the whole work area of the monitor it lies on. The shell takes such a popup
// for a fullscreen program, and Wine's X11 driver hands a popup that once had such a rectangle to the window
// manager for good (framed, listed and stacked as an ordinary window), so no game window is ever given one: the
// course windows are sized to the whole work area for a moment while they are set up.
bool CoversWorkArea(const win::RECT& rect) {
  ::MONITORINFO info{};
  info.cbSize = sizeof info;
  const ::HMONITOR monitor = ::MonitorFromRect(&rect, MONITOR_DEFAULTTOPRIMARY);
  if (monitor == nullptr || !::GetMonitorInfoW(monitor, &info)) return false;
  return rect.left <= info.rcWork.left && rect.right >= info.rcWork.right && rect.top <= info.rcWork.top &&
         rect.bottom >= info.rcWork.bottom;
}
}  // namespace

void WindowImpl::MoveWindowPx(int x, int y) {
  // The game sets the car's position on every tick; most of the time it stays on the same pixel.
  const int scale = DeviceScale();
  ::POINT target{x * scale, y * scale};
  if (topLevel) {
    const ::POINT origin = GameOrigin();
    target.x += origin.x;
    target.y += origin.y;
  }
  win::RECT now{};
  ::GetWindowRect(native, &now);
  ::POINT at{now.left, now.top};
  if (!topLevel) ::ScreenToClient(::GetParent(native), &at);
  if (lastMove && lastMove->x == target.x && lastMove->y == target.y && at.x == target.x && at.y == target.y) return;
  lastMove = target;
  ++traffic.moves;
  if (sizeHeld) {
    // The size held back is given as soon as the window's place lets it cover less than the work area.
    const win::RECT wanted{target.x, target.y, target.x + image.width * scale, target.y + image.height * scale};
    if (!CoversWorkArea(wanted)) {
      sizeHeld = false;
      ::SetWindowPos(native, nullptr, target.x, target.y, wanted.right - wanted.left, wanted.bottom - wanted.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      return;
    }
  }
  ::SetWindowPos(native, nullptr, target.x, target.y, 0, 0, 0x0001 /* no size */ | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowImpl::ResizeWindowPx(int width, int height) {
  if (ClientWidth() == width && ClientHeight() == height) return;
  const int scale = DeviceScale();
  win::RECT outer{0, 0, width * scale, height * scale};
  const auto style = static_cast<win::DWORD>(::GetWindowLongPtrW(native, GWL_STYLE));
  const auto exStyle = static_cast<win::DWORD>(::GetWindowLongPtrW(native, GWL_EXSTYLE));
  ::AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  if (gameWindow) {
    // A game window never covers the work area (see CoversWorkArea): such a size waits in the image alone until
    // the next size or place that covers less.
    win::RECT now{};
    ::GetWindowRect(native, &now);
    sizeHeld = CoversWorkArea(
        win::RECT{now.left, now.top, now.left + outer.right - outer.left, now.top + outer.bottom - outer.top});
  }
  if (!sizeHeld) {
    ::SetWindowPos(native, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                   0x0002 /* no move */ | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ResizeImage(width, height);
  if (shaped) {
    // A larger window may show more of its region than was sent for the smaller one.
    const pk::HRGN region = pk::CreateRectRgn(0, 0, 0, 0);
    if (pk::GetWindowRgn(hwnd, region) != pk::ERROR) {
      const std::vector<pk::RECT> rects = pk::GetRegionRects(region);
      ApplyWindowShape(&rects, true);
    }
    pk::DeleteObject(region);
  }
}

void WindowImpl::FillRects(const std::vector<pk::RECT>& rects, pk::COLORREF color) {
  const std::uint32_t pixel = ToPixel(color);
  for (const pk::RECT& r : rects) {
    BeforeDrawing(AreaOf(r));
    image.Fill(AreaOf(r), pixel);
  }
}

void WindowImpl::BeforeClearing(const PixelArea& area) {
  const bool pending = changes.Pending();
  ::GdiFlush();  // the saved pixels must include text and lines GDI may still hold
  changes.BeforeDrawing(image, area);
  // Listed once, when its first change is saved; drawing that falls outside the image saves nothing.
  if (!pending && changes.Pending()) WindowsWithDrawing().push_back(this);
}

void WindowImpl::BeforeDrawing(const PixelArea& area) {
  BeforeClearing(area);
  MarkDrawn(*this, area);
}

void WindowImpl::WholeImageChanged() {
  if (!changes.Pending()) WindowsWithDrawing().push_back(this);
  changes.WholeImageChanged();
}

void WindowImpl::CommitDrawing() {
  ::GdiFlush();
  const std::vector<PixelArea> parts = changes.TakeChangedParts(image);
  if (parts.empty() || native == nullptr) return;
  // One invalidation for all the parts: each call is a round trip to the server under Wine.
  const int scale = DeviceScale();
  if (parts.size() == 1) {
    const PixelArea& part = parts.front();
    const win::RECT area{part.left * scale, part.top * scale, part.right * scale, part.bottom * scale};
    ::InvalidateRect(native, &area, FALSE);
  } else {
    std::vector<pk::RECT> rects;
    rects.reserve(parts.size());
    for (const PixelArea& part : parts) rects.push_back(pk::RECT{part.left, part.top, part.right, part.bottom});
    const win::HRGN area = NativeRegion(rects, scale, ::POINT{0, 0});
    ::InvalidateRgn(native, area, FALSE);
    ::DeleteObject(area);
  }
  ++traffic.repaints;
}

void WindowImpl::ResizeImage(int widthPx, int heightPx) {
  widthPx = std::max(widthPx, 1);
  heightPx = std::max(heightPx, 1);
  if (image.width == widthPx && image.height == heightPx) return;
  image.Resize(widthPx, heightPx, ToPixel(window.backColor_));
  MarkAllDrawn(*this);
  WholeImageChanged();
}

void WindowImpl::UseSizableFrame() {
  // A sizable window has a thick frame and no dialog's modal frame; the frame is wider, so the window grows by it
  // and its client area keeps the size its image has.
  const auto style = static_cast<win::DWORD>(::GetWindowLongPtrW(native, GWL_STYLE)) | WS_THICKFRAME;
  const auto exStyle =
      static_cast<win::DWORD>(::GetWindowLongPtrW(native, GWL_EXSTYLE)) & ~win::DWORD{WS_EX_DLGMODALFRAME};
  ::SetWindowLongPtrW(native, GWL_STYLE, static_cast<::LONG_PTR>(style));
  ::SetWindowLongPtrW(native, GWL_EXSTYLE, static_cast<::LONG_PTR>(exStyle));
  const int scale = DeviceScale();
  win::RECT outer{0, 0, image.width * scale, image.height * scale};
  ::AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  ::SetWindowPos(native, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 0x0002 /* no move */ | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void WindowImpl::ShowWindow() {
  if (IsVisible()) return;
  CommitWindowDrawing();
  ::ShowWindow(native, dialog ? SW_SHOW : SW_SHOWNOACTIVATE);
  // Painted at once: the window shows its picture from the first moment, never what the screen held there.
  ::UpdateWindow(native);
}

void WindowImpl::HideWindow() { ::ShowWindow(native, SW_HIDE); }

bool WindowImpl::IsVisible() const { return native != nullptr && ::IsWindowVisible(native); }

int WindowImpl::ClientWidth() const {
  // A game window's size is its image's, also while the native window holds a size back.
  if (gameWindow) return image.width;
  win::RECT client{};
  ::GetClientRect(native, &client);
  return (client.right - client.left) / DeviceScale();
}

int WindowImpl::ClientHeight() const {
  if (gameWindow) return image.height;
  win::RECT client{};
  ::GetClientRect(native, &client);
  return (client.bottom - client.top) / DeviceScale();
}

// A window the player has made larger than its image shows its back colour beyond it (the window class draws no
// background of its own).
void WindowImpl::PaintBeyondImage(win::HDC target, const win::RECT& area) {
  using Coordinate = decltype(area.left);
  const int scale = DeviceScale();
  const win::RECT right{std::max(area.left, Coordinate{image.width * scale}), area.top, area.right, area.bottom};
  const win::RECT below{area.left, std::max(area.top, Coordinate{image.height * scale}),
                        std::min(area.right, right.left), area.bottom};
  if (right.left >= right.right && below.top >= below.bottom) return;
  const win::HBRUSH back = ::CreateSolidBrush(ToNativeColor(window.backColor_));
  for (const win::RECT& part : {right, below}) {
    if (part.left < part.right && part.top < part.bottom) ::FillRect(target, &part, back);
  }
  ::DeleteObject(back);
}

void WindowImpl::Paint(win::HDC target, const win::RECT& area) {
  const int scale = DeviceScale();
  ::GdiFlush();
  if (scale == 1) {
    ::BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, image.dc, area.left, area.top,
             SRCCOPY);
  } else {
    // Every pixel of the image becomes an equal square of screen pixels.
    const int left = area.left / scale;
    const int top = area.top / scale;
    const int right = (area.right + scale - 1) / scale;
    const int bottom = (area.bottom + scale - 1) / scale;
    ::SetStretchBltMode(target, COLORONCOLOR);
    ::StretchBlt(target, left * scale, top * scale, (right - left) * scale, (bottom - top) * scale, image.dc, left, top,
                 right - left, bottom - top, SRCCOPY);
  }
  PaintBeyondImage(target, area);
  const TextRendering rendering = gameWindow ? TextRendering::Crisp : TextRendering::Smooth;
  ::SetBkMode(target, TRANSPARENT);
  for (const ControlImpl* control : controls) {
    const win::RECT place{control->area.left * scale, control->area.top * scale, control->area.right * scale,
                          control->area.bottom * scale};
    win::RECT overlap{};
    if (!::IntersectRect(&overlap, &place, &area) && control->kind != ControlImpl::Kind::Line) continue;
    switch (control->kind) {
      case ControlImpl::Kind::Image: {
        const PictureData* data = control->picture.Data();
        if (data == nullptr) break;
        if (data->icon != nullptr) {
          ::DrawIconEx(target, place.left, place.top, data->icon, data->width * scale, data->height * scale, 0, nullptr,
                       DI_NORMAL);
        } else {
          const ::BITMAPINFO info = TopDownInfo(data->width, data->height);
          ::StretchDIBits(target, place.left, place.top, data->width * scale, data->height * scale, 0, 0, data->width,
                          data->height, data->pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
        }
        break;
      }
      case ControlImpl::Kind::Line: {
        const LineDesign& line = control->line;
        const win::COLORREF color = line.DefaultColor ? ::GetSysColor(COLOR_WINDOWTEXT) : ToNativeColor(line.Color);
        win::LOGBRUSH brush{BS_SOLID, color, 0};
        const ::HPEN pen = ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, std::max(1, line.WidthPx * scale),
                                          &brush, 0, nullptr);
        const win::HGDIOBJ before = ::SelectObject(target, pen);
        ::MoveToEx(target, TwipsToPx(line.X1, false) * scale, TwipsToPx(line.Y1, true) * scale, nullptr);
        ::LineTo(target, TwipsToPx(line.X2, false) * scale, TwipsToPx(line.Y2, true) * scale);
        ::SelectObject(target, before);
        ::DeleteObject(pen);
        break;
      }
      case ControlImpl::Kind::Label: {
        const Label* label = control->label;
        if (label == nullptr) break;
        const LabelDesign& design = label->Design();
        if (!design.Transparent) {
          const win::HBRUSH back = ::CreateSolidBrush(ToNativeColor(design.BackColor));
          ::FillRect(target, &place, back);
          ::DeleteObject(back);
        }
        if (label->Caption().empty()) break;
        const win::HGDIOBJ before = ::SelectObject(target, DesignFont(design.Font, rendering, scale));
        ::SetTextColor(target, ToNativeColor(design.ForeColor));
        win::UINT format = DT_TOP | DT_NOPREFIX;
        format |= design.Align == Alignment::Right ? DT_RIGHT : design.Align == Alignment::Center ? DT_CENTER : DT_LEFT;
        const std::wstring text = Wide(label->Caption());
        win::RECT box = place;
        ::DrawTextW(target, text.c_str(), static_cast<int>(text.size()), &box, format);
        ::SelectObject(target, before);
        break;
      }
      case ControlImpl::Kind::Button:
        break;
    }
  }
}

Window::Window() = default;
Window::~Window() = default;

void Window::CreateNative(Window* parent, NativeKind kind) {
  const bool topLevel = kind != NativeKind::Child;
  impl_ = std::make_unique<WindowImpl>(*this, topLevel);
  impl_->gameWindow = kind == NativeKind::GameWindow;
  impl_->dialog = kind == NativeKind::Dialog;
  const int scale = DeviceScale();
  const int width = std::max(1, TwipsToPx(width_, false));
  const int height = std::max(1, TwipsToPx(height_, true));
  win::DWORD style = 0;
  win::DWORD exStyle = 0;
  win::HWND owner = nullptr;
  switch (kind) {
    case NativeKind::GameWindow:
      // Frameless, above other windows, out of the taskbar, and never activated: the player's application keeps
      // the keyboard while the game's windows take the mouse.
      style = WS_POPUP;
      exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
      break;
    case NativeKind::Dialog:
      // A dialog holds the game while it is open, so it stays above the game's windows, which stay on top. Owned
      // by the hidden window it has no taskbar entry unless its form asks for one.
      style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
      exStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
      owner = HelperWindow();
      // The game waits in a dialog's modal loop, so a dialog the player cannot reach freezes it. Under Wine the X
      // window manager offers a minimise button whatever the style says, and Wine lets the X window go without
      // telling the program unless the style allows minimising; so there the dialog allows it, and undoes every
      // minimise at once (see the window procedure).
      if (RunningUnderWine()) style |= WS_MINIMIZEBOX;
      break;
    case NativeKind::Child:
      style = WS_CHILD | WS_CLIPSIBLINGS;
      // As a child made before its form is first shown appears with it; one added to a shown form waits to be shown.
      if (!parent->impl_->IsVisible()) style |= WS_VISIBLE;
      owner = parent->impl_->native;
      break;
  }
  win::RECT outer{0, 0, width * scale, height * scale};
  ::AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  ::POINT at{TwipsToPx(left_, false) * scale, TwipsToPx(top_, true) * scale};
  if (topLevel) {
    const ::POINT origin = GameOrigin();
    at.x += origin.x;
    at.y += origin.y;
  }
  const std::wstring title = Wide(caption_);
  impl_->native =
      ::CreateWindowExW(exStyle, GameWindowClass(), title.c_str(), style, at.x, at.y, outer.right - outer.left,
                        outer.bottom - outer.top, owner, nullptr, ModuleInstance(), impl_.get());
  impl_->ResizeImage(width, height);
}

void Window::DestroyNative() { impl_.reset(); }

void Window::ResetDrawingState() {
  currentX_ = 0;
  currentY_ = 0;
}

pk::HWND Window::hwnd() {
  EnsureCreated();
  return impl_->hwnd;
}

pk::HDC Window::hdc() {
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
  impl_->ResizeWindowPx(std::max(1, TwipsToPx(width_, false)), impl_->ClientHeight());
}

void Window::SetHeight(double twips) {
  EnsureCreated();
  height_ = twips;
  impl_->ResizeWindowPx(impl_->ClientWidth(), std::max(1, TwipsToPx(height_, true)));
}

void Window::SetBackColor(pk::COLORREF color) {
  EnsureCreated();
  backColor_ = color;
}

void Window::SetCaption(std::string caption) {
  EnsureCreated();
  caption_ = std::move(caption);
  ::SetWindowTextW(impl_->native, Wide(caption_).c_str());
}

double Window::TextWidth(const std::string& text) {
  EnsureCreated();
  // A text covers whole pixels on screen, and the balloon sizes its body and places its end pieces by this width:
  // the advance's whole pixels and one more, none for an empty text. The text is printed a pixel right of the
  // body's left edge, and without that pixel a last letter that fills its advance ("W", "|") would run past the
  // body under the far end's rim. GDI's advances are whole pixels already.
  const std::wstring wide = Wide(text);
  ::SIZE size{0, 0};
  const win::HGDIOBJ before = ::SelectObject(impl_->image.dc, DesignFont(font_, TextRendering::Crisp));
  ::GetTextExtentPoint32W(impl_->image.dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  ::SelectObject(impl_->image.dc, before);
  const double advancePx = size.cx > 0 ? size.cx + 1 : 0;
  return advancePx * pk::CurrentScreenMetrics().twipsPerPixelX;
}

void Window::Cls() {
  EnsureCreated();
  const std::uint32_t back = ToPixel(backColor_);
  ImageUse& use = impl_->imageUse;
  PersistentImage& image = impl_->image;
  if (use.clearedTo != back) {
    image.Fill(image.Rect(), back);
    impl_->WholeImageChanged();
  } else if (!use.drawn.Empty()) {
    const std::vector<PixelArea> whole{use.drawn};
    for (const PixelArea& part : use.parts.empty() ? whole : use.parts) {
      impl_->BeforeClearing(part);
      image.Fill(part, back);
    }
  }
  use.parts.clear();
  use.drawn = PixelArea{};
  use.clearedTo = back;
  DrawDesignPicture();
  currentX_ = 0;
  currentY_ = 0;
}

namespace {
// Copies the part of the picture placed at (x, y) that lies inside `area`.
void CopyPixels(PersistentImage& target, const PictureData& source, int x, int y, const PixelArea& area) {
  const PixelArea part =
      PixelArea{x, y, x + source.width, y + source.height}.Intersected(area).Intersected(target.Rect());
  if (part.Empty()) return;
  const auto count = static_cast<std::size_t>(part.right - part.left);
  for (int row = part.top; row < part.bottom; ++row) {
    const std::uint32_t* from = source.pixels.data() +
                                static_cast<std::size_t>(row - y) * static_cast<std::size_t>(source.width) +
                                (part.left - x);
    std::memcpy(target.Row(row) + part.left, from, count * sizeof(std::uint32_t));
  }
}
}  // namespace

void Window::PaintPicture(const Picture& picture, double x, double y) {
  EnsureCreated();
  if (picture.IsEmpty()) return;
  const PictureData& source = *picture.Data();
  const int atX = TwipsToPx(x, false);
  const int atY = TwipsToPx(y, true);
  std::vector<pk::RECT> clip;
  const bool clipped = pk::GetClipRects(impl_->hdc, &clip);
  PixelArea reach{atX, atY, atX + source.width, atY + source.height};
  if (clipped) {
    PixelArea bounds;
    for (const pk::RECT& r : clip) bounds = bounds.United(AreaOf(r));
    reach = reach.Intersected(bounds);
  }
  if (reach.Empty()) return;
  impl_->BeforeDrawing(reach);
  ::GdiFlush();
  if (clipped) {
    for (const pk::RECT& r : clip) CopyPixels(impl_->image, source, atX, atY, AreaOf(r));
  } else {
    CopyPixels(impl_->image, source, atX, atY, impl_->image.Rect());
  }
}

void Window::Print(const std::string& text) {
  EnsureCreated();
  const win::HDC dc = impl_->image.dc;
  const win::HGDIOBJ before = ::SelectObject(dc, DesignFont(font_, TextRendering::Crisp));
  ::TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  const std::wstring wide = Wide(text);
  ::SIZE size{0, 0};
  ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  const pk::ScreenMetrics screen = pk::CurrentScreenMetrics();
  const int x = RoundPx(currentX_ / screen.twipsPerPixelX);
  const int y = RoundPx(currentY_ / screen.twipsPerPixelY);
  // With room for glyphs that overhang their advance.
  impl_->BeforeDrawing(PixelArea{x - 2, y - 2, x + size.cx + 4, y + metrics.tmHeight + 3});
  ::SetTextColor(dc, ToNativeColor(foreColor_));
  ::SetTextAlign(dc, TA_TOP | TA_LEFT);
  ::TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
  ::SelectObject(dc, before);
  currentX_ = 0;
  currentY_ += metrics.tmHeight * screen.twipsPerPixelY;
}

void Window::Line(double x1, double y1, double x2, double y2, pk::COLORREF color) {
  EnsureCreated();
  const int fromX = TwipsToPx(x1, false);
  const int fromY = TwipsToPx(y1, true);
  const int toX = TwipsToPx(x2, false);
  const int toY = TwipsToPx(y2, true);
  const std::uint32_t pixel = ToPixel(color);
  // The end point is not part of the line.
  if (fromY == toY) {
    const PixelArea area{std::min(fromX, toX), fromY, std::max(fromX, toX), fromY + 1};
    impl_->BeforeDrawing(area);
    impl_->image.Fill(area, pixel);
  } else if (fromX == toX) {
    const PixelArea area{fromX, std::min(fromY, toY), fromX + 1, std::max(fromY, toY)};
    impl_->BeforeDrawing(area);
    impl_->image.Fill(area, pixel);
  } else {
    impl_->BeforeDrawing(PixelArea{std::min(fromX, toX) - 1, std::min(fromY, toY) - 1, std::max(fromX, toX) + 2,
                                   std::max(fromY, toY) + 2});
    const win::HDC dc = impl_->image.dc;
    const ::HPEN pen = ::CreatePen(PS_SOLID, 1, ToNativeColor(color));
    const win::HGDIOBJ before = ::SelectObject(dc, pen);
    ::MoveToEx(dc, fromX, fromY, nullptr);
    ::LineTo(dc, toX, toY);
    ::SelectObject(dc, before);
    ::DeleteObject(pen);
  }
}

bool Window::Visible() {
  EnsureCreated();
  return impl_->IsVisible();
}

void Window::SetVisible(bool visible) {
  EnsureCreated();
  if (visible) {
    impl_->ShowWindow();
  } else {
    impl_->HideWindow();
  }
}

int Window::ImageWidthPx() {
  EnsureCreated();
  return impl_->image.width;
}

int Window::ImageHeightPx() {
  EnsureCreated();
  return impl_->image.height;
}

pk::COLORREF Window::ImagePixel(int x, int y) {
  EnsureCreated();
  PersistentImage& image = impl_->image;
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
  ::GdiFlush();
  const std::uint32_t pixel = image.Row(y)[x];
  return pk::RGB(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                 static_cast<int>(pixel & 0xFF));
}

WindowTraffic Window::Traffic() {
  EnsureCreated();
  return impl_->traffic;
}

void Window::ResetTraffic() {
  EnsureCreated();
  impl_->traffic = WindowTraffic{};
}
