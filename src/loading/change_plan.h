#pragma once
// What a load or an unload will do, worked out without changing a file: the files it adds and
// writes over (and whose they are), the bytes of eaw.exe its patches share with the loaded
// folders', what an unload deletes and puts back; and the conflicts among the loaded folders.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/fsio.h"
#include "loading/kept_aside.h"

namespace kex {

/// The WHY of a "keep" finding.
inline constexpr const char* kChangedSinceLoad = "changed since the load";

/// One finding: a kind word, then its fields.
///   unload FOLDER WHY                     a folder the click unloads first
///   add PLACE NAME                        a file the load adds
///   overwrite PLACE NAME OWNER            a file the load writes over; OWNER a loaded folder or
///                                         "the game"
///   patch-overlap LDR RANGES FOLDER OLDR  bytes a patch writes that FOLDER's patch OLDR (or its
///   own
///                                         program) wrote
///   delete PLACE NAME                     a file the unload takes out
///   keep PLACE NAME WHY                   a file the unload takes out and keeps aside in the
///                                         library: the game or the player changed it
///   restore LDR RANGES                    bytes the unload copies back from the reference
///   put-back PLACE NAME FROM              a file (or eaw.exe RANGES) put back for a folder that
///                                         stays, or the game's original
///   refused WHY                           the change would be refused: nothing would happen
/// PLACE is "top", "Savedata" or "Music"; RANGES "0x001000-0x001003,0x1f0000-0x1f0003".
struct PlanLine {
  std::string kind;
  std::vector<std::string> fields;
};

/// A folder's files by where a load puts them, and the byte ranges of its patches.
struct FolderContents {
  struct File {
    Place place;
    std::string name;   // as the folder spells it
    std::string upper;  // compared in upper case: the game directory is case-blind
  };
  struct Patch {
    std::string ldr;                                              // the .LDR file's name
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;  // sorted, merged, inclusive
    std::string damaged;  // why it cannot be read; a load would be refused
  };
  fs::path path;
  std::string name;
  bool missing = false;      // no such folder in the library (any more), or unreadable
  std::string unreadable;    // why it could not be listed
  bool carries_exe = false;  // its own eaw.exe replaces the game's whole
  std::vector<File> files;
  std::vector<Patch> patches;
};

/// Reads `folder`'s file names and .LDR files; never throws (a damaged patch or a vanished
/// folder is noted).
FolderContents ReadFolderContents(const fs::path& folder);

/// "top", "Savedata" or "Music".
const char* PlaceWord(Place place);
/// "0x001000-0x001003,..." for the ranges.
std::string RangesText(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& ranges);

/// The game as the loaded folders left it: their contents in load order, which files the game
/// holds, and the originals kept aside. Read once; every plan is worked out on it.
class LoadedState {
 public:
  LoadedState(const fs::path& eaw_dir, const fs::path& kex_dir,
              const std::vector<fs::path>& loaded_in_order);
  /// The state after `folder` (a loaded one) is unloaded, as far as plans can tell.
  LoadedState Without(const std::string& folder) const;
  /// The state after `contents` is loaded.
  LoadedState With(const FolderContents& contents) const;

  const std::vector<FolderContents>& loaded() const { return loaded_; }
  const FolderContents* Find(const std::string& folder) const;
  /// Whose copy of the game's file is there now: the last loaded folder that carries it, "the
  /// game" when no loaded folder does, "" when the game holds no such file.
  std::string Owner(Place place, const std::string& upper) const;
  bool HasOriginal(Place place, const std::string& upper) const;
  /// True when the game's copy of `file` of the loaded `folder` was changed since the load (read
  /// now, not when the state was read); false for the files the selector writes again itself.
  bool ChangedInGame(const FolderContents& folder, const FolderContents::File& file) const;

 private:
  LoadedState() = default;
  void Index();
  fs::path eaw_dir_;
  std::vector<FolderContents> loaded_;
  std::unordered_set<std::string> game_files_;  // place digit + upper-case name
  std::unordered_set<std::string> originals_;
  std::unordered_map<std::string, std::size_t> owner_;  // key -> index in loaded_
};

/// "add PLACE NAME" when `owner` is empty (the game holds no such file), else "overwrite PLACE
/// NAME OWNER".
PlanLine FileLine(Place place, const std::string& name, const std::string& owner);

/// What loading `contents` onto `state` does.
std::vector<PlanLine> PlanLoad(const LoadedState& state, const FolderContents& contents);
/// What unloading the loaded folder `name` does.
std::vector<PlanLine> PlanUnload(const LoadedState& state, const std::string& name);
/// Every pair of loaded folders that carry a file of the same name or patch the same bytes:
///   file PLACE NAME WINNER OTHER             WINNER's copy is in the game (loaded later)
///   patch-overlap FOLDER LDR OTHER LDR RANGES  FOLDER (loaded later) wins
std::vector<PlanLine> LoadedConflicts(const LoadedState& state);
/// True when loading `contents` would write over a loaded folder's file or patch its bytes:
/// the row is worth a mark and a question.
bool TouchesLoaded(const LoadedState& state, const FolderContents& contents);

}  // namespace kex
