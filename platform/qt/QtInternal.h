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

#include "QtImageChanges.h"
#include "toolkit/Picture.h"
#include "toolkit/Window.h"
#include "win32/DeviceContext.h"
#include "win32/MessageBox.h"
#include "win32/Windows.h"

struct PictureData {
  QImage image;
};

class Form;
class X11ImagePainter;

// The widget that shows a window's persistent image and forwards mouse presses.
class ImageWidget : public QWidget {
 public:
  ImageWidget(WindowImpl& ownerWindow, QWidget* parent, Qt::WindowFlags flags);

  // Cleared when the window is unloaded; the widget itself is deleted once control is back in the event loop,
  // because a handler may unload the very form whose event it is handling.
  WindowImpl* owner;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // None while the window paints itself on X (WindowImpl::x11Painter): Qt then keeps no backing store for it.
  QPaintEngine* paintEngine() const override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

// What has been drawn on a window's image since it was last cleared, and the colour it was cleared to, so that
// clearing a wide canvas on every tick touches only the few pieces drawn on it (clearing and repainting a
// 1920x540 image costs most of a millisecond).
// Outside `drawn` every pixel of the image is 0, which shows as `clearColour` (QtSparseImage.h).
struct ImageUse {
  std::vector<QRect> parts;  // empty with a non-empty `drawn`: only the bounding rectangle is known
  QRect drawn;               // the bounding rectangle of the parts
  QRgb clearColour = 0;      // what the image was last cleared to
};

struct WindowImpl final : NativeWindow, DrawingSurface {
  WindowImpl(Window& ownerWindow, QWidget* parent, bool isTopLevel, bool skipsTaskbar, Qt::WindowFlags flags);
  ~WindowImpl() override;

  // NativeWindow
  void ApplyWindowShape(const std::vector<RECT>* rects, bool redraw) override;
  void RaiseToTopmost(bool show) override;
  void MoveWindowPx(int x, int y) override;
  void ResizeWindowPx(int width, int height) override;
  // DrawingSurface
  void FillRects(const std::vector<RECT>& rects, COLORREF color) override;

  // Call before drawing into `area` of the image: saves its pixels, so that the change reaches the screen at the
  // next commit, and remembers the area for the next clear.
  void BeforeDrawing(const QRect& area);
  // The same for a clear, which draws nothing that a later clear must remove.
  void BeforeClearing(const QRect& area);
  // Everything of the image may have changed.
  void WholeImageChanged();
  // Asks the window system to repaint the parts of the image whose pixels changed since the last commit.
  void CommitDrawing();

  void ResizeImage(int widthPx, int heightPx);
  // Makes the image all `colour` again, in new memory of which nothing is mapped yet.
  void ClearImageTo(QRgb colour);
  void ShowWindow();
  void HideWindow();
  // Puts the whole image on the window: at once where the window paints itself on X, otherwise in the next pass.
  void PaintWholeNow();
  // The outline the window shows its image in; null while it has no shape.
  const QRegion* Outline() const { return shaped ? &shapeRegion : nullptr; }
  // Makes `area`, which is about to leave the outline, transparent on a window with alpha.
  void ClearLeftOutline(const QRegion& area);
  // Sends the shape last applied to the window system again.
  void SendMask();

  Window& window;
  bool topLevel;
  bool gameWindow = false;           // a game window, as opposed to a dialog or a child
  bool pictureAsBackground = false;  // shown with its picture as the window system's background
  // Set at the first show of a game window without child widgets, on X11, and dropped if one is added later:
  // paints the image onto the X window.
  std::unique_ptr<X11ImagePainter> x11Painter;
  bool skipTaskbar;
  ImageWidget* widget = nullptr;
  QImage image;
  ImageUse imageUse;
  ImageChanges changes;
  WindowTraffic traffic;
  HWND hwnd = 0;
  HDC hdc = 0;
  // The shape last sent to the window system, so an unchanged shape is not sent again, and the same as a region:
  // the window's outline while it is shaped.
  bool shaped = false;
  std::vector<RECT> shapeRects;
  QRegion shapeRegion;
  // Whether the X window has alpha, asked at a game window's first show: the pixels that leave its outline are
  // then made transparent at once (QtX11Painting.h).
  std::optional<bool> x11Alpha;
  std::optional<QPoint> lastMove;
  std::function<void(int button)> mouseDown;
  std::function<void()> closeRequested;
};

struct ControlImpl {
  QWidget* widget = nullptr;
  // Hides the widget at once and deletes it once control is back in the event loop.
  ~ControlImpl();
};

// Commits the drawing of every window that has drawn since the last commit; the event pump calls it before
// events (and with them the repaints) are processed, and so does every modal window before it opens.
void CommitWindowDrawing();

// The visible top-level windows in the order the program last raised them to the top, the last one on top.
std::vector<QWidget*> GameWindowsInRaisedOrder();
// Where the game's screen coordinates start: the top-left corner of its monitor, in Qt's logical pixels.
QPoint GameOrigin();
// The primary monitor's work area on X11 in logical pixels, from the panels' struts; none on other platforms.
std::optional<QRect> X11WorkArea(const QScreen& screen);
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
int TwipsToPx(double twips, bool vertical);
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
  explicit ModalDialogReach(WindowImpl& dialog);
  ~ModalDialogReach();
  ModalDialogReach(const ModalDialogReach&) = delete;
  ModalDialogReach& operator=(const ModalDialogReach&) = delete;

 private:
  QPointer<ImageWidget> widget_;
  bool skipTaskbar_;
  QObject* filter_;
};
// The form whose ShowModal is asking the modal seam right now.
extern Form* formBeingShownModally;
// Shows the menu that PopupMenu is showing and returns the chosen item's position among its items (submenus
// flattened, as in the request), or -1 when none was chosen.
int RunPopupMenuModally(const ModalRequest& request);

// Start-up in two steps, so that each way of starting (on the display, offscreen for tests) sets up its platform
// first: the application object at a whole device scale, then the fonts, screen metrics, event pump, modal handler,
// signals and desktop keeper.
void CreateApplication(int& argc, char** argv);
void FinishToolkitStartup();
