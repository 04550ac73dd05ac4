#pragma once
// Moving an add-on folder's files into the game directory and out again.
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/errors.h"
#include "base/fsio.h"
#include "base/session_part.h"
#include "base/viewer.h"
#include "loading/changed_files.h"
#include "loading/kept_aside.h"
#include "loading/saved_games.h"

namespace kex {

/// Where a folder's file goes when the folder is loaded.
enum class Route { kTop, kSavedata, kMusic, kPatch, kStay };

/// Inside the handler of a change that failed and was undone (`failures`: the steps that could
/// not be): a refusal that changed nothing goes on as it was; any other error becomes one
/// KexError that says why (a stopped load without its list of copies) and that `what` ("the
/// load of ...") was undone.
[[noreturn]] void RethrowUndone(const KexError& e, const std::string& what,
                                const std::vector<std::string>& failures);

/// The routing rules, names compared in upper case: .MSN and .SVE (and every file of an "m"
/// folder) go to Savedata, .BGM to Music, .LDR is applied as a patch, descriptions and pictures
/// stay behind, everything else goes to the top level.
Route RouteFile(const std::string& name, bool m_flag);

/// A load stopped part way: the message names the file; `copied` lists the files already in the
/// game directory so that the user can unload or reset.
class LoadStopped : public KexError {
 public:
  LoadStopped(const std::string& what, std::vector<std::string> copied);
  const std::vector<std::string>& copied() const { return copied_; }
  /// Why it stopped, without the list.
  const std::string& reason() const { return reason_; }

 private:
  std::vector<std::string> copied_;
  std::string reason_;
};

/// Where a file routed so lies in the game; nothing for a patch or a file that stays behind.
std::optional<Place> PlaceOf(Route route);

/// The files that loaded folders and skins brought into the game, by place and upper-case name.
class BroughtFiles {
 public:
  /// Every file `folder` brings by the routing rules (an "m" folder's all to Savedata).
  void AddFolder(const fs::path& folder);
  void Add(Place place, const std::string& name);
  bool Has(Place place, const std::string& name) const;

 private:
  std::unordered_set<std::string> keys_;  // place digit + upper-case name
};

/// What an unload took out of the game.
struct Removed {
  struct File {
    Place place;
    std::string name;  // as the folder spells it
  };
  std::vector<File> files;               // deleted
  std::vector<std::string> passed_over;  // folders named like a file, left alone
  bool reverted_patches = false;         // eaw.exe ranges were put back from the reference
  bool carried_exe = false;  // the folder carries its own eaw.exe: the game's must be rebuilt
  std::string notes;  // what the player is told: saved games carried, changed files kept aside
};

/// An unload that took out some of a folder's files but not all; the text names each failure.
class UnloadIncomplete : public KexError {
 public:
  UnloadIncomplete(const std::string& what, Removed removed);
  const Removed& removed() const { return removed_; }

 private:
  Removed removed_;
};

/// True for the names of the selector's own files in the game directory (LastKEXDir,
/// LDRsLoaded.txt, the lock), whatever their case: a load never copies over them, an unload and
/// CleanUp never delete them.
bool IsSelectorFile(const std::string& name);

/// The caption of one file's step: "Copying NAME (3 of 9)".
std::string StepCaption(const char* verb, const std::string& name, std::size_t done,
                        std::size_t total);

/// Runs the checks MoveIn makes before it copies anything (every .LDR against eaw.exe).
/// Throws Refused or FileError; nothing changes.
void CheckMoveIn(const SessionState& ctx, const fs::path& folder);

/// Copies the files of `folder` into the game directory by the routing rules and applies its
/// .LDR patches to eaw.exe (a folder whose saved games come back notes first which the game
/// holds already: NoteSavedGamesBefore). Every patch is checked against eaw.exe before anything is
/// copied, so a bad patch stops the load with nothing changed (Refused). A game file the load
/// writes over that `brought` does not name (none, when it is empty) is first kept aside
/// (Originals). A folder's own eaw.exe replaces the game's whole, never written in place, and is
/// never kept (the reference is). A failed copy stops the load with LoadStopped, whose list also
/// names a file the failed copy left behind; the original kept for that file goes back. A file
/// named like one of the selector's own is left alone and told to the viewer. Returns the files
/// copied. Does nothing when `folder` is the game directory.
std::vector<std::string> MoveIn(const SessionState& ctx, const fs::path& folder, bool m_flag,
                                const BroughtTest& brought = {});

/// Game files that the selector (a slot switch, the planes.dat editor, the cheat-check byte, the
/// MISN files, eaw.ini) or the game (saved games) writes again after a load: what the game holds
/// under such a name may no longer be the loaded folder's copy.
extern const char* const kRewrittenInGame;
/// Those of kRewrittenInGame the selector itself writes (all but the saved games): their changes
/// are the selector's, not the player's, and the folder's copy is what goes back.
bool RewrittenBySelector(const std::string& name);

/// How an unload goes.
enum class Unload {
  kOne,      // one folder: its patches are taken out of eaw.exe
  kAllGoing  // Reset All: eaw.exe is made anew afterwards, its patches are left
};
/// Deletes from the game directory the files that carry the names of `folder`'s files, from
/// where its load put them (Savedata, Music or the top level; every file of an "m" folder from
/// Savedata), takes its .LDR patches out of eaw.exe from the KEX directory's reference copy, and
/// for a "Q" folder first carries the saved games back into the folder (CarrySavedGames; what it
/// carried is said in `notes`).
/// eaw.exe is never deleted: a folder that carries one sets `carried_exe`. A missing reference
/// program stops the unload before anything is changed (FileError). A folder named like a file
/// is passed over and told to the viewer. Goes on past a file it cannot delete and then throws
/// UnloadIncomplete. Does nothing when `folder` is the game directory. Returns what was taken
/// out. Within a change, `others` tells which game files a folder or skin that stays loaded
/// (or one loaded later) may have brought: those, and the files the selector rewrites after a
/// load, are kept aside for an undo; the rest are noted as copies of the folder's.
/// A file of the folder's own that the game or the player changed since the load
/// (ChangedSinceLoad) is not deleted but moved into `changed` (a dated folder of its own when
/// none is given; `notes` then says which and where); it counts as taken out.
Removed MoveOut(const SessionState& ctx, const fs::path& folder, Unload how = Unload::kOne,
                const BroughtTest& others = {}, ChangedAside* changed = nullptr);

/// The loose add-on files CleanUp removes from the game directory's top level.
extern const char* const kCleanUpPatterns;
/// The loose files CleanUp would move: every top-level file of the game directory that matches
/// kCleanUpPatterns, except DSG.ICO, EXTRA.SPT, CHATLINE.TXT, HOF.DAT and the selector's own.
std::vector<std::string> LooseFiles(const fs::path& eaw_dir);
/// Moves the loose files out of the game into a dated folder of the KEX directory (MoveAside),
/// but those `loaded` names (files of folders that stay loaded). Sub-folders are not touched.
/// Goes on past a file it cannot move and returns which stayed.
MovedAside CleanUp(const SessionState& ctx, const BroughtFiles* loaded = nullptr);

/// True when `folder` is the game directory itself.
bool IsGameDir(const fs::path& folder, const fs::path& eaw_dir);

}  // namespace kex
