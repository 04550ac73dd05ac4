/*
 * Keeps one row per add-on folder of the KEX directory, grouped by the kind letters kex.ini lists,
 * and turns clicks into loads and unloads through FolderMoves. Fill reads kex.ini and builds the
 * rows, and RestoreFrom marks rows without copying anything. Unigrid_Click wraps each click in a
 * Change, so a thrown KexError restores the files, the marks and the load counter together. Each
 * loaded row takes a load_seq from one shared counter, which gives the order that SaveTo writes
 * and that LoadedAfterUnloading and the plans read. "F" rows also fill List10, and List3 filters
 * the rows' visibility by kind.
 */
#include "loading/folder_grid.h"

#include <algorithm>

#include "base/change.h"
#include "base/errors.h"
#include "base/names.h"
#include "base/text_lines.h"
#include "loading/kept_aside.h"
#include "loading/move_files.h"

namespace kex {
namespace {

// Compared case-insensitively. FillRows gives these folders no row, and List3's "Show ALL" hides
// them as well.
bool IsHiddenName(const std::string& name) {
  std::string upper = Upper(name);
  return upper == "AUTOSCRIPTS" || upper == "SKINFOLDER" || upper == Upper(kKeptAsideFolder) ||
         upper == Upper(kJournalFolder);
}

}  // namespace

// The kind letters not listed here are one at a time when Replaced looks for a loaded folder of
// the same letter.
bool AllowsMany(char code) {
  return code == 'G' || code == 'N' || code == 'X' || code == 'Y' || code == 'Z' || code == 'K';
}

FolderGrid::FolderGrid(SessionState& state, FolderMoves& moves)
    : SessionPart(state), globals_(state.globals), ready_(state.ready), moves_(moves) {}

// A missing kex.ini still goes through SetKinds and FillRows with no kinds, so every earlier row
// is dropped and none is made.
void FolderGrid::Fill() {
  auto path = FindFileCi(globals_.KEXDir, kKexIniFile);
  std::vector<FolderKind> kinds;
  if (path) {
    kinds = ParseKexIni(ReadLines(*path));
  } else {
    state_.viewer.Message(MessageKind::kWarning, kMainCaption,
                          "The KEX directory holds no kex.ini, so no folder kinds are known and "
                          "the folder grid stays empty.\n" +
                              (globals_.KEXDir / kKexIniFile).string());
  }
  SetKinds(std::move(kinds));
  FillRows();
}

void FolderGrid::SaveTo(LoadedRecord& record) {
  // Load order: the start-up marks the rows in the record's order, so whose copy of a shared
  // file is in the game survives a restart.
  for (const FolderRow* row : LoadedRows(0)) record.folders.push_back(row->name);
  // Chosen in grid order, not load order. "F-x" and "F x" qualify, but "F" alone or "Fx" does not.
  // When nothing qualifies, the name is empty and List10 ends with no selection.
  std::string last_f;
  for (const auto& row : rows_)
    if (row.loaded && FirstChar(row.name) == 'F' && row.name.size() > 1 &&
        (row.name[1] == ' ' || row.name[1] == '-'))
      last_f = row.name;
  SelectList10(last_f);
}

void FolderGrid::RestoreFrom(const RestoredRecord& record) { RestoreMarks(record.names); }

// List3 indexes 0 and 1 are fixed, so List3_Click maps index i of 2 or more to kinds_[i-2].
void FolderGrid::SetKinds(std::vector<FolderKind> kinds) {
  kinds_ = std::move(kinds);
  list3_ = {"Show ALL", "Show Selections"};
  for (const auto& k : kinds_) list3_.push_back(k.description);
}

void FolderGrid::FillRows() {
  rows_.clear();
  list10_.clear();
  list10_selected_ = -1;
  std::vector<std::string> folders;
  if (IsFolder(globals_.KEXDir)) folders = ListFolders(globals_.KEXDir);
  rows_.reserve(folders.size());
  // Cleared so that FindRow builds the index again for the new rows.
  row_index_.clear();
  // The library's folders by kind letter, in their order: each name is looked at once.
  std::unordered_map<char, std::vector<const std::string*>> by_code;
  for (const auto& name : folders)
    if (!IsHiddenName(name)) by_code[FirstChar(name)].push_back(&name);
  // Holds the kind letters already placed.
  std::string codes_done;
  for (const auto& kind : kinds_) {
    // A kind listed twice in kex.ini lists its folders once.
    if (codes_done.find(kind.code) != std::string::npos) continue;
    codes_done += kind.code;
    auto found = by_code.find(kind.code);
    if (found == by_code.end()) continue;
    for (const std::string* listed : found->second) {
      const std::string& name = *listed;
      FolderRow row;
      // Each row points at the session's KEXDir instead of holding a copy, so the Globals must
      // outlive the rows. A folder whose letter is in no kind gets no row.
      row.dir = &globals_.KEXDir;
      row.name = name;
      row.colour = globals_.DefaultCellColour;
      rows_.push_back(std::move(row));
      // List10 gets the "F" folders in row order.
      if (kind.code == 'F') list10_.push_back(name);
    }
  }
  // Rows are 1-based, so 0 means there is no row to act on.
  current_row_ = rows_.empty() ? 0 : 1;
}

// Names without a row are skipped. A name listed twice keeps its first load_seq, because Paint
// numbers only a row that is not loaded yet.
void FolderGrid::RestoreMarks(const std::vector<std::string>& names) {
  for (const auto& name : names)
    if (auto row = FindRow(name)) Paint(rows_[*row - 1], true);
}

// Takes a 1-based row number. Out of range, it throws Refused instead of indexing.
FolderRow& FolderGrid::Row(int row) {
  if (row < 1 || row > static_cast<int>(rows_.size()))
    throw Refused("There is no folder row " + std::to_string(row));
  return rows_[row - 1];
}

// A row is numbered only when it changes from unloaded to loaded. For example, A is loaded (seq
// 1), then B (seq 2), then A is unloaded and loaded again (seq 3), so A now follows B.
void FolderGrid::Paint(FolderRow& row, bool loaded) {
  if (loaded && !row.loaded) row.load_seq = ++load_counter_;
  if (!loaded) row.load_seq = 0;
  row.loaded = loaded;
  row.colour = loaded ? kLightGreen : globals_.DefaultCellColour;
}

std::optional<int> FolderGrid::FindRow(const std::string& name) const {
  // A look-up, not a scan: a record or a script of a thousand folders asks a thousand times. The
  // rows are filled anew (and the index with them) or only repainted, never renamed.
  auto found = row_index_.find(name);
  // The index is rebuilt when its size differs from the row count, or when the entry found names
  // another row.
  if (row_index_.size() != rows_.size() ||
      (found != row_index_.end() && rows_[found->second].name != name)) {
    row_index_.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i) row_index_.emplace(rows_[i].name, i);
    found = row_index_.find(name);
  }
  if (found == row_index_.end()) return std::nullopt;
  return static_cast<int>(found->second) + 1;
}

void FolderGrid::Unigrid_Click(int row) {
  FolderRow& r = Row(row);
  clicked_row_ = row;
  current_row_ = row;
  // Reset before anything else, so a click that throws leaves LastClickText empty.
  last_click_ = FolderClickDone();
  // A name with a line break would become two record lines.
  if (!r.loaded) CheckPlainComponent(r.name, "folder");
  // Before the start-up is over, a loaded complete set's mark is only taken off.
  if (r.loaded && FirstChar(r.name) == 'C' && !ready_) return Paint(r, false);
  // One click is one change: whole, or undone with the record and the marks as they were.
  std::string what = (r.loaded ? "the unload of \"" : "the load of \"") + r.name + "\"";
  Change change(globals_.EAWDir, globals_.KEXDir, what);
  // A copy of every row, with its mark and load_seq, together with the counter, so a failure can
  // put the grid back exactly as it was.
  std::vector<FolderRow> marks = rows_;
  unsigned counter = load_counter_;
  try {
    FolderClickDone done;
    // Complete sets are tested first, so both their load and their unload go through
    // ClickCompleteSet.
    if (FirstChar(r.name) == 'C') {
      ClickCompleteSet(row, done);
    } else if (r.loaded) {
      ClickUnload(row, done);
    } else {
      ClickLoad(row, done);
    }
    moves_.AfterClick(done);
    last_click_ = done;
  } catch (const KexError& e) {
    // Only a KexError takes this path. Undo returns the names it could not restore, for
    // RethrowUndone to report.
    std::vector<std::string> failures = change.Undo();
    rows_ = std::move(marks);
    load_counter_ = counter;
    FolderClickDone undone;
    undone.undone = true;
    // Tells the session the click was undone, so the other parts read their state again from the
    // game.
    moves_.AfterClick(undone);
    RethrowUndone(e, what, failures);
  }
  // Reached only when no KexError was thrown.
  change.Commit();
}

void FolderGrid::Unigrid_KeyPress(int key_ascii) {
  if (key_ascii == 13 && current_row_ >= 1) Unigrid_Click(current_row_);
}

std::string FolderGrid::LastClickText() const {
  const FolderClickDone& c = last_click_;
  // For example, a click on white "A-Two" while "A-One" is loaded, not as a set swap, gives
  // "Loaded A-Two; unloaded A-One (one A folder at a time)".
  if (c.loaded.empty()) return c.unloaded.empty() ? "" : "Unloaded " + c.unloaded;
  if (c.unloaded.empty()) return "Loaded " + c.loaded;
  if (c.set_swapped) return "Loaded " + c.loaded + " in place of " + c.unloaded;
  // The player clicked one folder: the kind rule says why another went.
  return "Loaded " + c.loaded + "; unloaded " + c.unloaded + " (one " +
         std::string(1, FirstChar(c.loaded)) + " folder at a time)";
}

std::string FolderGrid::KindText(int row) const {
  if (row < 1 || row > static_cast<int>(rows_.size())) return "";
  char code = FirstChar(rows_[row - 1].name);
  // The first kind with that letter gives the text.
  for (const auto& kind : kinds_)
    if (kind.code == code)
      return "Kind " + std::string(1, code) + ": " + kind.description +
             (AllowsMany(code) ? " (several at once)" : " (one at a time)");
  return "";
}

void FolderGrid::UnloadRow(FolderRow& row) {
  // Unmarked before MoveOut, so the row is already missing from the loaded rows that MoveOut may
  // read. unloading_seq_ lets LoadedAfterUnloading return only the folders with a higher seq.
  unsigned seq = row.load_seq;
  Paint(row, false);
  unloading_seq_ = seq;
  try {
    moves_.MoveOut(row.path());
  } catch (...) {
    Paint(row, true);  // nothing was taken out: the row is still loaded, in its place
    // Paint gave the row a new number. Setting the old one back keeps the row's place in the load
    // order.
    row.load_seq = seq;
    throw;
  }
}

// Meaningful only while UnloadRow is running; afterwards it keeps the last unload's seq.
std::vector<fs::path> FolderGrid::LoadedAfterUnloading() const {
  return LoadedSince(unloading_seq_);
}

std::vector<fs::path> FolderGrid::LoadedInOrder() const { return LoadedSince(0); }

std::vector<const FolderRow*> FolderGrid::LoadedRows(unsigned seq) const {
  std::vector<const FolderRow*> loaded;
  for (const auto& row : rows_)
    if (row.loaded && row.load_seq > seq) loaded.push_back(&row);
  // Sorted by load_seq from low to high, so the earliest load comes first. A seq of 0 returns
  // every loaded row.
  std::stable_sort(loaded.begin(), loaded.end(), [](const FolderRow* a, const FolderRow* b) {
    return a->load_seq < b->load_seq;
  });
  return loaded;
}

std::vector<fs::path> FolderGrid::LoadedSince(unsigned seq) const {
  std::vector<fs::path> paths;
  for (const FolderRow* row : LoadedRows(seq)) paths.push_back(row->path());
  return paths;
}

void FolderGrid::LoadRow(FolderRow& row, bool m_flag) {
  // A load that stops is undone whole by the click's change: nothing of it is left to mark.
  moves_.MoveIn(row.path(), m_flag);
  // Marked only after MoveIn returns, so a MoveIn that throws leaves the row white.
  Paint(row, true);
}

void FolderGrid::ClickCompleteSet(int row, FolderClickDone& done) {
  FolderRow& r = Row(row);
  if (r.loaded) {
    done.unloaded = r.name;
    return UnloadRow(r);
  }
  std::optional<int> replaced = ReplacedBy(row);
  FolderRow* other = replaced ? &Row(*replaced) : nullptr;
  if (other) {
    // Checked before the unload, so a refusal throws while the other set is still in place.
    moves_.CheckMoveIn(r.path(), false);  // a refused load leaves the loaded set in place
    done.unloaded = other->name;
    UnloadRow(*other);
  }
  LoadRow(r, false);
  done.loaded = r.name;
  done.set_swapped = other != nullptr;
}

void FolderGrid::ClickUnload(int row, FolderClickDone& done) {
  FolderRow& r = Row(row);
  UnloadRow(r);
  done.unloaded = r.name;
  if (FirstChar(r.name) == 'E') done.exe_folder_unloaded = true;
  if (FirstChar(r.name) == 'F') done.planes = FolderClickDone::Planes::kCleared;
}

void FolderGrid::ClickLoad(int row, FolderClickDone& done) {
  FolderRow& r = Row(row);
  char code = FirstChar(r.name);
  // Holds whether the clicked folder's letter is a lowercase 'm'. It is set before the replaced
  // row's unload and again before the load.
  m_folder_flag_ = false;
  if (std::optional<int> replaced = ReplacedBy(row)) {
    FolderRow& other = Row(*replaced);
    moves_.CheckMoveIn(r.path(), code == 'm');  // a refused load leaves the other one loaded
    m_folder_flag_ = code == 'm';
    done.unloaded = other.name;
    UnloadRow(other);
  }
  m_folder_flag_ = code == 'm';
  LoadRow(r, m_folder_flag_);
  done.loaded = r.name;
  // Only "F" folders change the slot grid. A sub-folder whose name starts with "P-"
  // (case-sensitive) shows that set's planes; otherwise the slot frames hide.
  if (code != 'F') return;
  done.planes = FolderClickDone::Planes::kHidden;
  for (const auto& sub : ListFolders(r.path()))
    if (sub.rfind("P-", 0) == 0) {
      done.planes = FolderClickDone::Planes::kShown;
      done.plane_set = r.path();
      break;
    }
}

void FolderGrid::List3_Click(int index) {
  label6_.clear();
  header_ = kAllAvailable;
  if (index == 0) {
    // "Show ALL" leaves out the hidden folders and the "C-" complete sets.
    for (auto& row : rows_) row.visible = !IsHiddenName(row.name) && row.name.rfind("C-", 0) != 0;
  } else if (index == 1) {
    for (auto& row : rows_) {
      row.visible = row.loaded;
      // "Show Selections" shows only the loaded rows and paints them green. The other rows keep
      // their colour but are hidden.
      if (row.loaded) row.colour = kLightGreen;
    }
  } else if (index >= 2 && index - 2 < static_cast<int>(kinds_.size())) {
    char code = kinds_[index - 2].code;
    label6_ = std::string(1, code);
    for (auto& row : rows_)
      row.visible =
          row.name.size() >= 2 && row.name[0] == code && (row.name[1] == '-' || row.name[1] == ' ');
    header_ = AllowsMany(code) ? kMultiple : kOnlyOne;
  } else {
    // An index out of range throws before list3_index_ changes.
    throw Refused("There is no filter entry " + std::to_string(index));
  }
  list3_index_ = index;
}

void FolderGrid::List10_Click(int index) {
  // Ignored before the start-up is over and for an index out of range. A name with no grid row is
  // selected but not clicked.
  if (!ready_ || index < 0 || index >= static_cast<int>(list10_.size())) return;
  list10_selected_ = index;
  if (auto row = FindRow(list10_[index])) {
    current_row_ = *row;
    Unigrid_Click(*row);
  }
}

void FolderGrid::SelectList10(const std::string& name) {
  list10_selected_ = -1;
  // The last match wins. With no match, nothing is selected.
  for (std::size_t i = 0; i < list10_.size(); ++i)
    if (list10_[i] == name) list10_selected_ = static_cast<int>(i);
}

void FolderGrid::Clear() {
  // Every load_seq goes back to 0, but load_counter_ keeps counting, so later loads still get
  // higher numbers.
  for (auto& row : rows_) Paint(row, false);
}

FolderGrid::Description FolderGrid::Describe(int row) const {
  Description d;
  // An out-of-range row gives an empty Description.
  if (row < 1 || row > static_cast<int>(rows_.size())) return d;
  const fs::path folder = rows_[row - 1].path();
  d.lines = ReadContents(folder);
  static const PatternList pictures("mypic;skinpic;*.jpg;*.bmp;*.gif");
  if (IsFolder(folder))
    for (const auto& name : ListFiles(folder))
      if (pictures.Matches(name)) {
        d.picture = folder / name;
        break;
      }
  return d;
}

}  // namespace kex
