// The modal seam: the modal filter, the backend's default handler, the unattended answers and MessageBox.
#include "win32/MessageBox.h"

#include <utility>

#include "win32/ModalFilter.h"

namespace pk {

namespace {
struct ModalState {
  ModalFilter filter;
  ModalHandler defaultHandler;
  std::string applicationTitle = "pokoracer";
};

ModalState& State() {
  static ModalState state;
  return state;
}

// What an unattended prompt answers: the default button of a message box, no choice for a menu.
int SafeAnswer(const ModalRequest& request) {
  switch (request.kind) {
    case ModalKind::MessageBox:
      if ((request.flags & MB_TYPEMASK) != MB_YESNO) return IDOK;
      return (request.flags & MB_DEFMASK) == MB_DEFBUTTON2 ? IDNO : IDYES;
    case ModalKind::PopupMenu:
      return -1;
    case ModalKind::Dialog:
      return 0;
  }
  return 0;
}
}  // namespace

void SetDefaultModalHandler(ModalHandler handler) { State().defaultHandler = std::move(handler); }

void SetModalFilter(ModalFilter filter) { State().filter = std::move(filter); }

// Handlers are copied before they run, so one that replaces the handler or the filter does not destroy itself.
int RunModal(const ModalRequest& request) {
  const ModalHandler next = [](const ModalRequest& passed) {
    const ModalHandler handler = State().defaultHandler;
    return handler ? handler(passed) : SafeAnswer(passed);
  };
  if (const ModalFilter filter = State().filter) return filter(request, next);
  return next(request);
}

int MessageBox(HWND, const std::string& text, const std::string& caption, UINT type) {
  return RunModal(ModalRequest{ModalKind::MessageBox, text, caption, type, {}});
}

void SetApplicationTitle(std::string title) { State().applicationTitle = std::move(title); }

const std::string& ApplicationTitle() { return State().applicationTitle; }

}  // namespace pk
