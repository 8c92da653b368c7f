// The game's prompts as message boxes that do not take the keyboard until they are clicked, and the closing of
// whatever modal window is open when the session asks the program to end.
#include "Win32Internal.h"
#include "Win32Role.h"
#include "toolkit/App.h"

namespace {
// The game's prompts appear while the player may be typing into another window, so they never take the keyboard:
// shown without activation they are answered with the mouse, and take Enter and Escape once the player has clicked
// them. A hook on the thread's window calls refuses every activation of the box that does not come from a click on
// it (a background program on Windows could not take the foreground anyway; Wine would give it).
::HHOOK promptHook = nullptr;
win::HWND promptWindow = nullptr;
bool promptClicked = false;

bool OnPrompt(win::HWND window) {
  return promptWindow != nullptr && (window == promptWindow || ::IsChild(promptWindow, window));
}

// Under Wine a click on the framed box reaches the program first as the window manager's offer of the focus, which
// Wine makes a plain activation, and only then as the press; and Wine 8 gives the X keyboard focus to a framed window
// only when it takes such an offer. An offer made while the pointer is on the box is taken for the click's: the box
// shows in the middle of the screen, away from the game's windows under the player's pointer.
bool PointerOnPrompt() {
  ::POINT pointer{};
  win::RECT box{};
  return ::GetCursorPos(&pointer) && ::GetWindowRect(promptWindow, &box) && ::PtInRect(&box, pointer);
}

::LRESULT CALLBACK PromptHook(int code, ::WPARAM wParam, ::LPARAM lParam) {
  if (code == HCBT_CREATEWND && promptWindow == nullptr) {
    const auto* create = reinterpret_cast<const ::CBT_CREATEWNDW*>(lParam);
    // The message box's own window is the first top-level dialog made while the prompt opens.
    if (create->lpcs->hwndParent == nullptr || (create->lpcs->style & WS_CHILD) == 0) {
      promptWindow = reinterpret_cast<win::HWND>(wParam);
      PublishWindowRole(promptWindow, "prompt");
    }
  } else if (code == HCBT_ACTIVATE && reinterpret_cast<win::HWND>(wParam) == promptWindow && !promptClicked) {
    const auto* activate = reinterpret_cast<const ::CBTACTIVATESTRUCT*>(lParam);
    if (!activate->fMouse && !(RunningUnderWine() && PointerOnPrompt())) return 1;  // refused
    promptClicked = true;
  } else if (code == HCBT_SETFOCUS && !promptClicked && OnPrompt(reinterpret_cast<win::HWND>(wParam))) {
    return 1;
  }
  return ::CallNextHookEx(promptHook, code, wParam, lParam);
}
}  // namespace

int ShowPrompt(const pk::ModalRequest& request) {
  const bool yesNo = (request.flags & MB_TYPEMASK) == MB_YESNO;
  win::UINT style = yesNo ? MB_YESNO : MB_OK;
  if (yesNo && (request.flags & MB_DEFMASK) == MB_DEFBUTTON2) style |= MB_DEFBUTTON2;
  // Above the game's windows, which stay on top, and holding all of them while it is open.
  style |= MB_TOPMOST | MB_TASKMODAL;
  const std::wstring text = Wide(request.text);
  const std::wstring title = Wide(request.title.empty() ? pk::ApplicationTitle() : request.title);
  promptWindow = nullptr;
  promptClicked = false;
  promptHook = ::SetWindowsHookExW(WH_CBT, PromptHook, nullptr, ::GetCurrentThreadId());
  const int answer = ::MessageBoxW(nullptr, text.c_str(), title.c_str(), style);
  if (promptHook != nullptr) ::UnhookWindowsHookEx(promptHook);
  promptHook = nullptr;
  promptWindow = nullptr;
  if (yesNo) return answer == IDNO ? IDNO : IDYES;
  return IDOK;
}

void CloseModalWindows() {
  CloseOpenMenu();
  if (promptWindow != nullptr && ::IsWindow(promptWindow)) {
    // A Yes/No box has no close command: it is ended with the answer that lets the program go on to its end.
    ::EndDialog(promptWindow, IDNO);
  }
  if (formBeingShownModally != nullptr) formBeingShownModally->Unload();
}
