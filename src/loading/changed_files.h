#pragma once
// A file a folder brought that the game or the player changed after the load is theirs: an
// unload or Reset All keeps it aside in the library instead of deleting it.
#include <cstdint>
#include <string>
#include <vector>

#include "base/fsio.h"
#include "base/platform.h"
#include "loading/kept_aside.h"

namespace kex {

/// True when the game's file `game_file` no longer holds the bytes of `source`, the folder's
/// file it was copied from: another size, or another time of last change and other bytes (a
/// copy keeps its source's time, so the bytes are read only for a copy made otherwise). False
/// when `game_file` is not there. Throws FileError when the bytes cannot be compared.
bool ChangedSinceLoad(const fs::path& game_file, const fs::path& source);
/// The same for a game file whose stamp was read already (one system call less an unload's
/// file).
bool ChangedSinceLoad(const fs::path& game_file, const platform::FileStamp& game,
                      const fs::path& source);

/// The changed files an unload or Reset All takes out of the game, kept in a new dated folder
/// "Kept aside/Changed <date and time>" of the KEX directory, made at the first one (with
/// "Savedata" and "Music" sub-folders for files from there).
class ChangedAside {
 public:
  explicit ChangedAside(fs::path kex_dir) : kex_dir_(std::move(kex_dir)) {}
  /// Moves the game's file `game_file` (at `place`) into the folder. Throws FileError; the file
  /// is then where it was.
  void Keep(Place place, const fs::path& game_file);
  /// What the player is told: which files were kept and where ("" when none).
  std::string Text() const;
  const std::vector<std::string>& kept() const { return kept_; }

 private:
  fs::path kex_dir_;
  fs::path folder_;
  std::vector<std::string> kept_;  // "Savedata/career.sve"
};

}  // namespace kex
