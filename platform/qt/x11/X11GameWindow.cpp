// The X desktop work for one game window, in the order the X server needs it.
#include "X11GameWindow.h"

#include <QWidget>

#include "CompositorHints.h"
#include "DesktopKeeper.h"
#include "MapOrderStacking.h"
#include "X11Connection.h"

bool X11GameWindow::ScreenWantsAlpha() { return X11ScreenIsComposited(); }

void X11GameWindow::RestackBeforeCommit(const std::function<void(QWidget*)>& repaint) { StackByMappingAgain(repaint); }

X11GameWindow::X11GameWindow(QWidget& widget) : widget_(widget) {}

X11GameWindow::~X11GameWindow() {
  KeeperWindowHidden(&widget_);
  MapOrderWindowHidden(&widget_);
}

void X11GameWindow::Show(const PaintedImage& painted, const std::function<void()>& sendShape) {
  // The window system shows a window as soon as it is mapped, before the program has painted it: with the picture
  // as its background the window shows its picture from the first moment, never what the screen held. After the
  // first paint the background is dropped again.
  if (!alpha_) alpha_ = X11WindowHasAlpha(&widget_);
  // Before the first mapping, so that no compositor draws a shadow or a dimmed frame of it even once.
  AskCompositorsForNoEffects(widget_);
  pictureAsBackground_ = SetPictureAsBackground(&widget_, painted);
  // Without a picture a window with alpha is mapped transparent, not with what its new pixels happen to hold.
  if (!pictureAsBackground_ && *alpha_) ClearBackground(&widget_, true);
  // Child widgets are painted through Qt's backing store, so only a window without any paints itself.
  if (!painter_ && widget_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) {
    painter_ = X11ImagePainter::For(widget_);
    if (painter_) widget_.setAttribute(Qt::WA_PaintOnScreen);
  }
  KeeperHoldsBelowFullscreen(&widget_);
  // The server fills a window with alpha that is mapped with the screen below it, opaque, and then clips all
  // drawing to the shape: mapped without its shape, the window is cleared whole (to its picture, transparent
  // outside the outline, or to transparent), and cut once it has been.
  const bool unshapedWhileMapped = *alpha_ && painted.outline != nullptr;
  if (unshapedWhileMapped) widget_.clearMask();
  widget_.show();
  if (unshapedWhileMapped) sendShape();
  KeeperWindowShown(&widget_);
  MapOrderWindowShown(&widget_);
}

void X11GameWindow::Hidden() {
  KeeperWindowHidden(&widget_);
  MapOrderWindowHidden(&widget_);
}

bool X11GameWindow::MayRaise() { return !KeeperHoldsBelowFullscreen(&widget_); }

bool X11GameWindow::PaintExposed(QWidget& widget, const PaintedImage& painted, const QRegion& area) {
  if (pictureAsBackground_) {
    ClearBackground(&widget, HasAlpha());
    pictureAsBackground_ = false;
  }
  if (!painter_) return false;
  painter_->Paint(widget, painted, area);
  return true;
}

void X11GameWindow::ClearLeavingOutline(const QRegion& area) {
  if (!HasAlpha() || area.isEmpty()) return;
  // The picture as background was for the moment of mapping, which has passed; the server would clear to it.
  if (pictureAsBackground_) {
    ClearBackground(&widget_, true);
    pictureAsBackground_ = false;
  }
  ClearToTransparent(&widget_, area);
}
