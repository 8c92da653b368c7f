// The thin native window each toolkit backend implements under the portable window model (WindowImpl.h): a window
// of the window system with a persistent image of 32-bit pixels, and nothing of the rules that decide what is sent.
//
// The window model calls these only when something must reach the window system: it has already dropped moves to
// the same pixel, shapes whose visible part is unchanged and repaints of pixels that ended as they were. Positions
// and sizes are in the game's pixels (the backend adds the monitor's origin and its whole-number device scale).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/PixelArea.h"
#include "toolkit/Window.h"
#include "win32/Win32Types.h"

class Picture;
struct FormDesign;
struct WindowImpl;

struct NativeWindowRequest {
  WindowKind kind = WindowKind::GameWindow;
  WindowImpl* parent = nullptr;  // the window a child lies in; null for top-level windows
  int left = 0, top = 0;         // in the game's pixels, of the screen (top level) or of the parent (child)
  int width = 1, height = 1;
  std::string caption;
};

// The size of a text in a font, in pixels of the image; fractional where the backend's font measures so.
struct TextExtent {
  double advance = 0;  // the pen's advance over the whole text
  double height = 0;   // from one line to the next
};

class BackendWindow {
 public:
  virtual ~BackendWindow() = default;

  // The persistent image. The model keeps which part of it was drawn since it was cleared and to which colour, and
  // passes that along; a backend may store undrawn pixels as it likes (the Qt backend keeps them as zero pages).
  // The image's pixels for the change tracking, with any drawing the backend still holds flushed into them.
  virtual PixelRows Pixels() = 0;
  // A new image of that size holding what the old one showed at its top-left corner and `back` elsewhere; the old
  // image was cleared to `clearedTo` and drawn on within `drawn` only (a first image: `drawn` is empty).
  virtual void ResizeImage(int width, int height, COLORREF back, COLORREF clearedTo, const PixelArea& drawn) = 0;
  // Makes the whole image `colour` as if nothing had been drawn on it.
  virtual void ClearImage(COLORREF colour) = 0;
  // Gives `area` back the colour the image was last cleared to, `clearedTo`.
  virtual void ClearArea(const PixelArea& area, COLORREF clearedTo) = 0;
  virtual void FillArea(const PixelArea& area, COLORREF colour) = 0;
  // Copies the part of `picture`, placed with its top-left corner at (x, y), that lies inside `area`.
  virtual void CopyPicture(const Picture& picture, int x, int y, const PixelArea& area) = 0;
  // A one-pixel line from `from` to `to`, the end point left out, as Windows draws lines (not a level one).
  virtual void DrawSlantedLine(int fromX, int fromY, int toX, int toY, COLORREF colour) = 0;
  virtual TextExtent MeasureText(const FontSpec& font, const std::string& text) = 0;
  // Draws the text with its top-left corner at (x, y) pixels, rounded as the backend places its glyphs.
  virtual void PrintText(const FontSpec& font, double x, double y, const std::string& text, COLORREF colour) = 0;
  // The colour a pixel of the image shows on the screen, the image last cleared to `clearedTo`.
  virtual COLORREF ShownPixel(int x, int y, COLORREF clearedTo) = 0;

  // The native window.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;
  // Whether the native window stands at (x, y) already; a window manager may report a new window's place late.
  virtual bool StandsAt(int x, int y) const = 0;
  virtual void MoveTo(int x, int y) = 0;
  // The size of the window's client area; a game window's is its image's.
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // Resizes the native window (the model resizes the image next). Returns true when the backend had to drop the
  // window's shape for it; the model then sends the shape again for the new size.
  virtual bool ResizeTo(int width, int height) = 0;
  // The visible part of the window's shape, clipped to the window: `rects` null for no shape (the whole rectangle
  // shows), an empty list for nothing visible and nothing clickable. `before` is the part sent last, null while
  // the window had no shape. With `redraw`, what comes into view is repainted.
  virtual void SetShape(const std::vector<RECT>* rects, const std::vector<RECT>* before, bool redraw) = 0;
  // Puts the window above the game's other windows (top-level) or its siblings (child).
  virtual void Raise() = 0;
  // Asks the window system to repaint these parts of the image, none overlapping another.
  virtual void Present(const std::vector<PixelArea>& parts) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // Applies what a form's design says of its window beyond the kind: frame, taskbar entry, icon.
  virtual void ApplyFormDesign(const FormDesign& design, const Picture& icon) = 0;
};

// Every member above as a backend's class declares it, so that the interface is written out once: a backend's
// native window derives from BackendWindow, names BACKEND_WINDOW_OVERRIDES in its body and defines each member in
// its own file. A member added to the interface is then declared by every backend at once, and one that a backend
// does not define fails its link.
#define BACKEND_WINDOW_OVERRIDES                                                                                       \
  PixelRows Pixels() override;                                                                                         \
  void ResizeImage(int width, int height, pk::COLORREF back, pk::COLORREF clearedTo, const PixelArea& drawn) override; \
  void ClearImage(pk::COLORREF colour) override;                                                                       \
  void ClearArea(const PixelArea& area, pk::COLORREF clearedTo) override;                                              \
  void FillArea(const PixelArea& area, pk::COLORREF colour) override;                                                  \
  void CopyPicture(const Picture& picture, int x, int y, const PixelArea& area) override;                              \
  void DrawSlantedLine(int fromX, int fromY, int toX, int toY, pk::COLORREF colour) override;                          \
  TextExtent MeasureText(const FontSpec& font, const std::string& text) override;                                      \
  void PrintText(const FontSpec& font, double x, double y, const std::string& text, pk::COLORREF colour) override;     \
  pk::COLORREF ShownPixel(int x, int y, pk::COLORREF clearedTo) override;                                              \
  void Show() override;                                                                                                \
  void Hide() override;                                                                                                \
  bool IsVisible() const override;                                                                                     \
  bool StandsAt(int x, int y) const override;                                                                          \
  void MoveTo(int x, int y) override;                                                                                  \
  int ClientWidth() const override;                                                                                    \
  int ClientHeight() const override;                                                                                   \
  bool ResizeTo(int width, int height) override;                                                                       \
  void SetShape(const std::vector<pk::RECT>* rects, const std::vector<pk::RECT>* before, bool redraw) override;        \
  void Raise() override;                                                                                               \
  void Present(const std::vector<PixelArea>& parts) override;                                                          \
  void SetCaption(const std::string& caption) override;                                                                \
  void SetEnabled(bool enabled) override;                                                                              \
  void ApplyFormDesign(const FormDesign& design, const Picture& icon) override

// Made by the backend the program links; `model` outlives the window it gets.
std::unique_ptr<BackendWindow> CreateBackendWindow(WindowImpl& model, const NativeWindowRequest& request);
