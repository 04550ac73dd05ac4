#pragma once
// The session's own index of the folders it looks into: each folder listed once, a name found
// whatever its case by a look-up (a missing name too), kept current by the changes the seam
// makes, and checked against the folder's change time where another program may have written.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/platform.h"

namespace kex {

namespace fs = std::filesystem;

/// While one is alive (a session's start, a change), a folder listed or checked since the first
/// began is taken as known, with the seam's own changes in it, without asking the system again:
/// the session holds the game's lock and makes the changes itself. Once the last one goes, a
/// folder is checked against its change time at its next use, and one the seam changed meanwhile
/// is listed again. Nested ones are one.
class ListingsKept {
 public:
  ListingsKept();
  ~ListingsKept();
  ListingsKept(const ListingsKept&) = delete;
  ListingsKept& operator=(const ListingsKept&) = delete;
};

namespace listings {

/// The entries of `dir` in the system's order, types with links followed. Returns the error the
/// listing met (the entries read before it are in `entries`, and the folder is not kept).
std::error_code Entries(const fs::path& dir, std::vector<platform::FolderEntry>& entries);
/// The entry of `dir` named `name` whatever its case: the name as spelt when it is there, else
/// the first entry listed equal in upper case; with `files_only` only regular files count.
/// Nothing when there is none or the folder cannot be listed.
std::optional<platform::FolderEntry> Find(const fs::path& dir, std::string_view name,
                                          bool files_only);

/// The seam's notes of its own changes: `path` now holds an entry of `type`, or none.
void Added(const fs::path& path, fs::file_type type);
void Removed(const fs::path& path);
/// Forgets what is known of `dir` and of every folder under it (moved or removed whole), or of
/// every folder.
void Forget(const fs::path& dir);
void ForgetAll();
/// How long after a folder's last change a listing of it is taken as whole (nanoseconds; two
/// seconds, coarser than any file system's clock): tests shorten it.
void SetSettledAfter(std::int64_t nanoseconds);

}  // namespace listings
}  // namespace kex
