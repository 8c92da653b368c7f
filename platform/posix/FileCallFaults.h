// A seam for tests: makes the system calls through which a file is replaced fail as a full disk or a failing
// device would, one call at a time. Only tests set it; the program never does.
#pragma once

#include <functional>

// The calls of one replacement (ReplaceFileAtomically), in the order they are made: each write of the new bytes,
// the fsync of the temporary file, its close, then the rename over the old file.
enum class FileCall { Write, Fsync, Close, Rename };

// Asked before each such call: an errno value makes the call fail with it without being made (a close is still
// made, so no descriptor leaks, and then reported as failed); 0 lets the call go ahead. An empty function, the
// reset, lets every call go ahead.
void SetFileCallFaultsForTesting(std::function<int(FileCall)> fault);
