/*
 * Decides whether a game file still matches the folder file it was copied from, and moves changed
 * game files into one kept-aside folder. ChangedSinceLoad checks size first, then modification
 * time, and reads the bytes only when the times differ. ChangedAside makes its folder at the first
 * Keep and records each moved name for the message Text builds.
 */
#include "loading/changed_files.h"

#include "base/names.h"
#include "base/platform.h"

namespace kex {

bool ChangedSinceLoad(const fs::path& game_file, const fs::path& source) {
  platform::FileStamp game;
  // A game file with no stamp is taken as not there, so the result is false.
  return platform::StampOf(game_file, game) && ChangedSinceLoad(game_file, game, source);
}

bool ChangedSinceLoad(const fs::path& game_file, const platform::FileStamp& game,
                      const fs::path& source) {
  platform::FileStamp own;
  if (!platform::StampOf(source, own)) return false;  // nothing to tell it from
  if (game.size != own.size) return true;
  // Same size and same time: taken as unchanged without reading any bytes.
  if (game.modified == own.modified) return false;
  return !SameBytes(game_file, source);
}

void ChangedAside::Keep(Place place, const fs::path& game_file) {
  // The folder is created lazily, so an unload that keeps nothing makes none.
  if (folder_.empty()) folder_ = NewKeptAsideFolder(kex_dir_, "Changed");
  fs::path dir = folder_;
  if (place != Place::kTop) {
    dir /= place == Place::kSavedata ? "Savedata" : "Music";
    if (!IsFolder(dir)) MakeFolder(dir);
  }
  std::string name = NameOf(game_file);
  MoveFileTo(game_file, dir / name);
  kept_.push_back(place == Place::kTop ? name : NameOf(dir) + "/" + name);
}

std::string ChangedAside::Text() const {
  if (kept_.empty()) return "";
  return (kept_.size() == 1 ? std::string("A file") : std::to_string(kept_.size()) + " files") +
         " changed in the game since " + (kept_.size() == 1 ? "its" : "their") +
         " load, kept in \"" + folder_.string() + "\" instead of deleted: " + ListForUser(kept_);
}

}  // namespace kex
