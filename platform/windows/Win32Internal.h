// Private declarations shared by the Win32 backend's files: the backend sides of pictures, windows and controls.
//
// Our headers come first and <windows.h> after them (through NativeWindows.h), so in this backend the real API is
// written win::HWND, win::RECT, ::CreateWindowExW and ours pk::HWND, pk::RECT: an unqualified name that both declare is
// ambiguous here.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/BackendWindow.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Picture.h"
#include "toolkit/Window.h"
#include "toolkit/WindowImpl.h"
#include "win32/DeviceContext.h"
#include "win32/MessageBox.h"
#include "win32/SystemMetrics.h"
#include "win32/Windows.h"

#include "windows/NativeWindows.h"

namespace win {
// The real headers' HWND_TOPMOST and HWND_TOP cast to the renamed type, so they are spelt out here.
inline const HWND TopMost = reinterpret_cast<HWND>(static_cast<::INT_PTR>(-1));
inline const HWND Top = nullptr;
}  // namespace win

// A decoded picture: 32-bit pixels (0x00RRGGBB, rows top-down); an icon file also keeps its icon handle.
struct PictureData {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  ::HICON icon = nullptr;
  ~PictureData();
};

// The persistent image: a top-down 32-bit DIB section selected into a memory device context of its own.
struct PersistentImage {
  PersistentImage() = default;
  ~PersistentImage();
  PersistentImage(const PersistentImage&) = delete;
  PersistentImage& operator=(const PersistentImage&) = delete;

  // A new image of that size holding the old one's pixels at its top-left corner, the rest in `fill`.
  void Resize(int width, int height, std::uint32_t fill);
  std::uint32_t* Row(int y) { return bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
  PixelArea Rect() const { return {0, 0, width, height}; }
  void Fill(const PixelArea& area, std::uint32_t colour);

  int width = 0;
  int height = 0;
  std::uint32_t* bits = nullptr;
  win::HDC dc = nullptr;
  ::HBITMAP bitmap = nullptr;
  win::HGDIOBJ previous = nullptr;
};

struct ControlImpl;

// The Win32 side of a window: a window of the game's class whose procedure paints the image, the form's
// windowless controls and the labels' texts, and routes the mouse.
class Win32NativeWindow final : public BackendWindow {
 public:
  Win32NativeWindow(WindowImpl& windowModel, const NativeWindowRequest& request);
  ~Win32NativeWindow() override;

  BACKEND_WINDOW_OVERRIDES;

  // Paints the image, the form's lightweight controls and the labels' texts into `target` (window pixels).
  void Paint(win::HDC target, const win::RECT& area);

  WindowImpl& model;
  const bool dialog;
  win::HWND native = nullptr;
  PersistentImage image;
  // The form's controls in creation order: the windowless ones (labels, images, lines) are painted in that order
  // and hit-tested from the last one back; buttons are windows of their own, laid out again at a new scale.
  std::vector<ControlImpl*> controls;
  ControlImpl* pressedControl = nullptr;  // the label that holds the mouse capture
  std::function<void(int id)> command;

 private:
  // Where the window stands for a place of the game: in screen pixels (top level) or its parent's (child).
  ::POINT ScreenPlace(int x, int y) const;
  void PaintBeyondImage(win::HDC target, const win::RECT& area);
  // Gives a dialog the frame the player can resize it by, keeping its client size.
  void UseSizableFrame();

  bool sizeHeld_ = false;  // the image's size covers the work area, so the native window keeps its last one
};

// The Win32 side of a form's or picture box's window.
Win32NativeWindow& NativeOf(Window& window);

// A windowless control of a form, painted and hit-tested by the form's window; a button is a real child window.
struct ControlImpl {
  enum class Kind { Label, Image, Line, Button };
  ControlImpl(Kind controlKind, Win32NativeWindow& parentWindow, PixelArea where);
  ~ControlImpl();
  ControlImpl(const ControlImpl&) = delete;
  ControlImpl& operator=(const ControlImpl&) = delete;

  Kind kind;
  Win32NativeWindow* parent;
  PixelArea area;  // in the form's client pixels
  Label* label = nullptr;
  Picture picture;
  LineDesign line;
  win::HWND button = nullptr;
  FontSpec buttonFont;  // a button's font, made again at each device scale
  void Invalidate() const;
};

// Pixels of the screen per pixel of the game: 1, or the whole-number enlargement of a high-DPI screen, as last
// measured (Win32DeviceScale.cpp).
int DeviceScale();
// Measures the device scale from the system's DPI as it is now; true when it differs from the one measured before.
bool MeasureDeviceScaleAgain();
// For tests: the DPI the scale is measured from in place of the system's, which Wine never changes while a program
// runs; 0 for the system's own again.
void SetSystemDpiForTesting(int dpi);
std::uint32_t ToPixel(pk::COLORREF color);
win::COLORREF ToNativeColor(pk::COLORREF color);
// Our UTF-8 as UTF-16 for the W calls, and back.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// The GDI font for the design's font: the design's face when installed, else its English name, else the system's
// UI font; `scale` enlarges it for drawing at screen pixels. Crisp text is drawn without antialiasing. Fonts are
// made once per design and kept until the toolkit shuts down (a game uses a handful), so callers never delete them.
enum class TextRendering { Crisp, Smooth };
::HFONT DesignFont(const FontSpec& design, TextRendering rendering, int scale = 1);
void ReleaseDesignFonts();

// The window classes and the hidden window that owns menus and receives the session's messages.
::HINSTANCE ModuleInstance();
const wchar_t* GameWindowClass();
win::HWND HelperWindow();
::LRESULT CALLBACK ImageWindowProc(win::HWND window, win::UINT message, ::WPARAM wParam, ::LPARAM lParam);

// Commits the drawing of every window that has drawn since the last commit; the event pump calls it before
// events are processed, and every modal window before it opens.
inline void CommitWindowDrawing() { CommitPendingDrawing(); }
// Every top-level window of the game, for modal windows that hold the game while they are open.
std::vector<win::HWND> GameTopLevelWindows();

// The screen metrics are measured again when next asked for.
void ForgetScreenMetrics();
// The same, once they were measured half a second ago or longer: the event pump's check for a taskbar or panel
// that came or went without a message about it.
void ForgetOldScreenMetrics();
// Where the game's screen coordinates start: the primary monitor's top-left corner in screen pixels.
::POINT GameOrigin();
// The primary monitor in device pixels, as last measured.
win::RECT GameMonitorRect();
// Sends every game window to its place again from the message loop, after the screen's origin moved.
void PlaceWindowsAgainSoon();
// The system told of a new display, DPI or setting: the screen is measured again, and when the device scale has
// changed every window is rebuilt at the new one, once, from the message loop.
void MeasureTheScreenAgainSoon();
// Sets every button of the game's windows in its place and font at the device scale (Win32Controls.cpp).
void LayOutButtonsAtTheScale();
// The metrics of the primary monitor, measured once per event pass (see Win32WorkArea.cpp).
pk::ScreenMetrics MeasureScreenOnce();

// The cursor over labels that ask for the hand; null until a cursor file was decoded.
::HCURSOR HandCursorHandle();

int RunFormModally(Form& form);
int RunPopupMenuModally(const pk::ModalRequest& request);
int ShowPrompt(const pk::ModalRequest& request);
// Closes the open prompt, menu or modal dialog, so that the code waiting for it goes on and sees the end request.
void CloseModalWindows();
// Whether the session asked the program to end; the modal loops stop waiting once it has.
bool EndRequested();
// The button that Enter presses in a dialog, or null.
win::HWND DefaultButtonOf(win::HWND dialog);
// Ends the popup menu that is open, if any.
void CloseOpenMenu();
// Whether the program runs under Wine, for the few places where Wine's window manager bridge needs a hand.
bool RunningUnderWine();
