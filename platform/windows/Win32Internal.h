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

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Picture.h"
#include "toolkit/Window.h"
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

// A rectangle of the persistent image, in its pixels.
struct PixelArea {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left >= right || top >= bottom; }
  PixelArea Intersected(const PixelArea& other) const;
  PixelArea United(const PixelArea& other) const;
  bool operator==(const PixelArea&) const = default;
};

// What has been drawn on a window's image since it was last cleared, and the colour it was cleared to, so that
// clearing a wide canvas on every tick touches only the few pieces drawn on it.
struct ImageUse {
  std::vector<PixelArea> parts;  // empty with a non-empty `drawn`: only the bounding rectangle is known
  PixelArea drawn;
  std::optional<std::uint32_t> clearedTo;  // unknown until the first clear: the whole image counts as drawn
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
  const std::uint32_t* Row(int y) const { return bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
  PixelArea Rect() const { return {0, 0, width, height}; }
  void Fill(const PixelArea& area, std::uint32_t colour);

  int width = 0;
  int height = 0;
  std::uint32_t* bits = nullptr;
  win::HDC dc = nullptr;
  ::HBITMAP bitmap = nullptr;
  win::HGDIOBJ previous = nullptr;
};

// Most of the game's drawing repeats itself: a course piece cleared and painted again at the same snapped pixel,
// the car's frame painted over the same frame. Each drawing call saves the pixels it is about to change; when the
// pass hands its drawing to the window system, only the parts whose pixels differ from the saved ones are
// repainted, and a part that ends as it was sends nothing (under Wine every invalidation is a round trip to the
// server).
class ImageChanges {
 public:
  // Saves the pixels of `area` (clipped to the image) that are not saved yet; call before changing them, with
  // GDI's pending drawing flushed.
  void BeforeDrawing(const PersistentImage& image, const PixelArea& area);
  // Everything may have changed (a fill of the whole image, a resize): the whole image is repainted.
  void WholeImageChanged() { whole_ = true; }
  bool Pending() const { return whole_ || !parts_.empty(); }
  // The saved parts whose pixels now differ, none overlapping another (the whole image after WholeImageChanged),
  // and forgets what was saved.
  std::vector<PixelArea> TakeChangedParts(const PersistentImage& image);

 private:
  void Save(const PersistentImage& image, const PixelArea& part);
  // `pieces` minus `cut`, in place: each piece that `cut` overlaps is replaced by up to four pieces around it.
  static void Subtract(std::vector<PixelArea>& pieces, const PixelArea& cut, std::vector<PixelArea>& scratch);

  struct SavedPart {
    PixelArea rect;
    std::size_t offset;  // of its first pixel in `pixels_`, row after row
  };
  bool whole_ = false;
  std::vector<SavedPart> parts_;
  std::vector<std::uint32_t> pixels_;  // kept allocated from pass to pass
  std::vector<PixelArea> fresh_, scratch_;
};

struct ControlImpl;

struct WindowImpl final : pk::NativeWindow, pk::DrawingSurface {
  WindowImpl(Window& ownerWindow, bool isTopLevel);
  ~WindowImpl() override;

  // NativeWindow
  void ApplyWindowShape(const std::vector<pk::RECT>* rects, bool redraw) override;
  void RaiseToTopmost(bool show) override;
  void MoveWindowPx(int x, int y) override;
  void ResizeWindowPx(int width, int height) override;
  // DrawingSurface
  void FillRects(const std::vector<pk::RECT>& rects, pk::COLORREF color) override;

  // Call before drawing into `area` of the image: the area is repainted at the next commit and remembered for the
  // next clear. A clear draws nothing a later clear must remove.
  void BeforeDrawing(const PixelArea& area);
  void BeforeClearing(const PixelArea& area);
  void WholeImageChanged();
  // Asks the window system to repaint what was drawn since the last commit.
  void CommitDrawing();

  void ResizeImage(int widthPx, int heightPx);
  // Gives a dialog the frame the player can resize it by, keeping its client size.
  void UseSizableFrame();
  void ShowWindow();
  void HideWindow();
  bool IsVisible() const;
  // The client size in the game's pixels.
  int ClientWidth() const;
  int ClientHeight() const;

  // Paints the image, the form's lightweight controls and the labels' texts into `target` (window pixels).
  void Paint(win::HDC target, const win::RECT& area);
  void PaintBeyondImage(win::HDC target, const win::RECT& area);

  Window& window;
  bool topLevel;
  bool gameWindow = false;
  bool dialog = false;
  win::HWND native = nullptr;
  PersistentImage image;
  ImageUse imageUse;
  ImageChanges changes;  // drawn since the last commit
  WindowTraffic traffic;
  pk::HWND hwnd = 0;
  pk::HDC hdc = 0;
  bool shaped = false;
  std::vector<pk::RECT> shapeRects;
  std::optional<::POINT> lastMove;
  bool sizeHeld = false;  // the image's size covers the work area, so the native window keeps its last one
  // The form's windowless controls (labels, images, lines) in creation order: painted in that order and
  // hit-tested from the last one back.
  std::vector<ControlImpl*> controls;
  ControlImpl* pressedControl = nullptr;  // the label that holds the mouse capture
  std::function<void(int button)> mouseDown;
  std::function<void()> closeRequested;
  std::function<void(int id)> command;
};

// A windowless control of a form, painted and hit-tested by the form's window; a button is a real child window.
struct ControlImpl {
  enum class Kind { Label, Image, Line, Button };
  ControlImpl(Kind controlKind, WindowImpl& parentWindow, PixelArea where);
  ~ControlImpl();
  ControlImpl(const ControlImpl&) = delete;
  ControlImpl& operator=(const ControlImpl&) = delete;

  Kind kind;
  WindowImpl* parent;
  PixelArea area;  // in the form's client pixels
  Label* label = nullptr;
  Picture picture;
  LineDesign line;
  win::HWND button = nullptr;
  ::HFONT buttonFont = nullptr;
  void Invalidate() const;
};

// Pixels of the game per pixel of the screen: 1, or the whole-number enlargement of a high-DPI screen.
int DeviceScale();
int TwipsToPx(double twips, bool vertical);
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
void CommitWindowDrawing();
// Every top-level window of the game that is shown, for modal windows that hold the game while they are open.
std::vector<win::HWND> GameTopLevelWindows();

// The screen metrics are measured again when next asked for.
void ForgetScreenMetrics();
// The same, once they were measured half a second ago or longer: the event pump's check for a taskbar or panel
// that came or went without a message about it.
void ForgetOldScreenMetrics();
// Where the game's screen coordinates start: the primary monitor's top-left corner in screen pixels.
::POINT GameOrigin();
// The metrics of the primary monitor, measured once per event pass (see Win32WorkArea.cpp).
pk::ScreenMetrics MeasureScreenOnce();

// The cursor over labels that ask for the hand; null until a cursor file was decoded.
::HCURSOR HandCursorHandle();

int RunFormModally(Form& form);
extern Form* formBeingShownModally;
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
