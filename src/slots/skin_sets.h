#pragma once
// Skin sets: whole skin collections kept side by side in the KEX directory. Skins.ini names
// them; the active one is the folder "Skinfolder" itself, the others are folders of their own
// names.
#include <string>
#include <vector>

#include "base/fsio.h"

namespace kex {

inline constexpr const char* kSkinsIniFile = "Skins.ini";
inline constexpr const char* kSkinfolder = "Skinfolder";
/// Skins.ini holds at most this many set names.
inline constexpr std::size_t kMaxSkinSets = 51;

/// What Skins.ini says against the folders of the KEX directory.
struct SkinSets {
  std::vector<std::string> list8;  // List8: the sets kept under their own names
  std::string label48;             // Label48: the active set (its line names no folder)
};

/// Reads `kex_dir`'s Skins.ini (found whatever its case; no file: no sets). Empty lines are
/// skipped. A line whose folder exists is a set of List8; a line without one is the active set
/// (the last such line). Throws Refused, before anything is used, when the file holds more
/// than kMaxSkinSets names or a name that is not one plain folder name; FileError.
SkinSets ReadSkinSets(const fs::path& kex_dir);

/// The switch to the set `chosen`: "Skinfolder" goes back under the name `active`, then the
/// folder `chosen` becomes "Skinfolder". Throws Refused, renaming nothing, when `active` is
/// empty, either name is no plain folder name or one of the game's own folders
/// (IsOwnFolderName), `chosen` is no folder of the KEX directory, is "Skinfolder" itself or
/// holds an eaw.exe, or a file or folder named `active` is in the way. When the second rename
/// fails the first is undone, so every folder keeps its name; throws FileError then.
void SwitchSkinSet(const fs::path& kex_dir, const std::string& active, const std::string& chosen);

}  // namespace kex
