#pragma once
// What the selector keeps instead of destroying it: the game's own files that a load overwrote
// (put back when the folder or skin that overwrote them goes) and the loose files a clean-up
// clears (moved into a dated folder). Both live in the KEX directory's "Kept aside" folder.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/fsio.h"

namespace kex {

/// Where in the game a folder's file lies.
enum class Place { kTop = 0, kSavedata = 1, kMusic = 2 };

/// The KEX directory's folder of what the selector keeps; never listed as an add-on folder.
inline constexpr const char* kKeptAsideFolder = "Kept aside";
/// Its folder of the game's originals, with one sub-folder per place.
inline constexpr const char* kOriginalsFolder = "Game originals";

/// The game folder of `place`: the game directory, its Savedata or its Music, whatever its case.
fs::path PlaceDir(const fs::path& eaw_dir, Place place);
/// The KEX directory's folder of the game's originals kept aside from `place`.
fs::path OriginalsDir(const fs::path& kex_dir, Place place);

/// Throws Refused, naming the folder and why, when the library's "Kept aside" folder, its "Game
/// originals" or a place folder in that is a link (or a junction): what the selector keeps there
/// would be written through it, maybe outside the library. Changes nothing. The start asks it
/// before it writes anything; each writer there asks it again for its own folder.
void RefuseLinkedKeptAside(const fs::path& kex_dir);

/// True when a loaded folder or skin brought the file `name` into the game at `place`: such a
/// file is an add-on's, not the game's own.
using BroughtTest = std::function<bool(Place place, const std::string& name)>;

/// The game's own files that loads overwrote, kept in the KEX directory by place and name.
class Originals {
 public:
  Originals(const fs::path& eaw_dir, const fs::path& kex_dir);

  /// True when an original of `name` at `place` is kept (the name compared in upper case).
  bool Has(Place place, const std::string& name);
  /// Before a load writes over the game's existing file `target` at `place`: moves it aside.
  /// Throws FileError; the game's file is then where it was.
  void Keep(Place place, const fs::path& target);
  /// Before a load copies `source` over the existing game file `target` at `place`: keeps the
  /// game's file (Keep) unless an original of that name is kept already, `brought` names it, or
  /// it holds the bytes of `source` (the copy then loses nothing). Returns whether it kept.
  bool KeepBeforeCopy(Place place, const fs::path& target, const fs::path& source,
                      const BroughtTest& brought);
  /// Puts the kept original of `name` back into the game when the game holds no file of that
  /// name. Returns whether it put one back. Throws FileError.
  bool Restore(Place place, const std::string& name);
  /// Every kept original whose name the game does not hold back into the game. Goes on past a
  /// failure; returns one text per file that stayed kept.
  std::vector<std::string> RestoreAll();
  /// How many originals are kept.
  std::size_t Count();

 private:
  fs::path StoreDir(Place place) const;
  DirIndex& Index(Place place);

  fs::path eaw_dir_;
  fs::path kex_dir_;
  std::optional<DirIndex> index_[3];
};

/// A new folder "Kept aside/WHAT <date and time>" of the KEX directory (" (2)" and so on after
/// it when that exists). Throws FileError.
fs::path NewKeptAsideFolder(const fs::path& kex_dir, const std::string& what);

/// Loose files moved out of the game into a dated folder of the KEX directory.
struct MovedAside {
  fs::path folder;  // empty when nothing was moved
  std::size_t moved = 0;
  std::vector<std::string> stayed;    // names that could not be moved
  std::vector<std::string> failures;  // why, one text per file
};
/// Moves the files `names` of `dir` into a new folder "Kept aside/Moved <date and time>" of the
/// KEX directory. Goes on past a file it cannot move. No folder stays when no file was moved.
MovedAside MoveAside(const fs::path& kex_dir, const fs::path& dir,
                     const std::vector<std::string>& names);
/// What the player is told about `moved` ("" when nothing was moved).
std::string MovedAsideText(const MovedAside& moved);

/// The byte the game's flt.cdf held at the cheat-check offset before the selector first wrote
/// it, noted in the KEX directory. Noted once, while flt.cdf is still the game's own; the note is
/// not written when the game has no such byte.
void NoteCheatByte(const fs::path& eaw_dir, const fs::path& kex_dir, std::uintmax_t offset);
/// The noted byte, or nothing.
std::optional<std::uint8_t> NotedCheatByte(const fs::path& kex_dir);

}  // namespace kex
