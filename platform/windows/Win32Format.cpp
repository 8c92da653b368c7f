// Locale-dependent formatting from the user's locale settings.
#include "Win32Internal.h"
#include "toolkit/Format.h"

std::string LocaleDecimalSeparator() {
  wchar_t separator[8] = {};
  if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1) return ".";
  return Utf8(separator);
}
