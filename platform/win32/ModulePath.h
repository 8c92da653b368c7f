// Where the running executable lives: its folder and its base name, with an override for tests.
#pragma once

#include <string>

// The folder holding the executable, without a trailing "/" (only the root folder is "/" itself).
std::string ExecutableFolder();
// The executable's file name without its extension ("pokoracer" for /usr/games/pokoracer).
std::string ExecutableBaseName();
// Makes the two functions above describe `fullPath` instead of the running executable; an empty path restores
// the real one.
void SetExecutablePathForTesting(std::string fullPath);
// True while SetExecutablePathForTesting is in effect.
bool ExecutablePathIsForTesting();
