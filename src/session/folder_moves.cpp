// Loading and unloading folders and skins: the moves, what goes back after an unload, which game
// files the loaded folders and skins brought, and the game's record of the folders that patch
// eaw.exe (LDRsLoaded.txt).
#include <algorithm>
#include <memory>

#include "base/errors.h"
#include "base/names.h"
#include "base/text_lines.h"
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
  if (!removed.notes.empty()) unload_notes_.push_back(removed.notes);
  // Files are owned by name: what the folders that stay loaded also carry goes back, and the
  // game's own originals where none does.
  bool ini_back = PutBack(state_, removed, unigrid_.LoadedInOrder());
  if (ini_back) inisave();
  AfterMove();
}

void Selector::SkinFilesTakenOut(const std::vector<std::string>& names) {
  Removed removed;
  for (const auto& name : names) removed.files.push_back({Place::kTop, name});
  if (PutBack(state_, removed, unigrid_.LoadedInOrder())) inisave();
}

void Selector::AfterMove() { airgrid_.PlanesDatChanged(); }

void Selector::RecordPatchedFolders() {
  // Tells a later start-up that the game's eaw.exe is not the plain program.
  std::vector<std::string> lines;
  for (const fs::path& folder : unigrid_.LoadedInOrder()) {
    std::string name = NameOf(folder);
    auto known = patching_folders_.find(name);
    if (known == patching_folders_.end())
      known = patching_folders_.emplace(name, PatchesExe(folder)).first;
    if (known->second) lines.push_back(name);
  }
  fs::path path = ResolveCi(state_.EAWDir(), kLdrsLoadedFile);
  WriteFileIfChanged(path, JoinLines(lines));
}

void Selector::KnowPatchingFolders() {
  // The record of the last session says which loaded folders changed eaw.exe when they were
  // loaded: a record save then need not list every loaded folder again.
  patching_folders_.clear();
  auto path = FindFileCi(state_.EAWDir(), kLdrsLoadedFile);
  if (!path) return;
  std::vector<std::string> lines = ReadLines(*path);
  for (const auto& row : unigrid_.rows())
    if (row.loaded)
      patching_folders_[row.name] = std::find(lines.begin(), lines.end(), row.name) != lines.end();
}

void Selector::AfterClick(const FolderClickDone& done) {
  std::vector<std::string> notes = std::move(unload_notes_);
  unload_notes_.clear();
  if (done.undone) {
    AfterMove();
    names_.Refresh();
    return;
  }
  if (done.exe_folder_unloaded) RebuildExe(state_, unigrid_.LoadedInOrder());
  if (done.set_swapped) slot_grid_.ClearSetLabels();
  using Planes = FolderClickDone::Planes;
  if (done.planes == Planes::kCleared) slot_grid_.ClearGrid();
  SaveFoldersLoaded();
  inisave();
  if (done.planes == Planes::kShown) slot_grid_.GridSet(done.plane_set);
  if (done.planes != Planes::kAsBefore) slot_grid_.SeeFrames(done.planes == Planes::kShown);
  for (const auto& note : notes) state_.viewer.Message(MessageKind::kInfo, kMainCaption, note);
}

}  // namespace kex
