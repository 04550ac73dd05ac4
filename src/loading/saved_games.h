#pragma once
// The saved games that come back into a folder: those of a "Q" folder at its unload and of a
// complete set at Reset All. Only what the folder brought and what the game wrote while it was
// loaded goes; a saved game that was in the game before the load stays the player's.
#include <string>
#include <vector>

#include "base/fsio.h"
#include "base/session_part.h"

namespace kex {

/// True for the folders whose saved games come back into them: "Q" folders and complete sets
/// ("C-" or "C " names).
bool CarriesSavedGames(const std::string& folder_name);

/// Before `folder` is loaded, when it CarriesSavedGames: notes which saved games (.sve) the
/// game's Savedata holds, in "Kept aside/Saved games before/FOLDER.txt" of the KEX directory.
/// Nothing for other folders. Throws FileError.
void NoteSavedGamesBefore(const SessionState& ctx, const fs::path& folder);

/// What CarrySavedGames did.
struct CarriedGames {
  bool linked = false;              // the folder is a link: nothing was carried
  std::vector<std::string> moved;   // carried into the folder
  std::vector<std::string> stayed;  // in the game before the load: left in Savedata
  /// What the player is told ("" when nothing was carried and nothing stayed).
  std::string Text(const fs::path& folder) const;
};

/// Moves into `folder` the saved games of the game's Savedata that the folder brought or that
/// the game wrote while it was loaded: every .sve but those noted before its load that the folder
/// does not carry itself (every one, when its load noted nothing). A file of the same name in
/// the folder is replaced (a link there is replaced, never written through). The note goes.
/// Carries nothing when `folder` is a symbolic link (the saved games would land outside the
/// library). Throws FileError.
CarriedGames CarrySavedGames(const SessionState& ctx, const fs::path& folder);

}  // namespace kex
