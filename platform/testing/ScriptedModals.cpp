// The modal filter of the tests: it records every request and answers from the queue of scripted answers.
#include "testing/ScriptedModals.h"

#include <deque>
#include <utility>

#include "win32/ModalFilter.h"

namespace {
struct Script {
  std::deque<ModalHandler> queuedAnswers;
  std::vector<ModalRequest> history;
};

Script& TheScript() {
  static Script script;
  return script;
}

// The answer is taken off the queue before it runs, so a handler that opens another modal request (a dialog
// showing a message box) gets the next answer rather than its own.
int AnswerFromScript(const ModalRequest& request, const ModalHandler& next) {
  Script& script = TheScript();
  script.history.push_back(request);
  if (!script.queuedAnswers.empty()) {
    ModalHandler answer = std::move(script.queuedAnswers.front());
    script.queuedAnswers.pop_front();
    if (answer) return answer(request);
  }
  return next(request);
}

// Installed before main runs in every test program that uses the script, so the history holds every request.
[[maybe_unused]] const bool filterInstalled = (SetModalFilter(AnswerFromScript), true);
}  // namespace

void QueueModalAnswer(ModalHandler answer) { TheScript().queuedAnswers.push_back(std::move(answer)); }

void ClearModalAnswers() { TheScript().queuedAnswers.clear(); }

std::size_t QueuedModalAnswerCount() { return TheScript().queuedAnswers.size(); }

const std::vector<ModalRequest>& ModalHistory() { return TheScript().history; }

void ClearModalHistory() { TheScript().history.clear(); }
