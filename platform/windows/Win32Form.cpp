// Forms on Win32: how a form's window presents itself, and modal dialogs in a message loop of their own.
#include "Win32Internal.h"
#include "toolkit/App.h"

WindowPresentation Form::Presentation() {
  EnsureCreated();
  const win::HWND native = NativeOf(*this).native;
  const auto style = ::GetWindowLongPtrW(native, GWL_STYLE);
  const auto exStyle = ::GetWindowLongPtrW(native, GWL_EXSTYLE);
  const bool owned = ::GetWindow(native, GW_OWNER) != nullptr;
  return {.framed = (style & WS_CAPTION) == WS_CAPTION,
          .resizable = (style & WS_THICKFRAME) != 0,
          .onTop = (exStyle & WS_EX_TOPMOST) != 0,
          .inTaskbar = (exStyle & WS_EX_APPWINDOW) != 0 || (!owned && (exStyle & WS_EX_TOOLWINDOW) == 0),
          .takesFocus = (exStyle & WS_EX_NOACTIVATE) == 0,
          .acceptsInput = ::IsWindowEnabled(native) != FALSE};
}

// The modal part of a dialog: the game's other windows take no input while it is open, and messages are handled
// until the form is hidden or unloaded (or the session asks the program to end).
int RunFormModally(Form& form) {
  form.Load();
  const win::HWND dialog = NativeOf(form).native;
  std::vector<win::HWND> disabled;
  for (win::HWND window : GameTopLevelWindows()) {
    if (window != dialog && ::IsWindowEnabled(window)) {
      ::EnableWindow(window, FALSE);
      disabled.push_back(window);
    }
  }
  form.Impl()->Show();
  ::SetForegroundWindow(dialog);
  while (form.IsLoaded() && form.Impl()->IsVisible() && !EndRequested()) {
    ::MSG message{};
    const int got = ::GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) ::PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    // Enter presses the dialog's default button, wherever in the dialog the keyboard is.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && form.IsLoaded() &&
        (message.hwnd == NativeOf(form).native || ::IsChild(NativeOf(form).native, message.hwnd))) {
      if (const win::HWND button = DefaultButtonOf(NativeOf(form).native)) {
        ::SendMessageW(button, BM_CLICK, 0, 0);
        continue;
      }
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  for (win::HWND window : disabled) {
    if (::IsWindow(window)) ::EnableWindow(window, TRUE);
  }
  return 0;
}
