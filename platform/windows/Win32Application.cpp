// Start-up of the Win32 toolkit: DPI awareness, window classes, the event pump, screen metrics, the modal seam and
// the session's requests to end (logoff, shutdown, a closed console).
#include <cstdio>

#include "Win32Internal.h"
#include "toolkit/App.h"
#include "toolkit/WindowImpl.h"
#include "win32/Clock.h"

namespace {
constexpr wchar_t ImageWindowClassName[] = L"PokoracerImageWindow";
constexpr wchar_t HelperWindowClassName[] = L"PokoracerHelperWindow";
// Posted to the helper window by the console's handler thread: the console asks the program to end.
constexpr win::UINT EndRequestMessage = WM_APP + 1;
constexpr win::UINT PlaceAgainMessage = WM_APP + 2;
// Posted to the helper window once the system has told of a new display, DPI or setting.
constexpr win::UINT MeasureAgainMessage = WM_APP + 3;

win::HWND helperWindow = nullptr;
std::function<void()> endRequestHandler;
bool endRequested = false;
bool measurePending = false;
// Set once the toolkit has shut down, so a console handler waiting for the end can return.
::HANDLE shutDown = nullptr;

// Once the session has asked the program to end, every event processing tells the program again, so that game
// code running after a closed modal window cannot overwrite the request.
void DeliverEndRequest() {
  if (endRequested && endRequestHandler) endRequestHandler();
}

void RequestEnd() {
  endRequested = true;
  CloseModalWindows();
  DeliverEndRequest();
}

// A device scale that changed rebuilds every window at the new one; the game's pixels of the screen come from it.
void RebuildAtTheMeasuredScale() {
  bool changed = false;
  RebuildTopLevelsAtNewScale([&changed] {
    changed = MeasureDeviceScaleAgain();
    if (changed) ForgetScreenMetrics();
    return changed;
  });
  if (changed) LayOutButtonsAtTheScale();
}

::LRESULT CALLBACK HelperWindowProc(win::HWND window, win::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
  switch (message) {
    case WM_QUERYENDSESSION:
      // The game ends the way its exit button ends it, with its high scores saved; the session may go on ending.
      RequestEnd();
      return TRUE;
    case WM_ENDSESSION:
      if (wParam != 0) RequestEnd();
      return 0;
    case EndRequestMessage:
      RequestEnd();
      return 0;
    case PlaceAgainMessage:
      PlaceTopLevelsAgain();
      return 0;
    case MeasureAgainMessage:
      measurePending = false;
      RebuildAtTheMeasuredScale();
      return 0;
    // Broadcast to every top-level window, the hidden ones too. A new DPI of the primary monitor comes as
    // WM_DPICHANGED to the shown windows of a per-monitor-aware program (see ImageWindowProc); a change of the
    // primary monitor, which may bring another DPI, as WM_DISPLAYCHANGE.
    case WM_DISPLAYCHANGE:
    case WM_SETTINGCHANGE:
    case WM_DPICHANGED:
      MeasureTheScreenAgainSoon();
      break;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

// Runs on a thread of the system's: the request goes to the game's thread as a message. For a closed console the
// process ends when the handler returns, so the handler waits a little for the game to end by itself.
win::BOOL WINAPI OnConsoleEvent(win::DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      if (helperWindow != nullptr) ::PostMessageW(helperWindow, EndRequestMessage, 0, 0);
      if (event == CTRL_CLOSE_EVENT && shutDown != nullptr) ::WaitForSingleObject(shutDown, 4000);
      return TRUE;
    default:
      return FALSE;
  }
}

void DispatchPending(win::UINT filter) {
  ::MSG message{};
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | filter)) {
    if (message.message == WM_QUIT) {
      RequestEnd();
      continue;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// The messages that are not mouse or keyboard input: repaints, posted and sent messages, timers.
constexpr win::UINT WindowSystemQueues = QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_TIMER;

class Win32EventPump final : public pk::EventPump {
 public:
  void ProcessPendingEvents() override {
    CommitWindowDrawing();
    ForgetOldScreenMetrics();
    DispatchPending(0);
    DeliverEndRequest();
    ::GdiFlush();
  }

  void WaitForEvents(pk::DWORD timeoutMs) override { Wait(timeoutMs, QS_ALLINPUT, 0); }

  void WaitForWindowSystemEvents(pk::DWORD timeoutMs) override {
    Wait(timeoutMs, WindowSystemQueues, PM_QS_PAINT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE);
  }

 private:
  // Blocks until a message of the wanted kinds arrives or the time is up, never spinning: what is already queued
  // is handled first, so the wait starts on an empty queue.
  static void Wait(pk::DWORD timeoutMs, win::DWORD wake, win::UINT filter) {
    CommitWindowDrawing();
    ForgetOldScreenMetrics();
    DispatchPending(filter);
    ::GdiFlush();
    ::MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs, wake, MWMO_INPUTAVAILABLE);
    DispatchPending(filter);
    DeliverEndRequest();
    ::GdiFlush();
  }
};

Win32EventPump eventPump;

int DefaultModal(const pk::ModalRequest& request) {
  // What was drawn before the modal window opens is shown while it is open.
  CommitWindowDrawing();
  // Once the session has asked the program to end, nothing waits for the player any more.
  if (endRequested) {
    if (request.kind == pk::ModalKind::PopupMenu) return -1;
    return (request.flags & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
  }
  switch (request.kind) {
    case pk::ModalKind::MessageBox:
      return ShowPrompt(request);
    case pk::ModalKind::PopupMenu:
      return RunPopupMenuModally(request);
    case pk::ModalKind::Dialog:
      return formBeingShownModally ? RunFormModally(*formBeingShownModally) : 0;
  }
  return 0;
}

// Per-monitor awareness: the game measures the screen in its real pixels and enlarges by a whole factor itself,
// instead of the system stretching a blurred 96-dpi picture. The call exists from Windows 10 1703 on; older
// systems get the system-wide awareness.
void DeclareDpiAwareness() {
  const ::HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  using SetContext = win::BOOL(WINAPI*)(::HANDLE);
  const auto setContext = user32 ? reinterpret_cast<SetContext>(reinterpret_cast<void*>(
                                       ::GetProcAddress(user32, "SetProcessDpiAwarenessContext")))
                                 : nullptr;
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
  if (setContext != nullptr && setContext(reinterpret_cast<::HANDLE>(static_cast<::INT_PTR>(-4)))) return;
  ::SetProcessDPIAware();
}

bool RegisterClasses() {
  ::WNDCLASSEXW image{};
  image.cbSize = sizeof image;
  image.lpfnWndProc = ImageWindowProc;
  image.hInstance = ModuleInstance();
  image.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
  image.lpszClassName = ImageWindowClassName;
  ::WNDCLASSEXW helper{};
  helper.cbSize = sizeof helper;
  helper.lpfnWndProc = HelperWindowProc;
  helper.hInstance = ModuleInstance();
  helper.lpszClassName = HelperWindowClassName;
  return ::RegisterClassExW(&image) != 0 && ::RegisterClassExW(&helper) != 0;
}
}  // namespace

::HINSTANCE ModuleInstance() { return ::GetModuleHandleW(nullptr); }

const wchar_t* GameWindowClass() { return ImageWindowClassName; }

win::HWND HelperWindow() { return helperWindow; }

void PlaceWindowsAgainSoon() {
  if (helperWindow != nullptr) ::PostMessageW(helperWindow, PlaceAgainMessage, 0, 0);
}

void MeasureTheScreenAgainSoon() {
  ForgetScreenMetrics();
  // Each window is told of a new DPI, and a change of the display comes with several messages: measured once.
  if (measurePending || helperWindow == nullptr) return;
  measurePending = ::PostMessageW(helperWindow, MeasureAgainMessage, 0, 0) != 0;
}

bool EndRequested() { return endRequested; }

bool RunningUnderWine() {
  static const bool wine = [] {
    const ::HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
  }();
  return wine;
}

bool InitializeToolkit(int&, char**) {
  DeclareDpiAwareness();
  MeasureDeviceScaleAgain();  // now that the real DPI is seen
  if (!RegisterClasses()) {
    std::fprintf(stderr, "pokoracer: the game's windows could not be set up (error %lu).\n", ::GetLastError());
    return false;
  }
  // A top-level window that is never shown: it owns the dialogs and menus and receives the session's messages,
  // which message-only windows do not.
  helperWindow = ::CreateWindowExW(WS_EX_TOOLWINDOW, HelperWindowClassName, L"pokoracer", WS_POPUP, 0, 0, 0, 0, nullptr,
                                   nullptr, ModuleInstance(), nullptr);
  if (helperWindow == nullptr) {
    std::fprintf(stderr, "pokoracer: the game's windows could not be set up (error %lu).\n", ::GetLastError());
    return false;
  }
  shutDown = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  pk::SetApplicationTitle("ぽこぽこレーサー");
  ForgetScreenMetrics();
  pk::SetScreenMetricsProvider(MeasureScreenOnce);
  pk::SetScreenRemeasurer(ForgetScreenMetrics);
  pk::SetEventPump(&eventPump);
  pk::SetDefaultModalHandler(DefaultModal);
  return true;
}

void ShutdownToolkit() {
  Form::UnloadAll();
  ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  pk::SetEventPump(nullptr);
  pk::SetScreenMetricsProvider(nullptr);
  pk::SetDefaultModalHandler(nullptr);
  if (helperWindow != nullptr) ::DestroyWindow(helperWindow);
  helperWindow = nullptr;
  measurePending = false;  // the message went with the window
  // The classes go with the windows, so the toolkit can be started again in the same process.
  ::UnregisterClassW(ImageWindowClassName, ModuleInstance());
  ::UnregisterClassW(HelperWindowClassName, ModuleInstance());
  ReleaseDesignFonts();
  if (shutDown != nullptr) ::SetEvent(shutDown);
}

void SetEndRequestHandler(std::function<void()> handler) { endRequestHandler = std::move(handler); }

void DoEvents() { pk::ProcessPendingEvents(); }

void FlushWindowSystem() { ::GdiFlush(); }

std::string App::Title() { return pk::ApplicationTitle(); }

namespace {
// Whether a foreground window may be another program's fullscreen window: not the desktop's, not the game's own.
// A window's process and class never change, so each window is judged once: under Wine every question about another
// process's window is a round trip to the wineserver, and the game asks on every pass.
bool MayCoverTheGame(win::HWND foreground) {
  static win::HWND judged = nullptr;
  static bool mayCover = false;
  if (foreground == judged) return mayCover;
  judged = foreground;
  mayCover = false;
  if (foreground == ::GetShellWindow() || foreground == ::GetDesktopWindow()) return mayCover;
  win::DWORD process = 0;
  ::GetWindowThreadProcessId(foreground, &process);
  if (process == ::GetCurrentProcessId()) return mayCover;
  wchar_t className[32] = {};
  ::GetClassNameW(foreground, className, 32);
  mayCover = std::wstring_view(className) != L"WorkerW" && std::wstring_view(className) != L"Progman";
  return mayCover;
}
}  // namespace

// A fullscreen window of another program is in the foreground and covers the game's monitor.
bool ScreenCoveredByFullscreen() {
  const win::HWND foreground = ::GetForegroundWindow();
  if (foreground == nullptr || !MayCoverTheGame(foreground)) return false;
  win::RECT window{};
  if (!::GetWindowRect(foreground, &window)) return false;
  const win::RECT screen = GameMonitorRect();
  return window.left <= screen.left && window.top <= screen.top && window.right >= screen.right &&
         window.bottom >= screen.bottom;
}
