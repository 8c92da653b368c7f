// What a game window needs of an X desktop beyond what Qt does for it, in one place: painting straight onto X,
// the picture as the window's background while it is mapped, transparency outside the outline on a window with
// alpha, and the desktop keeper's and the map order's watch over the window (README.md beside this file says
// which desktop needs which). Off X11 every step does nothing and Qt does the rest.
#pragma once

#include <QRegion>
#include <functional>
#include <memory>
#include <optional>

#include "DirectPainting.h"

class QWidget;

class X11GameWindow {
 public:
  // Whether game windows are to be made with alpha: where a compositor shows the screen (X11Connection.h).
  static bool ScreenWantsAlpha();
  // Before a pass hands its drawing to the window system: on a compositor that stacks windows in the order they
  // were mapped, maps the game windows again until they stand in the order raised, each repainted by `repaint`.
  static void RestackBeforeCommit(const std::function<void(QWidget*)>& repaint);

  explicit X11GameWindow(QWidget& widget);
  // The window goes: the keeper and the map order forget it.
  ~X11GameWindow();
  X11GameWindow(const X11GameWindow&) = delete;
  X11GameWindow& operator=(const X11GameWindow&) = delete;

  // Maps the widget showing `painted` from its first moment; `sendShape` gives the widget its shape again after a
  // window with alpha was mapped without it.
  void Show(const PaintedImage& painted, const std::function<void()>& sendShape);
  // The program is about to hide the window.
  void Hidden();
  // Whether the window may be raised now: not while a fullscreen window covers the game's monitor, when the keeper
  // has put it just below that window instead.
  bool MayRaise();
  // Whether the window has alpha; known from its first show on, false before.
  bool HasAlpha() const { return alpha_.value_or(false); }

  // Paints an exposure: drops the picture as background, which was for the moment of mapping, and puts `area` on
  // X when the window paints itself there. False when Qt is to paint it.
  bool PaintExposed(QWidget& widget, const PaintedImage& painted, const QRegion& area);
  // Puts `area` on X again, as it is painted there (a window mapped again by the map order).
  void Repaint(const PaintedImage& painted, const QRegion& area) {
    if (painter_) painter_->Paint(widget_, painted, area);
  }
  bool PaintsItself() const { return painter_ != nullptr; }
  // The PutImage requests the window's painting has sent so far; 0 while Qt paints it.
  long long ImagesSent() const { return painter_ ? painter_->ImagesSent() : 0; }
  // Qt paints the window from here on (it got a child widget).
  void StopPaintingItself() { painter_.reset(); }
  // Makes `area`, which is about to leave the outline, transparent on a window with alpha.
  void ClearLeavingOutline(const QRegion& area);

 private:
  QWidget& widget_;
  std::unique_ptr<X11ImagePainter> painter_;
  std::optional<bool> alpha_;
  bool pictureAsBackground_ = false;  // shown with its picture as the window system's background
};
