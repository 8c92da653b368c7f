// Reading and driving the real windows behind the toolkit's objects, for the tests of the Win32 toolkit.
#include "Win32Inspection.h"

#include <string_view>

#include "Win32Internal.h"

namespace {
// The window's region with its rectangles divided by `divisor`.
NativeShape ShapeOf(Window& window, int divisor) {
  NativeShape shape;
  window.hwnd();  // loads a form that is not loaded
  const win::HWND native = NativeOf(window).native;
  const win::HRGN region = ::CreateRectRgn(0, 0, 0, 0);
  // A window without a region makes GetWindowRgn return ERROR, which matches neither branch below
  // and leaves the kind at None.
  const int type = ::GetWindowRgn(native, region);
  if (type == NULLREGION) {
    shape.kind = NativeShape::Kind::Empty;
  } else if (type == SIMPLEREGION || type == COMPLEXREGION) {
    shape.kind = NativeShape::Kind::Rects;
    // The first call, without a buffer, only returns the bytes needed; the second fills a block of
    // that size with the header and its rectangles.
    const win::DWORD size = ::GetRegionData(region, 0, nullptr);
    std::vector<unsigned char> block(size);
    auto* data = reinterpret_cast<win::RGNDATA*>(block.data());
    ::GetRegionData(region, size, data);
    const auto* rects = reinterpret_cast<const win::RECT*>(data->Buffer);
    for (win::DWORD i = 0; i < data->rdh.nCount; ++i) {
      // With a divisor of 2 a device rectangle 0, 0, 200, 100 becomes 0, 0, 100, 50. The division
      // drops remainders, so an edge off the scale's grid shows up only in the device pixel
      // variant, which divides by 1.
      shape.rects.push_back(pk::RECT{rects[i].left / divisor, rects[i].top / divisor, rects[i].right / divisor,
                                     rects[i].bottom / divisor});
    }
  }
  ::DeleteObject(region);
  return shape;
}

DeviceRect ToDeviceRect(const win::RECT& r) {
  return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
          static_cast<int>(r.bottom - r.top)};
}
}  // namespace

NativeShape NativeShapeOf(Window& window) { return ShapeOf(window, DeviceScale()); }

NativeShape NativeShapeInDevicePixels(Window& window) { return ShapeOf(window, 1); }

DeviceRect NativeClientInDevicePixels(Window& window) {
  window.hwnd();
  const win::HWND native = NativeOf(window).native;
  win::RECT client{};
  ::GetClientRect(native, &client);
  ::POINT corner{0, 0};
  ::ClientToScreen(native, &corner);
  // ClientToScreen gives screen coordinates; subtracting the origin makes the result relative to
  // the primary monitor's corner, still in device pixels.
  const ::POINT origin = GameOrigin();
  return {static_cast<int>(corner.x - origin.x), static_cast<int>(corner.y - origin.y),
          static_cast<int>(client.right - client.left), static_cast<int>(client.bottom - client.top)};
}

pk::COLORREF NativeShownPixel(Window& window, int deviceX, int deviceY) {
  window.hwnd();
  const win::HWND native = NativeOf(window).native;
  ::UpdateWindow(native);
  // The pixel is read from the window's own client area after UpdateWindow has had any pending
  // WM_PAINT handled, so it reflects the painting and not merely the stored image.
  const win::HDC dc = ::GetDC(native);
  const win::COLORREF pixel = ::GetPixel(dc, deviceX, deviceY);
  ::ReleaseDC(native, dc);
  return pk::RGB(GetRValue(pixel), GetGValue(pixel), GetBValue(pixel));
}

std::vector<NativeButton> NativeButtonsOf(Window& form) {
  form.hwnd();
  const win::HWND native = NativeOf(form).native;
  std::vector<NativeButton> buttons;
  // Walks the direct children in Z order from the top, so callers should not take the result for
  // creation order.
  for (win::HWND child = ::GetWindow(native, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    wchar_t className[16] = {};
    ::GetClassNameW(child, className, 16);
    // Longer class names are cut to fit the buffer at 15 characters, which can never turn them
    // into this short name.
    if (std::wstring_view(className) != L"Button") continue;
    win::RECT place{};
    ::GetWindowRect(child, &place);
    ::MapWindowPoints(nullptr, native, reinterpret_cast<::POINT*>(&place), 2);
    ::LOGFONTW font{};
    const auto handle = reinterpret_cast<::HFONT>(::SendMessageW(child, WM_GETFONT, 0, 0));
    if (handle != nullptr) ::GetObjectW(handle, sizeof font, &font);
    // A negative lfHeight is the em height, so -22 is reported as 22. Without a font handle the
    // structure stays zeroed and the height is 0.
    buttons.push_back({ToDeviceRect(place), static_cast<int>(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight)});
  }
  return buttons;
}

void ChangeSystemDpi(int dpi, DpiNotice notice) {
  // Set before any message goes out, because a window that measures the scale while handling the
  // notice must already read the new DPI.
  SetSystemDpiForTesting(dpi);
  // With 0 the override is lifted, but WM_DPICHANGED must still carry a number, so 96 is sent.
  const int told = dpi != 0 ? dpi : 96;
  switch (notice) {
    case DpiNotice::DpiChangedToShownWindows:
      for (const win::HWND window : GameTopLevelWindows()) {
        if (!::IsWindowVisible(window)) continue;
        // The suggested rectangle is the window's present one, so the message itself proposes no
        // move or resize.
        win::RECT suggested{};
        ::GetWindowRect(window, &suggested);
        ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(told, told), reinterpret_cast<::LPARAM>(&suggested));
      }
      break;
    case DpiNotice::DisplayChangeBroadcast:
    case DpiNotice::SettingChangeBroadcast: {
      // To every top-level window of the session, as the system sends them; a window that does not answer within
      // a second is passed over.
      const bool display = notice == DpiNotice::DisplayChangeBroadcast;
      // WM_DISPLAYCHANGE carries the screen's width in the low word and its height in the high
      // word; the setting change is sent with zeros instead.
      const ::LPARAM size = MAKELPARAM(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
      ::DWORD_PTR answer = 0;
      ::SendMessageTimeoutW(reinterpret_cast<win::HWND>(0xffff) /* HWND_BROADCAST */,
                            display ? WM_DISPLAYCHANGE : WM_SETTINGCHANGE, display ? 32 : 0, display ? size : 0,
                            SMTO_ABORTIFHUNG, 1000, &answer);
      break;
    }
  }
}

NativeSize NativeClientSize(Window& window) {
  window.hwnd();
  win::RECT client{};
  ::GetClientRect(NativeOf(window).native, &client);
  // The system holds device pixels: at scale 2 a client area of 1280 by 960 is reported as 640 by
  // 480.
  const int scale = DeviceScale();
  return {static_cast<int>(client.right - client.left) / scale, static_cast<int>(client.bottom - client.top) / scale};
}

void ClickNative(Window& window, int button, int x, int y) {
  window.hwnd();
  const win::HWND native = NativeOf(window).native;
  const int scale = DeviceScale();
  // Game pixels become device pixels, the reverse of the division in NativeClientSize: at scale 2
  // the point 10, 20 is sent as 20, 40.
  const ::LPARAM at = MAKELPARAM(x * scale, y * scale);
  // Any button other than 1 is sent as the right one. SendMessageW returns only after the window
  // procedure has handled the message, so the press is dealt with before the release.
  const bool left = button == 1;
  ::SendMessageW(native, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, left ? MK_LBUTTON : MK_RBUTTON, at);
  ::SendMessageW(native, left ? WM_LBUTTONUP : WM_RBUTTONUP, 0, at);
}

void SendQueryEndSession() { ::SendMessageW(HelperWindow(), WM_QUERYENDSESSION, 0, 0); }

int NativeWorkAreaBottom() {
  win::RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work.bottom / DeviceScale();
}

namespace {
// What the timer saw once the menu's own loop ran.
struct MenuLook {
  win::HWND foreground = nullptr;
  win::HWND active = nullptr;
  bool foregroundShownAndOurs = false;
  bool seen = false;
} menuLook;

// A thread timer: the menu's loop dispatches it while the menu is open.
void CALLBACK LookAtOpenMenu(win::HWND, win::UINT, ::UINT_PTR timer, win::DWORD) {
  ::KillTimer(nullptr, timer);
  // Taken before EndMenu, since closing the menu may move the foreground and the activation
  // elsewhere.
  menuLook.foreground = ::GetForegroundWindow();
  menuLook.active = ::GetActiveWindow();
  win::DWORD process = 0;
  ::GetWindowThreadProcessId(menuLook.foreground, &process);
  // The foreground window may belong to another program or be hidden, and neither counts as a
  // shown window of this one.
  menuLook.foregroundShownAndOurs =
      menuLook.foreground != nullptr && process == ::GetCurrentProcessId() && ::IsWindowVisible(menuLook.foreground);
  menuLook.seen = true;
  ::EndMenu();
}
}  // namespace

MenuForeground ForegroundAroundPopupMenu(MenuItem& menu, Window& gameWindow) {
  gameWindow.hwnd();
  const win::HWND game = NativeOf(gameWindow).native;
  // Cleared on each run, so a look left from an earlier menu cannot pass for this one. The timer
  // has to be set before PopupMenu, which does not return until the menu has closed.
  menuLook = MenuLook{};
  ::SetTimer(nullptr, 0, 50, LookAtOpenMenu);
  PopupMenu(menu);
  MenuForeground result;
  // If the timer never ran, nothing was observed and all three answers stay false.
  if (!menuLook.seen) return result;
  result.shownWindowWhileOpen = menuLook.foregroundShownAndOurs;
  result.ownerLeftAfter = ::IsWindow(menuLook.foreground) && ::IsWindowVisible(menuLook.foreground);
  // Compares the game window with the handles recorded while the menu was open and with those
  // current after it closed, so an activation at either moment counts.
  result.gameWindowActivated = menuLook.foreground == game || menuLook.active == game ||
                               ::GetForegroundWindow() == game || ::GetActiveWindow() == game;
  return result;
}
