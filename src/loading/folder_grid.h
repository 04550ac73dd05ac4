#pragma once
// The folder grid (Unigrid): every add-on folder of the KEX directory with its loaded mark, the
// kinds of kex.ini, the kind filter (List3) and the list of "F" folders (List10).
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/fsio.h"
#include "base/globals.h"
#include "base/records.h"
#include "base/session_part.h"
#include "loading/change_plan.h"

namespace kex {

/// What a grid click asks of the rest of the selector. The session wires these to the moves,
/// the record, the eaw.ini writer and the slot grid.
/// What a folder click did besides its moves, for the session to follow up inside the same
/// change.
struct FolderClickDone {
  enum class Planes {
    kAsBefore,
    kHidden,   // an "F" folder without plane folders came: the slot frames hide
    kCleared,  // the "F" folder went: the slot grid empties and hides
    kShown,    // `plane_set`'s plane folders fill the slot grid
  };
  bool undone = false;               // the click failed and its change was undone
  bool exe_folder_unloaded = false;  // an "E" folder went: eaw.exe is rebuilt without it
  bool set_swapped = false;          // one complete set replaced another
  std::string loaded;                // the folder the click loaded, if any
  std::string unloaded;  // the folder it unloaded: the one clicked, or the one it replaced
  Planes planes = Planes::kAsBefore;
  fs::path plane_set;
};

/// The session's side of a folder click: the grid decides which folders go and come, the
/// session moves them and follows up.
class FolderMoves {
 public:
  virtual ~FolderMoves() = default;
  /// Runs every check a load of `folder` makes before it copies anything; throws Refused or
  /// FileError when the load would be refused. Nothing changes.
  virtual void CheckMoveIn(const fs::path& folder, bool m_flag) = 0;
  /// Load or unload one folder; throws on failure (LoadStopped when some files were copied).
  /// When MoveOut is called the row is no longer marked: the grid's loaded rows are the
  /// folders that stay loaded.
  virtual void MoveIn(const fs::path& folder, bool m_flag) = 0;
  virtual void MoveOut(const fs::path& folder) = 0;
  /// After a click's moves (the record, eaw.ini, the slot grid), or after its change was undone
  /// (what the other parts show is read again from the game).
  virtual void AfterClick(const FolderClickDone& done) = 0;
};

struct FolderRow {
  /// Column 0: KEX directory / name. Made when asked: a library of thousands of folders would
  /// otherwise hold a path object per row, and touching that memory dominates the start-up.
  fs::path path() const { return *dir / name; }
  const fs::path* dir = nullptr;  // the session's KEX directory
  std::string name;               // column 1
  bool loaded = false;            // column 2 holds "S"
  Colour colour = kWhite;
  bool visible = true;    // row height 240, or 0 when hidden
  unsigned load_seq = 0;  // when it was loaded, among the loaded rows; 0 when not loaded
};

/// The kind letter of a folder's name ('\0' for none).
inline char FirstChar(const std::string& name) { return name.empty() ? '\0' : name[0]; }

/// True for the kinds of which any number of folders may be loaded at once.
bool AllowsMany(char code);

inline constexpr const char* kAllAvailable = "All folders are available";
inline constexpr const char* kOnlyOne = "Only one selection can be made!";
inline constexpr const char* kMultiple = "Multiple selections are allowed!";
inline constexpr const char* kUnigridHint =
    "Click on a white row to load a folder, or click on a green row to unload it.";

class FolderGrid : public SessionPart {
 public:
  FolderGrid(SessionState& state, FolderMoves& moves);

  /// Start-up: the kinds of the KEX directory's kex.ini (none, told to the viewer, when it is
  /// missing), then the rows and List10 (FillRows).
  void Fill() override;
  /// The record's folder lines: the loaded rows in the order they were loaded. Selects the last
  /// loaded "F" folder in List10.
  void SaveTo(LoadedRecord& record) override;
  /// Marks the rows the record names as loaded, without copying anything.
  void RestoreFrom(const RestoredRecord& record) override;
  /// "Reset All": clears every mark and paints every row back.
  void Clear() override;

  /// The kinds from kex.ini lines, List3's items, KindCodes.
  void SetKinds(std::vector<FolderKind> kinds);
  /// Fills the rows from the KEX directory's sub-folders, kind by kind, and List10.
  void FillRows();
  /// Marks the rows whose names appear in `names` as loaded, without copying anything.
  void RestoreMarks(const std::vector<std::string>& names);

  /// A click on data row `row` (1-based, as in the grid): loads or unloads that folder with the
  /// one-per-kind and complete-set rules. Throws what the moves throw; the marks then show
  /// what is really loaded.
  void Unigrid_Click(int row);
  /// Enter (character 13) acts as a click on the current row.
  void Unigrid_KeyPress(int key_ascii);
  /// What the last click did, in the player's words ("Loaded A-Two; unloaded A-One (one A
  /// folder at a time)"); empty when it failed or changed nothing.
  std::string LastClickText() const;
  /// What the last click that went through did.
  const FolderClickDone& LastClick() const { return last_click_; }
  /// The kind of grid row `row` as kex.ini describes it ("Kind G: Graphics (several at
  /// once)"); empty for no such row or a letter kex.ini does not list.
  std::string KindText(int row) const;
  /// The kind filter: 0 "Show ALL", 1 "Show Selections", 2.. a kind.
  void List3_Click(int index);
  /// Label46: makes the list of "F" folders (List10) visible.
  void Label46_Click() { list10_visible_ = true; }
  bool List10Visible() const { return list10_visible_; }
  /// The List3 entry chosen last, -1 before the first choice.
  int List3Index() const { return list3_index_; }
  /// A List10 entry: acts as a click on the grid row of that name (only when ready).
  void List10_Click(int index);

  const std::vector<FolderRow>& rows() const { return rows_; }  // rows()[0] is grid row 1
  std::vector<FolderRow>& rows() { return rows_; }
  const std::vector<FolderKind>& kinds() const { return kinds_; }
  const std::vector<std::string>& List3() const { return list3_; }
  const std::vector<std::string>& List10() const { return list10_; }
  int List10Selected() const { return list10_selected_; }
  void SelectList10(const std::string& name);
  const std::string& Header() const { return header_; }
  const std::string& Label6() const { return label6_; }
  int current_row() const { return current_row_; }
  void set_current_row(int row) { current_row_ = row; }
  int ClickedRow() const { return clicked_row_; }
  /// The loaded rows' folders in the order they were loaded (rows restored from the record
  /// count as loaded in grid order, before any loaded since).
  std::vector<fs::path> LoadedInOrder() const;
  /// While a row is being unloaded: the folders loaded after it, in load order (their files
  /// lie over its files of the same names).
  std::vector<fs::path> LoadedAfterUnloading() const;
  /// The grid row (1-based) of the folder named `name`, if any.
  std::optional<int> FindRow(const std::string& name) const;
  /// The description and picture of a row's folder, for the hover.
  struct Description {
    std::vector<std::string> lines;  // contents.txt
    std::optional<fs::path> picture;
  };
  Description Describe(int row) const;

  /// The row a click on `row` unloads first: the loaded folder of its kind (the one loaded last)
  /// when the kind allows one at a time, or the loaded complete set; nothing otherwise.
  std::optional<int> ReplacedBy(int row) const;
  /// What a click on `row` would do, worked out without changing a file (change_plan.h): the
  /// folder it unloads first and why with that unload's findings, then the load's; or the
  /// unload's.
  std::vector<PlanLine> PlanClick(int row) const;
  /// What clicks on `rows` in turn would do, as a script run makes them: for each row not loaded
  /// by then, a "step load FOLDER" line and that click's findings, worked out on the state the
  /// clicks before it leave; `after` gets the state they all leave.
  std::vector<PlanLine> PlanClicks(const std::vector<int>& rows,
                                   std::optional<LoadedState>* after = nullptr) const;
  /// True when a click on the white row `row` would write over a file of a loaded folder or patch
  /// bytes a loaded folder's patch wrote (the folder its kind rule unloads first aside).
  bool ClickTouchesLoaded(int row) const;
  /// The state plans are worked out on, read again when the loaded folders changed.
  const LoadedState& PlanState() const;
  /// Reads the state again at the next plan: the game directory changed besides the folders.
  void ForgetPlanState() { plan_state_.reset(); }

 private:
  FolderRow& Row(int row);
  void Paint(FolderRow& row, bool loaded);
  void ClickCompleteSet(int row, FolderClickDone& done);
  void ClickUnload(int row, FolderClickDone& done);
  void ClickLoad(int row, FolderClickDone& done);
  /// Unloads a row; its mark stays when nothing could be taken out.
  void UnloadRow(FolderRow& row);
  /// Loads a row; a load that stops is undone whole by the click's change.
  void LoadRow(FolderRow& row, bool m_flag);

  const Globals& globals_;
  const bool& ready_;
  FolderMoves& moves_;
  std::vector<FolderKind> kinds_;
  std::vector<std::string> list3_;
  std::vector<FolderRow> rows_;
  mutable std::unordered_map<std::string, std::size_t> row_index_;  // FindRow's, by name
  std::vector<std::string> list10_;
  int list10_selected_ = -1;
  bool list10_visible_ = false;
  int list3_index_ = -1;
  std::string header_ = kAllAvailable;
  std::string label6_;
  int current_row_ = 1;
  int clicked_row_ = 0;
  FolderClickDone last_click_;  // of the last click that went through
  bool m_folder_flag_ = false;  // MFolderFlag
  unsigned load_counter_ = 0;
  unsigned unloading_seq_ = 0;  // the load_seq of the row being unloaded
  /// The loaded folders whose load_seq is above `seq`, in load order.
  std::vector<fs::path> LoadedSince(unsigned seq) const;
  std::vector<const FolderRow*> LoadedRows(unsigned seq) const;
  mutable std::optional<LoadedState> plan_state_;
  mutable std::vector<fs::path> plan_state_of_;  // the loaded folders it was read for
};

}  // namespace kex
