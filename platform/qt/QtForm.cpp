// Forms on Qt: load and unload around one long-lived object, showing, moving and run-time picture boxes.
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QThread>

#include "QtInternal.h"
#include "toolkit/App.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "win32/MessageBox.h"

void Form::Load() {
  if (loaded_ || loading_) return;
  loading_ = true;
  ApplyDesign();
  if (design_.Border == BorderStyle::None) {
    CreateNative(nullptr, NativeKind::GameWindow);
  } else {
    CreateNative(nullptr, NativeKind::Dialog);
    impl_->skipTaskbar = !design_.ShowInTaskbar;
    if (design_.Border == BorderStyle::FixedDialog) impl_->widget->setFixedSize(impl_->widget->size());
  }
  impl_->widget->setWindowTitle(QString::fromStdString(caption_));
  if (!design_.Role.empty()) impl_->widget->setWindowRole(QString::fromStdString(design_.Role));
  if (designPicture_.IsEmpty()) designPicture_ = Picture::FromBitmapFile(design_.DesignPictureFile);
  if (icon_.IsEmpty()) icon_ = Picture::FromBitmapFile(design_.IconFile);
  if (!icon_.IsEmpty()) impl_->widget->setWindowIcon(QIcon(QPixmap::fromImage(icon_.Data()->image)));
  impl_->widget->setEnabled(enabled_);
  impl_->mouseDown = [this](int button) {
    if (OnMouseDown) OnMouseDown(button, 0, 0, 0);
  };
  impl_->closeRequested = [this] { Unload(); };
  impl_->ClearImageTo(ToQColor(backColor_).rgb());
  DrawDesignPicture();
  loaded_ = true;
  CreateControls();
  loading_ = false;
  OnLoad();
}

void Form::Unload() {
  if (!loaded_) return;
  loaded_ = false;
  runTimeControls_.clear();
  DestroyControls();
  DestroyNative();
}

void Form::DrawDesignPicture() {
  if (designPicture_.IsEmpty() || !impl_) return;
  impl_->BeforeDrawing(QRect(QPoint(0, 0), designPicture_.Data()->image.size()));
  QPainter painter(&impl_->image);
  painter.drawImage(0, 0, designPicture_.Data()->image);
}

WindowPresentation Form::Presentation() {
  EnsureCreated();
  const QWidget& widget = *impl_->widget;
  const Qt::WindowFlags flags = widget.windowFlags();
  const bool framed = !flags.testFlag(Qt::FramelessWindowHint);
  return {.framed = framed,
          .resizable = framed && widget.minimumSize() != widget.maximumSize(),
          .onTop = flags.testFlag(Qt::WindowStaysOnTopHint),
          .inTaskbar = !impl_->skipTaskbar,
          .takesFocus =
              !flags.testFlag(Qt::WindowDoesNotAcceptFocus) && !widget.testAttribute(Qt::WA_ShowWithoutActivating),
          .acceptsInput = widget.isEnabled()};
}

void Form::Show() {
  EnsureCreated();
  impl_->ShowWindow();
}

void Form::Hide() {
  EnsureCreated();
  impl_->HideWindow();
}

void Form::ShowModal() {
  EnsureCreated();
  ModalRequest request{ModalKind::Dialog, design_.Name, caption_, 0, {}};
  Form* outer = formBeingShownModally;
  formBeingShownModally = this;
  RunModal(request);
  formBeingShownModally = outer;
}

void Form::Move(double left, double top) {
  EnsureCreated();
  left_ = left;
  top_ = top;
  impl_->MoveWindowPx(TwipsToPx(left_, false), TwipsToPx(top_, true));
}

void Form::SetEnabled(bool enabled) {
  EnsureCreated();
  enabled_ = enabled;
  impl_->widget->setEnabled(enabled);
}

QWidget* FormWidget(Form& form) {
  form.Load();
  return form.Impl()->widget;
}

Form* formBeingShownModally = nullptr;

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
  const ModalDialogReach reach(*form.Impl());
  form.Impl()->ShowWindow();
  KeepCentreWithFrame(*widget);
  QEventLoop loop;
  QObject::connect(widget, &QObject::destroyed, &loop, &QEventLoop::quit);
  while (form.IsLoaded() && form.Impl()->widget->isVisible()) {
    loop.processEvents(QEventLoop::WaitForMoreEvents);
    FlushWindowSystem();
  }
  return 0;
}
