/*
 * Lists the skin folders under the KEX directory's skin folder as grid rows, and loads a skin by
 * copying its files into the game directory's top level or unloads it by deleting them there. Each
 * double-click, rename and Skinkill step runs inside WhileSkinsChange, which copies the rows and
 * opens a Change; if the action throws, the Change is undone and the copied rows are put back.
 * Each loaded row carries a load_seq drawn from load_counter_, so SaveTo writes skins in load
 * order and SkinRefresh keeps marks across a rebuild. The pointer and click handlers fill label4_,
 * text10_, image2_, text3_ and skinname_, which Label30_Click, Command12_Click and the skinname
 * and Image2 clicks then act on.
 */
#include "slots/skin_grid.h"

#include <algorithm>
#include <map>

#include "base/change.h"
#include "base/errors.h"
#include "base/names.h"
#include "base/text_lines.h"
#include "loading/move_files.h"
#include "slots/skin_sets.h"

namespace kex {

// Reading starts at the third character and skips spaces and tabs. For "AB  7x", at moves from 2
// to 4 and LeadingNumber gets "7x". A name of two characters or fewer, or one with only blanks
// after them, gives 0.
long SkinNumber(const std::string& name) {
  std::size_t at = 2;
  while (at < name.size() && (name[at] == ' ' || name[at] == '\t')) ++at;
  return at < name.size() ? LeadingNumber(name.substr(at)) : 0;
}

bool NeverFromSkin(const std::string& name) {
  return IsSkinPreviewFile(name) || IsSelectorFile(name) || EqualsCi(name, "eaw.exe");
}

namespace {

// The aircraft file code: from the first "p*.3dz", else the first "p*.TPC", characters 2 to 5
// of its upper-cased name.
std::string CodeOf(const std::vector<std::string>& files) {
  // All files are tried against the "p*.3dz" pattern before any against "p*.TPC", so a .3dz
  // anywhere in the list wins over an earlier .TPC. For "p51dx.3dz", Upper gives "P51DX.3DZ" and
  // substr(1, 4) gives "51DX".
  for (const char* pattern : {"p*.3dz", "p*.TPC"}) {
    PatternList list(pattern);
    for (const auto& name : files)
      if (list.Matches(name)) return Upper(name).substr(1, 4);
  }
  // An empty code makes SK1_DblClick skip the unload of other skins with the same code.
  return "";
}

// A skins.txt line names a skin folder as it stands: one plain folder name, nothing cut off.
const std::string& CheckedSkinName(const std::string& name) {
  // The name is refused, not trimmed or cleaned, so a row is only looked up under the exact text
  // of the line.
  if (!IsPlainComponent(name))
    throw Refused("The linked skin \"" + name + "\" is not one plain folder name");
  return name;
}

// Each item goes on its own line after "- ". The text begins with a line end so it can follow a
// message's colon; an empty list gives "".
std::string Join(const std::vector<std::string>& items) {
  std::string text;
  for (const auto& item : items) text += "\n- " + item;
  return text;
}

}  // namespace

// The whole-name matches SKINPIC and MYPIC must have no extension.
bool IsSkinPreviewFile(const std::string& name) {
  std::string upper = Upper(name);
  if (upper == "SKINPIC" || upper == "MYPIC") return true;
  for (const char* ext : {".JPG", ".ASK", ".PCX", ".BMP", ".GIF", ".TXT"})
    if (EndsWithCi(upper, ext)) return true;
  return false;
}

bool IsSkinGameDataFile(const std::string& name) {
  std::string upper = Upper(name);
  return upper == "LOADOUT.DAT" || upper == "PLANES.DAT" || upper == "WEAPONS.DAT" ||
         EndsWithCi(upper, ".FLT") || EndsWithCi(upper, ".STR");
}

SkinGrid::SkinGrid(SessionState& state, SkinGridHooks& hooks) : SessionPart(state), hooks_(hooks) {}

fs::path SkinGrid::SkinFolder() const { return ResolveCi(state_.KEXDir(), kSkinfolder); }

// Maps a 1-based grid row to rows_ index row-1. at() throws std::out_of_range for 0 or a row past
// the end, so callers check IsDataRow first.
SkinRow& SkinGrid::Row(int row) { return rows_.at(static_cast<std::size_t>(row - 1)); }

std::optional<int> SkinGrid::FindRow(const std::string& name) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].name == name) return static_cast<int>(i) + 1;
  return std::nullopt;
}

void SkinGrid::Paint(SkinRow& row, bool loaded) {
  // Only a change from unloaded to loaded draws a new number, so painting a loaded row again keeps
  // its place. For example, load A then B gives 1 and 2; unload A and load it again gives 3, so
  // SaveTo lists B before A.
  if (loaded && !row.loaded) row.load_seq = ++load_counter_;
  if (!loaded) row.load_seq = 0;
  row.loaded = loaded;
  row.colour = loaded ? kLightOrange : state_.globals.DefaultCellColour;
}

// list8_ and label48_ are replaced only after ReadSkinSets returns, so a throw leaves both as they
// were.
void SkinGrid::ReadSets() {
  SkinSets sets = ReadSkinSets(state_.KEXDir());
  list8_ = std::move(sets.list8);
  label48_ = std::move(sets.label48);
}

void SkinGrid::Fill() {
  // Cleared first, so a refused Skins.ini leaves no sets rather than stale ones.
  list8_.clear();
  label48_.clear();
  try {
    ReadSets();
  } catch (const Refused& e) {
    state_.viewer.Message(MessageKind::kWarning, kMainCaption,
                          std::string(e.what()) + "\nNo skin set can be swapped in until then.");
  }
  // With rows_ empty, SkinRefresh finds no marks to carry over at start-up.
  rows_.clear();
  SkinRefresh();
}

void SkinGrid::SkinRefresh() {
  skins_shown_ = false;
  // Names and load numbers of the loaded rows are saved before rows_ is cleared, so the marks can
  // be matched to the rebuilt rows by folder name.
  std::map<std::string, unsigned> loaded;  // name, load_seq
  for (const auto& row : rows_)
    if (row.loaded) loaded[row.name] = row.load_seq;
  rows_.clear();
  if (auto folder = FindFolderCi(state_.KEXDir(), kSkinfolder)) {
    for (const auto& name : ListFolders(*folder)) {
      SkinRow row;
      row.name = name;
      // One listing of each skin folder gives its code and its contents.txt.
      FolderListing skin(*folder / name);
      row.code = CodeOf(skin.Files());
      auto contents = ReadContents(skin);
      if (!contents.empty()) row.aircraft = contents.front();
      row.colour = state_.globals.DefaultCellColour;
      if (auto it = loaded.find(name); it != loaded.end()) {
        Paint(row, true);
        // Paint drew a fresh number from load_counter_; the stored one replaces it so the load
        // order survives the rebuild.
        row.load_seq = it->second;
      }
      rows_.push_back(std::move(row));
    }
  }
  // The folder order stays as ListFolders returns it; rows are re-sorted only when sorting by
  // aircraft.
  if (sort_by_aircraft_) SortRows();
  // Only a row number past the new end is reset. A number still in range may now point at a
  // different folder.
  if (!IsDataRow(current_row_)) current_row_ = 0;
  skins_shown_ = true;
}

void SkinGrid::SortRows() {
  // The key is chosen when SortRows runs and compares upper-cased text. stable_sort keeps rows
  // with equal keys, such as two of one aircraft, in their present order.
  auto key = [this](const SkinRow& r) { return Upper(sort_by_aircraft_ ? r.aircraft : r.name); };
  std::stable_sort(rows_.begin(), rows_.end(),
                   [&](const SkinRow& a, const SkinRow& b) { return key(a) < key(b); });
}

void SkinGrid::Label33_Click() {
  sort_by_aircraft_ = !sort_by_aircraft_;
  SortRows();
  // Rows have moved, so the old row number would point elsewhere.
  current_row_ = 0;
}

// Appends to record.skins without clearing it. The pointers stay valid because rows_ is not
// changed while they are in use.
void SkinGrid::SaveTo(LoadedRecord& record) {
  std::vector<const SkinRow*> loaded;
  for (const auto& row : rows_)
    if (row.loaded) loaded.push_back(&row);
  std::stable_sort(loaded.begin(), loaded.end(),
                   [](const SkinRow* a, const SkinRow* b) { return a->load_seq < b->load_seq; });
  for (const SkinRow* row : loaded) record.skins.push_back(row->name);
}

// Each newly marked row draws the next load_seq in record order, so a later SaveTo writes the same
// order. Names with no row are skipped, and a name given twice keeps its first number.
void SkinGrid::RestoreFrom(const RestoredRecord& record) {
  // In the record's order, which is the order they were loaded.
  for (const auto& name : record.names)
    for (auto& row : rows_)
      if (row.name == name) Paint(row, true);
}

// load_seq is left as it stands. It is read only for loaded rows, and the next Paint(row, true)
// draws a fresh number.
void SkinGrid::Clear() {
  for (auto& row : rows_)
    if (row.loaded) {
      row.loaded = false;
      row.colour = kWhite;
    }
}

// Folders that have gone are skipped. The same NeverFromSkin filter as a load is used, and each
// file is added by name at the top level.
void SkinGrid::AddLoadedFiles(BroughtFiles& files) const {
  for (const auto& row : rows_) {
    if (!row.loaded) continue;
    fs::path folder = SkinFolder() / row.name;
    if (!IsFolder(folder)) continue;
    for (const auto& name : ListFilesAnyOrder(folder))
      if (!NeverFromSkin(name)) files.Add(Place::kTop, name);
  }
}

void SkinGrid::UnloadRow(SkinRow& row) {
  fs::path folder = SkinFolder() / row.name;
  std::vector<std::string> files = ListFiles(folder);
  // This one index slot is passed to every RemoveFileCi call in the loop.
  std::optional<DirIndex> index;
  std::vector<std::string> failures, deleted;
  ThrottledProgress progress(state_.viewer, files.size());
  std::size_t done = 0;
  for (const auto& name : files) {
    // done counts skipped files too, so the progress count ends at files.size().
    ++done;
    if (NeverFromSkin(name)) continue;
    // Without Check5, game data files such as loadout.dat stay in the game.
    if (!check5_ && IsSkinGameDataFile(name)) continue;
    try {
      // Only files RemoveFileCi reports as removed count as deleted and move the progress on.
      if (RemoveFileCi(state_.EAWDir(), name, index)) {
        deleted.push_back(name);
        progress.Step(done, [&] { return StepCaption("Removing", name, done, files.size()); });
      }
    } catch (const FileError& e) {
      // A failed delete is recorded and the loop goes on with the next file.
      failures.push_back(e.what());
    }
  }
  progress.Finish();
  state_.viewer.SetCaption(state_.caption);
  // A skin whose files could not all be taken out stays marked, so it can be unloaded again.
  if (!failures.empty())
    throw KexError("The unload of the skin \"" + row.name +
                   "\" could not take out everything:" + Join(failures));
  // The mark is cleared and the hook told only when every delete worked; after any failure the row
  // stays as it was.
  Paint(row, false);
  hooks_.SkinFilesTakenOut(deleted);
}

void SkinGrid::LoadRow(SkinRow& row) {
  fs::path folder = SkinFolder() / row.name;
  std::vector<std::string> files = ListFiles(folder);
  // The game folder is indexed once, before copying. Find returns the existing spelling of a name,
  // so an existing file is written over under its own name.
  DirIndex game(state_.EAWDir(), true);
  Originals originals(state_.EAWDir(), state_.KEXDir());
  BroughtTest brought = hooks_.LoadedFiles();
  std::vector<std::string> copied, left_alone;
  ThrottledProgress progress(state_.viewer, files.size());
  std::size_t done = 0;
  for (const auto& name : files) {
    ++done;
    if (NeverFromSkin(name)) {
      // eaw.exe and selector files are reported to the user; preview and text files are skipped
      // without a word.
      if (EqualsCi(name, "eaw.exe") || IsSelectorFile(name)) left_alone.push_back(name);
      continue;
    }
    auto existing = game.Find(name);
    fs::path target = state_.EAWDir() / existing.value_or(name);
    bool kept = false, copying = false;
    try {
      // Only a file already in the game can be kept aside; kept records whether KeepBeforeCopy did
      // so.
      if (existing) kept = originals.KeepBeforeCopy(Place::kTop, target, folder / name, brought);
      // Set only after KeepBeforeCopy succeeds, so a failure there is not counted as a file that
      // arrived.
      copying = true;
      CopyFileOver(folder / name, target);
    } catch (const KexError& e) {
      state_.viewer.SetCaption(state_.caption);
      bool restored = false;
      // The partial copy is deleted and the kept file restored; a failure in either is swallowed,
      // and restored stays false.
      if (kept) {
        try {
          RemoveIfPresent(target);
          restored = originals.Restore(Place::kTop, NameOf(target));
        } catch (const KexError&) {
        }
      }
      // What arrived (a copy cut short too) belongs to the skin: the mark lets an unload or
      // "Reset All" take it out again. A failure before the copy left the game's file alone.
      if (copying && !restored && IsFile(target)) copied.push_back(name + " (incomplete)");
      // The row is marked when any file, even this partial one, is in the game. LoadStopped
      // carries that list.
      if (!copied.empty()) Paint(row, true);
      throw LoadStopped(e.what(), std::move(copied));
    }
    copied.push_back(name);
    progress.Step(done, [&] { return StepCaption("Copying", name, done, files.size()); });
  }
  progress.Finish();
  state_.viewer.SetCaption(state_.caption);
  // The warning about files left alone comes after the mark and does not stop the load.
  Paint(row, true);
  if (!left_alone.empty())
    state_.viewer.Message(MessageKind::kWarning, kMainCaption,
                          "The skin \"" + row.name +
                              "\" carries these files, which a skin never "
                              "replaces; the game's own were left alone:" +
                              Join(left_alone));
}

void SkinGrid::SK1_DblClick(int row) {
  if (!IsDataRow(row)) return;
  // The row becomes current even when the load is then refused.
  current_row_ = row;
  SkinRow& clicked = Row(row);
  if (clicked.loaded)
    return WhileSkinsChange("the unload of the skin \"" + clicked.name + "\"",
                            [&] { UnloadRow(clicked); });
  CheckPlainComponent(clicked.name, "skin folder");  // it becomes a record line
  long number = SkinNumber(clicked.name);
  // For "A-45", SkinNumber gives 45, which is above 30, so Refused is thrown before anything
  // moves. For "A-7", skin_slot_ becomes 7.
  if (number > kMaxSkinSlot)
    throw Refused("The skin folder \"" + clicked.name + "\" carries the number " +
                  std::to_string(number) + "; skin folders are numbered 0 to " +
                  std::to_string(kMaxSkinSlot) + " after their first two characters");
  skin_slot_ = static_cast<int>(number);
  // The unload of the other skin with the same code runs inside the same change, so a failed load
  // undoes that unload too.
  WhileSkinsChange("the load of the skin \"" + clicked.name + "\"", [&] {
    // One loaded skin per aircraft file code: the other one goes first.
    if (!clicked.code.empty())
      for (auto& other : rows_)
        if (&other != &clicked && other.loaded && other.code == clicked.code) UnloadRow(other);
    LoadRow(clicked);
  });
}

template <typename Action>
void SkinGrid::WhileSkinsChange(const std::string& what, Action&& action) {
  // One double-click is one change: whole, or undone with the record and the marks as they
  // were. SkinsShown is off while files move.
  Change change(state_.EAWDir(), state_.KEXDir(), what);
  // A copy of the rows, so the marks can be put back after an undo.
  std::vector<SkinRow> marks = rows_;
  skins_shown_ = false;
  try {
    action();
    skins_shown_ = true;
    hooks_.SkinsChanged();
  } catch (const KexError& e) {
    // Undo returns the steps it could not reverse, which RethrowUndone adds to the message.
    std::vector<std::string> failures = change.Undo();
    rows_ = std::move(marks);
    skins_shown_ = true;
    hooks_.SkinsChanged();       // the record is back as it was: nothing is written
    if (change.joined()) throw;  // the larger change undoes it and says so
    RethrowUndone(e, what, failures);
  }
  // Reached only when the action succeeds.
  change.Commit();
}

void SkinGrid::SK1_KeyPress(int key_ascii) {
  // 13 is the Enter key's carriage return.
  if (key_ascii == 13) SK1_DblClick(current_row_);
}

void SkinGrid::skinname_Click() {
  // skinname_ is set by SK1_MouseMove; empty means no skin was hovered yet.
  if (!skinname_.empty()) SK1_DblClick(current_row_);
}

void SkinGrid::Image2_Click() {
  if (picture_active_) SK1_DblClick(current_row_);
}

void SkinGrid::ClearPictureSelection() { picture_active_ = false; }

void SkinGrid::Skinkill() {
  // Each skin is its own change: one that cannot go stays whole and loaded.
  std::vector<std::string> failures;
  bool cancelled = false;
  // Rows are addressed by index: a failed change assigns the copy back to rows_, which keeps the
  // row count and order, so i still names the next row.
  for (std::size_t i = 0; i < rows_.size() && !cancelled; ++i) {
    if (!rows_[i].loaded) continue;
    std::string name = rows_[i].name;
    try {
      WhileSkinsChange("the unload of the skin \"" + name + "\"", [&] { UnloadRow(rows_[i]); });
    } catch (const Cancelled& e) {
      failures.push_back(StoppedHere(e));
      cancelled = true;
    } catch (const KexError& e) {
      failures.push_back(e.what());
    }
  }
  // Called after the loop as well, so the record is saved once more even when nothing was loaded.
  hooks_.SkinsChanged();
  std::string report = "Clear all skins could not finish:" + Join(failures);
  // Cancelled is thrown before KexError, so a cancel is not reported as a plain failure.
  if (cancelled) throw Cancelled(report);  // a run around it stops too
  if (!failures.empty()) throw KexError(report);
}

void SkinGrid::Describe(const SkinRow& row, const char* pictures) {
  fs::path folder = SkinFolder() / row.name;
  label4_.clear();
  text10_.clear();
  image2_.reset();
  // Each contents line ends in "\r\n". text10_ starts as the same text so the edit box can change
  // it.
  for (const auto& line : ReadContents(folder)) label4_ += line + "\r\n";
  text10_ = label4_;
  PatternList list(pictures);
  // The first file in ListFiles order that matches the picture list becomes Image2; none leaves it
  // empty.
  for (const auto& name : ListFiles(folder))
    if (list.Matches(name)) {
      image2_ = folder / name;
      break;
    }
}

void SkinGrid::SK1_Click(int row) {
  // Clicks are ignored while skins_shown_ is off, that is, while a rebuild or a file move runs.
  if (!skins_shown_ || !IsDataRow(row)) return;
  current_row_ = row;
  picture_active_ = true;
  const SkinRow& clicked = Row(row);
  // In Add mode the click only adds the skin; the details and skin_slot_ stay as they were.
  if (hooks_.AddingLinkedSkins()) {
    hooks_.AddLinkedSkin(clicked.name);
    return;
  }
  // No limit is checked here; only a double-click refuses numbers above kMaxSkinSlot.
  skin_slot_ = static_cast<int>(SkinNumber(clicked.name));
  // A click looks for .jpg and .bmp pictures; hovering also accepts .gif.
  Describe(clicked, "mypic;skinpic;*.jpg;*.bmp");
  text3_ = clicked.name;
}

void SkinGrid::SK1_EnterCell(int row) {
  if (hooks_.AddingLinkedSkins()) SK1_Click(row);
}

void SkinGrid::SK1_MouseMove(int row) {
  label30_visible_ = true;
  // A hidden row, or no row, clears the description but keeps skinname_ and the current row.
  if (!IsDataRow(row) || !Row(row).visible) {
    label4_.clear();
    text10_.clear();
    return;
  }
  const SkinRow& hovered = Row(row);
  picture_active_ = true;
  Describe(hovered, "mypic;skinpic;*.jpg;*.bmp;*.gif");
  skinlab1_ = hovered.code;
  hooks_.SkinHovered(skinlab1_);
  frame5_visible_ = true;
  current_row_ = row;
  // skinname and Image2 clicks act on this hovered row.
  skinname_ = hovered.name;
}

void SkinGrid::Label30_Click() {
  // FindRow needs the exact name, so a skin renamed or removed since hovering is refused.
  if (skinname_.empty() || !FindRow(skinname_))
    throw Refused("Point at a skin first: its description is saved as its contents.txt");
  fs::path folder = ResolveCi(SkinFolder(), skinname_);
  std::string text = text10_;
  // One line end closes the text; the box's own last line end is not doubled.
  if (text.empty() || text.back() != '\n') text += "\r\n";
  WriteFileAtomic(ResolveCi(folder, kContentsFile), text);
  // The rebuild reads the new first line into the aircraft column.
  SkinRefresh();
}

bool SkinGrid::Command12_Click() {
  if (!IsDataRow(current_row_)) throw Refused("Choose the skin to rename first");
  if (!IsPlainComponent(text3_))
    throw Refused("\"" + ShownName(text3_) +
                  "\" cannot be a skin folder's name: it must be one plain folder name");
  CheckNewName(text3_, "skin folder name");
  fs::path folder = SkinFolder();
  // Names are compared case-blind, and the current row is included, so a rename that only changes
  // case is refused as in use.
  bool in_use = std::any_of(rows_.begin(), rows_.end(),
                            [&](const SkinRow& r) { return EqualsCi(r.name, text3_); });
  // A folder the grid does not show yet (or a file) is in the way just as much.
  if (in_use || FindCi(folder, text3_)) {
    state_.viewer.Message(MessageKind::kWarning, kNameInUseTitle, kNameInUse);
    return false;
  }
  SkinRow& row = Row(current_row_);
  std::string old_name = row.name;
  // The folder and the record line of a loaded skin: one change.
  WhileSkinsChange("the rename of the skin \"" + old_name + "\"", [&] {
    RenamePath(ResolveCi(folder, old_name), folder / text3_);
    // The name changes only after RenamePath succeeds; a failure puts back the copied rows.
    Row(current_row_).name = text3_;
  });
  // Keeps Label30_Click finding the hovered skin under its new name.
  if (skinname_ == old_name) skinname_ = text3_;
  return true;
}

void SkinGrid::List8_Click(int index) {
  if (index < 0 || index >= static_cast<int>(list8_.size()))
    throw Refused("There is no skin set number " + std::to_string(index));
  SwitchSkinSet(state_.KEXDir(), label48_, list8_[static_cast<std::size_t>(index)]);
  ReadSets();
  // Other folders: the old set's marks do not belong to them.
  for (auto& row : rows_) row.loaded = false;
  current_row_ = 0;
  skinname_.clear();
  SkinRefresh();
  hooks_.SkinsChanged();
}

void SkinGrid::LoadLinked(const std::string& skin_folder_name) {
  const std::string& name = CheckedSkinName(skin_folder_name);
  auto row = FindRow(name);
  if (!row) throw Refused("No skin folder named \"" + name + "\" in the skin grid");
  // Uses the double-click path, with its same-code unload and number check; a row already loaded
  // is left alone rather than unloaded.
  if (!Row(*row).loaded) SK1_DblClick(*row);
}

void SkinGrid::ShowLinkedSkins(const std::vector<std::string>& names) {
  // Every name is checked before any row is hidden.
  for (const auto& name : names) CheckedSkinName(name);
  for (auto& row : rows_) row.visible = false;
  for (const auto& name : names)
    if (auto row = FindRow(name)) Row(*row).visible = true;
}

void SkinGrid::ShowOnlyCode(const std::string& code) {
  // An exact comparison: an empty code shows the rows that have no code.
  for (auto& row : rows_) row.visible = row.code == code;
}

void SkinGrid::ShowAllSkins() {
  for (auto& row : rows_) row.visible = true;
}

}  // namespace kex
