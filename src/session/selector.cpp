#include "session/selector.h"

#include "base/errors.h"
#include "base/names.h"
#include "base/ready_guard.h"
#include "base/text_lines.h"

namespace kex {

Selector::Selector(Viewer& viewer)
    : viewer_(viewer),
      unigrid_(globals_, ready_, *this),
      settings_(SettingsContext{&globals_.EAWDir, &globals_.KEXDir, &ready_}) {}

Selector::~Selector() = default;

void Selector::SetDirectories(const fs::path& eaw_dir, const fs::path& kex_dir,
                              const std::string& last_kex_dir_line) {
  globals_.EAWDir = DirText(eaw_dir);
  globals_.KEXDir = DirText(kex_dir);
  globals_.LastKEXDirLine = last_kex_dir_line;
}

MoveContext Selector::Context() const {
  return MoveContext{globals_.EAWDir, globals_.KEXDir, &viewer_, caption_};
}

void Selector::SetCaption(const std::string& caption) { viewer_.SetCaption(caption); }

void Selector::SetOption10EI(bool ei) {
  option10_ei_ = ei;
  SaveFoldersLoaded();
}

void Selector::PrepareFolders() {
  const fs::path& eaw = globals_.EAWDir;
  const fs::path& kex = globals_.KEXDir;
  for (const char* sub : {"Savedata", "Music", "KEXHexDumps"})
    if (!globals_.CheckFolder(ResolveCi(eaw, sub))) MakeFolder(eaw / sub);
  if (!globals_.CheckFile(ResolveCi(eaw, "Music.ini"))) WriteFileAtomic(eaw / "Music.ini", "");
  if (!globals_.CheckFile(ResolveCi(kex, "Skins.ini")))
    WriteLines(kex / "Skins.ini", {"Original Skins"});
  fs::path autoscripts = ResolveCi(kex, "Autoscripts");
  if (!globals_.CheckFolder(autoscripts)) MakeFolder(autoscripts);
  if (!globals_.CheckFolder(ResolveCi(autoscripts, "GUPS"))) MakeFolder(autoscripts / "GUPS");
}

void Selector::RemoveStaleTemporaries() {
  // A write cut short by a crash leaves its temporary file beside the target: the target itself
  // is whole, so the temporary is only litter.
  for (const fs::path& dir : {globals_.EAWDir, globals_.KEXDir})
    for (const auto& name : ListFiles(dir))
      if (name.find(kTempMarker) != std::string::npos) RemoveIfPresent(dir / name);
}

void Selector::MoveGupFiles() {
  fs::path autoscripts = ResolveCi(globals_.KEXDir, "Autoscripts");
  fs::path gups = ResolveCi(autoscripts, "GUPS");
  static const PatternList kGups("M*.gup;P*.gup");
  for (const auto& name : ListFiles(autoscripts)) {
    if (!kGups.Matches(name)) continue;
    CopyFileOver(autoscripts / name, ResolveCi(gups, name));
    RemoveFile(autoscripts / name);
  }
}

void Selector::ReadKinds() {
  auto path = FindCi(globals_.KEXDir, kKexIniFile);
  std::vector<FolderKind> kinds;
  if (path && IsFile(*path)) {
    kinds = ParseKexIni(ReadLines(*path));
  } else {
    viewer_.Message(MessageKind::kWarning, kMainCaption,
                    "The KEX directory holds no kex.ini, so no folder kinds are known and the "
                    "folder grid stays empty.\n" +
                        (globals_.KEXDir / kKexIniFile).string());
  }
  unigrid_.SetKinds(std::move(kinds));
}

void Selector::WriteCheatCheckDefault() { WriteCheatCheckByte(globals_.EAWDir, 0); }

void Selector::Form_Load() {
  ready_ = false;  // stays false when the start-up fails part way
  FillSlotCodes(globals_.SlotCodes);
  caption_ = kMainCaption;
  PrepareFolders();
  RemoveStaleTemporaries();
  MoveGupFiles();
  // The same library reached by another spelling (a link, "..") is no new library: cleaning the
  // game then would take the loaded folders' files away behind the record's back.
  if (globals_.LastKEXDirLine.empty() ||
      !SameDirectory(globals_.KEXDir, fs::path(globals_.LastKEXDirLine))) {
    SetCaption(kCleaningCaption);
    CleanUp(Context());
    SetCaption(caption_);
  }
  // Rewritten only when it would change: every start of kexctl passes here.
  fs::path last = ResolveCi(globals_.EAWDir, kLastKexDirFile);
  if (!IsFile(last) || ReadLines(last) != std::vector<std::string>{DirText(globals_.KEXDir)})
    WriteLines(last, {DirText(globals_.KEXDir)});
  label35_ = "Current KEX directory: " + LastPart(DirText(globals_.KEXDir));
  ReadKinds();
  ReadPnamesList();
  WriteCheatCheckDefault();
  for (const char* name : {"eaw.ini", "eaw.exe"}) {
    fs::path master = ResolveCi(globals_.KEXDir, name);
    fs::path game = ResolveCi(globals_.EAWDir, name);
    if (!IsFile(master) && IsFile(game)) CopyFileOver(game, master);
  }
  ReadGameSettings();
  unigrid_.Fill();
  fs::path skins = ResolveCi(globals_.KEXDir, "Skinfolder");
  if (!globals_.CheckFolder(skins)) MakeFolder(skins);
  RestoreRecord();
  std::string kc_warning = settings_.LoadKeyControls();
  if (!kc_warning.empty()) viewer_.Message(MessageKind::kWarning, kMainCaption, kc_warning);
  ready_ = true;
}

void Selector::ReadGameSettings() {
  auto ini = FindCi(globals_.EAWDir, "eaw.ini");
  if (ini && IsFile(*ini)) {
    settings_.ReadFromGameIni(ReadLines(*ini));
  } else {
    viewer_.Message(MessageKind::kWarning, kMainCaption,
                    "The EAW directory holds no eaw.ini; the settings panel starts with its "
                    "defaults.\n" +
                        (globals_.EAWDir / "eaw.ini").string());
  }
}

void Selector::RestoreRecord() {
  fs::path path = ResolveCi(globals_.KEXDir, kFoldersLoadedFile);
  if (!IsFile(path)) return;
  RestoredRecord record = ParseFoldersLoaded(ReadLines(path));
  option10_ei_ = record.ei;
  label8_.clear();
  for (const auto& name : record.names) label8_ += name + "\r\n";
  text2_ = label8_;
  unigrid_.RestoreMarks(record.names);
  if (!record.world_line.empty()) online_.Text8 = record.world_line;
  if (record.world_option >= 0) settings_.SetSeason(record.world_option);
}

void Selector::SaveFoldersLoaded() {
  if (!ready_) return;
  ReadyGuard saving(ready_);
  LoadedRecord record;
  std::string last_f;
  for (const auto& row : unigrid_.rows()) {
    if (!row.loaded) continue;
    record.folders.push_back(row.name);
    if (row.name.rfind("F ", 0) == 0 || row.name.rfind("F-", 0) == 0) last_f = row.name;
  }
  record.world_text = online_.Text8;
  record.world_option = settings_.option7().value_or(-1);
  record.ei = option10_ei_;
  std::string text = BuildFoldersLoaded(record);
  WriteFileAtomic(ResolveCi(globals_.KEXDir, kFoldersLoadedFile), text);
  // Label8 holds the text without the "EI" line, Text2 a copy of it.
  label8_ = record.ei ? text.substr(0, text.size() - 4) : text;
  text2_ = label8_;
  unigrid_.SelectList10(last_f);
  saving.Done(true);
  ReadPnamesList();
}

void Selector::ReadPnamesList() {
  PnamesList list = kex::ReadPnamesList(globals_.EAWDir, globals_.SlotCodes);
  list6_ = std::move(list.lines);
  // The list is refreshed after every change: tell a damaged file once, not every time.
  if (!list.warning.empty() && list.warning != pnames_warning_)
    viewer_.Message(MessageKind::kWarning, kMainCaption, list.warning);
  pnames_warning_ = list.warning;
}

void Selector::inisave() { settings_.Inisave(); }

bool Selector::Command13_Click() const {
  auto planes = FindCi(globals_.EAWDir, "planes.dat");
  return planes && IsFile(*planes);
}

void Selector::Option1_Click(int index) { fuel_.ChooseOption(globals_.EAWDir, index); }

void Selector::MoveIn(const fs::path& folder, bool m_flag) {
  kex::MoveIn(Context(), folder, m_flag);
}

void Selector::MoveOut(const fs::path& folder) {
  kex::MoveOut(Context(), folder);
  SaveFoldersLoaded();
}

// The slot grid itself comes with the alternative-aircraft panel; until then the session
// remembers which set's plane folders it would list.
void Selector::GridSet(const fs::path& folder) { slot_set_folder_ = folder; }

void Selector::SeeFrames(bool visible) {
  frame6_visible_ = visible;
  viewer_.ShowPanel("Frame6", visible);
}

void Selector::ClearSlotGrid() { slot_set_folder_.clear(); }

void Selector::RestoreReferenceExe() {
  fs::path reference = ResolveCi(globals_.KEXDir, "eaw.exe");
  if (!IsFile(reference))
    throw FileError("restore eaw.exe from", reference.string(), "the reference copy is missing");
  CopyFileOver(reference, ResolveCi(globals_.EAWDir, "eaw.exe"));
}

// Label24 and Label31 belong to the slot grid and the linked-skins list, which hold nothing yet.
void Selector::ClearSetLabels() {}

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
  ready_ = true;
  settings_.set_label40("00");
  SetCaption(kCleaningCaption);
  for (auto& row : unigrid_.rows()) {
    row.colour = globals_.DefaultCellColour;
    if (row.loaded && (row.name.rfind("C-", 0) == 0 || row.name.rfind("C ", 0) == 0))
      step([&] { CarrySavedGames(globals_.EAWDir, globals_.KEXDir / row.name); });
  }
  unigrid_.ClearMarks();
  ClearSlotGrid();
  step([&] { CleanUp(Context()); });
  label8_.clear();
  step([&] {
    WriteFileAtomic(ResolveCi(globals_.KEXDir, kFoldersLoadedFile), option10_ei_ ? "EI\r\n" : "");
  });
  step([&] { settings_.Command2_Click(); });
  SetCaption(caption_);
  settings_.set_check4(false);
  step([&] { WriteCheatCheckDefault(); });
  text2_.clear();
  ready_ = true;
  SeeFrames(false);
  online_ = OnlineFields{};
  ReadPnamesList();
  step([&] { RestoreReferenceExe(); });
  if (!failures.empty()) {
    std::string text = "Reset All could not finish every step:";
    for (const auto& f : failures) text += "\n- " + f;
    throw KexError(text);
  }
}

void Selector::Command9_Click() { Command1_Click(); }

}  // namespace kex
