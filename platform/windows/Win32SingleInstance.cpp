// One game per desktop on Windows: a named mutex in the session's namespace, held until the process ends.
#include <cstdio>

#include "Win32Internal.h"
#include "toolkit/SingleInstance.h"

// The "Local\" namespace is the user's session, which is the desktop the game shows its windows on: another user's
// session may run a game of its own. The system closes the handle when the process ends, however it ends, so a
// copy that crashed never blocks the next start. The handle is deliberately never closed.
bool ClaimTheDesktop() {
  const ::HANDLE claim = ::CreateMutexW(nullptr, FALSE, L"Local\\pokoracer-game");
  if (claim == nullptr) return true;  // a system that cannot tell does not keep the player from playing
  if (::GetLastError() != ERROR_ALREADY_EXISTS) return true;
  ::CloseHandle(claim);
  std::fprintf(stderr, "pokoracer: already running on this desktop.\n");
  return false;
}
