// Windows with persistent images on Qt: geometry in twips, drawing, text, and the native side of regions.
#include <QChildEvent>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "QtDesktopKeeper.h"
#include "QtInternal.h"
#include "QtMapOrderStacking.h"
#include "QtSparseImage.h"
#include "QtX11.h"
#include "QtX11Painting.h"
#include "win32/GdiObjects.h"
#include "win32/Regions.h"
#include "win32/SystemMetrics.h"

namespace {
QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QRegion ToQRegion(const std::vector<RECT>& rects) {
  QRegion region;
  std::vector<QRect> qrects;
  qrects.reserve(rects.size());
  for (const RECT& r : rects) qrects.push_back(ToQRect(r));
  region.setRects(qrects.data(), static_cast<int>(qrects.size()));
  return region;
}

int RoundPx(double value) { return static_cast<int>(std::nearbyint(value)); }

// Clearing touches only what was drawn since the last clear; the parts are kept one by one while they are few.
constexpr std::size_t MostDrawnParts = 64;

void MarkDrawn(WindowImpl& impl, const QRect& area) {
  const QRect part = area.intersected(impl.image.rect());
  if (part.isEmpty()) return;
  ImageUse& use = impl.imageUse;
  const bool countingParts = use.drawn.isEmpty() || !use.parts.empty();
  if (countingParts && use.parts.size() < MostDrawnParts) {
    use.parts.push_back(part);
  } else {
    use.parts.clear();
  }
  use.drawn |= part;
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

// The part of a shape that lies on the window: the window system shows nothing of the rest, so pieces that move
// outside the window (the course's pieces waiting out of sight) need not be sent.
std::vector<RECT> VisiblePart(const std::vector<RECT>& rects, int width, int height) {
  std::vector<RECT> visible;
  visible.reserve(rects.size());
  for (const RECT& r : rects) {
    const RECT clipped{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width), std::min(r.bottom, height)};
    if (clipped.left < clipped.right && clipped.top < clipped.bottom) visible.push_back(clipped);
  }
  return visible;
}

// The top-level windows in the order in which the program last raised them to the top, the last one on top.
std::vector<WindowImpl*>& RaisedOrder() {
  static std::vector<WindowImpl*> order;
  return order;
}

void ForgetRaised(WindowImpl* impl) { std::erase(RaisedOrder(), impl); }

// The windows that have drawn since the last commit.
std::vector<WindowImpl*>& WindowsWithDrawing() {
  static std::vector<WindowImpl*> windows;
  return windows;
}
}  // namespace

std::vector<QWidget*> GameWindowsInRaisedOrder() {
  std::vector<QWidget*> widgets;
  for (WindowImpl* impl : RaisedOrder()) {
    if (impl->widget->isVisible()) widgets.push_back(impl->widget);
  }
  return widgets;
}

void CommitWindowDrawing() {
  StackByMappingAgain([](QWidget* widget) {
    if (auto* window = dynamic_cast<ImageWidget*>(widget); window != nullptr && window->owner != nullptr) {
      window->owner->PaintWholeNow();
    }
  });
  // Taken off first: a commit never adds drawing, but the list must not change under the loop either way.
  std::vector<WindowImpl*> windows;
  windows.swap(WindowsWithDrawing());
  for (WindowImpl* impl : windows) impl->CommitDrawing();
}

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

ImageWidget::ImageWidget(WindowImpl& ownerWindow, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), owner(&ownerWindow) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

bool ImageWidget::event(QEvent* event) {
  // Child widgets are painted through Qt's backing store: a window that gets one stops painting itself on X.
  if (event->type() == QEvent::ChildAdded && owner != nullptr && owner->x11Painter &&
      static_cast<QChildEvent*>(event)->child()->isWidgetType()) {
    owner->x11Painter.reset();
    setAttribute(Qt::WA_PaintOnScreen, false);
    update();
  }
  // A disabled window takes no input (game windows are disabled while a modal window is open); no window
  // manager sees the press either, so nothing is raised.
  const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  if (press && !isEnabled()) return true;
  return QWidget::event(event);
}

void ImageWidget::paintEvent(QPaintEvent* event) {
  if (owner == nullptr) return;
  if (owner->pictureAsBackground) {
    ClearBackground(this, owner->x11Alpha.value_or(false));
    owner->pictureAsBackground = false;
  }
  if (owner->x11Painter) {
    owner->x11Painter->Paint(*this, {owner->image, owner->imageUse.clearColour, owner->Outline()}, event->region());
    return;
  }
  QPainter painter(this);
  const QColor clear = QColor::fromRgb(owner->imageUse.clearColour);
  // A translucent window's backing store starts out transparent: painted only inside the outline, it stays so
  // outside it.
  const bool cutToOutline = owner->shaped && testAttribute(Qt::WA_TranslucentBackground);
  const QRegion shown = cutToOutline ? event->region().intersected(owner->shapeRegion) : event->region();
  // Rectangle by rectangle of the exposed region (the pieces inside the window's shape): one copy of the whole
  // bounding rectangle through that clip would be split into many spans and handed to a thread pool.
  for (const QRect& area : shown) {
    painter.fillRect(area, clear);
    painter.drawImage(area.topLeft(), owner->image, area);
  }
}

QPaintEngine* ImageWidget::paintEngine() const {
  return owner != nullptr && owner->x11Painter ? nullptr : QWidget::paintEngine();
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

namespace {
bool widgetsDisposed = false;
}  // namespace

void DisposeWidget(QWidget* widget) {
  if (widget == nullptr) return;
  widget->hide();
  widget->deleteLater();
  widgetsDisposed = true;
}

bool TakeDisposedWidgets() { return std::exchange(widgetsDisposed, false); }

WindowImpl::WindowImpl(Window& ownerWindow, QWidget* parent, bool isTopLevel, bool skipsTaskbar, Qt::WindowFlags flags)
    : window(ownerWindow), topLevel(isTopLevel), skipTaskbar(skipsTaskbar) {
  widget = new ImageWidget(*this, parent, flags);
  hwnd = RegisterNativeWindow(this);
  hdc = CreateSurfaceDC(this);
}

WindowImpl::~WindowImpl() {
  if (topLevel) KeeperWindowHidden(widget);
  if (gameWindow) MapOrderWindowHidden(widget);
  ForgetRaised(this);
  std::erase(WindowsWithDrawing(), this);
  DeleteDC(hdc);
  UnregisterNativeWindow(hwnd);
  widget->owner = nullptr;
  DisposeWidget(widget);
}

// `shapeRects` holds the visible part last sent, so a shape whose visible part is unchanged is not sent again;
// the whole shape stays with the window's region and is clipped again when the window is resized.
void WindowImpl::ApplyWindowShape(const std::vector<RECT>* rects, bool redraw) {
  if (rects == nullptr) {
    if (shaped) {
      widget->clearMask();
      ++traffic.shapes;
      if (redraw) widget->update();
    }
    shaped = false;
    shapeRects.clear();
    shapeRegion = QRegion();
    return;
  }
  std::vector<RECT> visible = VisiblePart(*rects, widget->width(), widget->height());
  if (shaped && shapeRects == visible) return;  // nothing changed on screen: send nothing
  QRegion outline = ToQRegion(visible);
  const QRegion before = shaped ? shapeRegion : QRegion(widget->rect());
  // Only what has just come into view needs painting; the image itself is repainted where it is drawn on.
  const QRegion uncovered = shaped ? outline - shapeRegion : QRegion(widget->rect());
  // The X server clips every drawing to the window's shape: what leaves the outline is cleared while it is still
  // inside, before the new shape is sent.
  if (x11Alpha.value_or(false)) ClearLeftOutline(before - outline);
  shaped = true;
  shapeRects = std::move(visible);
  shapeRegion = std::move(outline);
  SendMask();
  ++traffic.shapes;
  if (redraw && !uncovered.isEmpty()) widget->update(uncovered);
}

void WindowImpl::SendMask() {
  // An empty mask would remove the shape; a pixel outside the window shows nothing and takes no clicks.
  widget->setMask(shapeRects.empty() ? QRegion(-1, -1, 1, 1) : shapeRegion);
}

void WindowImpl::ClearLeftOutline(const QRegion& area) {
  if (!x11Alpha.value_or(false) || area.isEmpty()) return;
  // The picture as background was for the moment of mapping, which has passed; the server would clear to it.
  if (pictureAsBackground) {
    ClearBackground(widget, true);
    pictureAsBackground = false;
  }
  ClearToTransparent(widget, area);
}

void WindowImpl::RaiseToTopmost(bool show) {
  if (show && !widget->isVisible()) ShowWindow();
  if (!gameWindow || !KeeperHoldsBelowFullscreen(widget)) widget->raise();
  if (topLevel) {
    ForgetRaised(this);
    RaisedOrder().push_back(this);
  }
}

void WindowImpl::MoveWindowPx(int x, int y) {
  // The game sets the car's position on every tick; most of the time it stays on the same pixel. The position
  // last asked for counts too: a window manager may report a new window's position late.
  const QPoint target = topLevel ? QPoint(x, y) + GameOrigin() : QPoint(x, y);
  // A frameless game window stands where its geometry says; pos() would ask the X server for the frame's size
  // (five round trips) after every move.
  const QPoint now = gameWindow ? widget->geometry().topLeft() : widget->pos();
  if (lastMove == target && now == target) return;
  lastMove = target;
  widget->move(target);
  ++traffic.moves;
}

void WindowImpl::ResizeWindowPx(int width, int height) {
  if (widget->width() == width && widget->height() == height) return;
  // The server makes a shown window with alpha new pixels when it grows, of which those outside the shape could not
  // be cleared any more: the window is unshaped while it grows, and cut again below, clearing what lies outside.
  const bool unshapedWhileResized = x11Alpha.value_or(false) && shaped && widget->isVisible();
  if (unshapedWhileResized) {
    widget->clearMask();
    shaped = false;
  }
  widget->resize(width, height);
  ResizeImage(width, height);
  if (shaped || unshapedWhileResized) {
    // A larger window may show more of its region than was sent for the smaller one.
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(hwnd, region) != ERROR) {
      const std::vector<RECT> rects = GetRegionRects(region);
      ApplyWindowShape(&rects, true);
    }
    DeleteObject(region);
  }
}

void WindowImpl::FillRects(const std::vector<RECT>& rects, COLORREF color) {
  QPainter painter(&image);
  const QColor fill = ToQColor(color);
  for (const RECT& r : rects) {
    const QRect rect = ToQRect(r);
    BeforeDrawing(rect);
    painter.fillRect(rect, fill);
  }
}

void WindowImpl::BeforeClearing(const QRect& area) {
  const bool pending = changes.Pending();
  changes.BeforeDrawing(image, area);
  // Listed once, when its first change is saved; drawing that falls outside the image saves nothing.
  if (!pending && changes.Pending()) WindowsWithDrawing().push_back(this);
}

void WindowImpl::BeforeDrawing(const QRect& area) {
  BeforeClearing(area);
  MarkDrawn(*this, area);
}

void WindowImpl::WholeImageChanged() {
  if (!changes.Pending()) WindowsWithDrawing().push_back(this);
  changes.WholeImageChanged();
}

void WindowImpl::CommitDrawing() {
  const QRegion changed = changes.TakeChangedArea(image);
  if (changed.isEmpty()) return;
  widget->update(changed);
  ++traffic.repaints;
}

void WindowImpl::ResizeImage(int widthPx, int heightPx) {
  widthPx = std::max(widthPx, 1);
  heightPx = std::max(heightPx, 1);
  if (image.width() == widthPx && image.height() == heightPx) return;
  // The new part shows the window's back colour, the old part what it showed.
  QImage resized = ZeroedImage(widthPx, heightPx);
  const QRgb back = ToQColor(window.BackColor()).rgb();
  if (image.isNull()) {
    imageUse = ImageUse{{}, QRect(), back};
  } else if (imageUse.clearColour == back) {
    // Beyond what was drawn both are zero; only the drawn part is copied, so the rest stays unmapped.
    CopyPixels(resized, image, QPoint(0, 0), imageUse.drawn);
    imageUse.parts.clear();
    imageUse.drawn &= resized.rect();
  } else {
    // The two parts show different colours: every pixel is made opaque, as there is no one colour for zero.
    QPainter painter(&resized);
    painter.fillRect(resized.rect(), QColor::fromRgb(back));
    painter.fillRect(image.rect(), QColor::fromRgb(imageUse.clearColour));
    painter.drawImage(0, 0, image);
    imageUse = ImageUse{{}, resized.rect(), back};
  }
  image = std::move(resized);
  WholeImageChanged();
}

void WindowImpl::ClearImageTo(QRgb colour) {
  image = ZeroedImage(image.width(), image.height());
  imageUse = ImageUse{{}, QRect(), colour};
  WholeImageChanged();
}

void WindowImpl::ShowWindow() {
  if (gameWindow) {
    // The window system shows a window as soon as it is mapped, before the program has painted it: with the
    // picture as its background the window shows its picture from the first moment, never what the screen held.
    // After the first paint the background is dropped again.
    if (!x11Alpha) x11Alpha = X11WindowHasAlpha(widget);
    pictureAsBackground = SetPictureAsBackground(widget, {image, imageUse.clearColour, Outline()});
    // Without a picture a window with alpha is mapped transparent, not with what its new pixels happen to hold.
    if (!pictureAsBackground && *x11Alpha) ClearBackground(widget, true);
    // Child widgets are painted through Qt's backing store, so only a window without any paints itself.
    if (!x11Painter && widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) {
      x11Painter = X11ImagePainter::For(*widget);
      if (x11Painter) widget->setAttribute(Qt::WA_PaintOnScreen);
    }
    KeeperHoldsBelowFullscreen(widget);
    // The server fills a window with alpha that is mapped with the screen below it, opaque, and then clips all
    // drawing to the shape: mapped without its shape, the window is cleared whole (to its picture, transparent
    // outside the outline, or to transparent), and cut once it has been.
    const bool unshapedWhileMapped = *x11Alpha && shaped;
    if (unshapedWhileMapped) widget->clearMask();
    widget->show();
    if (unshapedWhileMapped) SendMask();
    KeeperWindowShown(widget);
    MapOrderWindowShown(widget);
    return;
  }
  if (topLevel) {
    // On a scaled desktop Qt asks the window manager for sizes in steps of the scale and, unless the native window
    // has a base size, announces one of minus the scale; fluxbox then makes the window 65534 pixels square and
    // paints nothing of it. A base size of 0 keeps every window at the size the program gives it.
    widget->winId();
    widget->windowHandle()->setBaseSize(QSize(0, 0));
    ApplyTaskbarAndStateHints(widget, skipTaskbar);
  }
  widget->show();
  if (topLevel) {
    // Some window managers report a wrong first position for tool windows until they are moved once more.
    widget->move(widget->pos());
    // Window managers forget the taskbar hint when a window is hidden and shown again: apply it on every show.
    ApplyTaskbarAndStateHints(widget, skipTaskbar);
  }
}

void WindowImpl::PaintWholeNow() {
  if (x11Painter) {
    x11Painter->Paint(*widget, {image, imageUse.clearColour, Outline()}, QRegion(widget->rect()));
  } else {
    widget->update();
  }
}

void WindowImpl::HideWindow() {
  if (topLevel) KeeperWindowHidden(widget);
  if (gameWindow) MapOrderWindowHidden(widget);
  widget->hide();
}

ControlImpl::~ControlImpl() { DisposeWidget(widget); }

Window::Window() = default;
Window::~Window() = default;

void Window::CreateNative(Window* parent, NativeKind kind) {
  Qt::WindowFlags flags;
  QWidget* parentWidget = parent ? parent->impl_->widget : nullptr;
  switch (kind) {
    case NativeKind::GameWindow:
      // Frameless, above other windows, never taking the keyboard focus, and out of the window manager's hands
      // (see QtDesktopKeeper.h for why, and for what keeps them on top instead).
      flags = Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
              Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint;
      break;
    case NativeKind::Dialog:
      // A dialog holds the game while it is open, so it stays above the game's windows, which stay on top.
      flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
              Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint;
      break;
    case NativeKind::Child:
      break;
  }
  const bool topLevel = kind != NativeKind::Child;
  impl_ = std::make_unique<WindowImpl>(*this, parentWidget, topLevel, true, flags);
  impl_->gameWindow = kind == NativeKind::GameWindow;
  QWidget* widget = impl_->widget;
  // Where a compositor shows the screen, game windows get a visual with alpha, chosen when the X window is made:
  // their pixels outside the outline are then transparent, for compositors that draw by alpha and ignore shapes
  // (weston and sway through Xwayland). Without a compositor the X server would composite every window with alpha
  // itself, twice the work of the server per tick, while the shapes already cut the windows.
  if (impl_->gameWindow && X11ScreenIsComposited()) widget->setAttribute(Qt::WA_TranslucentBackground);
  if (kind != NativeKind::Dialog) {
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    widget->setFocusPolicy(Qt::NoFocus);
  }
  const QPoint origin = topLevel ? GameOrigin() : QPoint();
  widget->setGeometry(origin.x() + TwipsToPx(left_, false), origin.y() + TwipsToPx(top_, true),
                      std::max(1, TwipsToPx(width_, false)), std::max(1, TwipsToPx(height_, true)));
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

void Window::SetLeft(double twips) {
  EnsureCreated();
  left_ = twips;
  impl_->MoveWindowPx(TwipsToPx(left_, false), TwipsToPx(top_, true));
}

void Window::SetTop(double twips) {
  EnsureCreated();
  top_ = twips;
  impl_->MoveWindowPx(TwipsToPx(left_, false), TwipsToPx(top_, true));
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
  // A text covers whole pixels on screen, and the balloon sizes its body and places its end pieces by this width,
  // so the width is whole pixels: the advance's whole pixels and one more, none for an empty text. The text is
  // printed a pixel right of the body's left edge (at 128 twips, 8.53 pixels, drawn at 9), and without that pixel a
  // last letter that fills its advance ("W", "|") would run past the body under the far end's rim. The advances of
  // the game's texts are whole pixels (ToQFont); a fractional one comes out rounded up.
  const double advance = metrics.horizontalAdvance(QString::fromStdString(text));
  const double advancePx = advance > 0 ? std::floor(advance) + 1 : 0;
  return advancePx * CurrentScreenMetrics().twipsPerPixelX;
}

void Window::Cls() {
  EnsureCreated();
  const QRgb back = ToQColor(backColor_).rgb();
  ImageUse& use = impl_->imageUse;
  if (use.clearColour != back) {
    impl_->ClearImageTo(back);
  } else if (!use.drawn.isEmpty()) {
    const std::vector<QRect> whole{use.drawn};
    for (const QRect& part : use.parts.empty() ? whole : use.parts) {
      impl_->BeforeClearing(part);
      FillPixels(impl_->image, part, 0);
    }
    use.parts.clear();
    use.drawn = QRect();
  }
  DrawDesignPicture();
  currentX_ = 0;
  currentY_ = 0;
}

void Window::PaintPicture(const Picture& picture, double x, double y) {
  EnsureCreated();
  if (picture.IsEmpty()) return;
  const QImage& source = picture.Data()->image;
  const QPoint at(TwipsToPx(x, false), TwipsToPx(y, true));
  QImage& image = impl_->image;
  std::vector<RECT> clip;
  const bool clipped = GetClipRects(impl_->hdc, &clip);
  QRect reach(at, source.size());
  if (clipped) {
    QRect clipBounds;
    for (const RECT& r : clip) clipBounds |= ToQRect(r);
    reach = reach.intersected(clipBounds);
  }
  impl_->BeforeDrawing(reach);
  if (PlainTarget(image) && PlainSource(source)) {
    if (clipped) {
      for (const RECT& r : clip) CopyPixels(image, source, at, ToQRect(r));
    } else {
      CopyPixels(image, source, at, image.rect());
    }
  } else {
    QPainter painter(&image);
    if (clipped) painter.setClipRegion(ToQRegion(clip));
    painter.drawImage(at, source);
  }
}

void Window::Print(const std::string& text) {
  EnsureCreated();
  const QFont font = ToQFont(font_);
  const QFontMetricsF metrics(font, &impl_->image);
  const QString qtext = QString::fromStdString(text);
  const QPointF at(currentX_ / CurrentScreenMetrics().twipsPerPixelX,
                   currentY_ / CurrentScreenMetrics().twipsPerPixelY);
  const QRectF bounds(at, QSizeF(metrics.horizontalAdvance(qtext) + 2, metrics.height() + 1));
  // With room for glyphs that overhang their advance.
  const QRect reach = bounds.toAlignedRect().adjusted(-2, -2, 2, 2);
  impl_->BeforeDrawing(reach);
  {
    QPainter painter(&impl_->image);
    painter.setFont(font);
    painter.setPen(ToQColor(foreColor_));
    painter.drawText(QPointF(std::round(at.x()), std::round(at.y()) + metrics.ascent()), qtext);
  }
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
    impl_->BeforeDrawing(area);
    painter.fillRect(area, pen);
  } else if (from.x() == to.x()) {
    area = QRect(QPoint(from.x(), std::min(from.y(), to.y())), QSize(1, std::abs(to.y() - from.y())));
    impl_->BeforeDrawing(area);
    painter.fillRect(area, pen);
  } else {
    area = QRect(from, to).normalized().adjusted(-1, -1, 1, 1);
    impl_->BeforeDrawing(area);
    painter.setPen(pen);
    painter.drawLine(from, to);
  }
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
  const QImage& image = impl_->image;
  if (!image.rect().contains(x, y)) return 0;
  const QRgb stored = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
  const QRgb pixel = ShownPixel(stored, impl_->imageUse.clearColour);
  return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

WindowTraffic Window::Traffic() {
  EnsureCreated();
  return impl_->traffic;
}

void Window::ResetTraffic() {
  EnsureCreated();
  impl_->traffic = WindowTraffic{};
}
