// The game's windows hidden under another program's fullscreen window and shown again in their order afterwards,
// written once for every backend (FullscreenCover.h says why).
#include "toolkit/FullscreenCover.h"

#include <algorithm>
#include <vector>

#include "toolkit/WindowImpl.h"

namespace {
bool holding = false;

// The top-level window that holds `window` (itself for a top-level window).
const WindowImpl& TopLevelOf(const WindowImpl& window) {
  const WindowImpl* top = &window;
  while (top->parent != nullptr) top = top->parent;
  return *top;
}

bool Covered(const WindowImpl& window) { return window.topLevel && window.gameWindow; }

void HideShownWindows() {
  for (WindowImpl* window : AllTopLevels()) {
    if (!Covered(*window)) continue;
    // The program's own showing is what the window comes back to; from here on only the model keeps it.
    window->shown = window->native->IsVisible();
    if (window->shown) window->native->Hide();
  }
}

// Bottom first: the windows in the order the game raised them, then those it never raised, which stood above them
// (the start panel, the balloon). Each is raised as it is shown, so the window system stacks them in that order
// whatever place in its stack it kept for them, and a compositor that stacks by mapping sees them mapped so too.
void ShowHeldWindows() {
  std::vector<WindowImpl*> order = TopLevelsInRaisedOrder();
  for (WindowImpl* window : AllTopLevels()) {
    if (std::find(order.begin(), order.end(), window) == order.end()) order.push_back(window);
  }
  for (WindowImpl* window : order) {
    if (!Covered(*window) || !window->shown || window->native->IsVisible()) continue;
    window->native->Show();
    window->native->Raise();
  }
}
}  // namespace

void HoldWindowsUnderFullscreen(bool hold) {
  if (hold == holding) return;
  holding = hold;
  if (hold) {
    HideShownWindows();
  } else {
    ShowHeldWindows();
  }
}

bool HeldUnderFullscreen(const WindowImpl& window) { return holding && Covered(window); }

bool ShownByProgram(const WindowImpl& window) {
  if (!holding || !Covered(TopLevelOf(window))) return window.native->IsVisible();
  return window.shown && (window.parent == nullptr || ShownByProgram(*window.parent));
}
