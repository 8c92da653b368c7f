// Controls on Win32: run-time picture boxes, windowless labels, images and lines drawn and hit-tested by their form,
// command buttons, the window procedure that routes the mouse to them, and the hand cursor.
#include <cmath>
#include <cstring>

#include "Win32Internal.h"

namespace {
::HCURSOR handCursor = nullptr;
// Posted to a dialog that was minimised: it is shown again once the minimise has been handled.
constexpr win::UINT RestoreDialogMessage = WM_APP + 2;

win::RECT ScaledRect(const PixelArea& area) {
  const int scale = DeviceScale();
  return {area.left * scale, area.top * scale, area.right * scale, area.bottom * scale};
}

PixelArea TwipsArea(double left, double top, double width, double height) {
  const int x = TwipsToPx(left, false);
  const int y = TwipsToPx(top, true);
  return {x, y, x + TwipsToPx(width, false), y + TwipsToPx(height, true)};
}

// The label under a point of the form's client area (game pixels), the last one made on top.
ControlImpl* LabelAt(Win32NativeWindow& impl, int x, int y) {
  for (auto it = impl.controls.rbegin(); it != impl.controls.rend(); ++it) {
    ControlImpl* control = *it;
    if (control->kind != ControlImpl::Kind::Label || control->label == nullptr) continue;
    const PixelArea& a = control->area;
    if (x >= a.left && x < a.right && y >= a.top && y < a.bottom) return control;
  }
  return nullptr;
}

int ButtonOf(win::UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return 2;
    default:
      return 4;
  }
}

::POINT GamePoint(::LPARAM lParam) {
  const int scale = DeviceScale();
  const auto x = static_cast<short>(LOWORD(lParam));
  const auto y = static_cast<short>(HIWORD(lParam));
  return {static_cast<int>(std::floor(static_cast<double>(x) / scale)),
          static_cast<int>(std::floor(static_cast<double>(y) / scale))};
}

Win32NativeWindow* OwnerOf(win::HWND window) {
  return reinterpret_cast<Win32NativeWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// A press on a label goes to the label, which holds the mouse until the release; elsewhere it goes to the form.
// The handlers may unload the form, so nothing of it is touched after they ran.
void Press(Win32NativeWindow& impl, int button, ::POINT at) {
  const double tx = pk::CurrentScreenMetrics().twipsPerPixelX;
  const double ty = pk::CurrentScreenMetrics().twipsPerPixelY;
  if (ControlImpl* control = LabelAt(impl, at.x, at.y)) {
    impl.pressedControl = control;
    ::SetCapture(impl.native);
    control->label->DeliverMouseDown(button, 0, (at.x - control->area.left) * tx, (at.y - control->area.top) * ty);
    return;
  }
  if (impl.model.mouseDown) {
    const std::function<void(int)> handler = impl.model.mouseDown;
    handler(button);
  }
}

// A release keeps coming to the pressed label after the pointer has been dragged off, with a position outside it.
void Release(Win32NativeWindow& impl, int button, ::POINT at) {
  ControlImpl* control = impl.pressedControl;
  if (control == nullptr || control->label == nullptr) return;
  Label* label = control->label;
  const PixelArea area = control->area;
  if ((::GetKeyState(VK_LBUTTON) & 0x8000) == 0 && (::GetKeyState(VK_RBUTTON) & 0x8000) == 0 &&
      (::GetKeyState(VK_MBUTTON) & 0x8000) == 0) {
    impl.pressedControl = nullptr;
    ::ReleaseCapture();
  }
  const double tx = pk::CurrentScreenMetrics().twipsPerPixelX;
  const double ty = pk::CurrentScreenMetrics().twipsPerPixelY;
  label->DeliverMouseUp(button, 0, (at.x - area.left) * tx, (at.y - area.top) * ty);
}
}  // namespace

::HCURSOR HandCursorHandle() { return handCursor; }

::LRESULT CALLBACK ImageWindowProc(win::HWND window, win::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const ::CREATESTRUCTW*>(lParam);
    auto* impl = static_cast<Win32NativeWindow*>(create->lpCreateParams);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<::LONG_PTR>(impl));
    if (impl != nullptr) impl->native = window;
    return ::DefWindowProcW(window, message, wParam, lParam);
  }
  Win32NativeWindow* impl = OwnerOf(window);
  if (impl == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_MOUSEACTIVATE:
      // A click on a game window leaves the keyboard with the player's application.
      if (impl->model.gameWindow || !impl->model.topLevel) return MA_NOACTIVATE;
      break;
    case WM_NCHITTEST:
      // Picture boxes take no clicks: presses reach their form.
      if (!impl->model.topLevel) return HTTRANSPARENT;
      break;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers the whole client area: the image, and the back colour beyond it
    case WM_PAINT: {
      ::PAINTSTRUCT paint{};
      const win::HDC dc = ::BeginPaint(window, &paint);
      impl->Paint(dc, paint.rcPaint);
      ::EndPaint(window, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      Press(*impl, ButtonOf(message), GamePoint(lParam));
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      Release(*impl, ButtonOf(message), GamePoint(lParam));
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<win::HWND>(lParam) != window) impl->pressedControl = nullptr;
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        ::POINT at{};
        ::GetCursorPos(&at);
        ::ScreenToClient(window, &at);
        const int scale = DeviceScale();
        const ControlImpl* control = LabelAt(*impl, at.x / scale, at.y / scale);
        const bool hand = control != nullptr && control->label->Design().HandCursor && handCursor != nullptr;
        ::SetCursor(hand ? handCursor : ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)) /* the arrow */);
        return TRUE;
      }
      break;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && impl->command) {
        const std::function<void(int)> handler = impl->command;
        handler(LOWORD(wParam));
      }
      return 0;
    case WM_DPICHANGED:
      // The game sizes and places its windows at its own whole-number scale, so the size the system suggests for
      // the new DPI is not taken.
      MeasureTheScreenAgainSoon();
      return 0;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED && impl->dialog) ::PostMessageW(window, RestoreDialogMessage, 0, 0);
      break;
    case RestoreDialogMessage:
      ::ShowWindow(window, SW_RESTORE);
      ::SetForegroundWindow(window);
      return 0;
    case WM_CLOSE:
      // The close box of a dialog unloads its form; game windows have no close box.
      if (impl->model.closeRequested) {
        const std::function<void()> handler = impl->model.closeRequested;
        handler();
      }
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

ControlImpl::ControlImpl(Kind controlKind, Win32NativeWindow& parentWindow, PixelArea where)
    : kind(controlKind), parent(&parentWindow), area(where) {
  parent->controls.push_back(this);
}

ControlImpl::~ControlImpl() {
  if (button != nullptr) ::DestroyWindow(button);
  if (parent->pressedControl == this) parent->pressedControl = nullptr;
  std::erase(parent->controls, this);
  Invalidate();
}

void ControlImpl::Invalidate() const {
  if (parent->native == nullptr) return;
  if (kind == Kind::Line) {
    ::InvalidateRect(parent->native, nullptr, FALSE);
    return;
  }
  const win::RECT place = ScaledRect(area);
  ::InvalidateRect(parent->native, &place, FALSE);
}

PictureBox::PictureBox(Form& parent, std::string name) : parent_(parent), name_(std::move(name)) {
  // A new picture box sits at its form's top-left corner with the toolkit's default size.
  width_ = 1215;
  height_ = 1215;
  backColor_ = pk::RGB(0xF0, 0xF0, 0xF0);
  CreateNative(&parent_, WindowKind::Child);
}

PictureBox::~PictureBox() { DestroyNative(); }

void PictureBox::EnsureCreated() {}

Label::Label(Form& parent, LabelDesign design) : design_(std::move(design)), caption_(design_.Caption) {
  parent.Load();
  impl_ = std::make_unique<ControlImpl>(ControlImpl::Kind::Label, NativeOf(parent),
                                        TwipsArea(design_.Left, design_.Top, design_.Width, design_.Height));
  impl_->label = this;
  SetCaption(caption_);
}

Label::~Label() { impl_->label = nullptr; }

void Label::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  if (design_.AutoSize) {
    // An auto-sized label fits its text; a right-aligned one keeps its right edge.
    const win::HDC dc = impl_->parent->image.dc;
    const TextRendering rendering = impl_->parent->model.gameWindow ? TextRendering::Crisp : TextRendering::Smooth;
    const win::HGDIOBJ before = ::SelectObject(dc, DesignFont(design_.Font, rendering));
    const std::wstring text = Wide(caption_);
    ::SIZE size{0, 0};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, before);
    impl_->Invalidate();
    PixelArea& area = impl_->area;
    const int left = design_.Align == Alignment::Right ? area.right - size.cx : area.left;
    area = PixelArea{left, area.top, left + size.cx, area.top + metrics.tmHeight};
  }
  impl_->Invalidate();
}

double Label::Left() const { return impl_->area.left * pk::CurrentScreenMetrics().twipsPerPixelX; }

double Label::Width() const {
  return (impl_->area.right - impl_->area.left) * pk::CurrentScreenMetrics().twipsPerPixelX;
}

double Label::Height() const {
  return (impl_->area.bottom - impl_->area.top) * pk::CurrentScreenMetrics().twipsPerPixelY;
}

Image::Image(Form& parent, ImageDesign design) : design_(std::move(design)) {
  parent.Load();
  impl_ = std::make_unique<ControlImpl>(ControlImpl::Kind::Image, NativeOf(parent),
                                        TwipsArea(design_.Left, design_.Top, design_.Width, design_.Height));
  impl_->picture = design_.Image;
  impl_->Invalidate();
}

Image::~Image() = default;

namespace {
int nextButtonId = 100;
}  // namespace

CommandButton::CommandButton(Form& parent, ButtonDesign design) : design_(std::move(design)) {
  parent.Load();
  Win32NativeWindow& form = NativeOf(parent);
  impl_ = std::make_unique<ControlImpl>(ControlImpl::Kind::Button, form,
                                        TwipsArea(design_.Left, design_.Top, design_.Width, design_.Height));
  const win::RECT place = ScaledRect(impl_->area);
  const int id = nextButtonId++;
  const std::wstring caption = Wide(design_.Caption);
  impl_->button =
      ::CreateWindowExW(0, L"BUTTON", caption.c_str(),
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | (design_.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                        place.left, place.top, place.right - place.left, place.bottom - place.top, form.native,
                        reinterpret_cast<::HMENU>(std::intptr_t{id}), ModuleInstance(), nullptr);
  impl_->buttonFont = design_.Font;
  const TextRendering rendering = form.model.gameWindow ? TextRendering::Crisp : TextRendering::Smooth;
  ::SendMessageW(impl_->button, WM_SETFONT,
                 reinterpret_cast<::WPARAM>(DesignFont(design_.Font, rendering, DeviceScale())), FALSE);
  ::SetWindowLongPtrW(impl_->button, GWLP_ID, id);
  // The form routes the button's clicks here; a form has one handler per button id.
  const std::function<void(int)> earlier = form.command;
  form.command = [this, id, earlier](int clicked) {
    if (clicked == id) {
      Click();
    } else if (earlier) {
      earlier(clicked);
    }
  };
}

CommandButton::~CommandButton() = default;

void LayOutButtonsAtTheScale() {
  for (WindowImpl* impl : AllTopLevels()) {
    const Win32NativeWindow& form = NativeOf(impl->window);
    const TextRendering rendering = form.model.gameWindow ? TextRendering::Crisp : TextRendering::Smooth;
    for (const ControlImpl* control : form.controls) {
      if (control->kind != ControlImpl::Kind::Button) continue;
      const win::RECT place = ScaledRect(control->area);
      ::SendMessageW(control->button, WM_SETFONT,
                     reinterpret_cast<::WPARAM>(DesignFont(control->buttonFont, rendering, DeviceScale())), TRUE);
      ::SetWindowPos(control->button, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

void CommandButton::Click() {
  if (OnClick) OnClick();
}

// The button that Enter presses in a dialog, or null.
win::HWND DefaultButtonOf(win::HWND dialog) {
  for (win::HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if ((::GetWindowLongPtrW(child, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) return child;
  }
  return nullptr;
}

LineControl::LineControl(Form& parent, LineDesign design) : design_(std::move(design)) {
  parent.Load();
  impl_ = std::make_unique<ControlImpl>(ControlImpl::Kind::Line, NativeOf(parent), PixelArea{});
  impl_->line = design_;
  impl_->Invalidate();
}

LineControl::~LineControl() = default;

void SetHandCursorFile(std::span<const unsigned char> file) {
  // A .cur file: a 6-byte directory header, 16-byte entries (hot spot in the planes and bit-count fields, the
  // image's size and offset), then the image as a DIB. A cursor resource is the hot spot followed by that DIB.
  auto word = [&](std::size_t at) { return static_cast<unsigned>(file[at] | (file[at + 1] << 8)); };
  auto dword = [&](std::size_t at) {
    return static_cast<std::uint32_t>(file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) | (file[at + 3] << 24));
  };
  if (file.size() < 22 || word(0) != 0 || word(2) != 2 || word(4) < 1) return;
  const std::uint32_t size = dword(14);
  const std::uint32_t offset = dword(18);
  if (offset > file.size() || size > file.size() - offset || size < 40) return;
  std::vector<unsigned char> resource(4 + size);
  resource[0] = file[10];
  resource[1] = file[11];
  resource[2] = file[12];
  resource[3] = file[13];
  std::memcpy(resource.data() + 4, file.data() + offset, size);
  const ::HICON cursor = ::CreateIconFromResourceEx(resource.data(), static_cast<win::DWORD>(resource.size()), FALSE,
                                                    0x00030000, 0, 0, LR_DEFAULTCOLOR);
  if (cursor == nullptr) return;
  if (handCursor != nullptr) ::DestroyCursor(handCursor);
  handCursor = reinterpret_cast<::HCURSOR>(cursor);
}
