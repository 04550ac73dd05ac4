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

/// Copies the files of `folder` into the game directory by the routing rules and applies its
/// .LDR patches to eaw.exe. Every patch is checked against eaw.exe before anything is copied,
/// so a bad patch stops the load with nothing changed (Refused). A failed copy stops the load
/// with LoadStopped. Returns the files copied. Does nothing when `folder` is the game directory.
std::vector<std::string> MoveIn(const SessionState& ctx, const fs::path& folder, bool m_flag);

/// Deletes from the game directory the files that carry the names of `folder`'s files
/// (.MSN in Savedata, .BGM in Music, the rest at the top level), takes its .LDR patches out of
/// eaw.exe from the KEX directory's reference copy, and for a "Q" folder first carries every
/// saved game (.sve) of Savedata back into the folder. A missing reference program stops the
/// unload before anything is changed (FileError). Does nothing when `folder` is the game
/// directory.
void MoveOut(const SessionState& ctx, const fs::path& folder);

/// Moves every .sve file of the game's Savedata into `folder` (copy, then delete), replacing
/// files of the same name there. Throws FileError.
void CarrySavedGames(const fs::path& eaw_dir, const fs::path& folder);

/// The loose add-on files CleanUp removes from the game directory's top level.
extern const char* const kCleanUpPatterns;
/// Deletes every top-level file of the game directory that matches kCleanUpPatterns, except
/// DSG.ICO, EXTRA.SPT, CHATLINE.TXT and HOF.DAT. Sub-folders are not touched. Returns the
/// number of files deleted. Throws FileError at the first file that cannot be deleted.
std::size_t CleanUp(const SessionState& ctx);

/// True when `folder` is the game directory itself.
bool IsGameDir(const fs::path& folder, const fs::path& eaw_dir);

}  // namespace kex
