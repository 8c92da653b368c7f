// The Qt side of windows: a widget per window showing its persistent image, and the image's pixels in a QImage.
#include <QChildEvent>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "QtInternal.h"
#include "QtSparseImage.h"
#include "toolkit/Form.h"
#include "x11/X11GameWindow.h"

namespace {
QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
QRect ToQRect(const PixelArea& a) { return QRect(a.left, a.top, a.Width(), a.Height()); }

QRegion ToQRegion(const std::vector<RECT>& rects) {
  QRegion region;
  std::vector<QRect> qrects;
  qrects.reserve(rects.size());
  for (const RECT& r : rects) qrects.push_back(ToQRect(r));
  region.setRects(qrects.data(), static_cast<int>(qrects.size()));
  return region;
}

// Opaque pixels are the same words in a window's image as in a picture, so pieces are copied and areas filled row
// by row: the raster paint engine would hand these small clipped operations to a thread pool, whose wake-ups cost
// more than the copies.
bool PlainTarget(const QImage& image) { return image.format() == QImage::Format_ARGB32_Premultiplied; }
bool PlainSource(const QImage& image) { return image.format() == QImage::Format_RGB32; }

// Copies the part of `source` placed at `at` that lies inside `area`.
void CopyPixels(QImage& target, const QImage& source, QPoint at, const QRect& area) {
  const QRect part = QRect(at, source.size()).intersected(area).intersected(target.rect());
  if (part.isEmpty()) return;
  const auto bytes = static_cast<std::size_t>(part.width()) * sizeof(QRgb);
  for (int y = part.top(); y <= part.bottom(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y - at.y())) + (part.left() - at.x());
    std::memcpy(reinterpret_cast<QRgb*>(target.scanLine(y)) + part.left(), from, bytes);
  }
}

void FillPixels(QImage& target, const QRect& area, QRgb colour) {
  const QRect part = area.intersected(target.rect());
  for (int y = part.top(); y <= part.bottom(); ++y) {
    std::fill_n(reinterpret_cast<QRgb*>(target.scanLine(y)) + part.left(), part.width(), colour);
  }
}

QRgb Opaque(COLORREF colour) { return ToQColor(colour).rgb(); }
}  // namespace

void CommitWindowDrawing() {
  X11GameWindow::RestackBeforeCommit([](QWidget* widget) {
    if (auto* window = dynamic_cast<ImageWidget*>(widget); window != nullptr && window->owner != nullptr) {
      window->owner->PaintWholeNow();
    }
  });
  CommitPendingDrawing();
}

std::vector<QWidget*> GameWindowsInRaisedOrder() {
  std::vector<QWidget*> widgets;
  for (WindowImpl* impl : TopLevelsInRaisedOrder()) {
    QWidget* widget = static_cast<QtNativeWindow&>(*impl->native).widget;
    if (widget->isVisible()) widgets.push_back(widget);
  }
  return widgets;
}

QtNativeWindow& NativeOf(Window& window) { return static_cast<QtNativeWindow&>(*window.Impl()->native); }

std::unique_ptr<BackendWindow> CreateBackendWindow(WindowImpl& model, const NativeWindowRequest& request) {
  return std::make_unique<QtNativeWindow>(model, request);
}

int ButtonBits(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

ImageWidget::ImageWidget(QtNativeWindow& ownerWindow, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), owner(&ownerWindow) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

bool ImageWidget::event(QEvent* event) {
  if (event->type() == QEvent::ChildAdded && owner != nullptr &&
      static_cast<QChildEvent*>(event)->child()->isWidgetType()) {
    owner->ChildWidgetAdded();
  }
  // A disabled window takes no input (game windows are disabled while a modal window is open); no window
  // manager sees the press either, so nothing is raised.
  const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  if (press && !isEnabled()) return true;
  return QWidget::event(event);
}

void ImageWidget::paintEvent(QPaintEvent* event) {
  if (owner != nullptr) owner->PaintExposed(*this, event->region());
}

QPaintEngine* ImageWidget::paintEngine() const {
  return owner != nullptr && owner->PaintsItself() ? nullptr : QWidget::paintEngine();
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (owner && owner->model.mouseDown) owner->model.mouseDown(ButtonBits(event->button()));
}

void ImageWidget::keyPressEvent(QKeyEvent* event) {
  // Enter presses a dialog's default button; no key is bound to closing it.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    for (QPushButton* button : findChildren<QPushButton*>()) {
      if (button->isDefault()) {
        button->click();
        return;
      }
    }
  }
  QWidget::keyPressEvent(event);
}

void ImageWidget::closeEvent(QCloseEvent* event) {
  // The close box of a dialog unloads its form; game windows have no close box.
  event->ignore();
  if (owner && owner->model.closeRequested) owner->model.closeRequested();
}

namespace {
bool widgetsDisposed = false;

Qt::WindowFlags FlagsFor(WindowKind kind) {
  switch (kind) {
    case WindowKind::GameWindow:
      // Frameless, above other windows, never taking the keyboard focus, and out of the window manager's hands
      // (see x11/DesktopKeeper.h for why, and for what keeps them on top instead).
      return Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus |
             Qt::BypassWindowManagerHint;
    case WindowKind::Dialog:
      // A dialog holds the game while it is open, so it stays above the game's windows, which stay on top.
      return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
             Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint;
    case WindowKind::Child:
      break;
  }
  return {};
}
}  // namespace

void DisposeWidget(QWidget* widget) {
  if (widget == nullptr) return;
  widget->hide();
  widget->deleteLater();
  widgetsDisposed = true;
}

bool TakeDisposedWidgets() { return std::exchange(widgetsDisposed, false); }

QtNativeWindow::QtNativeWindow(WindowImpl& windowModel, const NativeWindowRequest& request) : model(windowModel) {
  QWidget* parentWidget =
      request.parent != nullptr ? static_cast<QtNativeWindow&>(*request.parent->native).widget : nullptr;
  widget = new ImageWidget(*this, parentWidget, FlagsFor(request.kind));
  if (model.gameWindow) {
    x11_ = std::make_unique<X11GameWindow>(*widget);
    // Where a compositor shows the screen, game windows get a visual with alpha, chosen when the X window is made:
    // their pixels outside the outline are then transparent, for compositors that draw by alpha and ignore shapes
    // (weston and sway through Xwayland). Without a compositor the X server would composite every window with
    // alpha itself, twice the work of the server per tick, while the shapes already cut the windows.
    if (X11GameWindow::ScreenWantsAlpha()) widget->setAttribute(Qt::WA_TranslucentBackground);
  }
  if (request.kind != WindowKind::Dialog) {
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    widget->setFocusPolicy(Qt::NoFocus);
  }
  const QPoint origin = model.topLevel ? GameOrigin() : QPoint();
  widget->setGeometry(origin.x() + request.left, origin.y() + request.top, request.width, request.height);
  widget->setWindowTitle(QString::fromStdString(request.caption));
}

QtNativeWindow::~QtNativeWindow() {
  x11_.reset();
  widget->owner = nullptr;
  DisposeWidget(widget);
}

QRgb QtNativeWindow::ClearColour() const { return Opaque(model.imageUse.clearedTo); }

PixelRows QtNativeWindow::Pixels() {
  return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
          image.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(QRgb))};
}

void QtNativeWindow::ResizeImage(int width, int height, COLORREF back, COLORREF clearedTo, const PixelArea& drawn) {
  // The new part shows the window's back colour, the old part what it showed.
  QImage resized = ZeroedImage(width, height);
  if (!image.isNull() && clearedTo == back) {
    // Beyond what was drawn both are zero; only the drawn part is copied, so the rest stays unmapped.
    CopyPixels(resized, image, QPoint(0, 0), ToQRect(drawn));
  } else if (!image.isNull()) {
    // The two parts show different colours: every pixel is made opaque, as there is no one colour for zero.
    QPainter painter(&resized);
    painter.fillRect(resized.rect(), QColor::fromRgb(Opaque(back)));
    painter.fillRect(image.rect(), QColor::fromRgb(Opaque(clearedTo)));
    painter.drawImage(0, 0, image);
  }
  image = std::move(resized);
}

void QtNativeWindow::ClearImage(COLORREF) {
  // New memory of which nothing is mapped yet; its zero pixels show the colour the model now holds.
  image = ZeroedImage(image.width(), image.height());
}

void QtNativeWindow::ClearArea(const PixelArea& area, COLORREF) { FillPixels(image, ToQRect(area), 0); }

void QtNativeWindow::FillArea(const PixelArea& area, COLORREF colour) {
  FillPixels(image, ToQRect(area), Opaque(colour));
}

void QtNativeWindow::CopyPicture(const Picture& picture, int x, int y, const PixelArea& area) {
  const QImage& source = picture.Data()->image;
  if (PlainTarget(image) && PlainSource(source)) {
    CopyPixels(image, source, QPoint(x, y), ToQRect(area));
    return;
  }
  QPainter painter(&image);
  painter.setClipRect(ToQRect(area));
  painter.drawImage(QPoint(x, y), source);
}

void QtNativeWindow::DrawSlantedLine(int fromX, int fromY, int toX, int toY, COLORREF colour) {
  QPainter painter(&image);
  painter.setPen(ToQColor(colour));
  painter.drawLine(QPoint(fromX, fromY), QPoint(toX, toY));
}

TextExtent QtNativeWindow::MeasureText(const FontSpec& font, const std::string& text) {
  const QFontMetricsF metrics(ToQFont(font), &image);
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

void QtNativeWindow::PrintText(const FontSpec& font, double x, double y, const std::string& text, COLORREF colour) {
  const QFont qfont = ToQFont(font);
  const QFontMetricsF metrics(qfont, &image);
  QPainter painter(&image);
  painter.setFont(qfont);
  painter.setPen(ToQColor(colour));
  painter.drawText(QPointF(std::round(x), std::round(y) + metrics.ascent()), QString::fromStdString(text));
}

COLORREF QtNativeWindow::ShownPixel(int x, int y, COLORREF clearedTo) {
  const QRgb stored = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
  const QRgb pixel = ::ShownPixel(stored, Opaque(clearedTo));
  return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

void QtNativeWindow::PaintExposed(ImageWidget& target, const QRegion& area) {
  if (x11_ && x11_->PaintExposed(target, {image, ClearColour(), Outline()}, area)) return;
  QPainter painter(&target);
  const QColor clear = QColor::fromRgb(ClearColour());
  // A translucent window's backing store starts out transparent: painted only inside the outline, it stays so
  // outside it.
  const bool cutToOutline = outline_ && target.testAttribute(Qt::WA_TranslucentBackground);
  const QRegion shown = cutToOutline ? area.intersected(*outline_) : area;
  // Rectangle by rectangle of the exposed region (the pieces inside the window's shape): one copy of the whole
  // bounding rectangle through that clip would be split into many spans and handed to a thread pool.
  for (const QRect& part : shown) {
    painter.fillRect(part, clear);
    painter.drawImage(part.topLeft(), image, part);
  }
}

void QtNativeWindow::PaintWholeNow() {
  if (x11_ && x11_->PaintsItself()) {
    x11_->Repaint({image, ClearColour(), Outline()}, QRegion(widget->rect()));
  } else {
    widget->update();
  }
}

void QtNativeWindow::ChildWidgetAdded() {
  // Child widgets are painted through Qt's backing store: a window that gets one stops painting itself on X.
  if (!x11_ || !x11_->PaintsItself()) return;
  x11_->StopPaintingItself();
  widget->setAttribute(Qt::WA_PaintOnScreen, false);
  widget->update();
}

bool QtNativeWindow::PaintsItself() const { return x11_ && x11_->PaintsItself(); }

long long QtNativeWindow::ImagesSent() const { return x11_ ? x11_->ImagesSent() : 0; }

void QtNativeWindow::SendMask() {
  // An empty mask would remove the shape; a pixel outside the window shows nothing and takes no clicks.
  widget->setMask(outlineRects_.empty() ? QRegion(-1, -1, 1, 1) : *outline_);
}

void QtNativeWindow::SetShape(const std::vector<RECT>* rects, const std::vector<RECT>* before, bool redraw) {
  if (rects == nullptr) {
    widget->clearMask();
    outline_.reset();
    outlineRects_.clear();
    if (redraw) widget->update();
    return;
  }
  QRegion outline = ToQRegion(*rects);
  const QRegion shownBefore = before != nullptr && outline_ ? *outline_ : QRegion(widget->rect());
  // Only what has just come into view needs painting; the image itself is repainted where it is drawn on.
  const QRegion uncovered = before != nullptr && outline_ ? outline - *outline_ : QRegion(widget->rect());
  // The X server clips every drawing to the window's shape: what leaves the outline is cleared while it is still
  // inside, before the new shape is sent.
  if (x11_) x11_->ClearLeavingOutline(shownBefore - outline);
  outline_ = std::move(outline);
  outlineRects_ = *rects;
  SendMask();
  if (redraw && !uncovered.isEmpty()) widget->update(uncovered);
}

void QtNativeWindow::Raise() {
  if (!x11_ || x11_->MayRaise()) widget->raise();
}

void QtNativeWindow::Present(const std::vector<PixelArea>& parts) {
  QRegion changed;
  for (const PixelArea& part : parts) changed += ToQRect(part);
  widget->update(changed);
}

bool QtNativeWindow::StandsAt(int x, int y) const {
  const QPoint target = model.topLevel ? QPoint(x, y) + GameOrigin() : QPoint(x, y);
  // A frameless game window stands where its geometry says; pos() would ask the X server for the frame's size
  // (five round trips) after every move.
  const QPoint now = model.gameWindow ? widget->geometry().topLeft() : widget->pos();
  return now == target;
}

void QtNativeWindow::MoveTo(int x, int y) { widget->move(model.topLevel ? QPoint(x, y) + GameOrigin() : QPoint(x, y)); }

int QtNativeWindow::ClientWidth() const { return widget->width(); }

int QtNativeWindow::ClientHeight() const { return widget->height(); }

bool QtNativeWindow::ResizeTo(int width, int height) {
  // The server makes a shown window with alpha new pixels when it grows, of which those outside the shape could not
  // be cleared any more: the window is unshaped while it grows, and cut again by the model, clearing what lies
  // outside.
  const bool unshapedWhileResized = x11_ && x11_->HasAlpha() && outline_ && widget->isVisible();
  if (unshapedWhileResized) {
    widget->clearMask();
    outline_.reset();
    outlineRects_.clear();
  }
  widget->resize(width, height);
  return unshapedWhileResized;
}

void QtNativeWindow::Show() {
  if (x11_) {
    x11_->Show({image, ClearColour(), Outline()}, [this] { SendMask(); });
    return;
  }
  if (model.topLevel) {
    // On a scaled desktop Qt asks the window manager for sizes in steps of the scale and, unless the native window
    // has a base size, announces one of minus the scale; fluxbox then makes the window 65534 pixels square and
    // paints nothing of it. A base size of 0 keeps every window at the size the program gives it.
    widget->winId();
    widget->windowHandle()->setBaseSize(QSize(0, 0));
    ApplyTaskbarAndStateHints(widget, skipTaskbar);
  }
  widget->show();
  if (model.topLevel) {
    // Some window managers report a wrong first position for tool windows until they are moved once more.
    widget->move(widget->pos());
    // Window managers forget the taskbar hint when a window is hidden and shown again: apply it on every show.
    ApplyTaskbarAndStateHints(widget, skipTaskbar);
  }
}

void QtNativeWindow::Hide() {
  if (x11_) x11_->Hidden();
  widget->hide();
}

bool QtNativeWindow::IsVisible() const { return widget->isVisible(); }

void QtNativeWindow::SetCaption(const std::string& caption) { widget->setWindowTitle(QString::fromStdString(caption)); }

void QtNativeWindow::SetEnabled(bool enabled) { widget->setEnabled(enabled); }

void QtNativeWindow::ApplyFormDesign(const FormDesign& design, const Picture& icon) {
  // WM_WINDOW_ROLE on X: tests, and players' window rules, find the game's windows by it.
  if (!design.Role.empty()) widget->setWindowRole(QString::fromStdString(design.Role));
  if (design.Border != BorderStyle::None) {
    skipTaskbar = !design.ShowInTaskbar;
    if (design.Border == BorderStyle::FixedDialog) widget->setFixedSize(widget->size());
  }
  if (!icon.IsEmpty()) widget->setWindowIcon(QIcon(QPixmap::fromImage(icon.Data()->image)));
}

ControlImpl::~ControlImpl() { DisposeWidget(widget); }
