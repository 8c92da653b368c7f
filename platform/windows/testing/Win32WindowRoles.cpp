// window_roles.exe: lists the session's top-level windows that publish a role, for the end-to-end run under Wine,
// which reads the X side of them: one line "ROLE LEFT TOP WIDTH HEIGHT CLIENT_LEFT CLIENT_TOP CLIENT_WIDTH
// CLIENT_HEIGHT TITLE" a visible window, in screen pixels, the title in UTF-8. Wine gives an X window the window's
// rectangle when it draws the frame itself, and its client rectangle when the window manager does, so the script
// matches either; the title tells apart windows of one rectangle.
#include <cstdio>

#include "windows/Win32Role.h"

namespace {
::BOOL CALLBACK PrintRole(win::HWND window, ::LPARAM) {
  if (!::IsWindowVisible(window)) return TRUE;
  const auto atom = static_cast<::ATOM>(reinterpret_cast<::ULONG_PTR>(::GetPropW(window, WindowRoleProperty)));
  if (atom == 0) return TRUE;
  wchar_t name[64] = {};
  const ::UINT length = ::GlobalGetAtomNameW(atom, name, 64);
  win::RECT outer{};
  win::RECT client{};
  ::POINT origin{};
  if (length == 0 || !::GetWindowRect(window, &outer) || !::GetClientRect(window, &client) ||
      !::ClientToScreen(window, &origin)) {
    return TRUE;
  }
  wchar_t title[256] = {};
  ::GetWindowTextW(window, title, 256);
  char utf8Title[1024] = {};
  ::WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8Title, sizeof utf8Title, nullptr, nullptr);
  std::printf("%ls %ld %ld %ld %ld %ld %ld %ld %ld %s\n", name, static_cast<long>(outer.left),
              static_cast<long>(outer.top), static_cast<long>(outer.right - outer.left),
              static_cast<long>(outer.bottom - outer.top), static_cast<long>(origin.x), static_cast<long>(origin.y),
              static_cast<long>(client.right), static_cast<long>(client.bottom), utf8Title);
  return TRUE;
}
}  // namespace

int main() {
  ::EnumWindows(PrintRole, 0);
  std::fflush(stdout);
  return 0;
}
