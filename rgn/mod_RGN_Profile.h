// The core of the two profile helpers through which all access to the game's INI file goes, and that file's path.
// The rest of the program calls them through the facade (mod_RGN_UserFunction).
#pragma once

#include <string>

namespace mod_RGN_Proc {

// The executable's folder, "/", the executable's base name and ".ini".
std::string ProfileFilePath();

// The value of [section] key in the INI file, with leading and trailing spaces removed; "" when the file, the
// section or the key is missing. Values longer than 510 bytes arrive cut to 510 bytes.
std::string ReadProfileValue(const std::string& section, const std::string& key);

// Writes [section] key=value to the INI file (an empty value writes "key="). A failed write goes unnoticed.
void WriteProfileValue(const std::string& section, const std::string& key, const std::string& value);

}  // namespace mod_RGN_Proc
