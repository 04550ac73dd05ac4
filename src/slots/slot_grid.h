#pragma once
// The slot grid of the alternative aircraft (frame Frame6, grid G1): the plane folders of the
// loaded "F" set, the hover details, the slot picker (List7, List11, Label32, Option11), the
// linked-skins list (List1, Label31, Option6) with the P folder it belongs to, Check16, and the
// switch G1DC.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/session_part.h"
#include "gamedata/planes_dat.h"
#include "loading/change_plan.h"
#include "slots/slot_switch.h"

namespace kex {

/// What a switch did, for the session to follow up inside the same change.
struct SwitchDone {
  bool undone = false;  // the switch failed and its change was undone
  unsigned fuel = 0;    // the fuel value the switch wrote, and where (Label26, Label27)
  int fuel_position = 0;
};

/// What the slot grid asks of the rest of the selector. The session wires these to the fuel
/// panel, the editor and name list, the record, the eaw.ini writer and the skin grid.
class SlotGridHooks {
 public:
  virtual ~SlotGridHooks() = default;
  /// After a switch, or after its change was undone: planes.dat and pnames.str were rewritten
  /// (their views are read again); after a switch also the fuel labels, the record, eaw.ini.
  virtual void AfterSwitch(const SwitchDone& done) = 0;
  /// Shows only the skin-grid rows (SK1) whose column 0 is one of `names`, or every row when
  /// `names` is empty.
  virtual void ShowSkinRows(const std::optional<std::vector<std::string>>& names) = 0;
  /// Check16's filter: shows only the skin-grid rows whose file code (column 2) is `code`, or
  /// every row when `code` is empty.
  virtual void FilterSkinsByCode(const std::optional<std::string>& code) = 0;
  /// A switch ends the skin grid's selection by picture (Frame5's caption).
  virtual void ClearPictureSelection() = 0;
  /// True when a complete set is loaded: a switch writes into the game files it brings.
  virtual bool CompleteSetLoaded() const = 0;
};

/// One data row of G1.
struct SlotRow {
  std::string folder;       // column 0: the P folder's name
  std::string title;        // column 1: the name without its first two characters
  std::string slot_code;    // column 2: the slot's code, upper case
  std::string aircraft;     // column 3: line 1 of the .kex, as read
  bool mark = false;        // column 4 holds "S": switched into its slot
  std::string file_code;    // column 5: the .kex's file code, upper case
  long slot = 0;            // column 6
  long switched_into = 0;   // the slot a marked row was switched into (its own unless moved)
  bool visible = true;      // row height of row 0, or 0 when hidden
  bool has_kex = true;      // false: no .kex, so no aircraft data
  bool summarised = false;  // its .kex is read (at the first need: a switch needs no other's)
  Colour colour = kWhite;   // columns 0 and 3
};

inline constexpr const char* kSortByName = "Sort by aircraft name";
inline constexpr const char* kSortBySlot = "Sort by EAW slot";
inline constexpr const char* kFrame6Caption = "Alternative FM/DMs:";
inline constexpr const char* kLabel32Caption = "Slot to switch to";
inline constexpr const char* kFrame5NotActive = "Selection by picture is NOT active!";

class SlotGrid : public SessionPart {
 public:
  SlotGrid(SessionState& state, SlotGridHooks& hooks);

  /// Start-up: List7 gets the 30 slot codes.
  void Fill() override;
  /// The record's slot lines: the marked rows' folders, while Frame6 is shown.
  void SaveTo(LoadedRecord& record) override;
  /// Lists the plane folders of the record's last loaded "F" set and marks the rows the
  /// record names (one per slot); shows Frame6 when it lists any.
  void RestoreFrom(const RestoredRecord& record) override;
  /// "Reset All": no rows but the header; Frame6 hidden.
  void Clear() override;

  /// GridSet: lists the plane folders ("P-...") of the set `folder` in folder-list order and
  /// reads the set's fuel table. With no plane folder nothing changes. Throws FileError when a
  /// folder cannot be listed; a .kex that cannot be read gives a row without aircraft data.
  void GridSet(const fs::path& folder);
  /// SeeFrames: shows or hides Frame6, Label43 and Label29; Check16 shows Label32.
  void SeeFrames(bool visible);
  /// The set was unloaded: no rows but the header.
  void ClearGrid();
  /// A complete set was swapped: Label24's caption is emptied. The linked-skins list keeps the
  /// P folder it belongs to, so it can still be saved there.
  void ClearSetLabels();

  /// G1_MouseMove: the details of data row `row` (1-based), once per row entered.
  void G1_MouseMove(int row);
  /// Label50: toggles the sort between aircraft name and slot folder.
  void Label50_Click();
  /// Label47 / Label52: every row of G1 and of the skin grid is shown.
  void Label47_Click();
  /// The skin grid's Check16 filter: only the rows whose file code is `code` are shown.
  void ShowRowsWithFileCode(const std::string& code);
  /// A skin row of code `code` was hovered: with Check16 only G1's rows of that code are shown;
  /// the frame shows.
  void SkinHovered(const std::string& code);
  /// Option6 "Add" is chosen: skin clicks add to List1.
  bool AddingLinkedSkins() const { return option6_ == LinkedSkinsMode::kAdd; }
  /// A skin clicked while adding goes to the end of List1 (once).
  void AddLinkedSkin(const std::string& skin_folder_name);
  /// Label45: List1 is emptied.
  void ClearLinkedSkins() { list1_.clear(); }
  /// G1_DblClick (and Enter): G1DC for the current row, once for each slot of List11, or once.
  /// Every switch's inputs are read and checked before the first is written; a refusal names
  /// the slot. Refused, changing nothing, while no complete set is loaded (WhyNoSwitch).
  void G1_DblClick();
  void G1_KeyPress(int key_ascii) {
    if (key_ascii == 13) G1_DblClick();
  }
  /// G1DC: switches the current row's aircraft (see SwitchPlaneFolder), then marks the row,
  /// fills Label26/27, List1 or the skin grid, and saves the record. Does nothing unless Ready
  /// or with no current data row. Throws Refused or FileError; nothing is written then.
  void G1DC();
  /// Why no switch can be made now, in the player's words; "" when one can.
  std::string WhyNoSwitch() const;
  /// The game's top-level flight files that switches of the marked plane folders wrote: those
  /// holding the bytes of such a folder's flight file. Throws FileError.
  std::vector<std::string> SwitchCopies() const;

  /// List7_MouseUp: `clicked` becomes Label32 (empty until then: the caption is shown), `selected`
  /// (List7 indices) List11.
  void List7_MouseUp(int clicked, const std::vector<int>& selected);
  /// Option11: 0 "Off", 1 "On", 2 "Skin". Throws Refused for another index.
  void Option11_Click(int index);
  /// Option6: 0 "Inactive", 1 "Active", 2 "Add". Throws Refused for another index.
  void Option6_Click(int index);
  /// List1_Click: removes entry `index`.
  void List1_Click(int index);
  /// Label31_Click: writes List1, one line each, as the skins.txt of the last switched P folder
  /// (nothing when List1 is empty: an existing skins.txt stays). Throws Refused when no folder
  /// was switched, FileError on failure.
  void Label31_Click();
  /// The P folder List1 belongs to and Label31 saves to: the one switched last, "" before any.
  const std::string& LinkedSkinsFolder() const { return pflabel_; }
  /// Label31 has something to save: a folder was switched and List1 holds skins other than
  /// what this session last read from or wrote to its skins.txt.
  bool CanSaveLinkedSkins() const;
  /// "FOLDER\skins.txt" while List1 is as Label31 saved it last, else "".
  std::string LinkedSkinsSavedTo() const;
  /// The skins plane folder `name` of the grid links in its skins.txt (none without one), read
  /// as a switch reads them. Throws Refused for a name that is no data row or a damaged
  /// skins.txt, FileError when it cannot be read.
  std::vector<std::string> SavedLinkedSkins(const std::string& name) const;
  /// Writes `skins`, one line each, as the skins.txt of plane folder `name` of the grid; unlike
  /// Label31 an empty list is written too (an empty file). When List1 belongs to that folder it
  /// becomes `skins`, as saved. Throws Refused, writing nothing, for a name that is no data row
  /// or a skin that is no plain folder name; FileError on failure.
  void SaveLinkedSkins(const std::string& name, const std::vector<std::string>& skins);
  /// List1 belongs to plane folder `name` of the grid's set: it is the folder switched last.
  bool LinkedSkinsBelongTo(const std::string& name) const;
  /// The switched rows that went into a slot other than their own, in the player's words.
  std::vector<std::string> SwitchedElsewhere() const;
  /// Check16_Click: the box may stay ticked only while Frame6 is shown.
  void Check16_Click(bool checked);

  void set_current_row(int row) { current_row_ = row; }
  int current_row() const { return current_row_; }
  /// The rows with their .kex data; rows()[0] is G1 row 1.
  const std::vector<SlotRow>& rows() const;
  /// Data row `row` (1-based, in range) with its .kex data.
  const SlotRow& DataRow(int row) const;
  /// What a double-click on data row `row` would write into `slots` (none: as the switch mode
  /// and the folder's name choose), worked out without changing a file: "add top NAME" or
  /// "overwrite top NAME OWNER" (whose copy it writes over, from `state`) for each game file, or
  /// "refused WHY".
  std::vector<PlanLine> PlanSwitch(int row, const std::vector<int>& slots,
                                   const LoadedState& state) const;
  /// The data row (1-based) whose folder is `name`, if any.
  std::optional<int> FindRow(const std::string& name) const;

  const fs::path& SetFolder() const { return set_folder_; }  // Label2 without its "\"
  bool Frame6Visible() const { return frame6_visible_; }
  const std::string& Label50() const { return label50_; }
  bool SortedByName() const { return label50_ == kSortBySlot; }
  /// Column widths of columns 0 and 3 (twips) as the sort leaves them.
  int Column0Width() const { return SortedByName() ? 0 : 2000; }
  int Column3Width() const { return SortedByName() ? 2000 : 0; }
  const std::array<FuelEntry, kSlotCount>& FuelTable() const { return fuel_table_; }

  // Hover details.
  int G1RowLabel() const { return g1_row_label_; }
  const std::string& Label29() const { return label29_; }
  const std::string& Label24() const { return label24_; }
  const std::string& Text10() const { return text10_; }
  bool Label11Visible() const { return label11_visible_; }
  bool Label43Visible() const { return frame6_visible_; }

  // Slot picker and linked skins.
  const std::vector<std::string>& List7() const { return list7_; }
  const std::vector<int>& List11() const { return list11_; }
  const std::string& Label32() const { return label32_; }
  bool Label32Visible() const { return label32_visible_; }
  bool List7Visible() const { return list7_visible_; }
  int Option11() const { return static_cast<int>(option11_); }
  int Option6() const { return static_cast<int>(option6_); }
  const std::vector<std::string>& List1() const { return list1_; }
  bool Check16() const { return check16_; }
  const std::string& Pflabel() const { return pflabel_; }

 private:
  /// The folder of data row `name`. Throws Refused when there is none.
  fs::path PlaneFolder(const std::string& name) const;
  /// Row `row` as listed: its .kex data may not be read yet.
  SlotRow& Row(int row) { return rows_.at(static_cast<std::size_t>(row - 1)); }
  /// Reads the .kex data of `row` once.
  void Summarise(SlotRow& row) const;
  /// Runs `action` as one change: on a failure the game, the marks and the fuel table are as
  /// before, and the error says so.
  template <typename Action>
  void WhileSlotsChange(const std::string& what, Action&& action);
  /// Marks `row`; the other marked rows whose own slot is `slot` lose their mark.
  void Mark(int row, long slot);
  /// The slot G1DC writes for `row`: its own, or `picked` (Label32's text) when Option11 is not
  /// "Off".
  long TargetSlot(const SlotRow& row, const std::string& picked) const;
  /// The switch of `row` that G1DC makes with Label32 `picked`. Throws Refused for a slot
  /// outside 0..29 or a folder name that is no plain name.
  SwitchRequest RequestFor(const SlotRow& row, const std::string& picked,
                           const LoadoutOffsets& offsets) const;
  /// The loadout offset table: the default, or the loaded F set's "LoadoutOffsets".
  LoadoutOffsets OffsetTable() const;
  void SortRows();

  SlotGridHooks& hooks_;
  mutable std::vector<SlotRow> rows_;  // .kex data read on demand (Summarise)
  fs::path set_folder_;
  std::array<FuelEntry, kSlotCount> fuel_table_{};
  bool frame6_visible_ = false;
  int current_row_ = 0;
  int last_hover_row_ = 0;
  std::string label50_ = kSortByName;
  int g1_row_label_ = 0;
  std::string label29_, label24_, text10_;
  bool label11_visible_ = false;
  std::vector<std::string> list7_;
  std::vector<int> list11_;
  std::string label32_;  // empty until a slot is picked; the window then shows its caption
  bool label32_visible_ = false;
  bool list7_visible_ = false;
  SwitchMode option11_ = SwitchMode::kOff;
  LinkedSkinsMode option6_ = LinkedSkinsMode::kInactive;
  std::vector<std::string> list1_;
  bool check16_ = false;
  std::string pflabel_;
  fs::path linked_folder_;  // pflabel_'s folder: a later set's grid does not move the save
  // The folder's skins.txt as a switch read it or Label31 wrote it; unknown when not read.
  std::optional<std::vector<std::string>> linked_on_disk_;
  bool linked_saved_ = false;  // linked_on_disk_ was written by Label31
};

}  // namespace kex
