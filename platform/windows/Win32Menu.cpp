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
  // A menu closes when the player clicks elsewhere only while its owner is the foreground window; afterwards a
  // posted message lets the menu's own loop end cleanly.
  const win::HWND owner = HelperWindow();
  ::SetForegroundWindow(owner);
  menuOpen = true;
  // The items answer the left button only: a right click on an item chooses nothing.
  const int chosen = static_cast<int>(
      ::TrackPopupMenu(menu, TPM_LEFTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, owner, nullptr));
  menuOpen = false;
  ::PostMessageW(owner, WM_NULL, 0, 0);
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
