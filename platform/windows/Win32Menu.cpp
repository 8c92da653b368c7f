// Popup menus on Win32, opened at the pointer with TrackPopupMenu through the modal seam.
#include <algorithm>

#include "Win32Internal.h"
#include "toolkit/App.h"
#include "toolkit/Menu.h"

namespace {
MenuItem* menuBeingShown = nullptr;
bool menuOpen = false;

void Flatten(MenuItem& menu, std::vector<MenuItem*>& out) {
  for (const auto& item : menu.Items()) {
    out.push_back(item.get());
    Flatten(*item, out);
  }
}

// Item ids are the items' positions in the flattened list plus one: 0 is what TrackPopupMenu returns for no choice.
::HMENU Build(MenuItem& menu, const std::vector<MenuItem*>& flat) {
  const ::HMENU target = ::CreatePopupMenu();
  for (const auto& item : menu.Items()) {
    const std::wstring caption = Wide(item->Caption());
    if (item->IsSeparator()) {
      ::AppendMenuW(target, MF_SEPARATOR, 0, nullptr);
    } else if (!item->Items().empty()) {
      ::AppendMenuW(target, MF_POPUP | MF_STRING, reinterpret_cast<::UINT_PTR>(Build(*item, flat)), caption.c_str());
    } else {
      const auto position = std::find(flat.begin(), flat.end(), item.get()) - flat.begin();
      ::AppendMenuW(target, MF_STRING, static_cast<::UINT_PTR>(position + 1), caption.c_str());
    }
  }
  return target;
}

// The menu's owner for as long as the menu is open: a top-level window of one pixel at the pointer with an empty
// region, so nothing of it shows and no click lands on it. A menu takes the keys only while its owner is the
// foreground window, and the game's own windows never take the foreground (they would take the keyboard from the
// player's application). A hidden owner is not enough under Wine: its X driver gives the X keyboard focus only to a
// window that is on the screen, so keys typed while the player's window had the focus would never reach the menu.
win::HWND ShowMenuOwner(::POINT at) {
  const win::HWND owner = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, at.x, at.y, 1,
                                            1, nullptr, nullptr, ModuleInstance(), nullptr);
  if (owner == nullptr) return nullptr;
  ::SetWindowRgn(owner, ::CreateRectRgn(0, 0, 0, 0), FALSE);
  ::ShowWindow(owner, SW_SHOWNOACTIVATE);
  return owner;
}

// The foreground goes back to the window that had it before the menu (the player's, or the desktop when the
// player's window belongs to no program the system knows, as under Wine) before the owner goes. Left to itself
// the system would activate the next window of the program, a game window, and Wine hands an activated popup to
// the window manager for good.
void ReturnForeground(win::HWND owner, win::HWND before) {
  if (::GetForegroundWindow() == owner) {
    ::SetForegroundWindow(before != nullptr && ::IsWindow(before) ? before : ::GetDesktopWindow());
  }
  ::DestroyWindow(owner);
}
}  // namespace

void CloseOpenMenu() {
  if (menuOpen) ::EndMenu();
}

int RunPopupMenuModally(const pk::ModalRequest&) {
  if (menuBeingShown == nullptr) return -1;
  std::vector<MenuItem*> flat;
  Flatten(*menuBeingShown, flat);
  const ::HMENU menu = Build(*menuBeingShown, flat);
  ::POINT at{};
  ::GetCursorPos(&at);
  const win::HWND before = ::GetForegroundWindow();
  const win::HWND owner = ShowMenuOwner(at);
  const win::HWND menuOwner = owner != nullptr ? owner : HelperWindow();
  // A menu closes when the player clicks elsewhere and takes the keys only while its owner is the foreground
  // window; afterwards a message posted to the program's lasting window lets the menu's own loop end cleanly.
  ::SetForegroundWindow(menuOwner);
  menuOpen = true;
  // The items answer the left button only: a right click on an item chooses nothing.
  const int chosen = static_cast<int>(
      ::TrackPopupMenu(menu, TPM_LEFTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, menuOwner, nullptr));
  menuOpen = false;
  ::PostMessageW(HelperWindow(), WM_NULL, 0, 0);
  if (owner != nullptr) ReturnForeground(owner, before);
  ::DestroyMenu(menu);
  return chosen > 0 ? chosen - 1 : -1;
}

void PopupMenu(MenuItem& menu) {
  std::vector<MenuItem*> flat;
  Flatten(menu, flat);
  pk::ModalRequest request{pk::ModalKind::PopupMenu, menu.Name(), "", 0, {}};
  for (MenuItem* item : flat) request.items.push_back(item->Caption());
  MenuItem* outer = menuBeingShown;
  menuBeingShown = &menu;
  const int chosen = pk::RunModal(request);
  menuBeingShown = outer;
  if (chosen >= 0 && chosen < static_cast<int>(flat.size()) && flat[chosen]->OnClick) flat[chosen]->OnClick();
}
