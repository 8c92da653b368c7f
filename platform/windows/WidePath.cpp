// UTF-8 and UTF-16 through the system's converter, and the two ways of writing a path separator.
#include "WidePath.h"

#include <algorithm>
#include <climits>

#include "NativeWindows.h"

namespace pk {

std::wstring WideText(std::string_view text) {
  // The converter takes its lengths as int and fails on zero, so empty or larger text returns an
  // empty string.
  if (text.empty() || text.size() > INT_MAX) return {};
  const int size = static_cast<int>(text.size());
  // Without a buffer the call only counts UTF-16 units; the explicit size leaves out a terminator,
  // so "é/a", 4 bytes, gives 3.
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string NarrowText(std::wstring_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int size = static_cast<int>(text.size());
  // CP_UTF8 requires the last two arguments to be null, or the call fails.
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

std::wstring WidePath(std::string_view path) {
  std::wstring wide = WideText(path);
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  return wide;
}

std::string NarrowPath(std::wstring_view path) {
  std::string narrow = NarrowText(path);
  // Bytes of multi-byte UTF-8 characters are all 0x80 or above, so only real backslashes match.
  std::replace(narrow.begin(), narrow.end(), '\\', '/');
  return narrow;
}

}  // namespace pk
