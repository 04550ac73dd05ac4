#pragma once
// The skin grid (SK1): one row per skin folder of the KEX directory's "Skinfolder", the loaded
// marks, the details of the skin under the pointer, renaming, the description save, the sort
// toggle and the skin-set list (List8).
#include <optional>
#include <string>
#include <vector>

#include "base/fsio.h"
#include "base/globals.h"
#include "base/records.h"
#include "base/session_part.h"
#include "loading/change_plan.h"
#include "loading/move_files.h"

namespace kex {

/// What the skin grid asks of the rest of the selector. The session wires these to the record
/// and to the slot grid, which owns Check16, Option6 and the linked-skins list List1.
class SkinGridHooks {
 public:
  virtual ~SkinGridHooks() = default;
  /// The marks changed: save the record (SaveFoldersLoaded) and refresh the folder grid.
  virtual void SkinsChanged() = 0;
  /// A skin row was hovered (skinlab1 holds its code): with Check16 the slot grid shows only
  /// its rows of that code; Label31 hides and SeeFrames(true).
  virtual void SkinHovered(const std::string& code) = 0;
  /// Option6 "Add" is selected: clicks add skins to List1 instead of showing them.
  virtual bool AddingLinkedSkins() = 0;
  virtual void AddLinkedSkin(const std::string& skin_folder_name) = 0;
  /// Label45: empties List1.
  virtual void ClearLinkedSkins() = 0;
  /// Which existing game files the loaded folders and skins brought (the rest are the game's
  /// own, kept aside before a skin writes over them). None by default.
  virtual BroughtTest LoadedFiles() { return {}; }
  /// A skin's unload deleted `names` from the game's top level: what the loaded folders carry
  /// and the game's own originals go back.
  virtual void SkinFilesTakenOut(const std::vector<std::string>& /*names*/) {}
};

struct SkinRow {
  std::string name;        // column 0: the skin folder's name
  bool loaded = false;     // column 1 holds "S"
  std::string code;        // column 2: aircraft file code, upper case ("" when none)
  std::string aircraft;    // column 3: first line of contents.txt
  Colour colour = kWhite;  // of column 0
  bool visible = true;     // row height of row 0, or 0 when hidden
  unsigned load_seq = 0;   // when it was loaded, among the loaded rows; 0 when not loaded
};

inline constexpr const char* kSortByAircraft = "Sort by aircraft name";
inline constexpr const char* kSortByFolder = "Sort by A- folder name";
inline constexpr const char* kPictureActive = "Selection by picture is Active!";
inline constexpr const char* kPictureInactive = "Selection by picture is NOT active!";
inline constexpr const char* kNameInUse = "This name is already in use";
inline constexpr const char* kNameInUseTitle = "Hang On...........";
/// A skin folder name's number (from its third character) above this has no slot.
inline constexpr long kMaxSkinSlot = 30;

/// True for a skin folder's file that a load never copies and an unload never deletes:
/// "SKINPIC", "MYPIC", and names ending ".JPG", ".ASK", ".PCX", ".BMP", ".GIF", ".TXT".
bool IsSkinPreviewFile(const std::string& name);
/// True for the game data files an unload deletes only with Check5 ("Include flt files"):
/// "LOADOUT.DAT", "PLANES.DAT", "WEAPONS.DAT" and names ending ".FLT" or ".STR".
bool IsSkinGameDataFile(const std::string& name);
/// The number a folder name carries from its third character on, read as the game's tools read
/// it: leading blanks skipped, digits up to the first other character, 0 when there are none.
long SkinNumber(const std::string& name);
/// True for the files a skin never copies or deletes: previews and texts, the selector's own
/// files, and eaw.exe (which only changes through the reference and the patches).
bool NeverFromSkin(const std::string& name);

class SkinGrid : public SessionPart {
 public:
  SkinGrid(SessionState& state, SkinGridHooks& hooks);

  /// Start-up: List8 and Label48 from Skins.ini (a refused Skins.ini is told to the viewer and
  /// leaves no sets), then SkinRefresh.
  void Fill() override;
  /// The record's skin lines: the loaded rows' folder names in the order they were loaded.
  void SaveTo(LoadedRecord& record) override;
  /// Marks the rows the record names, without copying anything.
  void RestoreFrom(const RestoredRecord& record) override;
  /// "Reset All" (the files went with CleanUp): every row unmarked and painted white.
  void Clear() override;

  /// Rebuilds the rows from the folders of "Skinfolder" in the current sort order. Rows of
  /// folders still there keep their marks (their files are still in the game).
  void SkinRefresh();
  /// Adds the files the loaded skins put into the game.
  void AddLoadedFiles(BroughtFiles& files) const;
  /// Unloads every loaded row, going on past failures; a row whose files could not all be
  /// taken out stays marked. Throws KexError naming every failure after the record is saved.
  void Skinkill();

  /// Loads or unloads data row `row` (1-based). A load first unloads the loaded skin of the
  /// same file code. Throws Refused (nothing changed) for a folder number above 30; a failed
  /// copy or delete throws naming the file, and the marks then show what is in the game.
  void SK1_DblClick(int row);
  /// Enter (character 13) acts as a double-click on the current row.
  void SK1_KeyPress(int key_ascii);
  /// A click on a data row: with "Add" the skin goes to List1, else its details are shown and
  /// its name goes to Text3.
  void SK1_Click(int row);
  /// Entering a cell acts as a click while "Add" is selected.
  void SK1_EnterCell(int row);
  /// The pointer over `row` (0 or beyond the rows: none): shows its details and makes it the
  /// current row, for skinname and Image2 clicks.
  void SK1_MouseMove(int row);
  /// skinname: loads or unloads the hovered skin.
  void skinname_Click();
  /// Image2: loads or unloads the hovered skin while selection by picture is active.
  void Image2_Click();
  /// Selection by picture ends (a slot switch does this).
  void ClearPictureSelection();
  /// The sort toggle: by aircraft name, then by folder name again.
  void Label33_Click();
  /// Saves Text10 as the hovered skin's contents.txt, then SkinRefresh. Throws Refused when no
  /// skin was hovered.
  void Label30_Click();
  /// Renames the current row's folder to Text3. A name in use shows kNameInUse and returns
  /// false; a name that is no plain folder name throws Refused; nothing is renamed then.
  bool Command12_Click();
  /// What a double-click on data row `row` would do, worked out without changing a file: for a
  /// loaded skin the files deleted; else the loaded skin of the same file code unloaded first
  /// ("unload SKIN WHY" and its deletes) and each file copied, "add top NAME" or "overwrite top
  /// NAME OWNER" (a loaded skin, a loaded folder from `state`, or "the game"); "refused WHY"
  /// when the click would be refused.
  std::vector<PlanLine> PlanDblClick(int row, const LoadedState& state) const;
  /// Swaps in the skin set of List8 entry `index` (see SwitchSkinSet), reads Skins.ini again
  /// and refreshes the grid. Throws Refused, renaming nothing, for an empty Label48.
  void List8_Click(int index);
  /// Label45: empties the linked-skins list.
  void Label45_Click() { hooks_.ClearLinkedSkins(); }
  /// Check5 "Include flt files".
  void SetCheck5(bool checked) { check5_ = checked; }
  bool Check5() const { return check5_; }
  void SetText10(const std::string& text) { text10_ = text; }
  void SetText3(const std::string& text) { text3_ = text; }

  /// A linked skin of a plane folder (a skins.txt line): loads that skin as a double-click on
  /// its row would; a loaded skin stays loaded. Throws Refused, changing nothing, for a name
  /// that is no plain folder name or no row.
  void LoadLinked(const std::string& skin_folder_name);
  /// Linked skins "Active": only the rows named in `names` are shown (the first row of each
  /// name). Throws Refused, hiding nothing, when a name is no plain folder name.
  void ShowLinkedSkins(const std::vector<std::string>& names);
  /// Check16 while a slot-grid row is hovered: only the rows of file code `code` are shown.
  void ShowOnlyCode(const std::string& code);
  /// Label47, Label52: every row is shown.
  void ShowAllSkins();

  const std::vector<SkinRow>& rows() const { return rows_; }  // rows()[0] is grid row 1
  std::optional<int> FindRow(const std::string& name) const;
  int current_row() const { return current_row_; }
  void set_current_row(int row) { current_row_ = row; }
  bool SkinsShown() const { return skins_shown_; }
  bool SK1Visible() const { return !rows_.empty(); }
  bool SortedByAircraft() const { return sort_by_aircraft_; }
  const char* Label33() const { return sort_by_aircraft_ ? kSortByFolder : kSortByAircraft; }
  const char* Frame5Caption() const { return picture_active_ ? kPictureActive : kPictureInactive; }
  bool Frame5Visible() const { return frame5_visible_; }
  bool PictureSelection() const { return picture_active_; }
  bool Label30Visible() const { return label30_visible_; }
  int SkinSlot() const { return skin_slot_; }
  const std::string& Label4() const { return label4_; }
  const std::string& Text10() const { return text10_; }
  const std::optional<fs::path>& Image2() const { return image2_; }
  const std::string& Text3() const { return text3_; }
  const std::string& skinname() const { return skinname_; }
  const std::string& skinlab1() const { return skinlab1_; }
  const std::vector<std::string>& List8() const { return list8_; }
  const std::string& Label48() const { return label48_; }
  fs::path SkinFolder() const;

 private:
  SkinRow& Row(int row);
  bool IsDataRow(int row) const { return row >= 1 && row <= static_cast<int>(rows_.size()); }
  void Paint(SkinRow& row, bool loaded);
  void ReadSets();
  void Describe(const SkinRow& row, const char* pictures);
  /// Deletes the row's files from the game; the mark goes only when all are gone. Throws
  /// KexError naming each file that stayed.
  void UnloadRow(SkinRow& row);
  /// Copies the row's files into the game; marks it when any file arrived. Throws LoadStopped.
  void LoadRow(SkinRow& row);
  void SortRows();
  /// Runs `change` with SkinsShown off, then turns it on and reports the change (also when
  /// `change` throws).
  template <typename Action>
  void WhileSkinsChange(const std::string& what, Action&& action);

  SkinGridHooks& hooks_;
  std::vector<SkinRow> rows_;
  int current_row_ = 0;
  bool skins_shown_ = true;        // SkinsShown
  bool sort_by_aircraft_ = false;  // Label33
  bool picture_active_ = false;    // the picture-selection flag (Frame5)
  bool frame5_visible_ = false;
  bool label30_visible_ = false;
  bool check5_ = false;             // Check5
  int skin_slot_ = 0;               // SkinSlot
  std::string label4_, text10_;     // the description
  std::optional<fs::path> image2_;  // Image2's picture
  std::string text3_;               // the new name for Command12
  std::string skinname_, skinlab1_;
  std::vector<std::string> list8_;
  std::string label48_;
  unsigned load_counter_ = 0;  // the load_seq of the skin loaded last
};

}  // namespace kex
