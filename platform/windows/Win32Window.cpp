// The Win32 side of windows: a window of the game's class per window, its image in a DIB section, GDI drawing and
// text, and window regions.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "Win32Internal.h"
#include "Win32Role.h"

namespace {
int RoundPx(double value) { return static_cast<int>(std::nearbyint(value)); }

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

std::vector<win::HWND> GameTopLevelWindows() {
  std::vector<win::HWND> windows;
  for (WindowImpl* impl : AllTopLevels()) windows.push_back(NativeOf(impl->window).native);
  return windows;
}

Win32NativeWindow& NativeOf(Window& window) { return static_cast<Win32NativeWindow&>(*window.Impl()->native); }

std::unique_ptr<BackendWindow> CreateBackendWindow(WindowImpl& model, const NativeWindowRequest& request) {
  return std::make_unique<Win32NativeWindow>(model, request);
}

Win32NativeWindow::Win32NativeWindow(WindowImpl& windowModel, const NativeWindowRequest& request)
    : model(windowModel), dialog(request.kind == WindowKind::Dialog) {
  const int scale = DeviceScale();
  win::DWORD style = 0;
  win::DWORD exStyle = 0;
  win::HWND owner = nullptr;
  switch (request.kind) {
    case WindowKind::GameWindow:
      // Frameless, above other windows, out of the taskbar, and never activated: the player's application keeps
      // the keyboard while the game's windows take the mouse.
      style = WS_POPUP;
      exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
      break;
    case WindowKind::Dialog:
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
    case WindowKind::Child: {
      style = WS_CHILD | WS_CLIPSIBLINGS;
      // As a child made before its form is first shown appears with it; one added to a shown form waits to be shown.
      const auto& parent = static_cast<const Win32NativeWindow&>(*request.parent->native);
      if (!parent.IsVisible()) style |= WS_VISIBLE;
      owner = parent.native;
      break;
    }
  }
  win::RECT outer{0, 0, request.width * scale, request.height * scale};
  ::AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  const ::POINT at = ScreenPlace(request.left, request.top);
  const std::wstring title = Wide(request.caption);
  // The window procedure learns of this object from the creation parameters and sets `native`.
  ::CreateWindowExW(exStyle, GameWindowClass(), title.c_str(), style, at.x, at.y, outer.right - outer.left,
                    outer.bottom - outer.top, owner, nullptr, ModuleInstance(), this);
}

Win32NativeWindow::~Win32NativeWindow() {
  if (native != nullptr) {
    // A handler of this window may be running (a click that unloads its own form): the window procedure finds
    // no owner from here on.
    ::SetWindowLongPtrW(native, GWLP_USERDATA, 0);
    ::DestroyWindow(native);
  }
}

PixelRows Win32NativeWindow::Pixels() {
  ::GdiFlush();  // the pixels must include text and lines GDI may still hold
  return {image.bits, image.width, image.height, image.width};
}

void Win32NativeWindow::ResizeImage(int width, int height, pk::COLORREF back, pk::COLORREF, const PixelArea&) {
  image.Resize(width, height, ToPixel(back));
}

void Win32NativeWindow::ClearImage(pk::COLORREF colour) { image.Fill(image.Rect(), ToPixel(colour)); }

void Win32NativeWindow::ClearArea(const PixelArea& area, pk::COLORREF clearedTo) {
  image.Fill(area, ToPixel(clearedTo));
}

void Win32NativeWindow::FillArea(const PixelArea& area, pk::COLORREF colour) { image.Fill(area, ToPixel(colour)); }

void Win32NativeWindow::CopyPicture(const Picture& picture, int x, int y, const PixelArea& area) {
  ::GdiFlush();
  CopyPixels(image, *picture.Data(), x, y, area);
}

void Win32NativeWindow::DrawSlantedLine(int fromX, int fromY, int toX, int toY, pk::COLORREF colour) {
  const ::HPEN pen = ::CreatePen(PS_SOLID, 1, ToNativeColor(colour));
  const win::HGDIOBJ before = ::SelectObject(image.dc, pen);
  ::MoveToEx(image.dc, fromX, fromY, nullptr);
  ::LineTo(image.dc, toX, toY);
  ::SelectObject(image.dc, before);
  ::DeleteObject(pen);
}

TextExtent Win32NativeWindow::MeasureText(const FontSpec& font, const std::string& text) {
  // GDI's advances are whole pixels.
  const win::HGDIOBJ before = ::SelectObject(image.dc, DesignFont(font, TextRendering::Crisp));
  const std::wstring wide = Wide(text);
  ::SIZE size{0, 0};
  ::GetTextExtentPoint32W(image.dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  ::TEXTMETRICW metrics{};
  ::GetTextMetricsW(image.dc, &metrics);
  ::SelectObject(image.dc, before);
  return {static_cast<double>(size.cx), static_cast<double>(metrics.tmHeight)};
}

void Win32NativeWindow::PrintText(const FontSpec& font, double x, double y, const std::string& text,
                                  pk::COLORREF colour) {
  const win::HGDIOBJ before = ::SelectObject(image.dc, DesignFont(font, TextRendering::Crisp));
  const std::wstring wide = Wide(text);
  ::SetTextColor(image.dc, ToNativeColor(colour));
  ::SetTextAlign(image.dc, TA_TOP | TA_LEFT);
  ::TextOutW(image.dc, RoundPx(x), RoundPx(y), wide.c_str(), static_cast<int>(wide.size()));
  ::SelectObject(image.dc, before);
}

pk::COLORREF Win32NativeWindow::ShownPixel(int x, int y, pk::COLORREF) {
  ::GdiFlush();
  const std::uint32_t pixel = image.Row(y)[x];
  return pk::RGB(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                 static_cast<int>(pixel & 0xFF));
}

void Win32NativeWindow::SetShape(const std::vector<pk::RECT>* rects, const std::vector<pk::RECT>* before, bool redraw) {
  if (rects == nullptr) {
    ::SetWindowRgn(native, nullptr, redraw ? 1 : 0);
    return;
  }
  const int scale = DeviceScale();
  const ::POINT offset = dialog ? ClientOffset(native) : ::POINT{0, 0};
  // Only what has just come into view needs painting; the image itself is repainted where it is drawn on.
  win::HRGN uncovered = NativeRegion(*rects, scale, ::POINT{0, 0});
  if (before != nullptr) {
    win::HRGN shownBefore = NativeRegion(*before, scale, ::POINT{0, 0});
    ::CombineRgn(uncovered, uncovered, shownBefore, 4 /* RGN_DIFF */);
    ::DeleteObject(shownBefore);
  }
  // An empty region shows nothing and takes no clicks, unlike no region at all, which shows the whole rectangle.
  ::SetWindowRgn(native, NativeRegion(*rects, scale, offset), FALSE);
  if (redraw) ::InvalidateRgn(native, uncovered, FALSE);
  ::DeleteObject(uncovered);
}

void Win32NativeWindow::Raise() {
  const win::HWND after = model.topLevel ? win::TopMost : win::Top;
  ::SetWindowPos(native, after, 0, 0, 0, 0, 0x0001 | 0x0002 | SWP_NOACTIVATE);  // no size, no move
}

::POINT Win32NativeWindow::ScreenPlace(int x, int y) const {
  const int scale = DeviceScale();
  ::POINT place{x * scale, y * scale};
  if (model.topLevel) {
    const ::POINT origin = GameOrigin();
    place.x += origin.x;
    place.y += origin.y;
  }
  return place;
}

bool Win32NativeWindow::StandsAt(int x, int y) const {
  const ::POINT target = ScreenPlace(x, y);
  win::RECT now{};
  ::GetWindowRect(native, &now);
  ::POINT at{now.left, now.top};
  if (!model.topLevel) ::ScreenToClient(::GetParent(native), &at);
  return at.x == target.x && at.y == target.y;
}

void Win32NativeWindow::MoveTo(int x, int y) {
  const ::POINT target = ScreenPlace(x, y);
  const int scale = DeviceScale();
  if (sizeHeld_) {
    // The size held back is given as soon as the window's place lets it cover less than the work area.
    const win::RECT wanted{target.x, target.y, target.x + image.width * scale, target.y + image.height * scale};
    if (!CoversWorkArea(wanted)) {
      sizeHeld_ = false;
      ::SetWindowPos(native, nullptr, target.x, target.y, wanted.right - wanted.left, wanted.bottom - wanted.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      return;
    }
  }
  ::SetWindowPos(native, nullptr, target.x, target.y, 0, 0, 0x0001 /* no size */ | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Win32NativeWindow::ResizeTo(int width, int height) {
  const int scale = DeviceScale();
  win::RECT outer{0, 0, width * scale, height * scale};
  const auto style = static_cast<win::DWORD>(::GetWindowLongPtrW(native, GWL_STYLE));
  const auto exStyle = static_cast<win::DWORD>(::GetWindowLongPtrW(native, GWL_EXSTYLE));
  ::AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  if (model.gameWindow) {
    // A game window never covers the work area (see CoversWorkArea): such a size waits in the image alone until
    // the next size or place that covers less.
    win::RECT now{};
    ::GetWindowRect(native, &now);
    sizeHeld_ = CoversWorkArea(
        win::RECT{now.left, now.top, now.left + outer.right - outer.left, now.top + outer.bottom - outer.top});
  }
  if (!sizeHeld_) {
    ::SetWindowPos(native, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                   0x0002 /* no move */ | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return false;
}

void Win32NativeWindow::Present(const std::vector<PixelArea>& parts) {
  if (native == nullptr) return;
  // One invalidation for all the parts: each call is a round trip to the server under Wine.
  const int scale = DeviceScale();
  if (parts.size() == 1) {
    const PixelArea& part = parts.front();
    const win::RECT area{part.left * scale, part.top * scale, part.right * scale, part.bottom * scale};
    ::InvalidateRect(native, &area, FALSE);
    return;
  }
  std::vector<pk::RECT> rects;
  rects.reserve(parts.size());
  for (const PixelArea& part : parts) rects.push_back(pk::RECT{part.left, part.top, part.right, part.bottom});
  const win::HRGN area = NativeRegion(rects, scale, ::POINT{0, 0});
  ::InvalidateRgn(native, area, FALSE);
  ::DeleteObject(area);
}

void Win32NativeWindow::SetCaption(const std::string& caption) { ::SetWindowTextW(native, Wide(caption).c_str()); }

void Win32NativeWindow::SetEnabled(bool enabled) { ::EnableWindow(native, enabled ? TRUE : FALSE); }

void Win32NativeWindow::ApplyFormDesign(const FormDesign& design, const Picture& icon) {
  PublishWindowRole(native, design.Role);
  if (design.Border == BorderStyle::Sizable) UseSizableFrame();
  if (design.Border != BorderStyle::None && design.ShowInTaskbar) {
    ::SetWindowLongPtrW(native, GWL_EXSTYLE, ::GetWindowLongPtrW(native, GWL_EXSTYLE) | WS_EX_APPWINDOW);
  }
  if (!icon.IsEmpty() && icon.Data()->icon != nullptr) {
    ::SendMessageW(native, WM_SETICON, ICON_BIG, reinterpret_cast<::LPARAM>(icon.Data()->icon));
    ::SendMessageW(native, WM_SETICON, ICON_SMALL, reinterpret_cast<::LPARAM>(icon.Data()->icon));
  }
}

void Win32NativeWindow::UseSizableFrame() {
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

void Win32NativeWindow::Show() {
  if (IsVisible()) return;
  CommitWindowDrawing();
  ::ShowWindow(native, dialog ? SW_SHOW : SW_SHOWNOACTIVATE);
  // Painted at once: the window shows its picture from the first moment, never what the screen held there.
  ::UpdateWindow(native);
}

void Win32NativeWindow::Hide() { ::ShowWindow(native, SW_HIDE); }

bool Win32NativeWindow::IsVisible() const { return native != nullptr && ::IsWindowVisible(native); }

int Win32NativeWindow::ClientWidth() const {
  // A game window's size is its image's, also while the native window holds a size back.
  if (model.gameWindow) return image.width;
  win::RECT client{};
  ::GetClientRect(native, &client);
  return (client.right - client.left) / DeviceScale();
}

int Win32NativeWindow::ClientHeight() const {
  if (model.gameWindow) return image.height;
  win::RECT client{};
  ::GetClientRect(native, &client);
  return (client.bottom - client.top) / DeviceScale();
}

// A window the player has made larger than its image shows its back colour beyond it (the window class draws no
// background of its own).
void Win32NativeWindow::PaintBeyondImage(win::HDC target, const win::RECT& area) {
  using Coordinate = decltype(area.left);
  const int scale = DeviceScale();
  const win::RECT right{std::max(area.left, Coordinate{image.width * scale}), area.top, area.right, area.bottom};
  const win::RECT below{area.left, std::max(area.top, Coordinate{image.height * scale}),
                        std::min(area.right, right.left), area.bottom};
  if (right.left >= right.right && below.top >= below.bottom) return;
  const win::HBRUSH back = ::CreateSolidBrush(ToNativeColor(model.window.BackColor()));
  for (const win::RECT& part : {right, below}) {
    if (part.left < part.right && part.top < part.bottom) ::FillRect(target, &part, back);
  }
  ::DeleteObject(back);
}

void Win32NativeWindow::Paint(win::HDC target, const win::RECT& area) {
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
  const TextRendering rendering = model.gameWindow ? TextRendering::Crisp : TextRendering::Smooth;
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
