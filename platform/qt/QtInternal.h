// Private declarations shared by the Qt backend's files: the backend sides of pictures, windows and controls.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/BackendWindow.h"
#include "toolkit/Picture.h"
#include "toolkit/Window.h"
#include "toolkit/WindowImpl.h"
#include "win32/DeviceContext.h"
#include "win32/MessageBox.h"
#include "win32/Windows.h"

struct PictureData {
  QImage image;
};

class Form;
class QtNativeWindow;
class X11GameWindow;

// The widget that shows a window's persistent image and forwards mouse presses.
class ImageWidget : public QWidget {
 public:
  ImageWidget(QtNativeWindow& ownerWindow, QWidget* parent, Qt::WindowFlags flags);

  // Cleared when the window is unloaded; the widget itself is deleted once control is back in the event loop,
  // because a handler may unload the very form whose event it is handling.
  QtNativeWindow* owner;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // None while the window paints itself on X (X11GameWindow): Qt then keeps no backing store for it.
  QPaintEngine* paintEngine() const override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

// The Qt side of a window: a widget showing the persistent image, a QImage whose untouched pixels are zero
// (QtSparseImage.h), and for a game window on X11 the desktop work of x11/X11GameWindow.h.
class QtNativeWindow final : public BackendWindow {
 public:
  QtNativeWindow(WindowImpl& windowModel, const NativeWindowRequest& request);
  ~QtNativeWindow() override;

  BACKEND_WINDOW_OVERRIDES;

  // Paints `area` of the widget from the image (a paint event).
  void PaintExposed(ImageWidget& target, const QRegion& area);
  // Puts the whole image on the window: at once where the window paints itself on X, otherwise in the next pass.
  void PaintWholeNow();
  // A child widget was added: it is painted through Qt's backing store, so the window stops painting itself.
  void ChildWidgetAdded();
  bool PaintsItself() const;
  // The PutImage requests the window's painting on X has sent so far (X11GameWindow::ImagesSent).
  long long ImagesSent() const;
  // The outline the window shows its image in; null while it has no shape.
  const QRegion* Outline() const { return outline_ ? &*outline_ : nullptr; }

  WindowImpl& model;
  ImageWidget* widget = nullptr;
  QImage image;
  bool skipTaskbar = true;

 private:
  // The colour the image's zero pixels stand for.
  QRgb ClearColour() const;
  void SendMask();

  std::optional<QRegion> outline_;
  std::vector<RECT> outlineRects_;
  // A game window's X11 desktop work; null for dialogs and children.
  std::unique_ptr<X11GameWindow> x11_;
};

// The Qt side of a form's or picture box's window.
QtNativeWindow& NativeOf(Window& window);

struct ControlImpl {
  QWidget* widget = nullptr;
  // Hides the widget at once and deletes it once control is back in the event loop.
  ~ControlImpl();
};

// Commits the drawing of every window that has drawn since the last commit, after restacking the game windows
// where the compositor needs it; the event pump calls it before events (and with them the repaints) are processed,
// and so does every modal window before it opens.
void CommitWindowDrawing();

// The visible top-level windows in the order the program last raised them to the top, the last one on top.
std::vector<QWidget*> GameWindowsInRaisedOrder();
// Where the game's screen coordinates start: the top-left corner of its monitor, in Qt's logical pixels.
QPoint GameOrigin();
// The monitor the game plays on, in device pixels, as last measured.
QRect GameMonitorInDevicePixels();
struct PixelRect;
// The work area of `monitor` (in device pixels, at Qt's device scale `scale`) on X11 in logical pixels, from the
// panels' struts; none on other platforms.
std::optional<QRect> X11WorkArea(const PixelRect& monitor, double scale);
// The screen's metrics are measured again when next asked for.
void ForgetScreenMetrics();

// Hides a widget at once and deletes it later, when no handler of it can still be running.
void DisposeWidget(QWidget* widget);
// Whether widgets were disposed of since the last call (their deferred deletions are then due).
bool TakeDisposedWidgets();

QColor ToQColor(COLORREF color);
// How a text is drawn: crisp on the game's windows, beside the pixel pictures and in balloons sized to whole
// pixels; smooth in dialogs, where text stands alone (see ToQFont).
enum class TextRendering { Crisp, Smooth };
QFont ToQFont(const FontSpec& wanted, TextRendering rendering = TextRendering::Crisp);
int ButtonBits(Qt::MouseButton button);
QWidget* FormWidget(Form& form);
void ApplyTaskbarAndStateHints(QWidget* widget, bool skipTaskbar);
int RunFormModally(Form& form);

// For as long as it lives, the dialog it was made for holds the game and is kept reachable (QtDialogs.cpp): it has
// a taskbar entry, and a minimise is undone at once. Made before the dialog is shown.
// Undoes every minimise of the dialog at once, for as long as the returned filter (a child of the dialog) lives.
QObject* UndoMinimisesOf(QWidget& dialog);

class ModalDialogReach {
 public:
  explicit ModalDialogReach(QtNativeWindow& dialog);
  ~ModalDialogReach();
  ModalDialogReach(const ModalDialogReach&) = delete;
  ModalDialogReach& operator=(const ModalDialogReach&) = delete;

 private:
  QPointer<ImageWidget> widget_;
  bool skipTaskbar_;
  QObject* filter_;
};
// Shows the menu that PopupMenu is showing and returns the chosen item's position among its items (submenus
// flattened, as in the request), or -1 when none was chosen.
int RunPopupMenuModally(const ModalRequest& request);

// Start-up in two steps, so that each way of starting (on the display, offscreen for tests) sets up its platform
// first: the application object at a whole device scale, then the fonts, screen metrics, event pump, modal handler,
// signals and desktop keeper.
void CreateApplication(int& argc, char** argv);
void FinishToolkitStartup();
