// Ending the program at once after a fatal failure; tests replace the ending with a handler of their own.
#pragma once

#include <functional>

// Ends the process with `exitCode` without running destructors or flushing anything, unless a handler is set:
// then the handler runs and is expected to leave by an exception (a test's way to observe the end).
[[noreturn]] void EndProgramAtOnce(int exitCode);

// An empty handler restores the immediate end.
void SetProgramEndHandler(std::function<void(int)> handler);
