// Text in UTF-16LE, as Windows programs save "Unicode" files, converted to and from the UTF-8 used everywhere else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// UTF-16LE bytes (without a byte-order mark) as UTF-8; nothing for an odd number of bytes or a surrogate without
// its partner.
std::optional<std::string> Utf16LeToUtf8(std::string_view bytes);
// UTF-8 as UTF-16LE bytes (without a mark); nothing when the text is not UTF-8 (a stray byte, a cut or overlong
// sequence, an encoded surrogate, a code point beyond U+10FFFF).
std::optional<std::string> Utf8ToUtf16Le(std::string_view text);
