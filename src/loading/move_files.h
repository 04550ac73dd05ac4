#pragma once
// Moving an add-on folder's files into the game directory and out again.
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/fsio.h"
#include "base/session_part.h"
#include "base/viewer.h"

namespace kex {

/// Where a folder's file goes when the folder is loaded.
enum class Route { kTop, kSavedata, kMusic, kPatch, kStay };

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

 private:
  std::vector<std::string> copied_;
};

/// Where an unload deletes a file of a folder's name.
enum class Place { kTop = 0, kSavedata = 1, kMusic = 2 };

/// What an unload took out of the game.
struct Removed {
  struct File {
    Place place;
    std::string name;  // as the folder spells it
  };
  std::vector<File> files;               // deleted
  std::vector<std::string> passed_over;  // folders named like a file, left alone
  bool reverted_patches = false;         // eaw.exe ranges were put back from the reference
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

/// Runs the checks MoveIn makes before it copies anything (every .LDR against eaw.exe).
/// Throws Refused or FileError; nothing changes.
void CheckMoveIn(const SessionState& ctx, const fs::path& folder);

/// Copies the files of `folder` into the game directory by the routing rules and applies its
/// .LDR patches to eaw.exe. Every patch is checked against eaw.exe before anything is copied,
/// so a bad patch stops the load with nothing changed (Refused). A failed copy stops the load
/// with LoadStopped, whose list also names a file the failed copy left behind. A file named like
/// one of the selector's own is left alone and told to the viewer. Returns the files copied.
/// Does nothing when `folder` is the game directory.
std::vector<std::string> MoveIn(const SessionState& ctx, const fs::path& folder, bool m_flag);

/// Deletes from the game directory the files that carry the names of `folder`'s files
/// (.MSN in Savedata, .BGM in Music, the rest at the top level), takes its .LDR patches out of
/// eaw.exe from the KEX directory's reference copy, and for a "Q" folder first carries every
/// saved game (.sve) of Savedata back into the folder. A missing reference program stops the
/// unload before anything is changed (FileError). A folder named like a file is passed over and
/// told to the viewer. Goes on past a file it cannot delete and then throws UnloadIncomplete.
/// Does nothing when `folder` is the game directory. Returns what was taken out.
Removed MoveOut(const SessionState& ctx, const fs::path& folder);

/// Moves every .sve file of the game's Savedata into `folder` (copy, then delete), replacing
/// files of the same name there. Returns false, moving nothing, when `folder` is a symbolic
/// link (the saved games would land outside the library). Throws FileError.
bool CarrySavedGames(const fs::path& eaw_dir, const fs::path& folder);
/// What the user is told when CarrySavedGames passed a linked folder by.
std::string LinkedFolderWarning(const fs::path& folder);

/// The loose add-on files CleanUp removes from the game directory's top level.
extern const char* const kCleanUpPatterns;
struct CleanUpResult {
  std::size_t deleted = 0;
  std::vector<std::string> stayed;    // names of the files that could not be deleted
  std::vector<std::string> failures;  // why, one text per file
};
/// Deletes every top-level file of the game directory that matches kCleanUpPatterns, except
/// DSG.ICO, EXTRA.SPT, CHATLINE.TXT, HOF.DAT and the selector's own files. Sub-folders are not
/// touched. Goes on past a file it cannot delete and returns which stayed.
CleanUpResult CleanUp(const SessionState& ctx);

/// True when `folder` is the game directory itself.
bool IsGameDir(const fs::path& folder, const fs::path& eaw_dir);

}  // namespace kex
