#pragma once
// One change to the game and KEX directories as a unit: before each step, what undoes it is
// appended to a journal in the KEX directory. A change that succeeds removes its journal; one
// that fails, or whose owner goes without committing, undoes its steps in reverse order. A
// journal a killed process left behind is undone at the next start (Recover).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/fsio.h"
#include "base/listings.h"

namespace kex {

/// The journal of the change in progress, in the KEX directory, and the folder beside it that
/// holds the files the change replaced or deleted until it is whole.
inline constexpr const char* kJournalFile = "Change in progress.txt";
inline constexpr const char* kJournalFolder = "Change in progress";

/// While a Change is alive every file operation of the seam (fsio) notes what undoes it: a file
/// created, a file replaced or deleted (moved into the journal's folder), a rename, bytes written
/// in place. A Change started while another is alive joins it.
class Change : public ChangeNotes {
 public:
  /// Starts a change named `what` ("load G-Cloud textures") on the two directories (an empty
  /// `eaw_dir` for a change of the library alone). Throws Refused when a journal is
  /// left from a change cut short (it must be recovered first); nothing has changed then. The
  /// journal is begun at the first step: when it cannot be written (FileError), that step is
  /// not made.
  Change(const fs::path& eaw_dir, const fs::path& kex_dir, std::string what);
  /// Undoes every step when Commit was not reached; never throws.
  ~Change() override;
  Change(const Change&) = delete;
  Change& operator=(const Change&) = delete;

  /// Before a step: the file `path` will be created (undo: delete it).
  void Created(const fs::path& path);
  /// Before a step: the file `path`, a copy of `source`, will be replaced or deleted (undo: copy
  /// `source` to it again when nothing lies there); the seam then keeps no copy of it.
  void CopyOf(const fs::path& path, const fs::path& source);
  /// The same for the files `names` of `dir`, copies of the files of those names in `source`,
  /// in one line; the caller then deletes them while the seam's notes are held (NotesHeld).
  /// A name an earlier line of the change noted already is left out (its first note is what
  /// undoes it): returns, for each of `names`, whether it was noted here.
  std::vector<bool> CopiesIn(const fs::path& dir, const fs::path& source,
                             const std::vector<std::string>& names);

  /// A run's change (an Autoscript, a GUP combination): a change that joins it and fails is
  /// undone alone, back to where it joined, and the run goes on with one journal.
  void UndoJoinedAlone() { joined_alone_ = true; }

  /// The change is whole: the journal goes. Throws FileError (the steps stay done).
  void Commit();
  /// Undoes the steps so far, the last first, and ends the change. Returns one text per step
  /// that could not be undone.
  std::vector<std::string> Undo();
  const std::string& what() const { return what_; }
  /// True when this change is a step of a larger one, which undoes it and says so.
  bool joined() const { return outer_ != nullptr; }
  /// True once the journal could not be written: every later step throws that same FileError
  /// before it is made (the journal may end in half a line), and Undo is all that is left.
  bool broken() const { return outer_ ? outer_->broken() : broken_.has_value(); }
  /// Throws the journal's failure again when broken().
  void ThrowIfBroken() const;

  // The seam's notes (ChangeNotes).
  void BeforeReplace(const fs::path& path) override;
  bool BeforeRemove(const fs::path& path) override;
  void BeforeRename(const fs::path& from, const fs::path& to) override;
  void BeforeWrite(const fs::path& path, std::uintmax_t offset, std::string_view old) override;

 private:
  void Append(const std::string& line);
  /// Keeps the old content of `path` in the journal's folder: moved there, or with `keep` (or
  /// across file systems) copied; true when it is gone from its place.
  bool SaveAside(const fs::path& path, bool keep);
  void RemoveAside();  // the old contents, once the change is whole
  void End();          // no longer the active change; the journal closed
  void Open();         // begins the journal, at the first step
  /// Undoes the journal's entries from byte `mark` on, the last first, and forgets their notes.
  std::vector<std::string> UndoSince(std::uint64_t mark);

  fs::path eaw_dir_, kex_dir_, journal_;
  std::string what_;
  Change* outer_ = nullptr;         // the change this one joined
  void* file_ = nullptr;            // std::FILE*, appended to
  bool alive_ = false;              // started, not yet committed or undone
  bool open_ = false;               // the journal is open for appending
  bool begun_ = false;              // the journal was begun: there is something to remove or undo
  std::size_t saved_ = 0;           // files kept aside, numbered from 1
  bool aside_folder_made_ = false;  // their folder exists
  std::uint64_t written_ = 0;       // bytes of the journal written
  std::uint64_t mark_ = 0;          // joined: the outer journal's length when this one joined
  bool joined_alone_ = false;       // joined changes are undone alone
  // Paths whose old content is noted already, and paths noted as copies of a library file, each
  // with where in the journal its note begins.
  std::unordered_map<std::string, std::uint64_t> noted_, copies_;
  std::optional<FileError> broken_;   // the journal's failure, once it failed
  std::optional<ListingsKept> kept_;  // the folders are the change's own while it runs
};

/// The error of a change that failed and was undone: why it failed (`reason`), that `what` ("the
/// load of ...") was undone, and each step that could not be undone. A refusal that changed
/// nothing is rethrown as it was.
[[noreturn]] void ThrowUndone(const KexError& e, const std::string& reason, const std::string& what,
                              const std::vector<std::string>& failures);

/// Runs `action` as one change named `what`. When it throws a KexError, the steps are undone,
/// `undone` puts the caller's own state back, and the error is rethrown saying so (as it was,
/// when the change is a step of a larger one, which undoes it and says so).
template <typename Action, typename Undone>
void AsOneChange(const fs::path& eaw_dir, const fs::path& kex_dir, const std::string& what,
                 Action&& action, Undone&& undone) {
  Change change(eaw_dir, kex_dir, what);
  try {
    action();
  } catch (const KexError& e) {
    std::vector<std::string> failures = change.Undo();
    undone();
    if (change.joined()) throw;
    ThrowUndone(e, e.what(), what, failures);
  }
  change.Commit();
}
template <typename Action>
void AsOneChange(const fs::path& eaw_dir, const fs::path& kex_dir, const std::string& what,
                 Action&& action) {
  AsOneChange(eaw_dir, kex_dir, what, std::forward<Action>(action), [] {});
}

/// The change in progress in this process, or nullptr.
Change* ActiveChange();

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
