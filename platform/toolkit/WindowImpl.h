// The portable window model behind every form and picture box: what is drawn, shaped, moved and raised, and the
// rules that decide what of it reaches the backend's native window (BackendWindow.h).
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "toolkit/BackendWindow.h"
#include "toolkit/FullscreenCover.h"
#include "toolkit/ImageChanges.h"
#include "toolkit/Window.h"
#include "win32/DeviceContext.h"
#include "win32/Windows.h"

// What has been drawn on a window's image since it was last cleared, and the colour it was cleared to, so that
// clearing a wide canvas on every tick touches only the few pieces drawn on it (clearing and repainting a
// 1920x540 image costs most of a millisecond).
struct ImageUse {
  std::vector<PixelArea> parts;  // empty with a non-empty `drawn`: only the bounding rectangle is known
  PixelArea drawn;               // the bounding rectangle of the parts
  COLORREF clearedTo = 0;        // what the image was last cleared to
};

struct WindowImpl final : pk::NativeWindow, pk::DrawingSurface {
  // Makes the native window through the backend (or the factory a test installed).
  WindowImpl(Window& ownerWindow, const NativeWindowRequest& request);
  ~WindowImpl() override;
  WindowImpl(const WindowImpl&) = delete;
  WindowImpl& operator=(const WindowImpl&) = delete;

  // pk::NativeWindow: the window calls' side of shapes, z-order and geometry, in the game's pixels.
  void ApplyWindowShape(const std::vector<RECT>* rects, bool redraw) override;
  void RaiseToTopmost(bool show) override;
  void MoveWindowPx(int x, int y) override;
  void ResizeWindowPx(int width, int height) override;
  // pk::DrawingSurface
  void FillRects(const std::vector<RECT>& rects, COLORREF color) override;

  // Call before drawing into `area` of the image: saves its pixels, so that the change reaches the screen at the
  // next commit, and remembers the area for the next clear.
  void BeforeDrawing(const PixelArea& area);
  // The same for a clear, which draws nothing that a later clear must remove.
  void BeforeClearing(const PixelArea& area);
  // Everything of the image may have changed.
  void WholeImageChanged();
  // Asks the native window to repaint the parts of the image whose pixels changed since the last commit.
  void CommitDrawing();

  void ResizeImage(int widthPx, int heightPx);
  // Makes the whole image `colour`, with nothing drawn on it.
  void ClearImageTo(COLORREF colour);
  // Clears what was drawn since the last clear to `colour` (the whole image when the colour is new).
  void ClearDrawing(COLORREF colour);
  void Show();
  void Hide();
  // Whether the program shows the window; under a fullscreen window its native window may be hidden meanwhile.
  bool IsVisible() const { return ShownByProgram(*this); }

  // The visible part of the window's shape last sent, or null while the window has no shape.
  const std::vector<RECT>* Outline() const { return shaped ? &shapeRects : nullptr; }

  Window& window;
  const WindowKind kind;
  const bool topLevel;
  const bool gameWindow;
  WindowImpl* const parent;  // the window a child lies in; null for top-level windows
  // As the program last showed or hid the window: what it comes back to after a fullscreen window (FullscreenCover.h).
  bool shown;
  ImageUse imageUse;
  ImageChanges changes;  // drawn since the last commit
  WindowTraffic traffic;
  HWND hwnd = 0;
  HDC hdc = 0;
  std::function<void(int button)> mouseDown;  // a press on the window itself (button bits 1, 2, 4)
  std::function<void()> closeRequested;       // the close box of a dialog
  // Last: made once the members above exist, destroyed before them.
  std::unique_ptr<BackendWindow> native;

 private:
  // Saves the pixels of `area` for the next commit and lists the window as having drawn.
  void SaveBeforeChange(const PixelRows& pixels, const PixelArea& area);

  bool shaped = false;
  std::vector<RECT> shapeRects;  // the visible part last sent
  // Where the window stands in the game's pixels: where it was made, then where it was last moved.
  std::pair<int, int> place;

  friend void PlaceTopLevelsAgain();
  friend void RebuildTopLevelsAtNewScale(const std::function<bool()>& changeScale);
};

// Commits the drawing of every window that has drawn since the last commit.
void CommitPendingDrawing();
// The program's top-level windows in the order they were last raised to the top, the last one on top; windows
// never raised are not in it.
const std::vector<WindowImpl*>& TopLevelsInRaisedOrder();
// Every top-level window of the program, in the order they were made.
const std::vector<WindowImpl*>& AllTopLevels();
// Sends every top-level window to its place again where it no longer stands there: the backend calls this when the
// screen point the game's pixels are measured from has moved (a new resolution, monitor or panel on the left).
void PlaceTopLevelsAgain();
// The backend's device pixels per game pixel may change (a new DPI): reads every top-level window's client size in
// the game's pixels while the native windows still have the old scale, runs `changeScale`, and when it reports a new
// scale sends every window its size, place and shape again and repaints its whole image at once. The game's pixels stay
// as they were; only the native windows change.
void RebuildTopLevelsAtNewScale(const std::function<bool()>& changeScale);

// Twips as the game's pixels, by the screen's twips per pixel, rounded to the nearest pixel.
int TwipsToPx(double twips, bool vertical);

class Form;
// The form whose ShowModal is asking the modal seam right now, or null.
extern Form* formBeingShownModally;
