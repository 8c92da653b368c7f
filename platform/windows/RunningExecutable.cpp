// The running executable's path on Windows, from GetModuleFileNameW, as a UTF-8 path with "/" separators.
#include "win32/RunningExecutable.h"

#include <vector>

#include "NativeWindows.h"
#include "WidePath.h"

// A path longer than the buffer comes back cut to its size (with ERROR_INSUFFICIENT_BUFFER): the buffer grows until
// the whole path fits. Folder names in any script survive, since the wide path is converted to UTF-8.
std::string RunningExecutablePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const win::DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<win::DWORD>(buffer.size()));
    if (length == 0) return "./pokoracer.exe";
    if (length < buffer.size()) return pk::NarrowPath(std::wstring_view(buffer.data(), length));
    if (buffer.size() >= 32768) return "./pokoracer.exe";
    buffer.resize(buffer.size() * 2);
  }
}
