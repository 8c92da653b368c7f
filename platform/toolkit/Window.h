// What forms and picture boxes share: a window with a persistent image, drawing, text and a region handle.
#pragma once

#include <memory>
#include <string>

#include "toolkit/Picture.h"
#include "win32/Win32Types.h"

struct WindowImpl;  // backend window and its persistent image

// What the backend has asked of the window system for one window since its native window was created, counted so
// that tests can show that unchanged pictures, shapes and positions are not sent again.
struct WindowTraffic {
  int repaints = 0;  // repaint requests of changed pixels
  int shapes = 0;    // shapes sent
  int moves = 0;     // moves sent
};

// What kind of window a form or picture box has: a game window (frameless, on top, never focused, out of the
// taskbar), a dialog (framed, above the game while it holds it) or a child of another window (a picture box).
enum class WindowKind { GameWindow, Dialog, Child };

struct FontSpec {
  std::string Name = "ＭＳ Ｐゴシック";
  double Size = 9.0;  // points
  bool Bold = false;
};

// Positions and sizes are in twips; the persistent image and regions are in pixels.
class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  // The native window handle for region and z-order calls; loads a form that is not loaded.
  HWND hwnd();
  // The device context of the persistent image.
  HDC hdc();

  double Left();
  double Top();
  double Width();
  double Height();
  void SetLeft(double twips);
  void SetTop(double twips);
  void SetWidth(double twips);
  void SetHeight(double twips);

  // Every member, read or written, loads a form that is not loaded, as its first use.
  bool AutoRedraw() {
    EnsureCreated();
    return autoRedraw_;
  }
  void SetAutoRedraw(bool on) {
    EnsureCreated();
    autoRedraw_ = on;
  }

  COLORREF BackColor() {
    EnsureCreated();
    return backColor_;
  }
  void SetBackColor(COLORREF color);
  COLORREF ForeColor() {
    EnsureCreated();
    return foreColor_;
  }
  void SetForeColor(COLORREF color) {
    EnsureCreated();
    foreColor_ = color;
  }

  const std::string& Tag() {
    EnsureCreated();
    return tag_;
  }
  void SetTag(std::string tag) {
    EnsureCreated();
    tag_ = std::move(tag);
  }
  const std::string& Caption() {
    EnsureCreated();
    return caption_;
  }
  void SetCaption(std::string caption);

  FontSpec& Font() {
    EnsureCreated();
    return font_;
  }
  // Width of `text` in the current font, in twips.
  double TextWidth(const std::string& text);

  void SetCurrentX(double twips) {
    EnsureCreated();
    currentX_ = twips;
  }
  void SetCurrentY(double twips) {
    EnsureCreated();
    currentY_ = twips;
  }

  // Clears the persistent image to BackColor; a design-time picture stays.
  void Cls();
  // Copies the picture with its top-left corner at (x, y) twips through the device context's clip region.
  void PaintPicture(const Picture& picture, double x, double y);
  // Prints the text at (CurrentX, CurrentY) in ForeColor and moves CurrentY to the next line.
  void Print(const std::string& text);
  // A line from (x1, y1) to (x2, y2) in twips; the end point is not drawn, as Windows draws lines.
  void Line(double x1, double y1, double x2, double y2, COLORREF color);

  bool Visible();
  void SetVisible(bool visible);

  // The pixel size of the persistent image (tests and diagnostics).
  int ImageWidthPx();
  int ImageHeightPx();
  // The colour of one pixel of the persistent image (tests).
  COLORREF ImagePixel(int x, int y);

  // What was sent for this window (tests); ResetTraffic starts the counts again from 0.
  WindowTraffic Traffic();
  void ResetTraffic();

  WindowImpl* Impl() { return impl_.get(); }

 protected:
  Window();
  // Creates the native window when it does not exist (forms: runs the Load handler afterwards).
  virtual void EnsureCreated() = 0;
  void CreateNative(Window* parent, WindowKind kind);
  void DestroyNative();
  bool HasNative() const { return impl_ != nullptr; }
  void ResetDrawingState();
  // Draws the design-time picture into a freshly cleared image (forms that have one).
  virtual void DrawDesignPicture() {}

  std::unique_ptr<WindowImpl> impl_;
  bool autoRedraw_ = false;
  COLORREF backColor_ = RGB(0xF0, 0xF0, 0xF0);
  COLORREF foreColor_ = RGB(0, 0, 0);
  std::string tag_;
  std::string caption_;
  FontSpec font_;
  double currentX_ = 0;
  double currentY_ = 0;
  // Geometry while the native window does not exist, in twips.
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = false;

  friend struct WindowImpl;
};
