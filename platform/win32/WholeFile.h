// Small files read whole and replaced atomically, for the profile strings; one implementation per platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct WholeFile {
  // Missing: nothing at the path (it may be created). Unusable: something is there that cannot be read as a whole
  // regular file (a folder, a FIFO, no read permission, too large), so it must be neither parsed nor replaced.
  enum class Status { Missing, Loaded, Unusable };
  Status status = Status::Missing;
  std::string bytes;
  // What a replacement takes over from the file read: on POSIX systems its owner, group and permission bits.
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::uint32_t mode = 0;
};

// Reads the file at `path`; a file longer than `maxBytes` is Unusable, and so is a symbolic link (it is never
// followed here: ResolveWriteTarget decides which links may be). Never blocks on a FIFO.
WholeFile ReadWholeFile(const std::string& path, std::size_t maxBytes);

// The file that reading and writing `path` go to: `path` itself when it is not a symbolic link (or nothing is
// there yet). On POSIX systems a link that the player (this process's user) owns, to a regular file the player
// owns, is written through, so the link stays a link and its target gets the new contents. Any other link (one of
// another user, one to another user's file or to something that is not a file, one that leads nowhere) gives
// nothing: the file is neither read nor written, and a dangling link is never replaced by a file. On Windows no
// link is followed.
std::optional<std::string> ResolveWriteTarget(const std::string& path);

// Whether this process may write the existing file at `path` itself (its own permission, not its folder's).
bool FileIsWritable(const std::string& path);

// Writes `bytes` to a temporary file, flushes it to disk and renames it over `path`, so that a crash or a full disk
// leaves either the old file or the new one. The temporary file's name, ".<name>.tmp.<process id>.<random>", cannot
// be foreseen, and it is created new (never an existing file or link). The new file takes the owner and
// permissions of `old` when that was Loaded. On failure the temporary file is removed and `path` untouched.
// Temporary files that killed writers of this user left beside `path` are removed first.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, const WholeFile& old);
