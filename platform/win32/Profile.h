// Profile strings in INI files, with the Windows behaviour the game relies on and crash-safe writes.
#pragma once

#include "Win32Types.h"

// Reads [section] key= into `buffer` (at most size - 1 characters, NUL-terminated). Section and key names
// compare case-insensitively; a missing file, section or key yields `defaultValue` (or "" when null).
// Returns the number of characters copied, without the NUL. A null section or key also yields the default: the
// game never lists names, so that is not offered.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                               DWORD size, const char* fileName);

// Writes [section] key=value, creating the file, section and key when missing and keeping every other line.
// A null value deletes the key, a null key deletes the section. The file is replaced atomically (a temporary
// file in the same folder, flushed, then renamed over the old one). Returns FALSE when the file could not be
// written; the old file is then unchanged. New lines take the file's own line ends; a new file gets "\r\n".
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName);
