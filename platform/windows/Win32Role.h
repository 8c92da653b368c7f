// The role a game window publishes for tests and for the player's window rules: a window property holding a
// global atom of the role's name.
#pragma once

#include <string_view>

#include "Win32Internal.h"

// The window property's name; its value is a global atom whose name is the role ("car", "prompt", ...).
inline constexpr const wchar_t* WindowRoleProperty = L"PokoracerRole";

// Sets WINDOW's role property; an empty role sets none. The atom is looked up before it is added, so loading a form
// again and again keeps one reference to it instead of counting up.
void PublishWindowRole(win::HWND window, std::string_view role);
