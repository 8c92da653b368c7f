// Game windows' roles as window properties holding global atoms, readable from any process of the session.
#include "Win32Role.h"

void PublishWindowRole(win::HWND window, std::string_view role) {
  if (window == nullptr || role.empty()) return;
  const std::wstring name = Wide(role);
  ::ATOM atom = ::GlobalFindAtomW(name.c_str());
  if (atom == 0) atom = ::GlobalAddAtomW(name.c_str());
  if (atom != 0) {
    ::SetPropW(window, WindowRoleProperty, reinterpret_cast<::HANDLE>(static_cast<::ULONG_PTR>(atom)));
  }
}
