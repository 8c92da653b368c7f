// Start-up of the Qt toolkit: platform choice, fonts, the event pump, screen metrics, modal seams and signals.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "QtInternal.h"
#include "toolkit/App.h"
#include "toolkit/Form.h"
#include "toolkit/GameArea.h"
#include "toolkit/Screen.h"
#include "toolkit/WindowImpl.h"
#include "win32/Clock.h"
#include "win32/MessageBox.h"
#include "win32/SystemMetrics.h"
#include "x11/DesktopKeeper.h"
#include "x11/DisplayLossWatch.h"
#include "x11/DrawableScreen.h"
#include "x11/Monitors.h"
#include "x11/OwnMoveFilter.h"
#include "x11/X11Connection.h"

namespace {
std::unique_ptr<QApplication> application;
std::function<void()> endRequestHandler;
bool endRequested = false;

// Once the session has asked the program to end, every event processing tells the program again, so that game
// code running after a closed modal window cannot overwrite the request.
void DeliverEndRequest() {
  if (endRequested && endRequestHandler) endRequestHandler();
}

// Closes the modal windows that are open, so that the code waiting for them goes on and sees the request.
void CloseModalWindows() {
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
}
int signalPipe[2] = {-1, -1};
QSocketNotifier* signalNotifier = nullptr;

// Widgets of unloaded forms and controls, deleted here, outside any of their own handlers. Most passes dispose
// of nothing, and then the posted-event queue is not searched.
void DeleteDisposedWidgets() {
  if (!TakeDisposedWidgets()) return;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class QtEventPump final : public EventPump {
 public:
  void ProcessPendingEvents() override {
    EndIfDisplayLost();
    if (X11MonitorsChangedSinceLastLook()) ForgetScreenMetrics();
    CommitWindowDrawing();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    DeleteDisposedWidgets();
    DeliverEndRequest();
    FlushWindowSystem();
  }

  void WaitForEvents(DWORD timeoutMs) override { Wait(timeoutMs, QEventLoop::AllEvents); }

  void WaitForWindowSystemEvents(DWORD timeoutMs) override { Wait(timeoutMs, QEventLoop::ExcludeUserInputEvents); }

  // Qt's X connection wakes the event loop for every event it reads, input too, and leaves input in its queue while
  // user input is excluded.
  bool WaitForAnyEventHoldingInput(DWORD timeoutMs) override {
    Wait(timeoutMs, QEventLoop::ExcludeUserInputEvents);
    return true;
  }

  // The timer belongs to the application's thread and goes before the application does.
  void Forget() { wakeUp_.reset(); }

 private:
  void Wait(DWORD timeoutMs, QEventLoop::ProcessEventsFlags which) {
    EndIfDisplayLost();
    CommitWindowDrawing();
    FlushWindowSystem();
    // Block in the event loop until an event arrives; the precise timer is the latest wake-up. It is made once:
    // a timer set up on every pass costs more than the rest of an idle pass.
    if (!wakeUp_) {
      wakeUp_ = std::make_unique<QTimer>();
      wakeUp_->setTimerType(Qt::PreciseTimer);
      wakeUp_->setSingleShot(true);
    }
    wakeUp_->start(static_cast<int>(timeoutMs));
    QCoreApplication::processEvents(which | QEventLoop::WaitForMoreEvents);
    wakeUp_->stop();
    DeleteDisposedWidgets();
    DeliverEndRequest();
    FlushWindowSystem();
  }

  std::unique_ptr<QTimer> wakeUp_;
};

QtEventPump eventPump;

void OnEndSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

void InstallEndSignals() {
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  signalNotifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, application.get());
  QObject::connect(signalNotifier, &QSocketNotifier::activated, [] {
    char buffer[16];
    while (read(signalPipe[0], buffer, sizeof buffer) > 0) {
    }
    endRequested = true;
    CloseModalWindows();
    DeliverEndRequest();
  });
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

// The design's font names, mapped to installed Japanese-capable fonts.
void MapFontNames() {
  QFont::insertSubstitutions("ＭＳ Ｐゴシック", {"IPAPGothic", "Noto Sans CJK JP"});
  QFont::insertSubstitutions("ＭＳ ゴシック", {"IPAGothic", "Noto Sans Mono CJK JP"});
  QFont::insertSubstitutions("ＭＳ Ｐ明朝", {"IPAPMincho", "Noto Serif CJK JP"});
  QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
}

// The metrics are read on every unit conversion, so they are kept and read again only when the screen changes.
ScreenMetrics cachedMetrics;
QPoint cachedOrigin;
QRect cachedMonitor;
bool metricsKnown = false;

// The left edge of a game in progress, as its distance from the monitor's left edge (see Screen::KeepLeftEdge).
std::optional<int> keptLeftInset;

void WatchScreen(QScreen* screen) {
  if (screen == nullptr) return;
  QObject::connect(screen, &QScreen::geometryChanged, ForgetScreenMetrics);
  QObject::connect(screen, &QScreen::availableGeometryChanged, ForgetScreenMetrics);
  QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, ForgetScreenMetrics);
}

// A change of the screen is seen in several signals at once (each screen's geometry, the primary screen, the work
// area); the windows go to their new places once, after the last of them, from the event loop.
bool placingPending = false;

void PlaceWindowsOnTheNewScreen() {
  placingPending = false;
  PlaceTopLevelsAgain();
}

// The pictures are drawn for 15 twips per pixel and the game's forms are sized in twips for them. A high-DPI desktop
// enlarges through Qt's whole-number device scale (the factor is rounded at start-up), so in the logical pixels
// that Qt reports every screen keeps 15 twips per pixel and the 19-pixel caption bar of a 96-dpi desktop. The
// logical DPI is no measure of this: it is what is left after the rounding (72 at 150 %, 120 at 125 %).
constexpr double TwipsPerLogicalPixel = 15.0;
constexpr int CaptionHeightLogicalPx = 19;

// The game plays on the primary monitor, above the panels on it. X's own work area is one rectangle for all
// monitors and Qt cuts it to each screen, so a panel on one monitor would shorten the others; the struts of the
// panels on the primary monitor tell its own work area.
ScreenMetrics MeasureScreen() {
  ScreenMetrics metrics;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return metrics;
  // Qt keeps a screen's top-left corner in device pixels and divides only its size by the scale.
  const double scale = screen->devicePixelRatio();
  const QRect qtGeometry = screen->geometry();
  const PixelRect monitor = X11PrimaryMonitor().value_or(
      PixelRect{qtGeometry.x(), qtGeometry.y(), qtGeometry.x() + qRound(qtGeometry.width() * scale),
                qtGeometry.y() + qRound(qtGeometry.height() * scale)});
  cachedMonitor = QRect(QPoint(monitor.left, monitor.top), QPoint(monitor.right - 1, monitor.bottom - 1));
  const QRect geometry(cachedMonitor.topLeft(), cachedMonitor.size() / scale);
  const QRect available = X11WorkArea(monitor, scale).value_or(screen->availableGeometry());
  const auto rect = [](const QRect& r) { return ScreenRect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; };
  const GameArea area =
      GameAreaOn(rect(geometry), rect(available), Screen::LeftEdgeKept() ? keptLeftInset : std::nullopt);
  keptLeftInset = area.originX - geometry.x();
  cachedOrigin = QPoint(area.originX, area.originY);
  metrics.widthPx = area.widthPx;
  metrics.heightPx = area.heightPx;
  metrics.workAreaBottomPx = area.workAreaBottomPx;
  metrics.twipsPerPixelX = TwipsPerLogicalPixel;
  metrics.twipsPerPixelY = TwipsPerLogicalPixel;
  // The caption is only the part of the work area that SM_CYFULLSCREEN leaves out; the two add up to its bottom.
  metrics.captionHeightPx = std::min(metrics.workAreaBottomPx, CaptionHeightLogicalPx);
  return metrics;
}

ScreenMetrics ReadScreenMetrics() {
  if (!metricsKnown) {
    cachedMetrics = MeasureScreen();
    metricsKnown = true;
  }
  return cachedMetrics;
}

// The game's prompts appear while the player may be typing into another window, so they never take the keyboard:
// shown without activation they are answered with the mouse, and take Enter and Escape once the player has clicked
// them (a background program on Windows cannot take the foreground either). They stand centred on the game's
// monitor, not on the one that has the mouse pointer.
class GamePrompt final : public QMessageBox {
 public:
  GamePrompt() {
    // Qt activates a modal dialog as soon as it is mapped, and the window manager then gives it the focus; a
    // window that takes no focus is not activated. The first press anywhere on it lets it take the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    qApp->installEventFilter(this);
    // The game waits for the answer: a minimised prompt would leave the player nothing to answer.
    UndoMinimisesOf(*this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && windowHandle() != nullptr &&
        (windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus)) {
      // The native window alone: changing the widget's flags would hide and show it again.
      windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
      activateWindow();
    }
    return QMessageBox::eventFilter(watched, event);
  }

  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // sizes the box to its text
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
};

int ShowMessageBox(const ModalRequest& request) {
  GamePrompt box;
  box.setWindowRole(QStringLiteral("prompt"));
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowTitle(QString::fromStdString(request.title));
  box.setText(QString::fromStdString(request.text));
  if ((request.flags & MB_TYPEMASK) == MB_YESNO) {
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    // The style would put icons on Yes and No; the prompt shows plain buttons, like the box shows no icon.
    yes->setIcon(QIcon());
    no->setIcon(QIcon());
    box.setDefaultButton((request.flags & MB_DEFMASK) == MB_DEFBUTTON2 ? no : yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == no ? IDNO : IDYES;
  }
  box.addButton(QMessageBox::Ok);
  box.exec();
  return IDOK;
}

int DefaultModal(const ModalRequest& request) {
  // What was drawn before the modal window opens is shown while it is open.
  CommitWindowDrawing();
  switch (request.kind) {
    case ModalKind::MessageBox:
      return ShowMessageBox(request);
    case ModalKind::PopupMenu:
      return RunPopupMenuModally(request);
    case ModalKind::Dialog:
      return formBeingShownModally ? RunFormModally(*formBeingShownModally) : 0;
  }
  return 0;
}

}  // namespace

void ForgetScreenMetrics() {
  metricsKnown = false;
  if (placingPending || qApp == nullptr) return;
  placingPending = true;
  QTimer::singleShot(0, qApp, PlaceWindowsOnTheNewScreen);
}

QPoint GameOrigin() {
  ReadScreenMetrics();
  return cachedOrigin;
}

QRect GameMonitorInDevicePixels() {
  ReadScreenMetrics();
  return cachedMonitor;
}

void FinishToolkitStartup() {
  QApplication::setQuitOnLastWindowClosed(false);
  MapFontNames();
  SetApplicationTitle("ぽこぽこレーサー");
  ForgetScreenMetrics();
  WatchScreen(QGuiApplication::primaryScreen());
  // A monitor split, joined, added or removed may leave the primary screen in place but move or resize it.
  QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, [](QScreen* screen) {
    ForgetScreenMetrics();
    WatchScreen(screen);
  });
  QObject::connect(qApp, &QGuiApplication::screenAdded, [](QScreen* screen) {
    ForgetScreenMetrics();
    WatchScreen(screen);
  });
  QObject::connect(qApp, &QGuiApplication::screenRemoved, [](QScreen*) { ForgetScreenMetrics(); });
  SetScreenMetricsProvider(ReadScreenMetrics);
  SetScreenRemeasurer(ForgetScreenMetrics);
  SetEventPump(&eventPump);
  SetDefaultModalHandler(DefaultModal);
  InstallEndSignals();
  StartDesktopKeeper();
  KeepRepeatedMoveReportsFromQt();
  WatchForDisplayLoss(X11Connection());
}

namespace {
bool IsWaylandSession() {
  const char* session = std::getenv("XDG_SESSION_TYPE");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (session && std::string(session) == "wayland") || (wayland && *wayland);
}

// Opens the display once before Qt does, which would abort without one and, on a screen the game cannot draw on,
// map blank windows and warn on every repaint. False, after one line on stderr, when either is the case.
bool DisplayUsable() {
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screen);
  if (connection == nullptr || xcb_connection_has_error(connection) != 0) {
    if (connection) xcb_disconnect(connection);
    std::fprintf(stderr, "pokoracer: no X display could be opened (DISPLAY=%s); start it from a desktop session.\n",
                 std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    return false;
  }
  const std::optional<std::string> problem = X11ScreenProblem(connection, screen);
  xcb_disconnect(connection);
  if (problem) {
    std::fprintf(stderr, "pokoracer: %s; the game draws only on a TrueColor screen of 16 or 24 bits a pixel.\n",
                 problem->c_str());
    return false;
  }
  return true;
}

// Images of windows are freed and made again as windows are resized. By default the C library moves the size from
// which it maps blocks of their own up to the largest block freed, so the later images land in the heap, where the
// holes they leave when freed stay part of the process: a fixed threshold returns every image's memory when it goes.
void KeepLargeBlocksOutOfTheHeap() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// The device scale is rounded to a whole number: at fractional factors one-pixel rows of the window shapes would
// become uneven and pictures blurred, while a whole factor enlarges every picture pixel into an equal square.
void UseWholeDeviceScale() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}
}  // namespace

void CreateApplication(int& argc, char** argv) {
  UseWholeDeviceScale();
  application = std::make_unique<QApplication>(argc, argv);
}

bool InitializeToolkit(int& argc, char** argv) {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  // The game places and stacks its own windows, which a Wayland client cannot do: run through XWayland.
  if ((chosen == nullptr || *chosen == '\0') && IsWaylandSession()) setenv("QT_QPA_PLATFORM", "xcb", 1);
  if (ToolkitPlatformIsX11() && !DisplayUsable()) return false;
  // The game repaints small areas of its windows on every tick; through shared memory each repaint waits for a
  // round trip to the X server, which costs more than sending the few pixels.
  if (std::getenv("QT_XCB_NO_MITSHM") == nullptr) setenv("QT_XCB_NO_MITSHM", "1", 1);
  // The game wakes up twice a pass, and GLib's event loop spends more on each wake-up (several polls, locks) than
  // Qt's own; nothing in the game needs GLib's loop.
  if (std::getenv("QT_NO_GLIB") == nullptr) setenv("QT_NO_GLIB", "1", 1);
  // The game draws with the CPU only; Qt's GLX integration would load the OpenGL libraries for nothing.
  if (std::getenv("QT_XCB_GL_INTEGRATION") == nullptr) setenv("QT_XCB_GL_INTEGRATION", "none", 1);
  KeepLargeBlocksOutOfTheHeap();
  CreateApplication(argc, argv);
  FinishToolkitStartup();
  return true;
}

void ShutdownToolkit() {
  StopWatchingForDisplayLoss();
  Form::UnloadAll();
  DeleteDisposedWidgets();
  StopDesktopKeeper();
  eventPump.Forget();
  SetEventPump(nullptr);
  SetScreenMetricsProvider(nullptr);
  SetDefaultModalHandler(nullptr);
  application.reset();
}

void SetEndRequestHandler(std::function<void()> handler) { endRequestHandler = std::move(handler); }

void DoEvents() { ProcessPendingEvents(); }

std::string App::Title() { return ApplicationTitle(); }
