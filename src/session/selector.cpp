#include "session/selector.h"

#include "base/errors.h"
#include "base/names.h"
#include "base/ready_guard.h"
#include "base/text_lines.h"
#include "loading/move_files.h"

namespace kex {

Selector::Selector(Viewer& viewer) : state_(viewer) {}

Selector::~Selector() = default;

void Selector::SetOption10EI(bool ei) {
  interface_.SetExperts(ei);
  SaveFoldersLoaded();
}

void Selector::PrepareFolders() {
  Globals& g = state_.globals;
  const fs::path& eaw = g.EAWDir;
  const fs::path& kex = g.KEXDir;
  for (const char* sub : {"Savedata", "Music", "KEXHexDumps"})
    if (!g.CheckFolder(ResolveCi(eaw, sub))) MakeFolder(eaw / sub);
  if (!g.CheckFile(ResolveCi(eaw, "Music.ini"))) WriteFileAtomic(eaw / "Music.ini", "");
  if (!g.CheckFile(ResolveCi(kex, "Skins.ini"))) WriteLines(kex / "Skins.ini", {"Original Skins"});
  fs::path autoscripts = ResolveCi(kex, "Autoscripts");
  if (!g.CheckFolder(autoscripts)) MakeFolder(autoscripts);
  if (!g.CheckFolder(ResolveCi(autoscripts, "GUPS"))) MakeFolder(autoscripts / "GUPS");
  fs::path skins = ResolveCi(kex, "Skinfolder");
  if (!g.CheckFolder(skins)) MakeFolder(skins);
}

void Selector::RemoveStaleTemporaries() {
  // A write cut short by a crash leaves its temporary file beside the target: the target itself
  // is whole, so the temporary is only litter.
  for (const fs::path& dir : {state_.EAWDir(), state_.KEXDir()})
    for (const auto& name : ListFiles(dir))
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
  for (const char* name : {"eaw.ini", "eaw.exe"}) {
    fs::path master = ResolveCi(state_.KEXDir(), name);
    fs::path game = ResolveCi(state_.EAWDir(), name);
    if (!IsFile(master) && IsFile(game)) CopyFileOver(game, master);
  }
}

void Selector::WriteCheatCheckDefault() { WriteCheatCheckByte(state_.EAWDir(), 0); }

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
  PrepareFolders();
  RemoveStaleTemporaries();
  MoveGupFiles();
  // The same library reached by another spelling (a link, "..") is no new library: cleaning the
  // game then would take the loaded folders' files away behind the record's back.
  if (g.LastKEXDirLine.empty() || !SameDirectory(g.KEXDir, fs::path(g.LastKEXDirLine))) {
    SetCaption(kCleaningCaption);
    CleanUp(state_);
    SetCaption(state_.caption);
  }
  // Rewritten only when it would change: every start of kexctl passes here.
  fs::path last = ResolveCi(g.EAWDir, kLastKexDirFile);
  if (!IsFile(last) || ReadLines(last) != std::vector<std::string>{DirText(g.KEXDir)})
    WriteLines(last, {DirText(g.KEXDir)});
  label35_ = "Current KEX directory: " + LastPart(DirText(g.KEXDir));
  WriteCheatCheckDefault();
  TakeReferenceCopies();
  for (SessionPart* part : parts_) part->Fill();
  RestoreRecord();
  state_.ready = true;
}

void Selector::RestoreRecord() {
  fs::path path = ResolveCi(state_.KEXDir(), kFoldersLoadedFile);
  if (!IsFile(path)) return;
  RestoredRecord record = ParseFoldersLoaded(ReadLines(path));
  label8_.clear();
  for (const auto& name : record.names) label8_ += name + "\r\n";
  text2_ = label8_;
  for (SessionPart* part : parts_) part->RestoreFrom(record);
}

void Selector::SaveFoldersLoaded() {
  if (!state_.ready) return;
  ReadyGuard saving(state_.ready);
  LoadedRecord record;
  for (SessionPart* part : parts_) part->SaveTo(record);
  std::string text = BuildFoldersLoaded(record);
  WriteFileAtomic(ResolveCi(state_.KEXDir(), kFoldersLoadedFile), text);
  // Label8 holds the text without the "EI" line, Text2 a copy of it.
  label8_ = record.ei ? text.substr(0, text.size() - 4) : text;
  text2_ = label8_;
  saving.Done(true);
  names_.Refresh();
}

void Selector::inisave() { settings_.Inisave(); }

bool Selector::Command13_Click() const {
  auto planes = FindCi(state_.EAWDir(), "planes.dat");
  return planes && IsFile(*planes);
}

void Selector::MoveIn(const fs::path& folder, bool m_flag) { kex::MoveIn(state_, folder, m_flag); }

void Selector::MoveOut(const fs::path& folder) {
  kex::MoveOut(state_, folder);
  SaveFoldersLoaded();
}

void Selector::RestoreReferenceExe() {
  fs::path reference = ResolveCi(state_.KEXDir(), "eaw.exe");
  if (!IsFile(reference))
    throw FileError("restore eaw.exe from", reference.string(), "the reference copy is missing");
  CopyFileOver(reference, ResolveCi(state_.EAWDir(), "eaw.exe"));
}

void Selector::Command1_Click() {
  std::vector<std::string> failures;
  auto step = [&](auto&& action) {
    try {
      action();
    } catch (const KexError& e) {
      failures.push_back(e.what());
    }
  };
  label8_.clear();
  state_.ready = true;
  SetCaption(kCleaningCaption);
  // Saved games of the loaded complete set go back to it before the game is cleaned.
  for (const auto& row : unigrid_.rows())
    if (row.loaded && (row.name.rfind("C-", 0) == 0 || row.name.rfind("C ", 0) == 0))
      step([&] { CarrySavedGames(state_.EAWDir(), state_.KEXDir() / row.name); });
  step([&] { CleanUp(state_); });
  step([&] {
    // After a reset the record holds only the interface choice.
    LoadedRecord kept;
    interface_.SaveTo(kept);
    WriteFileAtomic(ResolveCi(state_.KEXDir(), kFoldersLoadedFile), kept.ei ? "EI\r\n" : "");
  });
  for (SessionPart* part : parts_) step([&] { part->Clear(); });
  SetCaption(state_.caption);
  step([&] { WriteCheatCheckDefault(); });
  text2_.clear();
  state_.ready = true;
  step([&] { RestoreReferenceExe(); });
  if (!failures.empty()) {
    std::string text = "Reset All could not finish every step:";
    for (const auto& f : failures) text += "\n- " + f;
    throw KexError(text);
  }
}

void Selector::Command9_Click() { Command1_Click(); }

}  // namespace kex
