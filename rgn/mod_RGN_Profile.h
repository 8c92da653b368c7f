// The core of the two profile helpers through which all access to the game's INI file goes, and that file's path.
// The rest of the program calls them through the facade (mod_RGN_UserFunction).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class ExclusiveFileLock;

namespace mod_RGN_Profile {

// Keys of one section and the values to write to them, in the order they are written.
using ProfileEntries = std::vector<std::pair<std::string, std::string>>;

// The INI file: the executable's base name and ".ini". Beside the executable when its folder is the player's own
// (TrustOfFolder: other users can neither put files into it nor replace them) and a file of that name is already
// there or the folder takes new files. Otherwise in the player's data folder "pokoracer" (UserDataFolder), made on
// the first write, when that folder and the data home holding it are the player's own or still missing. With no
// data folder at all (no usable HOME) it stays beside an executable in a folder of the player's own. "" when
// there is no such place: the game then reads an empty table and stores nothing.
std::string ProfileFilePath();

// The value of [section] key in the INI file, with leading and trailing spaces removed; "" when the file, the
// section or the key is missing. Values longer than 510 bytes arrive cut to 510 bytes.
std::string ReadProfileValue(const std::string& section, const std::string& key);

// The values of `keys` in [section], each as ReadProfileValue gives it, from one reading of the file.
std::vector<std::string> ReadProfileValues(const std::string& section, const std::vector<std::string>& keys);

// Writes [section] key=value to the INI file (an empty value writes "key="): WriteProfileValues with one entry.
bool WriteProfileValue(const std::string& section, const std::string& key, const std::string& value);

// Writes every entry into [section] in one replacement of the INI file, holding the ProfileWriteLock while it does,
// first creating the player's data folder when the file lives there. Returns false when the file could not be
// written (no place for it, a folder closed to the player, a full disk, a link that is not followed, the lock
// held elsewhere for too long); the file is then as it was, without any of the entries.
bool WriteProfileValues(const std::string& section, const ProfileEntries& entries);

// While an object of this class lives with Held() true, no other process (another copy of the game) writes the
// INI file through these helpers, so a read, a decision on what it holds and the write of that decision happen as
// one step. It takes an exclusive lock on a lock file beside the INI file (".<file name>.lock", kept there),
// waiting at most kLockWait for a copy that holds it; the player's data folder is made first when the file lives
// there. Objects nest within one thread: an inner one, and the writes made under an outer one, use the outer's
// lock. Held() is false when there is no place for the file, the lock file cannot be made, or the wait ran out.
class ProfileWriteLock {
 public:
  ProfileWriteLock();
  ~ProfileWriteLock();
  ProfileWriteLock(const ProfileWriteLock&) = delete;
  ProfileWriteLock& operator=(const ProfileWriteLock&) = delete;

  bool Held() const { return held_; }

 private:
  std::unique_ptr<ExclusiveFileLock> lock_;
  bool held_ = false;
};

// The longest a writer waits for another copy's lock: a record takes milliseconds, so a lock held this long
// belongs to a copy that is stuck, and the score is reported as not stored instead of freezing the game.
inline constexpr int kLockWaitMilliseconds = 2000;

}  // namespace mod_RGN_Profile
