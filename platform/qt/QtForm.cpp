// Forms on Qt: how a form's window presents itself, and modal dialogs in a local event loop.
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>

#include "QtInternal.h"
#include "toolkit/App.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "win32/MessageBox.h"

WindowPresentation Form::Presentation() {
  EnsureCreated();
  const QtNativeWindow& native = NativeOf(*this);
  const QWidget& widget = *native.widget;
  const Qt::WindowFlags flags = widget.windowFlags();
  const bool framed = !flags.testFlag(Qt::FramelessWindowHint);
  return {.framed = framed,
          .resizable = framed && widget.minimumSize() != widget.maximumSize(),
          .onTop = flags.testFlag(Qt::WindowStaysOnTopHint),
          .inTaskbar = !native.skipTaskbar,
          .takesFocus =
              !flags.testFlag(Qt::WindowDoesNotAcceptFocus) && !widget.testAttribute(Qt::WA_ShowWithoutActivating),
          .acceptsInput = widget.isEnabled()};
}

QWidget* FormWidget(Form& form) {
  form.Load();
  return NativeOf(form).widget;
}

namespace {
// A dialog's Width and Height are its client size until the window manager has framed it, so a position computed
// from them (the version dialog centres itself) is off by the frame. Once the frame is known the dialog is moved
// by half the frame's extra size, which centres it by its outer size.
void KeepCentreWithFrame(QWidget& widget) {
  if (QGuiApplication::platformName() != "xcb") return;  // no window manager frames the window
  for (int wait = 0; wait < 20 && widget.frameGeometry().size() == widget.size(); ++wait) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    FlushWindowSystem();
    if (widget.frameGeometry().size() == widget.size()) QThread::msleep(10);
  }
  const QSize extra = widget.frameGeometry().size() - widget.size();
  if (extra.isEmpty()) return;
  widget.move(widget.pos() - QPoint(extra.width() / 2, extra.height() / 2));
}
}  // namespace

// The modal part of a dialog: a local event loop that runs until the form is hidden or unloaded.
int RunFormModally(Form& form) {
  QWidget* widget = FormWidget(form);
  widget->setWindowModality(Qt::ApplicationModal);
  const ModalDialogReach reach(NativeOf(form));
  form.Impl()->Show();
  KeepCentreWithFrame(*widget);
  QEventLoop loop;
  QObject::connect(widget, &QObject::destroyed, &loop, &QEventLoop::quit);
  while (form.IsLoaded() && form.Impl()->IsVisible()) {
    loop.processEvents(QEventLoop::WaitForMoreEvents);
    FlushWindowSystem();
  }
  return 0;
}
