// Qt moves a window at once and holds its new geometry; when the X server reports the move back, Qt checks the
// position with a round trip and then, through the widget, measures the window's frame with five more, although a
// frameless window that bypasses the window manager has none. The car moves on every tick of a jump, so a report
// on a game window that says exactly what Qt holds already is dropped: Qt would end where it is. Every other
// report (a move by someone else, one that an older report of the game's own moves overtook) reaches Qt as before.
#include "OwnMoveFilter.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include "X11Connection.h"

bool ReportRepeatsHeldGeometry(const QRect& reported, const QRect& held, qreal scale) {
  const QRect native(qRound(held.x() * scale), qRound(held.y() * scale), qRound(held.width() * scale),
                     qRound(held.height() * scale));
  return reported == native;
}

namespace {
// The game windows: frameless top-levels that bypass the window manager.
bool IsGameWindow(const QWidget& widget) {
  const Qt::WindowFlags flags = widget.windowFlags();
  return widget.isWindow() && flags.testFlag(Qt::FramelessWindowHint) && flags.testFlag(Qt::BypassWindowManagerHint);
}

class RepeatedMoveFilter final : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_CONFIGURE_NOTIFY) return false;
    const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
    // The window's own report; the one its parent (the root) gets goes to the desktop keeper.
    if (configure->event != configure->window) return false;
    const QWidget* widget = QWidget::find(configure->window);
    if (widget == nullptr || !IsGameWindow(*widget)) return false;
    const QRect reported(configure->x, configure->y, configure->width, configure->height);
    return ReportRepeatsHeldGeometry(reported, widget->geometry(), widget->devicePixelRatioF());
  }
};
}  // namespace

void KeepRepeatedMoveReportsFromQt() {
  if (X11Connection() == nullptr) return;
  static RepeatedMoveFilter filter;
  static QPointer<QCoreApplication> filtering;
  if (filtering.data() == QCoreApplication::instance()) return;
  filtering = QCoreApplication::instance();
  filtering->installNativeEventFilter(&filter);
}
