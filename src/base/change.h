#pragma once
// One change to the game and KEX directories as a unit: before each step, what undoes it is
// appended to a journal in the KEX directory. A change that succeeds removes its journal; one
// that fails, or whose owner goes without committing, undoes its steps in reverse order. A
// journal a killed process left behind is undone at the next start (Recover).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/fsio.h"

namespace kex {

/// The journal of the change in progress, in the KEX directory.
inline constexpr const char* kJournalFile = "Change in progress.txt";

class Change {
 public:
  /// Starts a change named `what` ("load G-Cloud textures") on the two directories (an empty
  /// `eaw_dir` for a change of the library alone). Throws Refused when a journal is
  /// left from a change cut short (it must be recovered first), FileError when the journal
  /// cannot be written; nothing has changed then.
  Change(const fs::path& eaw_dir, const fs::path& kex_dir, std::string what);
  /// Undoes every step when Commit was not reached; never throws.
  ~Change();
  Change(const Change&) = delete;
  Change& operator=(const Change&) = delete;

  /// Before a step: the file `path` will be created (undo: delete it).
  void Created(const fs::path& path);
  /// Before a step: the file `path`, a copy of `source`, will be replaced or deleted (undo: copy
  /// `source` to it again).
  void CopyOf(const fs::path& path, const fs::path& source);
  /// Before a step: `count` bytes of `path` at `offset` will be written; their old bytes are
  /// read and noted (undo: write them back). Throws FileError.
  void Bytes(const fs::path& path, std::uintmax_t offset, std::size_t count);
  /// Before a step: `from` will be renamed to `to` (undo: the reverse rename).
  void Renamed(const fs::path& from, const fs::path& to);

  /// The change is whole: the journal goes. Throws FileError (the steps stay done).
  void Commit();
  /// Undoes the steps so far, the last first, and ends the change. Returns one text per step
  /// that could not be undone.
  std::vector<std::string> Undo();
  const std::string& what() const { return what_; }

 private:
  void Append(const std::string& line);

  fs::path eaw_dir_, kex_dir_, journal_;
  std::string what_;
  void* file_ = nullptr;  // std::FILE*, appended to
  bool open_ = false;
};

/// What a journal left behind says: the change and whether it can be undone.
struct PendingChange {
  std::string what;  // "" when none is pending
  std::size_t steps = 0;
};
/// The change a killed process left in `kex_dir`, if any. Never throws.
PendingChange FindPendingChange(const fs::path& kex_dir);
/// Undoes the change a killed process left behind, the last step first, and removes its
/// journal. Entries naming a path outside the two directories, and a damaged tail, are not
/// followed. Returns one text per entry that could not be undone (empty: all undone).
std::vector<std::string> Recover(const fs::path& eaw_dir, const fs::path& kex_dir);

}  // namespace kex
