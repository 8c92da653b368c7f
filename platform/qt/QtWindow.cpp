// Windows with persistent images on Qt: geometry in twips, drawing, text, and the native side of regions.
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "QtInternal.h"
#include "win32/Regions.h"
#include "win32/SystemMetrics.h"

namespace {
QRegion ToQRegion(const std::vector<RECT>& rects) {
  QRegion region;
  std::vector<QRect> qrects;
  qrects.reserve(rects.size());
  for (const RECT& r : rects) qrects.emplace_back(r.left, r.top, r.right - r.left, r.bottom - r.top);
  region.setRects(qrects.data(), static_cast<int>(qrects.size()));
  return region;
}

int RoundPx(double value) { return static_cast<int>(std::nearbyint(value)); }
}  // namespace

QColor ToQColor(COLORREF color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

int TwipsToPx(double twips, bool vertical) {
  const ScreenMetrics metrics = CurrentScreenMetrics();
  return RoundPx(twips / (vertical ? metrics.twipsPerPixelY : metrics.twipsPerPixelX));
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

ImageWidget::ImageWidget(WindowImpl& owner, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), owner(&owner) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

void ImageWidget::paintEvent(QPaintEvent* event) {
  if (owner == nullptr) return;
  QPainter painter(this);
  const QRect area = event->rect();
  painter.drawImage(area.topLeft(), owner->image, area);
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (owner && owner->mouseDown) owner->mouseDown(ButtonBits(event->button()));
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
  if (owner && owner->closeRequested) owner->closeRequested();
}

void DisposeWidget(QWidget* widget) {
  if (widget == nullptr) return;
  widget->hide();
  widget->deleteLater();
}

WindowImpl::WindowImpl(Window& window, QWidget* parent, bool topLevel, bool skipTaskbar, Qt::WindowFlags flags)
    : window(window), topLevel(topLevel), skipTaskbar(skipTaskbar) {
  widget = new ImageWidget(*this, parent, flags);
  hwnd = RegisterNativeWindow(this);
  hdc = CreateSurfaceDC(this);
}

WindowImpl::~WindowImpl() {
  DeleteDC(hdc);
  UnregisterNativeWindow(hwnd);
  widget->owner = nullptr;
  DisposeWidget(widget);
}

void WindowImpl::ApplyWindowShape(const std::vector<RECT>* rects, bool redraw) {
  if (rects == nullptr) {
    if (shaped) widget->clearMask();
    shaped = false;
    shapeRects.clear();
  } else {
    if (shaped && shapeRects == *rects) return;  // nothing changed on screen: send nothing
    shaped = true;
    shapeRects = *rects;
    // An empty mask would remove the shape; a pixel outside the window shows nothing and takes no clicks.
    widget->setMask(rects->empty() ? QRegion(-1, -1, 1, 1) : ToQRegion(*rects));
  }
  if (redraw) widget->update();
}

void WindowImpl::RaiseToTopmost(bool show) {
  if (show && !widget->isVisible()) ShowWindow();
  widget->raise();
}

void WindowImpl::MoveWindowPx(int x, int y) { widget->move(x, y); }

void WindowImpl::ResizeWindowPx(int width, int height) {
  widget->resize(width, height);
  ResizeImage(width, height);
}

void WindowImpl::FillRects(const std::vector<RECT>& rects, COLORREF color) {
  QPainter painter(&image);
  const QColor fill = ToQColor(color);
  for (const RECT& r : rects) {
    const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    painter.fillRect(rect, fill);
    widget->update(rect);
  }
}

void WindowImpl::ResizeImage(int widthPx, int heightPx) {
  widthPx = std::max(widthPx, 1);
  heightPx = std::max(heightPx, 1);
  if (image.width() == widthPx && image.height() == heightPx) return;
  QImage resized(widthPx, heightPx, QImage::Format_RGB32);
  resized.fill(ToQColor(window.BackColor()));
  if (!image.isNull()) {
    QPainter painter(&resized);
    painter.drawImage(0, 0, image);
  }
  image = std::move(resized);
}

void WindowImpl::ShowWindow() {
  if (topLevel) ApplyTaskbarAndStateHints(widget, skipTaskbar);
  widget->show();
  if (topLevel) {
    // Some window managers report a wrong first position for tool windows until they are moved once more.
    widget->move(widget->pos());
    // Window managers forget the taskbar hint when a window is hidden and shown again: apply it on every show.
    ApplyTaskbarAndStateHints(widget, skipTaskbar);
  }
}

void WindowImpl::HideWindow() { widget->hide(); }

ControlImpl::~ControlImpl() { DisposeWidget(widget); }

Window::Window() = default;
Window::~Window() = default;

void Window::CreateNative(Window* parent, NativeKind kind) {
  Qt::WindowFlags flags;
  QWidget* parentWidget = parent ? parent->impl_->widget : nullptr;
  switch (kind) {
    case NativeKind::GameWindow:
      // Frameless, above other windows, out of the taskbar, never taking the keyboard focus.
      flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
              Qt::WindowDoesNotAcceptFocus;
      break;
    case NativeKind::Dialog:
      flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
              Qt::MSWindowsFixedSizeDialogHint;
      break;
    case NativeKind::Child:
      break;
  }
  const bool topLevel = kind != NativeKind::Child;
  impl_ = std::make_unique<WindowImpl>(*this, parentWidget, topLevel, true, flags);
  QWidget* widget = impl_->widget;
  if (kind != NativeKind::Dialog) {
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    widget->setFocusPolicy(Qt::NoFocus);
  }
  widget->setGeometry(TwipsToPx(left_, false), TwipsToPx(top_, true), std::max(1, TwipsToPx(width_, false)),
                      std::max(1, TwipsToPx(height_, true)));
  impl_->ResizeImage(widget->width(), widget->height());
}

void Window::DestroyNative() { impl_.reset(); }

void Window::ResetDrawingState() {
  currentX_ = 0;
  currentY_ = 0;
}

HWND Window::hwnd() {
  EnsureCreated();
  return impl_->hwnd;
}

HDC Window::hdc() {
  EnsureCreated();
  return impl_->hdc;
}

double Window::Left() {
  EnsureCreated();
  return left_;
}
double Window::Top() {
  EnsureCreated();
  return top_;
}
double Window::Width() {
  EnsureCreated();
  return width_;
}
double Window::Height() {
  EnsureCreated();
  return height_;
}

void Window::SetLeft(double twips) {
  EnsureCreated();
  left_ = twips;
  impl_->widget->move(TwipsToPx(left_, false), TwipsToPx(top_, true));
}

void Window::SetTop(double twips) {
  EnsureCreated();
  top_ = twips;
  impl_->widget->move(TwipsToPx(left_, false), TwipsToPx(top_, true));
}

void Window::SetWidth(double twips) {
  EnsureCreated();
  width_ = twips;
  impl_->ResizeWindowPx(std::max(1, TwipsToPx(width_, false)), impl_->widget->height());
}

void Window::SetHeight(double twips) {
  EnsureCreated();
  height_ = twips;
  impl_->ResizeWindowPx(impl_->widget->width(), std::max(1, TwipsToPx(height_, true)));
}

void Window::SetBackColor(COLORREF color) {
  EnsureCreated();
  backColor_ = color;
}

void Window::SetCaption(std::string caption) {
  EnsureCreated();
  caption_ = std::move(caption);
  impl_->widget->setWindowTitle(QString::fromStdString(caption_));
}

double Window::TextWidth(const std::string& text) {
  EnsureCreated();
  const QFontMetricsF metrics(ToQFont(font_), &impl_->image);
  return metrics.horizontalAdvance(QString::fromStdString(text)) * CurrentScreenMetrics().twipsPerPixelX;
}

void Window::Cls() {
  EnsureCreated();
  impl_->image.fill(ToQColor(backColor_));
  DrawDesignPicture();
  currentX_ = 0;
  currentY_ = 0;
  impl_->widget->update();
}

void Window::PaintPicture(const Picture& picture, double x, double y, DWORD /*rasterOperation*/) {
  EnsureCreated();
  if (picture.IsEmpty()) return;
  const QImage& source = picture.Data()->image;
  const QPoint at(TwipsToPx(x, false), TwipsToPx(y, true));
  QPainter painter(&impl_->image);
  std::vector<RECT> clip;
  QRect touched(at, source.size());
  if (GetClipRects(impl_->hdc, &clip)) {
    const QRegion clipRegion = ToQRegion(clip);
    painter.setClipRegion(clipRegion);
    touched = touched.intersected(clipRegion.boundingRect());
  }
  painter.drawImage(at, source);
  if (!touched.isEmpty()) impl_->widget->update(touched);
}

void Window::Print(const std::string& text) {
  EnsureCreated();
  const QFont font = ToQFont(font_);
  const QFontMetricsF metrics(font, &impl_->image);
  const QString qtext = QString::fromStdString(text);
  const QPointF at(currentX_ / CurrentScreenMetrics().twipsPerPixelX, currentY_ / CurrentScreenMetrics().twipsPerPixelY);
  {
    QPainter painter(&impl_->image);
    painter.setFont(font);
    painter.setPen(ToQColor(foreColor_));
    painter.drawText(QPointF(std::round(at.x()), std::round(at.y()) + metrics.ascent()), qtext);
  }
  const QRectF bounds(at, QSizeF(metrics.horizontalAdvance(qtext) + 2, metrics.height() + 1));
  impl_->widget->update(bounds.toAlignedRect());
  currentX_ = 0;
  currentY_ += metrics.height() * CurrentScreenMetrics().twipsPerPixelY;
}

void Window::Line(double x1, double y1, double x2, double y2, COLORREF color) {
  EnsureCreated();
  const QPoint from(TwipsToPx(x1, false), TwipsToPx(y1, true));
  const QPoint to(TwipsToPx(x2, false), TwipsToPx(y2, true));
  QPainter painter(&impl_->image);
  const QColor pen = ToQColor(color);
  QRect area;
  if (from.y() == to.y()) {
    // The end point is not part of the line.
    area = QRect(QPoint(std::min(from.x(), to.x()), from.y()), QSize(std::abs(to.x() - from.x()), 1));
    painter.fillRect(area, pen);
  } else if (from.x() == to.x()) {
    area = QRect(QPoint(from.x(), std::min(from.y(), to.y())), QSize(1, std::abs(to.y() - from.y())));
    painter.fillRect(area, pen);
  } else {
    painter.setPen(pen);
    painter.drawLine(from, to);
    area = QRect(from, to).normalized().adjusted(-1, -1, 1, 1);
  }
  impl_->widget->update(area);
}

bool Window::Visible() {
  EnsureCreated();
  return impl_->widget->isVisible();
}

void Window::SetVisible(bool visible) {
  EnsureCreated();
  if (visible) {
    impl_->ShowWindow();
  } else {
    impl_->HideWindow();
  }
}

int Window::ImageWidthPx() {
  EnsureCreated();
  return impl_->image.width();
}

int Window::ImageHeightPx() {
  EnsureCreated();
  return impl_->image.height();
}

COLORREF Window::ImagePixel(int x, int y) {
  EnsureCreated();
  if (!impl_->image.rect().contains(x, y)) return 0;
  const QRgb pixel = impl_->image.pixel(x, y);
  return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}
