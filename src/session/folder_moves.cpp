// Loading and unloading folders and skins: the moves, what goes back after an unload, and which
// game files the loaded folders and skins brought.
#include <algorithm>
#include <memory>

#include "base/errors.h"
#include "base/names.h"
#include "loading/move_files.h"
#include "loading/put_back.h"
#include "session/selector.h"

namespace kex {

BroughtTest Selector::BroughtBy(std::vector<fs::path> (FolderGrid::*folders)() const) {
  // Built on the first game file asked about, once per move: most moves meet none.
  auto files = std::make_shared<std::optional<BroughtFiles>>();
  return [this, files, folders](Place place, const std::string& name) {
    if (!*files) {
      files->emplace();
      for (const fs::path& folder : (unigrid_.*folders)())
        if (IsFolder(folder)) (*files)->AddFolder(folder);
      skin_grid_.AddLoadedFiles(**files);
    }
    return (*files)->Has(place, name);
  };
}

BroughtTest Selector::LoadedFiles() { return BroughtBy(&FolderGrid::LoadedInOrder); }

BroughtTest Selector::LaterFiles() { return BroughtBy(&FolderGrid::LoadedAfterUnloading); }

void Selector::CheckMoveIn(const fs::path& folder, bool) { kex::CheckMoveIn(state_, folder); }

void Selector::MoveIn(const fs::path& folder, bool m_flag) {
  RefuseWhilePending();
  patching_folders_.erase(NameOf(folder));  // listed again at the next record save
  kex::MoveIn(state_, folder, m_flag, LoadedFiles());
  AfterMove();
}

void Selector::MoveOut(const fs::path& folder) {
  RefuseWhilePending();
  // An unload that cannot take everything out is undone whole by the click's change.
  Removed removed = kex::MoveOut(state_, folder, Unload::kOne, LaterFiles());
  // Files are owned by name: what the folders that stay loaded also carry goes back, and the
  // game's own originals where none does.
  bool ini_back = PutBack(state_, removed, unigrid_.LoadedInOrder());
  if (ini_back) inisave();
  AfterMove();
  SaveFoldersLoaded();
}

void Selector::SkinFilesTakenOut(const std::vector<std::string>& names) {
  Removed removed;
  for (const auto& name : names) removed.files.push_back({Place::kTop, name});
  if (PutBack(state_, removed, unigrid_.LoadedInOrder())) inisave();
}

void Selector::RestoreReferenceExe() { RebuildExe(state_, unigrid_.LoadedInOrder()); }

}  // namespace kex
