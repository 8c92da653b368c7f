// Profile strings in INI files, with the Windows behaviour the game relies on and crash-safe writes.
#pragma once

#include <string>
#include <vector>

#include "Win32Types.h"

namespace pk {

// Reads [section] key= into `buffer` (at most size - 1 characters, NUL-terminated). Section and key names
// compare case-insensitively; a missing file, section or key yields `defaultValue` (or "" when null) without its
// trailing spaces and matching quotes. Returns the number of characters copied, without the NUL. A null section or
// key also yields the default: the game never lists names, so that is not offered. The file is read as Windows
// reads it: lines may end in a lone CR, a value in matching quotes reads without them, a line "key" without "=" is
// the key without a value (it reads as the default and hides a later "key=" line), and a
// UTF-16LE file with its byte-order mark is read as text, handed out in UTF-8 (one so marked that is not UTF-16
// reads as missing). A file of more than 16 MiB or 65536 lines, and a symbolic link that is not followed
// (ResolveWriteTarget), read as missing too.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size,
                               const char* fileName);

// Writes [section] key=value, creating the file, section and key when missing and keeping every other line.
// A null value deletes the key, a null key deletes the section. The file is replaced atomically (a temporary
// file in the same folder, flushed, then renamed over the old one). Returns FALSE when the file could not be
// written; the old file is then unchanged. New lines take the file's own line ends; a new file gets "\r\n".
// A UTF-16LE file (with its byte-order mark) is written back in UTF-16LE, and `value` and the names are then taken
// as UTF-8; one that is not, or a file marked as UTF-16LE that is not UTF-16, is refused. So is a write to a file
// that cannot be read (too large, too many lines, a link that is not followed) and one that would make the file
// larger than a read takes.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName);

// One key and the value WritePrivateProfileKeysA writes to it.
struct ProfileKeyValue {
  std::string key;
  std::string value;
};

// Writes each entry into [section] in the order given, exactly as that many calls of WritePrivateProfileStringA
// would, but in one replacement of the file: afterwards the file holds all of them or, when FALSE is returned
// (any entry refused, the file not writable), none, as it was. An empty list writes nothing and returns TRUE.
BOOL WritePrivateProfileKeysA(const char* section, const std::vector<ProfileKeyValue>& entries, const char* fileName);

// The values of `keys` in [section], from one reading of the file: element i is what GetPrivateProfileStringA
// with no default and a buffer of `size` characters copies for keys[i] (at most size - 1 characters; "" for a
// missing file, section or key).
std::vector<std::string> GetPrivateProfileKeysA(const char* section, const std::vector<std::string>& keys, DWORD size,
                                                const char* fileName);

}  // namespace pk
