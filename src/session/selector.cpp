// The session's life: its start (Form_Load and its steps), a change cut short found and undone,
// and the record of what is loaded (FoldersLoaded.txt) restored and saved through the parts.
#include "session/selector.h"

#include <algorithm>

#include "base/change.h"
#include "base/errors.h"
#include "base/listings.h"
#include "base/names.h"
#include "base/ready_guard.h"
#include "base/text_lines.h"
#include "loading/move_files.h"
#include "loading/put_back.h"
#include "loading/reference.h"
#include "online/magic_number.h"
#include "session/startup.h"
#include "session/then_always.h"
#include "settings/ini_writer.h"

namespace kex {

Selector::Selector(Viewer& viewer) : state_(viewer) {}

Selector::~Selector() = default;

void Selector::SetOption10EI(bool ei) {
  interface_.SetExperts(ei);
  SaveFoldersLoaded();
}

void Selector::PrepareFolders() {
  const fs::path& eaw = state_.EAWDir();
  const fs::path& kex = state_.KEXDir();
  // Each name found and typed with one stat: every start of kexctl passes here.
  auto present = [](const fs::path& dir, const char* name, fs::file_type wanted) {
    fs::file_type type;
    fs::path path = ResolveCi(dir, name, type);
    return std::make_pair(path, type == wanted);
  };
  for (const char* sub : {"Savedata", "Music", "KEXHexDumps"})
    if (!present(eaw, sub, fs::file_type::directory).second) MakeFolder(eaw / sub);
  if (!present(eaw, "Music.ini", fs::file_type::regular).second)
    WriteFileAtomic(eaw / "Music.ini", "");
  if (!present(kex, "Skins.ini", fs::file_type::regular).second)
    WriteLines(kex / "Skins.ini", {"Original Skins"});
  auto [autoscripts, has_autoscripts] = present(kex, "Autoscripts", fs::file_type::directory);
  if (!has_autoscripts) MakeFolder(autoscripts);
  if (!present(autoscripts, "GUPS", fs::file_type::directory).second)
    MakeFolder(autoscripts / "GUPS");
  auto [skins, has_skins] = present(kex, "Skinfolder", fs::file_type::directory);
  if (!has_skins) MakeFolder(skins);
}

void Selector::NoteGameServed() {
  // A later start on another library tells by this whether this library's folders are the
  // game's; a library never written to by this game is a new library.
  fs::file_type type;
  fs::path list = ResolveCi(state_.KEXDir(), kGamesServedFile, type);
  std::vector<std::string> games =
      type == fs::file_type::regular ? ReadLines(list) : std::vector<std::string>{};
  for (const auto& line : games)
    if (!line.empty() && SameDirectory(line, state_.EAWDir())) return;
  games.push_back(DirText(state_.EAWDir()));
  WriteLines(list, games);
}

void Selector::RemoveStaleTemporaries() {
  // Old contents of a change that was whole when the process ended, its journal already gone
  // (a start that finds a journal goes no further than reading).
  std::error_code ec;
  if (fs::remove_all(state_.KEXDir() / kJournalFolder, ec) > 0) {
    listings::Removed(state_.KEXDir() / kJournalFolder);
    listings::Forget(state_.KEXDir() / kJournalFolder);
  }
  // A write cut short by a crash leaves its temporary file beside the target: the target itself
  // is whole, so the temporary is only litter.
  for (const fs::path& dir : {state_.EAWDir(), state_.KEXDir()})
    for (const auto& name : ListFilesAnyOrder(dir))
      if (name.find(kTempMarker) != std::string::npos) RemoveIfPresent(dir / name);
}

void Selector::MoveGupFiles() {
  fs::path autoscripts = ResolveCi(state_.KEXDir(), "Autoscripts");
  fs::path gups = ResolveCi(autoscripts, "GUPS");
  static const PatternList kGups("M*.gup;P*.gup");
  for (const auto& name : ListFiles(autoscripts)) {
    if (!kGups.Matches(name)) continue;
    CopyFileOver(autoscripts / name, ResolveCi(gups, name));
    RemoveFile(autoscripts / name);
  }
}

void Selector::TakeReferenceCopies() {
  fs::file_type type;
  fs::path master = ResolveCi(state_.KEXDir(), "eaw.ini", type);
  if (type != fs::file_type::regular)
    if (auto game_ini = FindFileCi(state_.EAWDir(), "eaw.ini"))
      CopyFileReplacing(*game_ini, master);
  if (!no_reference_from_game_) TakeReference(state_.EAWDir(), state_.KEXDir());
}

void Selector::WriteCheatCheckDefault() {
  // The game's own byte is noted first: Reset All gives it back.
  AsOneChange(state_.EAWDir(), state_.KEXDir(), "the cheat-check byte at the start", [&] {
    NoteCheatByte(state_.EAWDir(), state_.KEXDir(), kFltCdfCheatOffset);
    WriteCheatCheckByte(state_.EAWDir(), 0);
  });
}

void Selector::Form_Load(const fs::path& eaw_dir, const fs::path& kex_dir,
                         const std::string& last_kex_dir_line) {
  state_.globals.EAWDir = DirText(eaw_dir);
  state_.globals.KEXDir = DirText(kex_dir);
  state_.globals.LastKEXDirLine = last_kex_dir_line;
  Form_Load();
}

void Selector::Form_Load() {
  Globals& g = state_.globals;
  state_.ready = false;  // stays false when the start-up fails part way
  FillSlotCodes(g.SlotCodes);
  state_.caption = kMainCaption;
  // A change cut short is found before anything changes: until it is undone the start-up only
  // reads, so that the grid shows what is there.
  pending_ = FindPendingChange(g.KEXDir);
  if (!pending_.what.empty() || reading_only_) {
    label35_ = "Current KEX directory: " + LastPart(DirText(g.KEXDir));
    for (SessionPart* part : parts_) part->Fill();
    RestoreRecord();
    state_.ready = true;
    if (!pending_.what.empty())
      state_.viewer.Message(MessageKind::kWarning, kMainCaption, PendingText());
    return;
  }
  PrepareFolders();
  RemoveStaleTemporaries();
  MoveGupFiles();
  label35_ = "Current KEX directory: " + LastPart(DirText(g.KEXDir));
  WriteCheatCheckDefault();
  TakeReferenceCopies();
  for (SessionPart* part : parts_) part->Fill();
  RestoreRecord();
  // The same library reached by another spelling (a link, "..") is no new library: cleaning the
  // game then would take the loaded folders' files away behind the record's back.
  if (g.LastKEXDirLine.empty() || !SameDirectory(g.KEXDir, LastLibrary(g.EAWDir, g.LastKEXDirLine)))
    CleanUpLooseFiles();
  // Rewritten only when it would change: every start of kexctl passes here, and the line read
  // at the start already tells.
  if (g.LastKEXDirLine != DirText(g.KEXDir)) {
    WriteFileIfChanged(ResolveCi(g.EAWDir, kLastKexDirFile), JoinLines({DirText(g.KEXDir)}));
    // A start again in this session (after an undo) is no new library's first start.
    g.LastKEXDirLine = DirText(g.KEXDir);
  }
  NoteGameServed();
  state_.ready = true;
}

BroughtFiles Selector::RecordedFiles() const {
  BroughtFiles files;
  for (const fs::path& folder : unigrid_.LoadedInOrder())
    if (IsFolder(folder)) files.AddFolder(folder);
  skin_grid_.AddLoadedFiles(files);
  for (const auto& name : slot_grid_.SwitchCopies()) files.Add(Place::kTop, name);
  return files;
}

void Selector::CleanUpLooseFiles() {
  // What the record says is loaded is not loose.
  BroughtFiles loaded = RecordedFiles();
  SetCaption(kCleaningCaption);
  MovedAside moved = CleanUp(state_, &loaded);
  SetCaption(state_.caption);
  if (moved.moved > 0) names_.Refresh();  // a loose pnames.str may have gone
  TellMovedAside(moved);
}

std::string Selector::PendingText() const {
  return "A change was cut short: " + pending_.what +
         ". It must be undone before the game changes again (kexctl recover, or \"Undo the "
         "change cut short\" in the window).";
}

void Selector::RefuseWhilePending() const {
  if (!pending_.what.empty()) throw Refused(PendingText() + " Nothing was changed.");
}

std::string Selector::RecoverChange() {
  if (pending_.what.empty()) return "Nothing was cut short; there is nothing to recover.";
  std::string what = pending_.what;
  std::vector<std::string> failures = Recover(state_.EAWDir(), state_.KEXDir());
  Form_Load();  // everything read again from the directories as they now are
  std::string text = "Undone: " + what + ", which was cut short.";
  if (!failures.empty()) text += " These steps could not be undone:\n- " + Join(failures, "\n- ");
  return text;
}

void Selector::RestoreRecord() {
  auto path = FindFileCi(state_.KEXDir(), kFoldersLoadedFile);
  if (!path) return;
  // The grid is filled: a folder whose name looks like a world line stays a folder.
  std::vector<std::string> folders;
  for (const auto& row : unigrid_.rows()) folders.push_back(row.name);
  RestoredRecord record = ParseFoldersLoaded(ReadLines(*path), folders);
  if (auto elsewhere = FindFileCi(state_.KEXDir(), kSlotsElsewhereFile))
    record.slots_elsewhere = ReadLines(*elsewhere);
  label8_.clear();
  for (const auto& name : record.names) label8_ += name + "\r\n";
  text2_ = label8_;
  for (SessionPart* part : parts_) part->RestoreFrom(record);
  KnowPatchingFolders();
  // A renamed or deleted folder keeps its files in the game with no row to unload them.
  unknown_record_lines_.clear();
  for (const auto& name : record.names)
    if (name != record.world_line && !unigrid_.FindRow(name) && !slot_grid_.FindRow(name) &&
        !skin_grid_.FindRow(name))
      unknown_record_lines_.push_back(name);
  if (!unknown_record_lines_.empty())
    state_.viewer.Message(
        MessageKind::kWarning, kMainCaption,
        "FoldersLoaded.txt names folders the KEX directory no longer holds: " +
            Join(unknown_record_lines_, ", ") +
            ". Their files may still be in the game; Reset All takes loose add-on files out.");
}

void Selector::SaveFoldersLoaded() {
  if (!state_.ready || record_held_ > 0) return;
  ReadyGuard saving(state_.ready);
  LoadedRecord record;
  for (SessionPart* part : parts_) part->SaveTo(record);
  std::string text = BuildFoldersLoaded(record);
  // A click saves the record more than once; only a change is written.
  fs::path record_path = ResolveCi(state_.KEXDir(), kFoldersLoadedFile);
  WriteFileIfChanged(record_path, text);
  SaveSlotsElsewhere(state_.KEXDir(), record.slots_elsewhere);
  // Label8 holds the text without the "EI" line, Text2 a copy of it.
  label8_ = record.ei ? text.substr(0, text.size() - 4) : text;
  text2_ = label8_;
  saving.Done(true);
  RecordPatchedFolders();
  names_.Refresh();
}

void Selector::inisave() { settings_.Inisave(); }

void Selector::Assembling(const std::function<void()>& action) {
  SetCaption(kAssemblingCaption);
  ThenAlways(action, [&] { SetCaption(state_.caption); });
}

}  // namespace kex
