// The modal seam: scripted answers, the backend's default handler, the request history and MessageBox.
#include "win32/MessageBox.h"

#include <deque>
#include <utility>

namespace {
struct ModalState {
  ModalHandler defaultHandler;
  std::deque<ModalHandler> queuedAnswers;
  std::vector<ModalRequest> history;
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

void QueueModalAnswer(ModalHandler answer) { State().queuedAnswers.push_back(std::move(answer)); }

void ClearModalAnswers() { State().queuedAnswers.clear(); }

std::size_t QueuedModalAnswerCount() { return State().queuedAnswers.size(); }

const std::vector<ModalRequest>& ModalHistory() { return State().history; }

void ClearModalHistory() { State().history.clear(); }

// The answer is taken off the queue before it runs, so a handler that opens another modal request (a dialog
// showing a message box) gets the next answer rather than its own.
int RunModal(const ModalRequest& request) {
  ModalState& state = State();
  state.history.push_back(request);
  if (!state.queuedAnswers.empty()) {
    ModalHandler answer = std::move(state.queuedAnswers.front());
    state.queuedAnswers.pop_front();
    if (answer) return answer(request);
  }
  if (state.defaultHandler) {
    const ModalHandler handler = state.defaultHandler;
    return handler(request);
  }
  return SafeAnswer(request);
}

int MessageBox(HWND, const std::string& text, const std::string& caption, UINT type) {
  return RunModal(ModalRequest{ModalKind::MessageBox, text, caption, type, {}});
}

void SetApplicationTitle(std::string title) { State().applicationTitle = std::move(title); }

const std::string& ApplicationTitle() { return State().applicationTitle; }
