// "Reset All" and "New KEX Directory": the game back as it was before the selector's first
// start, less the loose files moved aside.
#include <algorithm>

#include "base/change.h"
#include "base/errors.h"
#include "base/listings.h"
#include "base/names.h"
#include "base/text_lines.h"
#include "loading/kept_aside.h"
#include "loading/move_files.h"
#include "loading/put_back.h"
#include "loading/reference.h"
#include "session/selector.h"
#include "settings/ini_writer.h"

namespace kex {
namespace {

bool IsCompleteSet(const std::string& name) {
  return name.rfind("C-", 0) == 0 || name.rfind("C ", 0) == 0;
}

std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "a", "a and b", "a, b and c".
std::string Sentence(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i)
    text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return text;
}

std::string Quoted(const std::vector<std::string>& names) {
  return "\"" + Join(names, "\", \"") + "\"";
}

// What Reset All does (`done` false: the question before it) or did: "unloads 5 folders and 1
// skin, puts back eaw.exe and eaw.ini and 2 files of the game's own and moves 3 loose files to".
// `exe` false: eaw.exe could not be made anew.
std::string ResetSentence(bool done, std::size_t folders, std::size_t skins, bool exe,
                          std::size_t originals, std::size_t loose, const std::string& where) {
  std::vector<std::string> parts;
  if (folders || skins) {
    std::vector<std::string> what;
    if (folders) what.push_back(Count(folders, "folder", "folders"));
    if (skins) what.push_back(Count(skins, "skin", "skins"));
    parts.push_back((done ? "unloaded " : "unloads ") + Sentence(what));
  }
  parts.push_back(std::string(done ? "put back" : "puts back") + (exe ? " eaw.exe and" : "") +
                  " eaw.ini" +
                  (originals ? " and " + Count(originals, "file", "files") + " of the game's own"
                             : std::string()));
  if (loose)
    parts.push_back(std::string(done ? "moved " : "moves ") +
                    Count(loose, "loose file", "loose files") + " to \"" + where + "\"");
  return "Reset All " + Sentence(parts) + ".";
}

std::size_t LoadedSkins(const SkinGrid& grid) {
  std::size_t skins = 0;
  for (const auto& row : grid.rows()) skins += row.loaded ? 1 : 0;
  return skins;
}

// Reset All goes on past a step that fails, and says at the end which failed. A failure of
// the change's journal ends it at once: no step can be made after it.
class Steps {
 public:
  explicit Steps(const Change& change) : change_(change) {}
  // True when `action` was done.
  template <typename Action>
  bool Run(Action&& action) {
    try {
      action();
      return true;
    } catch (const Cancelled&) {
      throw;  // the player stopped it: all of it is undone
    } catch (const KexError& e) {
      Add(e.what());
      return false;
    }
  }
  void Add(const std::string& failure) {
    change_.ThrowIfBroken();
    failures_.push_back(failure);
  }
  void Add(const std::vector<std::string>& failures) {
    for (const auto& f : failures) Add(f);
  }
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  const Change& change_;
  std::vector<std::string> failures_;
};

// True when `folder` may have left its patches in eaw.exe.
bool MayPatchExe(const fs::path& folder) {
  try {
    return PatchesExe(folder);
  } catch (const KexError&) {
    return true;  // unknown: the record had better say too much than too little
  }
}

// The folders of `loaded` that stay loaded, in load order: those whose files could not all
// go, and, when eaw.exe could not be made anew, those whose patches are still in it.
std::vector<std::string> StillLoaded(const std::vector<fs::path>& loaded,
                                     const std::vector<std::string>& kept, bool exe_made) {
  std::vector<std::string> names;
  for (const fs::path& folder : loaded) {
    std::string name = NameOf(folder);
    if (std::find(kept.begin(), kept.end(), name) != kept.end() ||
        (!exe_made && MayPatchExe(folder)))
      names.push_back(name);
  }
  return names;
}

// Reset All's one message when steps failed: what it did, what failed, what stays loaded.
std::string FailureText(const std::string& done, const std::vector<std::string>& failures,
                        const std::vector<std::string>& staying) {
  std::string text = done + "\nThese steps failed:";
  for (const auto& f : failures) text += "\n- " + f;
  if (!staying.empty())
    text +=
        "\nStill loaded, as the record says, since their files or patches are still in the "
        "game: " +
        Quoted(staying) + ".";
  return text;
}

struct FoldersOut {
  std::vector<std::string> kept;   // whose files could not all go: they stay loaded
  std::vector<std::string> notes;  // saved games carried, changed files kept aside
};

// Each loaded folder's files go as its unload takes them, the last loaded first; eaw.exe is
// made anew at the end, so its patches are left in. A folder whose files could not all go
// stays loaded, so that it can be taken out later.
FoldersOut TakeOutFolders(const SessionState& state, const std::vector<fs::path>& loaded,
                          const SkinGrid& skin_grid, Steps& steps) {
  FoldersOut out;
  ChangedAside changed(state.KEXDir());
  // What the game holds of the files of the folder going out may be a skin's, or a folder's
  // loaded later that could not go.
  BroughtFiles over;
  skin_grid.AddLoadedFiles(over);
  auto later = [&](Place place, const std::string& name) { return over.Has(place, name); };
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
    std::string name = NameOf(*it);
    try {
      if (IsCompleteSet(name)) {
        std::string carried = CarrySavedGames(state, *it).Text(*it);
        if (!carried.empty()) out.notes.push_back(carried);
      }
      kex::MoveOut(state, *it, Unload::kAllGoing, later, &changed);
    } catch (const Cancelled&) {
      throw;
    } catch (const KexError& e) {
      steps.Add(e.what());
      out.kept.push_back(name);
      steps.Run([&] { over.AddFolder(*it); });
    }
  }
  if (!changed.kept().empty()) out.notes.push_back(changed.Text());
  return out;
}

// Moves the loose files aside; the files of a folder or skin that stays loaded are not loose.
MovedAside MoveLooseFilesAside(const SessionState& state, const FolderGrid& unigrid,
                               const SkinGrid& skin_grid, Steps& steps) {
  BroughtFiles staying;
  steps.Run([&] {
    for (const fs::path& folder : unigrid.LoadedInOrder()) staying.AddFolder(folder);
    skin_grid.AddLoadedFiles(staying);
  });
  MovedAside moved;
  steps.Run([&] { moved = CleanUp(state, &staying); });
  steps.Add(moved.failures);
  return moved;
}

// The flight files the set's switches wrote go with the set: copies of its plane folders' own.
void TakeOutSwitchCopies(const SessionState& state, const std::vector<std::string>& copies,
                         Steps& steps) {
  for (const auto& name : copies) steps.Run([&] { RemoveIfPresent(state.EAWDir() / name); });
}

// The folder every start makes in the game goes again while nothing lies in it.
void RemoveEmptyHexDumps(const fs::path& eaw_dir) {
  std::error_code ec;
  if (auto dumps = FindFolderCi(eaw_dir, "KEXHexDumps")) {
    if (fs::remove(*dumps, ec)) listings::Removed(*dumps);
  }
}

// The loaded folders' files and the copies the slot switches left (unless their set stays), and
// the switches' folder when it is empty.
FoldersOut TakeOutAll(const SessionState& state, const std::vector<fs::path>& loaded,
                      const SkinGrid& skin_grid, const SlotGrid& slot_grid, Steps& steps) {
  std::vector<std::string> switch_copies;
  steps.Run([&] { switch_copies = slot_grid.SwitchCopies(); });
  const std::string set = NameOf(slot_grid.SetFolder());
  FoldersOut out = TakeOutFolders(state, loaded, skin_grid, steps);
  if (std::find(out.kept.begin(), out.kept.end(), set) != out.kept.end()) switch_copies.clear();
  TakeOutSwitchCopies(state, switch_copies, steps);
  RemoveEmptyHexDumps(state.EAWDir());
  return out;
}

// Puts back the game's own files that folders had written over; returns how many went back.
std::size_t PutBackOriginals(const SessionState& state, Steps& steps) {
  std::size_t before = 0;
  std::vector<std::string> left;
  steps.Run([&] {
    Originals originals(state.EAWDir(), state.KEXDir());
    before = originals.Count();
    left = originals.RestoreAll();
  });
  steps.Add(left);
  return before > left.size() ? before - left.size() : 0;
}

// The record as Reset All leaves it: what stays loaded, and the interface choice.
void WriteResetRecord(const fs::path& kex_dir, const LoadedRecord& record) {
  std::string text = record.folders.empty() && record.skins.empty() ? (record.ei ? "EI\r\n" : "")
                                                                    : BuildFoldersLoaded(record);
  WriteFileAtomic(ResolveCi(kex_dir, kFoldersLoadedFile), text);
  SaveSlotsElsewhere(kex_dir, {});  // the slot grid is empty after a reset
}

}  // namespace

void Selector::TellMovedAside(const MovedAside& moved) {
  std::string text = MovedAsideText(moved);
  if (!moved.failures.empty())
    text += (text.empty() ? "" : ". ") +
            std::string("These files could not be moved out of the game directory:\n- ") +
            Join(moved.failures, "\n- ");
  if (!text.empty())
    state_.viewer.Message(moved.failures.empty() ? MessageKind::kInfo : MessageKind::kWarning,
                          kMainCaption, text);
}

std::string Selector::ResetAllQuestion() const {
  std::size_t folders = unigrid_.LoadedInOrder().size(), skins = LoadedSkins(skin_grid_);
  // The loose files left once the loaded folders' and skins' files are out.
  BroughtFiles brought = RecordedFiles();
  std::size_t loose = 0;
  for (const auto& name : LooseFiles(state_.EAWDir()))
    loose += brought.Has(Place::kTop, name) ? 0 : 1;
  std::size_t originals = Originals(state_.EAWDir(), state_.KEXDir()).Count();

  return ResetSentence(false, folders, skins, true, originals, loose,
                       ResolveCi(state_.KEXDir(), kKeptAsideFolder).string());
}

void Selector::CheckResetAll() const {
  try {
    ReadReference(state_.KEXDir());
  } catch (const KexError& e) {
    throw Refused(std::string(e.what()) + "\nReset All changed nothing.");
  }
}

void Selector::Command1_Click() {
  CheckResetAll();
  // A change cut short is undone first: Reset All then starts from what the record says.
  std::string recovered = pending_.what.empty() ? "" : RecoverChange() + " ";
  Change change(state_.EAWDir(), state_.KEXDir(), "Reset All");
  auto undo = [&] {
    std::vector<std::string> failures = change.Undo();
    Form_Load();  // every part reads the game and the record again, as they are back
    std::string text = "\nReset All was undone: the game and the record are as before.";
    for (const auto& f : failures) text += "\n- could not be undone: " + f;
    return text;
  };
  try {
    ResetAllSteps(change, recovered);
  } catch (const Cancelled&) {
    // Unlike a failing step, Cancel undoes all of it: the player asked for the game as it was.
    throw Cancelled("Cancelled." + undo());
  } catch (const KexError& e) {
    // Its journal failed (a full disk): no step can be made after that, so all of it is undone.
    if (!change.broken() || change.joined()) throw;
    std::string more = undo();
    if (auto* file = dynamic_cast<const FileError*>(&e)) throw FileError(*file, more);
    throw KexError(e.what() + more);
  }
}

void Selector::ResetAllSteps(Change& change, const std::string& recovered) {
  Steps steps(change);
  label8_.clear();
  last_reset_.clear();
  state_.ready = true;
  SetCaption(kCleaningCaption);
  const std::vector<fs::path> loaded = unigrid_.LoadedInOrder();
  FoldersOut out = TakeOutAll(state_, loaded, skin_grid_, slot_grid_, steps);
  std::vector<std::string> kept = StillLoaded(loaded, out.kept, true);
  unigrid_.Clear();
  unigrid_.RestoreMarks(kept);
  std::size_t skins = LoadedSkins(skin_grid_);
  steps.Run([&] { skin_grid_.Skinkill(); });
  // A skin that could not go stays loaded, as a folder does.
  LoadedRecord skins_kept;
  skin_grid_.SaveTo(skins_kept);
  for (SessionPart* part : parts_) steps.Run([&] { part->Clear(); });
  unigrid_.RestoreMarks(kept);
  RestoredRecord skin_marks;
  skin_marks.names = skins_kept.skins;
  skin_grid_.RestoreFrom(skin_marks);
  MovedAside moved = MoveLooseFilesAside(state_, unigrid_, skin_grid_, steps);
  SetCaption(state_.caption);
  steps.Run([&] {
    auto own = NotedCheatByte(state_.KEXDir());
    WriteCheatCheckByte(state_.EAWDir(), own.value_or(0));
  });
  text2_.clear();
  state_.ready = true;
  bool exe_made = steps.Run([&] { RebuildExe(state_, unigrid_.LoadedInOrder()); });
  if (!exe_made) {
    // Their patches are still in eaw.exe: the record and a later start must know it.
    kept = StillLoaded(loaded, out.kept, false);
    unigrid_.Clear();
    unigrid_.RestoreMarks(kept);
  }
  std::size_t put_back = PutBackOriginals(state_, steps);
  // The record last: until it is written, it still names what is in the game.
  steps.Run([&] {
    LoadedRecord record;
    interface_.SaveTo(record);
    record.folders = kept;
    record.skins = skins_kept.skins;
    WriteResetRecord(state_.KEXDir(), record);
  });
  steps.Run([&] { AfterMove(); });
  steps.Run([&] { RecordPatchedFolders(); });
  // Killed before here, the next start undoes all of it. A step that failed is said below; what
  // it left is in the record (a folder that could not go stays loaded).
  change.ThrowIfBroken();
  change.Commit();
  std::size_t skins_out = skins - std::min(skins, skins_kept.skins.size());
  last_reset_ = recovered + ResetSentence(true, loaded.size() - kept.size(), skins_out, exe_made,
                                          put_back, moved.moved, moved.folder.string());
  for (const auto& note : out.notes) last_reset_ += "\n" + note;
  if (steps.failures().empty()) return;
  kept.insert(kept.end(), skins_kept.skins.begin(), skins_kept.skins.end());
  throw KexError(FailureText(last_reset_, steps.failures(), kept));
}

void Selector::Command9_Click() {
  Command1_Click();
  // The session ends here: the next one, on the new library, takes the game over.
  game_lock_.reset();
}

}  // namespace kex
