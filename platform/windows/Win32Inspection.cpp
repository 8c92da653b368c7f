// Reading and driving the real windows behind the toolkit's objects, for the tests of the Win32 toolkit.
#include "Win32Inspection.h"

#include "Win32Internal.h"

NativeShape NativeShapeOf(Window& window) {
  NativeShape shape;
  window.hwnd();  // loads a form that is not loaded
  const win::HWND native = NativeOf(window).native;
  const win::HRGN region = ::CreateRectRgn(0, 0, 0, 0);
  const int type = ::GetWindowRgn(native, region);
  if (type == NULLREGION) {
    shape.kind = NativeShape::Kind::Empty;
  } else if (type == SIMPLEREGION || type == COMPLEXREGION) {
    shape.kind = NativeShape::Kind::Rects;
    const win::DWORD size = ::GetRegionData(region, 0, nullptr);
    std::vector<unsigned char> block(size);
    auto* data = reinterpret_cast<win::RGNDATA*>(block.data());
    ::GetRegionData(region, size, data);
    const auto* rects = reinterpret_cast<const win::RECT*>(data->Buffer);
    const int scale = DeviceScale();
    for (win::DWORD i = 0; i < data->rdh.nCount; ++i) {
      shape.rects.push_back(
          pk::RECT{rects[i].left / scale, rects[i].top / scale, rects[i].right / scale, rects[i].bottom / scale});
    }
  }
  ::DeleteObject(region);
  return shape;
}

NativeSize NativeClientSize(Window& window) {
  window.hwnd();
  win::RECT client{};
  ::GetClientRect(NativeOf(window).native, &client);
  const int scale = DeviceScale();
  return {static_cast<int>(client.right - client.left) / scale, static_cast<int>(client.bottom - client.top) / scale};
}

void ClickNative(Window& window, int button, int x, int y) {
  window.hwnd();
  const win::HWND native = NativeOf(window).native;
  const int scale = DeviceScale();
  const ::LPARAM at = MAKELPARAM(x * scale, y * scale);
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
  menuLook.foreground = ::GetForegroundWindow();
  menuLook.active = ::GetActiveWindow();
  win::DWORD process = 0;
  ::GetWindowThreadProcessId(menuLook.foreground, &process);
  menuLook.foregroundShownAndOurs =
      menuLook.foreground != nullptr && process == ::GetCurrentProcessId() && ::IsWindowVisible(menuLook.foreground);
  menuLook.seen = true;
  ::EndMenu();
}
}  // namespace

MenuForeground ForegroundAroundPopupMenu(MenuItem& menu, Window& gameWindow) {
  gameWindow.hwnd();
  const win::HWND game = NativeOf(gameWindow).native;
  menuLook = MenuLook{};
  ::SetTimer(nullptr, 0, 50, LookAtOpenMenu);
  PopupMenu(menu);
  MenuForeground result;
  if (!menuLook.seen) return result;
  result.shownWindowWhileOpen = menuLook.foregroundShownAndOurs;
  result.ownerLeftAfter = ::IsWindow(menuLook.foreground) && ::IsWindowVisible(menuLook.foreground);
  result.gameWindowActivated = menuLook.foreground == game || menuLook.active == game ||
                               ::GetForegroundWindow() == game || ::GetActiveWindow() == game;
  return result;
}
