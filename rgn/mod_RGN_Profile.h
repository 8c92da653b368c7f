// The core of the two profile helpers through which all access to the game's INI file goes, and that file's path.
// The rest of the program calls them through the facade (mod_RGN_UserFunction).
#pragma once

#include <string>

namespace mod_RGN_Profile {

// The INI file: the executable's base name and ".ini", in the executable's folder when a file of that name is
// already there or the folder takes new files, otherwise in the player's data folder "pokoracer"
// (UserDataFolder). With no data folder either (no usable HOME) it stays beside the executable.
std::string ProfileFilePath();

// The value of [section] key in the INI file, with leading and trailing spaces removed; "" when the file, the
// section or the key is missing. Values longer than 510 bytes arrive cut to 510 bytes.
std::string ReadProfileValue(const std::string& section, const std::string& key);

// Writes [section] key=value to the INI file (an empty value writes "key="), first creating the player's data
// folder when the file lives there. Returns false when the file could not be written (a folder closed to the
// player, a full disk); the file is then as it was.
bool WriteProfileValue(const std::string& section, const std::string& key, const std::string& value);

}  // namespace mod_RGN_Profile
