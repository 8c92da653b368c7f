// The registry of native windows behind HWNDs: window regions and their ownership, and SetWindowPos.
#include "win32/Windows.h"

#include <unordered_map>

#include "win32/GdiObjectTable.h"
#include "win32/HandleCounter.h"
#include "win32/Regions.h"

namespace pk {

namespace {
struct WindowEntry {
  NativeWindow* window;
  HRGN region = 0;  // the shape the window owns; 0 when it has none
};

struct Registry {
  std::unordered_map<HWND, WindowEntry> windows;
  std::int32_t nextHandle = 1;
};

Registry& Windows() {
  static Registry registry;
  return registry;
}

WindowEntry* FindWindow(HWND window) {
  auto& windows = Windows().windows;
  const auto found = windows.find(window);
  return found != windows.end() ? &found->second : nullptr;
}

// Deletes the region the window owns, if any.
void DropOwnedRegion(WindowEntry& entry) {
  if (entry.region != 0) RemoveGdiObject(entry.region);
  entry.region = 0;
}
}  // namespace

HWND RegisterNativeWindow(NativeWindow* window) {
  if (window == nullptr) return 0;
  Registry& registry = Windows();
  const HWND handle =
      TakeNextHandle(registry.nextHandle, [&registry](HWND candidate) { return registry.windows.contains(candidate); });
  registry.windows.emplace(handle, WindowEntry{window});
  return handle;
}

void UnregisterNativeWindow(HWND window) {
  WindowEntry* entry = FindWindow(window);
  if (entry == nullptr) return;
  DropOwnedRegion(*entry);
  Windows().windows.erase(window);
}

bool IsWindowHandle(HWND window) { return FindWindow(window) != nullptr; }

// The native window is called last, after the bookkeeping is done, so a backend that reacts by unregistering the
// window cannot leave the registry half updated.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
  WindowEntry* entry = FindWindow(window);
  if (entry == nullptr) return 0;
  NativeWindow* native = entry->window;
  if (region == 0) {
    DropOwnedRegion(*entry);
    native->ApplyWindowShape(nullptr, redraw != FALSE);
    return 1;
  }
  RegionObject* shape = FindGdiObjectAs<RegionObject>(region);
  if (shape == nullptr) return 0;
  if (region != entry->region) {
    if (shape->heldByWindow) return 0;  // another window already owns it
    DropOwnedRegion(*entry);
    shape->heldByWindow = true;
    entry->region = region;
  }
  const std::vector<RECT> rects = shape->region.Rects();
  native->ApplyWindowShape(&rects, redraw != FALSE);
  return 1;
}

int GetWindowRgn(HWND window, HRGN dest) {
  const WindowEntry* entry = FindWindow(window);
  if (entry == nullptr || entry->region == 0) return ERROR;
  return CombineRgn(dest, entry->region, 0, RGN_COPY);
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  const WindowEntry* entry = FindWindow(window);
  if (entry == nullptr) return FALSE;
  NativeWindow* native = entry->window;
  if (insertAfter == HWND_TOPMOST) native->RaiseToTopmost((flags & SWP_SHOWWINDOW) != 0);
  if ((flags & SWP_NOMOVE) == 0) native->MoveWindowPx(x, y);
  if ((flags & SWP_NOSIZE) == 0) native->ResizeWindowPx(width, height);
  return TRUE;
}

}  // namespace pk
