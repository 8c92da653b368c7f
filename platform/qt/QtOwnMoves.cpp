// Qt moves a window at once and holds its new geometry; when the X server reports the move back, Qt checks the
// position with a round trip and then, through the widget, measures the window's frame with five more, although a
// frameless window that bypasses the window manager has none. The car moves on every tick of a jump, so a report
// that only repeats a move of the game's own is dropped. Any other report (a move by someone else, a report that
// matches none of the moves still owed) reaches Qt as before.
#include "QtOwnMoves.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QRect>
#include <QPointer>
#include <QWidget>

#include "OwnMoveLedger.h"
#include "QtX11.h"

namespace {
OwnMoveLedger& Ledger() {
  static OwnMoveLedger ledger;
  return ledger;
}

class OwnMoveFilter final : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_CONFIGURE_NOTIFY) return false;
    const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
    // The window's own report; the one its parent (the root) gets goes to the desktop keeper.
    if (configure->event != configure->window) return false;
    return Ledger().Settle(configure->window, QRect(configure->x, configure->y, configure->width, configure->height));
  }
};
}  // namespace

void ExpectOwnMove(QWidget& widget) {
  if (X11Connection() == nullptr) return;
  static OwnMoveFilter filter;
  static QPointer<QCoreApplication> filtering;
  if (filtering.data() != QCoreApplication::instance()) {
    filtering = QCoreApplication::instance();
    filtering->installNativeEventFilter(&filter);
  }
  // Native pixels: on a scaled desktop Qt enlarges positions and sizes by the device scale.
  const qreal scale = widget.devicePixelRatioF();
  const QRect logical = widget.geometry();
  Ledger().Expect(static_cast<xcb_window_t>(widget.internalWinId()),
                  QRect(qRound(logical.x() * scale), qRound(logical.y() * scale), qRound(logical.width() * scale),
                        qRound(logical.height() * scale)));
}
