// Controls on Qt: run-time picture boxes, labels as text or click areas, images, buttons and line controls.
#include <QBitmap>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>
#include <optional>

#include "QtInternal.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "win32/SystemMetrics.h"

namespace {
std::optional<QCursor>& HandCursor() {
  static std::optional<QCursor> cursor;
  return cursor;
}

QRect TwipsRect(double left, double top, double width, double height) {
  return QRect(TwipsToPx(left, false), TwipsToPx(top, true), TwipsToPx(width, false), TwipsToPx(height, true));
}

// The pointer's position in twips relative to the widget that received the event.
double TwipsX(const QMouseEvent& event) {
  return std::floor(event.position().x()) * CurrentScreenMetrics().twipsPerPixelX;
}
double TwipsY(const QMouseEvent& event) {
  return std::floor(event.position().y()) * CurrentScreenMetrics().twipsPerPixelY;
}

// Texts are crisp on the game's windows (the gauge's figures) and smooth in dialogs.
TextRendering RenderingOn(const QWidget& control) {
  const auto* form = dynamic_cast<const ImageWidget*>(control.window());
  return form != nullptr && form->owner != nullptr && form->owner->model.gameWindow ? TextRendering::Crisp
                                                                                    : TextRendering::Smooth;
}

// Draws `text` in `box` of the painter's widget. Qt 6.4's raster engine writes glyphs without antialiasing into a
// 16-bit image (the backing store on a 16-bit X screen) at the wrong row stride: squashed, repeated and spilling out
// of the label. On such a screen crisp texts are therefore drawn into a transparent 32-bit layer, in device pixels,
// and the layer onto the widget; the glyphs' pixels come out where they would. The gauge's figures are drawn on
// every tick, so a deeper screen, where Qt draws them right, makes no layer.
void DrawLabelText(QPainter& painter, const QRect& box, int align, const QString& text, TextRendering rendering) {
  if (rendering == TextRendering::Smooth || painter.device()->depth() >= 24) {
    painter.drawText(box, align, text);
    return;
  }
  const qreal scale = painter.device()->devicePixelRatioF();
  QImage layer((QSizeF(box.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
  if (layer.isNull()) return;
  layer.setDevicePixelRatio(scale);
  layer.fill(Qt::transparent);
  QPainter layerPainter(&layer);
  layerPainter.setFont(painter.font());
  layerPainter.setPen(painter.pen());
  layerPainter.drawText(QRect(QPoint(0, 0), box.size()), align, text);
  layerPainter.end();
  painter.drawImage(box.topLeft(), layer);
}

// A label's widget: draws its caption (if any) over the form's image and reports presses and releases.
class LabelWidget : public QWidget {
 public:
  // The label is gone; the widget waits for its deferred deletion.
  void Detach() { label_ = nullptr; }

  LabelWidget(Label& label, QWidget* parent) : QWidget(parent), label_(&label) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, !label.Design().Transparent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (label_ == nullptr) return;
    const LabelDesign& design = label_->Design();
    QPainter painter(this);
    if (!design.Transparent) painter.fillRect(rect(), ToQColor(design.BackColor));
    if (label_->Caption().empty()) return;
    const TextRendering rendering = RenderingOn(*this);
    painter.setFont(ToQFont(design.Font, rendering));
    painter.setPen(ToQColor(design.ForeColor));
    Qt::Alignment align = Qt::AlignTop;
    align |= design.Align == Alignment::Right    ? Qt::AlignRight
             : design.Align == Alignment::Center ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
    DrawLabelText(painter, rect(), static_cast<int>(align), QString::fromStdString(label_->Caption()), rendering);
  }
  // Positions reach the label in twips relative to itself; a release keeps coming here after the pointer has been
  // dragged off, with a position outside the label.
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (label_) label_->DeliverMouseDown(ButtonBits(event->button()), 0, TwipsX(*event), TwipsY(*event));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    if (label_) label_->DeliverMouseUp(ButtonBits(event->button()), 0, TwipsX(*event), TwipsY(*event));
  }

 private:
  Label* label_;
};

class ImageControlWidget : public QWidget {
 public:
  ImageControlWidget(const Picture& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (picture_.IsEmpty()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture_.Data()->image);
  }

 private:
  Picture picture_;
};

class LineWidget : public QWidget {
 public:
  LineWidget(const LineDesign& design, QWidget* parent) : QWidget(parent), design_(design) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor color = design_.DefaultColor ? palette().color(QPalette::WindowText) : ToQColor(design_.Color);
    const QPoint origin = pos();
    const QPoint from(TwipsToPx(design_.X1, false) - origin.x(), TwipsToPx(design_.Y1, true) - origin.y());
    const QPoint to(TwipsToPx(design_.X2, false) - origin.x(), TwipsToPx(design_.Y2, true) - origin.y());
    painter.setPen(QPen(color, design_.WidthPx, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
  }

 private:
  LineDesign design_;
};
}  // namespace

PictureBox::PictureBox(Form& parent, std::string name) : parent_(parent), name_(std::move(name)) {
  // A new picture box sits at its form's top-left corner with the toolkit's default size.
  width_ = 1215;
  height_ = 1215;
  backColor_ = RGB(0xF0, 0xF0, 0xF0);
  CreateNative(&parent_, WindowKind::Child);
  NativeOf(*this).widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

PictureBox::~PictureBox() { DestroyNative(); }

void PictureBox::EnsureCreated() {}

Label::Label(Form& parent, LabelDesign design) : design_(std::move(design)), caption_(design_.Caption) {
  impl_ = std::make_unique<ControlImpl>();
  auto* widget = new LabelWidget(*this, FormWidget(parent));
  widget->setGeometry(TwipsRect(design_.Left, design_.Top, design_.Width, design_.Height));
  if (design_.HandCursor && HandCursor()) widget->setCursor(*HandCursor());
  widget->show();
  impl_->widget = widget;
  SetCaption(caption_);
}

Label::~Label() { static_cast<LabelWidget*>(impl_->widget)->Detach(); }

void Label::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  if (design_.AutoSize) {
    // An auto-sized label fits its text; a right-aligned one keeps its right edge.
    const QFontMetrics metrics(ToQFont(design_.Font, RenderingOn(*impl_->widget)));
    const QRect old = impl_->widget->geometry();
    const int width = metrics.horizontalAdvance(QString::fromStdString(caption_));
    const int height = metrics.height();
    const int left = design_.Align == Alignment::Right ? old.right() + 1 - width : old.left();
    impl_->widget->setGeometry(left, old.top(), width, height);
  }
  impl_->widget->update();
}

double Label::Left() const { return impl_->widget->x() * CurrentScreenMetrics().twipsPerPixelX; }

double Label::Width() const { return impl_->widget->width() * CurrentScreenMetrics().twipsPerPixelX; }

double Label::Height() const { return impl_->widget->height() * CurrentScreenMetrics().twipsPerPixelY; }

Image::Image(Form& parent, ImageDesign design) : design_(std::move(design)) {
  impl_ = std::make_unique<ControlImpl>();
  impl_->widget = new ImageControlWidget(design_.Image, FormWidget(parent));
  impl_->widget->setGeometry(TwipsRect(design_.Left, design_.Top, design_.Width, design_.Height));
  impl_->widget->show();
}

Image::~Image() = default;

CommandButton::CommandButton(Form& parent, ButtonDesign design) : design_(std::move(design)) {
  impl_ = std::make_unique<ControlImpl>();
  auto* button = new QPushButton(QString::fromStdString(design_.Caption), FormWidget(parent));
  button->setGeometry(TwipsRect(design_.Left, design_.Top, design_.Width, design_.Height));
  button->setFont(ToQFont(design_.Font, RenderingOn(*button)));
  button->setDefault(design_.Default);
  button->setAutoDefault(design_.Default);
  if (design_.Default) button->setFocus();
  QObject::connect(button, &QPushButton::clicked, button, [this] { Click(); });
  button->show();
  impl_->widget = button;
}

CommandButton::~CommandButton() = default;

void CommandButton::Click() {
  if (OnClick) OnClick();
}

LineControl::LineControl(Form& parent, LineDesign design) : design_(std::move(design)) {
  impl_ = std::make_unique<ControlImpl>();
  QWidget* formWidget = FormWidget(parent);
  impl_->widget = new LineWidget(design_, formWidget);
  // The line's own widget spans the form; the form's edges clip the line.
  const int top = std::min(TwipsToPx(design_.Y1, true), TwipsToPx(design_.Y2, true)) - design_.WidthPx;
  const int bottom = std::max(TwipsToPx(design_.Y1, true), TwipsToPx(design_.Y2, true)) + design_.WidthPx;
  impl_->widget->setGeometry(0, top, formWidget->width(), bottom - top + 1);
  impl_->widget->show();
}

LineControl::~LineControl() = default;

void SetHandCursorFile(std::span<const unsigned char> file) {
  // A .cur file: a 6-byte directory header, 16-byte entries (hot spot in the planes and bit-count fields), then
  // a 1-bit DIB of twice the height: the XOR (colour) rows followed by the AND (transparency) rows, bottom-up.
  auto word = [&](std::size_t at) { return static_cast<int>(file[at] | (file[at + 1] << 8)); };
  auto dword = [&](std::size_t at) {
    return static_cast<std::uint32_t>(file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) | (file[at + 3] << 24));
  };
  if (file.size() < 22 || word(2) != 2 || word(4) < 1) return;
  const int hotX = word(10);
  const int hotY = word(12);
  const std::uint32_t offset = dword(18);
  if (offset + 40 > file.size()) return;
  const int width = static_cast<int>(dword(offset + 4));
  const int height = static_cast<int>(dword(offset + 8)) / 2;
  const int bitCount = word(offset + 14);
  const std::uint32_t headerSize = dword(offset);
  if (bitCount != 1 || width <= 0 || height <= 0 || width > 256 || height > 256) return;
  const std::size_t paletteBytes = 2 * 4;
  const std::size_t stride = ((width + 31) / 32) * 4;
  const std::size_t xorStart = offset + headerSize + paletteBytes;
  const std::size_t andStart = xorStart + stride * height;
  if (andStart + stride * height > file.size()) return;
  auto bit = [&](std::size_t start, int x, int y) {
    const std::size_t row = start + stride * static_cast<std::size_t>(height - 1 - y);
    return (file[row + x / 8] >> (7 - x % 8)) & 1;
  };
  // QBitmap: 1 = colour 1 (black in the bitmap, opaque in the mask). Palette entry 0 is black, 1 is white.
  QImage bitmap(width, height, QImage::Format_Mono);
  QImage mask(width, height, QImage::Format_Mono);
  bitmap.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool transparent = bit(andStart, x, y);
      const bool white = bit(xorStart, x, y);
      mask.setPixel(x, y, transparent ? 0 : 1);
      bitmap.setPixel(x, y, (!transparent && !white) ? 1 : 0);
    }
  }
  HandCursor() = QCursor(QBitmap::fromImage(bitmap), QBitmap::fromImage(mask), hotX, hotY);
}
