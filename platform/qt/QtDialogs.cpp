// Dialogs that hold the game while they are open: kept reachable, whatever the window manager offers.
#include <QEvent>
#include <QTimer>

#include "QtInternal.h"
#include "toolkit/App.h"

// The game waits in a dialog's modal loop, so a dialog that the player cannot reach freezes it for good. The
// dialog asks for no minimise button, but that is only a hint: openbox offers minimise all the same, and the game
// windows are out of the taskbar, so a minimised dialog would leave nothing on screen that leads back to it. Two
// things together hold on any window manager: the dialog has a taskbar entry while it is open (a window manager
// that keeps it minimised still lists it there), and a minimise is undone at once (a desktop without a taskbar
// still gets it back).
namespace {
class UndoMinimise final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange) {
      auto* dialog = static_cast<QWidget*>(watched);
      // Restored once the state change has been handled: the window system delivers it while it is still
      // taking the window off the screen.
      if (dialog->windowState() & Qt::WindowMinimized) QTimer::singleShot(0, dialog, [dialog] { Restore(*dialog); });
    }
    return false;
  }

 private:
  static void Restore(QWidget& dialog) {
    if (!(dialog.windowState() & Qt::WindowMinimized)) return;
    dialog.setWindowState(dialog.windowState() & ~Qt::WindowMinimized);
    dialog.raise();
    dialog.activateWindow();
    FlushWindowSystem();
  }
};
}  // namespace

QObject* UndoMinimisesOf(QWidget& dialog) {
  auto* filter = new UndoMinimise(&dialog);
  dialog.installEventFilter(filter);
  return filter;
}

ModalDialogReach::ModalDialogReach(QtNativeWindow& dialog)
    : widget_(dialog.widget), skipTaskbar_(dialog.skipTaskbar), filter_(UndoMinimisesOf(*dialog.widget)) {
  dialog.skipTaskbar = false;
}

ModalDialogReach::~ModalDialogReach() {
  // An unloaded dialog took the filter with it; one that is only hidden gets its own taskbar setting back.
  if (widget_ == nullptr || widget_->owner == nullptr) return;
  widget_->owner->skipTaskbar = skipTaskbar_;
  delete filter_;
}
