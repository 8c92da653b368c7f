// UTF-8 paths and texts of the shared code as the UTF-16 the W calls take, and back; internal to platform/windows.
#pragma once

#include <string>
#include <string_view>

namespace pk {

// UTF-8 as UTF-16; invalid sequences become U+FFFD, as the system's converter makes them.
std::wstring WideText(std::string_view text);
// UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string NarrowText(std::wstring_view text);
// A "/"-separated path of the shared code as a Windows path: UTF-16 with "\" separators.
std::wstring WidePath(std::string_view path);
// A Windows path as the shared code writes paths: UTF-8 with "/" separators.
std::string NarrowPath(std::wstring_view path);

}  // namespace pk
