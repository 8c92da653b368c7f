// The immediate end of the program, with the test hook in front of it.
#include "win32/ProgramEnd.h"

#include <cstdlib>
#include <utility>

namespace {
std::function<void(int)>& Handler() {
  static std::function<void(int)> handler;
  return handler;
}
}  // namespace

void EndProgramAtOnce(int exitCode) {
  if (const std::function<void(int)> handler = Handler()) handler(exitCode);
  // A handler that returns cannot resume the failed operation, so the end happens anyway.
  std::_Exit(exitCode);
}

void SetProgramEndHandler(std::function<void(int)> handler) { Handler() = std::move(handler); }
