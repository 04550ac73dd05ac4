/*
 * Holds the slot grid's state: the plane-folder rows of one set folder, their .kex summaries read
 * at most once each, the slot picker, the linked-skins list and the per-slot fuel table. GridSet
 * or RestoreFrom fills the rows, and the hover, sort and filter methods read them through
 * Summarise. A double-click checks every target slot and every SwitchRequest before anything is
 * written. It then runs G1DC for each slot inside WhileSlotsChange, which copies the member state
 * first and puts the copies back, telling the hooks, when the change fails. Mark keeps the "S"
 * marks and their colours consistent with the slots.
 */
#include "slots/slot_grid.h"

#include <algorithm>

#include "base/change.h"
#include "base/errors.h"
#include "base/names.h"
#include "base/text_lines.h"
#include "slots/kex_file.h"

namespace kex {
namespace {

// The record line that names the loaded F set: the last one beginning "F " or "F-".
std::optional<std::string> LastSetLine(const std::vector<std::string>& lines) {
  std::optional<std::string> found;
  // Every match overwrites found, so the last one wins: lines "F A", "X", "F-B" give "F-B".
  for (const auto& line : lines)
    if (line.rfind("F ", 0) == 0 || line.rfind("F-", 0) == 0) found = line;
  return found;
}

// The grid's generic sort: two numbers as numbers, anything else as text.
bool GenericLess(const std::string& a, const std::string& b) {
  auto numeric = [](const std::string& t) {
    // Digits only and at most 9 of them, so stol cannot overflow a long. "9" sorts before "10",
    // while "9a" against "10" falls back to text.
    return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos && t.size() < 10;
  };
  if (numeric(a) && numeric(b)) return std::stol(a) < std::stol(b);
  // Upper on both sides makes the text order ignore case.
  return Upper(a) < Upper(b);
}

}  // namespace

SlotGrid::SlotGrid(SessionState& state, SlotGridHooks& hooks) : SessionPart(state), hooks_(hooks) {}

void SlotGrid::Fill() {
  list7_.clear();
  for (const auto& code : state_.globals.SlotCodes) list7_.push_back(code);
}

void SlotGrid::SaveTo(LoadedRecord& record) {
  // While Frame6 is hidden the record gets no slot lines at all.
  if (!frame6_visible_) return;
  for (const auto& row : rows_) {
    if (!row.mark) continue;
    record.slots.push_back(row.folder);
    // Only rows moved into another slot write "FOLDER\tSLOT"; RestoreFrom splits these lines on
    // the tab.
    if (row.switched_into != row.slot)
      record.slots_elsewhere.push_back(row.folder + "\t" + std::to_string(row.switched_into));
  }
}

std::vector<std::string> SlotGrid::SwitchedElsewhere() const {
  std::vector<std::string> out;
  for (const auto& row : rows_)
    if (row.mark && row.switched_into != row.slot)
      out.push_back("the plane folder \"" + row.folder + "\" switched into slot " +
                    std::to_string(row.switched_into) + " (a run switches it into its own slot " +
                    std::to_string(row.slot) + ")");
  return out;
}

void SlotGrid::RestoreFrom(const RestoredRecord& record) {
  std::optional<std::string> set = LastSetLine(record.names);
  // The set line is used as a folder name below, so anything but one plain component restores
  // nothing.
  if (!set || !IsPlainComponent(*set)) return;
  fs::path folder = state_.KEXDir() / *set;
  if (!IsFolder(folder)) return;
  GridSet(folder);
  // GridSet leaves set_folder_ unchanged when the set has no plane folders, so this confirms that
  // the grid now shows this set.
  if (set_folder_ != folder || rows_.empty()) return;
  // Every record line is tried as a folder name; lines naming no row, such as the set line, are
  // skipped.
  for (const auto& name : record.names) {
    std::optional<int> row = FindRow(name);
    if (row) Mark(*row, Row(*row).slot);  // a later line for the same slot takes the mark over
  }
  for (const auto& line : record.slots_elsewhere) {
    auto tab = line.find('\t');
    // With no tab, substr(0, npos) takes the whole line as the folder.
    std::optional<int> row = FindRow(line.substr(0, tab));
    // A line without a tab gives slot 0, which the check below rejects. "P-X\t7" gives slot 7.
    long slot = tab == std::string::npos ? 0 : LeadingNumber(line.substr(tab + 1));
    // Only rows that the names loop just marked take the moved slot.
    if (row && Row(*row).mark && slot > 0) Row(*row).switched_into = slot;
  }
  SeeFrames(true);
}

void SlotGrid::Clear() {
  // Unlike ClearGrid, this also hides Frame6.
  rows_.clear();
  current_row_ = 0;
  last_hover_row_ = 0;
  SeeFrames(false);
}

void SlotGrid::ClearGrid() {
  rows_.clear();
  current_row_ = 0;
  last_hover_row_ = 0;
}

void SlotGrid::ClearSetLabels() { label24_.clear(); }

void SlotGrid::GridSet(const fs::path& folder) {
  // One listing gives the plane folders and the set's planes.dat.
  FolderListing listing(folder);
  std::vector<std::string> planes;
  for (const auto& name : listing.Folders())
    if (IsPlaneFolderName(name)) planes.push_back(name);
  // Without plane folders the rows, the set folder and the fuel table stay as they were.
  if (planes.empty()) return;
  std::vector<SlotRow> rows;
  for (const auto& name : planes) {
    SlotRow row;
    row.folder = name;
    // Drops the first two characters, such as the "P-" of the folder name.
    row.title = name.substr(2);
    row.slot = PlaneFolderSlot(name);
    // A slot outside 0..kSlotCount-1 leaves slot_code empty instead of indexing past SlotCodes.
    if (row.slot >= 0 && row.slot < kSlotCount)
      row.slot_code = Upper(state_.globals.SlotCodes[static_cast<std::size_t>(row.slot)]);
    row.colour = state_.globals.DefaultCellColour;
    rows.push_back(std::move(row));
  }
  rows_ = std::move(rows);
  set_folder_ = folder;
  current_row_ = 0;
  last_hover_row_ = 0;
  label50_ = kSortByName;  // filled in slot-folder order, column 0 shown
  fuel_table_ = {};
  // Positions only; a planes.dat below replaces the whole table.
  for (int slot = 0; slot < kSlotCount; ++slot) fuel_table_[slot].position = FuelPosition(slot);
  // The set's planes.dat is optional: without it the table holds only the positions.
  if (auto planes_dat = listing.FindFile(kPlanesDatFile))
    fuel_table_ = ReadFuelTableOf(*planes_dat);
}

void SlotGrid::Summarise(SlotRow& row) const {
  if (row.summarised) return;
  // Set before the read, so a .kex that fails is not read again at each access.
  row.summarised = true;
  auto kex = FirstMatch(set_folder_ / row.folder, "*.kex");
  row.has_kex = kex.has_value();
  if (!kex) return;
  try {
    KexSummary summary = SummariseKex(ReadLines(*kex));
    row.aircraft = summary.aircraft;
    row.file_code = Upper(summary.file_code);
  } catch (const FileError&) {
    row.has_kex = false;  // shown without aircraft data; a switch then says why
  }
}

const std::vector<SlotRow>& SlotGrid::rows() const {
  // Reads every row's .kex on the first call; rows_ is mutable so a const accessor can fill it.
  for (auto& row : rows_) Summarise(row);
  return rows_;
}

const SlotRow& SlotGrid::DataRow(int row) const {
  // at() throws std::out_of_range for a row outside 1..size.
  SlotRow& r = rows_.at(static_cast<std::size_t>(row - 1));
  Summarise(r);
  return r;
}

void SlotGrid::SeeFrames(bool visible) {
  frame6_visible_ = visible;
  state_.viewer.ShowPanel("Frame6", visible);
  // Check16 makes Label32 visible here; nothing here hides it again.
  if (check16_) label32_visible_ = true;
}

std::optional<int> SlotGrid::FindRow(const std::string& name) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].folder == name) return static_cast<int>(i) + 1;
  return std::nullopt;
}

void SlotGrid::G1_MouseMove(int row) {
  // Moving within the same row does nothing. Out-of-range rows are remembered too, so coming back
  // onto a data row reads it again.
  if (row == last_hover_row_) return;
  last_hover_row_ = row;
  if (row < 1 || row > static_cast<int>(rows_.size())) return;
  const SlotRow& r = DataRow(row);
  g1_row_label_ = row;
  label29_ = std::to_string(r.slot);
  label24_ = r.file_code;
  std::vector<std::string> contents = ReadContents(set_folder_ / r.folder);
  // An empty contents listing leaves the previous row's text and label as they were.
  if (!contents.empty()) {
    text10_.clear();
    for (const auto& line : contents) text10_ += line + "\r\n";
    label11_visible_ = true;
  }
  // With Check16 the skin grid shows only this row's file code; otherwise nullopt lets it show
  // every row.
  hooks_.FilterSkinsByCode(check16_ ? std::optional<std::string>(label24_) : std::nullopt);
}

void SlotGrid::SortRows() {
  bool by_name = SortedByName();
  // The aircraft names come from the .kex files, which rows() reads for every row.
  if (by_name) rows();  // the aircraft names
  // stable_sort keeps the listing order among rows with equal keys.
  std::stable_sort(rows_.begin(), rows_.end(), [by_name](const SlotRow& a, const SlotRow& b) {
    return by_name ? GenericLess(a.aircraft, b.aircraft) : GenericLess(a.folder, b.folder);
  });
}

void SlotGrid::Label50_Click() {
  std::string current = current_row_ >= 1 && current_row_ <= static_cast<int>(rows_.size())
                            ? Row(current_row_).folder
                            : std::string();
  // label50_ shows the sort the next click offers, and SortedByName reads it the other way round.
  // Starting from kSortByName the grid is in folder order; one click stores kSortBySlot and the
  // grid sorts by aircraft name.
  label50_ = SortedByName() ? kSortByName : kSortBySlot;
  SortRows();
  // The current row stays on its folder, wherever the sort put it.
  if (auto row = FindRow(current); row && !current.empty()) current_row_ = *row;
}

void SlotGrid::Label47_Click() {
  for (auto& row : rows_) row.visible = true;
  hooks_.ShowSkinRows(std::nullopt);
}

void SlotGrid::SkinHovered(const std::string& code) {
  if (check16_) ShowRowsWithFileCode(code);
  SeeFrames(true);
}

void SlotGrid::AddLinkedSkin(const std::string& skin_folder_name) {
  if (std::find(list1_.begin(), list1_.end(), skin_folder_name) == list1_.end())
    list1_.push_back(skin_folder_name);
}

void SlotGrid::ShowRowsWithFileCode(const std::string& code) {
  for (auto& row : rows_) {
    Summarise(row);
    // file_code comes from the .kex, so each row is summarised before the comparison.
    row.visible = row.file_code == code;
  }
}

void SlotGrid::List7_MouseUp(int clicked, const std::vector<int>& selected) {
  // All indices are checked before anything changes, so a bad one leaves Label32 and List11 as
  // they were.
  if (clicked < 0 || clicked >= kSlotCount)
    throw Refused("There is no aircraft slot " + std::to_string(clicked) +
                  "; the slots are 0 to 29.");
  for (int index : selected)
    if (index < 0 || index >= kSlotCount)
      throw Refused("There is no aircraft slot " + std::to_string(index) +
                    "; the slots are 0 to 29.");
  label32_ = std::to_string(clicked);
  list11_ = selected;
  std::sort(list11_.begin(), list11_.end());
  // Sorted and deduplicated: a selection {5, 2, 5} becomes {2, 5}, the order and count in which
  // G1_DblClick switches.
  list11_.erase(std::unique(list11_.begin(), list11_.end()), list11_.end());
}

void SlotGrid::Option11_Click(int index) {
  if (index < 0 || index > 2)
    throw Refused("The slot-switch mode is 0 \"Off\", 1 \"On\" or 2 \"Skin\".");
  option11_ = static_cast<SwitchMode>(index);
  // List7 and Label32 show for "On" and "Skin" and hide for "Off".
  list7_visible_ = label32_visible_ = option11_ != SwitchMode::kOff;
}

void SlotGrid::Option6_Click(int index) {
  if (index < 0 || index > 2)
    throw Refused("The linked-skins mode is 0 \"Inactive\", 1 \"Active\" or 2 \"Add\".");
  option6_ = static_cast<LinkedSkinsMode>(index);
}

void SlotGrid::List1_Click(int index) {
  // An index outside the list is ignored without an error.
  if (index < 0 || index >= static_cast<int>(list1_.size())) return;
  list1_.erase(list1_.begin() + index);
}

void SlotGrid::Label31_Click() {
  if (list1_.empty()) return;
  if (linked_folder_.empty())
    throw Refused("No plane folder has been switched, so there is no skins.txt to save.");
  // ResolveCi lets an existing skins.txt of any letter case be overwritten rather than a second
  // file appear.
  WriteLines(ResolveCi(linked_folder_, kSkinsListFile), list1_);
  linked_on_disk_ = list1_;
  linked_saved_ = true;
}

bool SlotGrid::CanSaveLinkedSkins() const {
  // An unread skins.txt (nullopt) compares unequal to any list, so a non-empty List1 can then be
  // saved.
  return !linked_folder_.empty() && !list1_.empty() && linked_on_disk_ != list1_;
}

std::string SlotGrid::LinkedSkinsSavedTo() const {
  // Needs both a Label31 write and no edits since that write.
  if (!linked_saved_ || linked_on_disk_ != list1_) return {};
  return pflabel_ + "\\" + kSkinsListFile;
}

fs::path SlotGrid::PlaneFolder(const std::string& name) const {
  // Only folders of the grid's rows are accepted.
  if (!FindRow(name))
    throw Refused("No plane folder named \"" + ShownName(name) +
                  "\" in the slot grid of the loaded set");
  return set_folder_ / name;
}

std::vector<std::string> SlotGrid::SavedLinkedSkins(const std::string& name) const {
  return ReadLinkedSkins(PlaneFolder(name)).value_or(std::vector<std::string>{});
}

void SlotGrid::SaveLinkedSkins(const std::string& name, const std::vector<std::string>& skins) {
  fs::path folder = PlaneFolder(name);
  // Every name is checked before the write, so one bad name writes nothing.
  for (const auto& skin : skins) CheckPlainComponent(skin, "skin folder");
  WriteLines(ResolveCi(folder, kSkinsListFile), skins);
  // List1 follows the new file only when it belongs to this same folder.
  if (folder != linked_folder_) return;
  list1_ = skins;
  linked_on_disk_ = skins;
  linked_saved_ = true;
}

bool SlotGrid::LinkedSkinsBelongTo(const std::string& name) const {
  // The full path is compared, so a same-named folder of another set does not match.
  return !linked_folder_.empty() && FindRow(name) && linked_folder_ == set_folder_ / name;
}

void SlotGrid::Check16_Click(bool checked) { check16_ = checked && frame6_visible_; }

long SlotGrid::TargetSlot(const SlotRow& row, const std::string& picked) const {
  // With "Off", or with no slot picked yet (empty Label32), the row's own slot is used.
  if (option11_ != SwitchMode::kOff && !picked.empty()) return WholeNumber(picked);
  return row.slot;
}

SwitchRequest SlotGrid::RequestFor(const SlotRow& row, const std::string& picked,
                                   const LoadoutOffsets& offsets) const {
  long slot = TargetSlot(row, picked);
  // Checked before SlotCodes is indexed with the slot below.
  if (slot < 0 || slot >= kSlotCount)
    throw Refused("The plane folder \"" + row.folder + "\" names slot " + std::to_string(slot) +
                  ", but the slots are 0 to 29; nothing was written.");
  SwitchRequest request;
  request.eaw_dir = state_.EAWDir();
  request.kex_dir = state_.KEXDir();
  request.plane_folder = set_folder_ / PlainComponent(row.folder, "plane folder");
  request.slot = static_cast<int>(slot);
  request.offsets = offsets;
  if (option11_ == SwitchMode::kSkin)
    request.file_code = state_.globals.SlotCodes[static_cast<std::size_t>(slot)];
  request.read_linked_skins = option6_ != LinkedSkinsMode::kInactive;
  return request;
}

LoadoutOffsets SlotGrid::OffsetTable() const {
  fs::file_type type;
  fs::path record = ResolveCi(state_.KEXDir(), kFoldersLoadedFile, type);
  // Anything but a regular file, including a missing one, refuses the switch.
  if (type != fs::file_type::regular)
    throw Refused("\"" + record.string() +
                  "\" is missing, so the loaded flight-model set is unknown; nothing was written.");
  std::optional<std::string> set = LastSetLine(ReadLines(record));
  // A record without a usable set line falls back to the default offsets rather than refusing.
  if (!set || !IsPlainComponent(*set)) return kDefaultLoadoutOffsets;
  auto offsets = FindFileCi(state_.KEXDir() / *set, kLoadoutOffsetsFile);
  if (!offsets) return kDefaultLoadoutOffsets;
  return ParseLoadoutOffsets(ReadLines(*offsets), *offsets);
}

template <typename Action>
void SlotGrid::WhileSlotsChange(const std::string& what, Action&& action) {
  // Copies of every member the action may change are taken now. The failure lambda moves them back
  // and reports an undone switch through AfterSwitch.
  auto rows = rows_;
  auto fuel = fuel_table_;
  auto list1 = list1_;
  std::string pflabel = pflabel_;
  fs::path linked_folder = linked_folder_;
  auto linked_on_disk = linked_on_disk_;
  bool linked_saved = linked_saved_;
  AsOneChange(state_.EAWDir(), state_.KEXDir(), what, action, [&] {
    rows_ = std::move(rows);
    fuel_table_ = fuel;
    list1_ = std::move(list1);
    pflabel_ = std::move(pflabel);
    linked_folder_ = std::move(linked_folder);
    linked_on_disk_ = std::move(linked_on_disk);
    linked_saved_ = linked_saved;
    SwitchDone undone;
    undone.undone = true;
    hooks_.AfterSwitch(undone);
  });
}

std::string SlotGrid::WhyNoSwitch() const {
  if (hooks_.CompleteSetLoaded()) return "";
  return "No complete set is loaded, and a switch writes the aircraft into the game files one "
         "brings: load a complete set first.";
}

std::vector<std::string> SlotGrid::SwitchCopies() const {
  std::vector<std::string> flight_files;  // the marked folders' own, by their bytes
  if (frame6_visible_)
    for (const auto& row : rows_)
      if (row.mark)
        if (auto flt = OnlyMatch(set_folder_ / row.folder, "*.flt"))
          flight_files.push_back(ReadFile(*flt));
  std::vector<std::string> copies;
  // With no marked flight files the game folder is not listed at all.
  if (flight_files.empty()) return copies;
  static const PatternList kFlt("*.flt");
  // Files match by their whole contents, whatever their names.
  for (const auto& name : ListFilesAnyOrder(state_.EAWDir()))
    if (kFlt.Matches(name) && std::find(flight_files.begin(), flight_files.end(),
                                        ReadFile(state_.EAWDir() / name)) != flight_files.end())
      copies.push_back(name);
  return copies;
}

void SlotGrid::G1_DblClick() {
  int row = current_row_;
  // No slots picked: one switch, into Label32's slot or the row's own.
  if (list11_.empty()) {
    G1DC();
    return;
  }
  if (state_.ready && row >= 1 && row <= static_cast<int>(rows_.size()))
    if (std::string why = WhyNoSwitch(); !why.empty()) throw Refused(why + " Nothing was changed.");
  // Every target is checked first: a bad one must not stop the switch half-way.
  for (int slot : list11_)
    if (slot < 0 || slot >= kSlotCount)
      throw Refused("There is no aircraft slot " + std::to_string(slot) +
                    "; the slots are 0 to 29.");
  // Every switch is read and checked before the first is made, as each checks its own inputs.
  if (state_.ready && row >= 1 && row <= static_cast<int>(rows_.size())) {
    // One offset table serves every slot's check.
    LoadoutOffsets offsets = OffsetTable();
    for (int slot : list11_) {
      try {
        // Each request is built and checked, and a refusal is rethrown with its slot number in
        // front.
        CheckSwitch(RequestFor(Row(row), std::to_string(slot), offsets));
      } catch (const Refused& e) {
        throw Refused("The switch into slot " + std::to_string(slot) + " is refused: " + e.what());
      }
    }
  }
  // The checks above ran only under this same condition; otherwise nothing is switched.
  if (!state_.ready || row < 1 || row > static_cast<int>(rows_.size())) return;
  // The switches into several slots are one change: all made, or none.
  std::string slots;
  // Builds the list for the message, for example "2, 5".
  for (int slot : list11_) slots += (slots.empty() ? "" : ", ") + std::to_string(slot);
  // Each G1DC nests its own change inside this outer one, so a failure in any slot takes back
  // every slot switched before it.
  WhileSlotsChange("the switch of \"" + Row(row).folder + "\" into slots " + slots, [&] {
    for (int slot : list11_) {
      // G1DC reads label32_ and current_row_, so both are set before each call.
      label32_ = std::to_string(slot);
      current_row_ = row;
      G1DC();
    }
  });
}

void SlotGrid::G1DC() {
  // Not ready: returns quietly, without refusing.
  if (!state_.ready) return;
  if (current_row_ >= 1 && current_row_ <= static_cast<int>(rows_.size()))
    if (std::string why = WhyNoSwitch(); !why.empty()) throw Refused(why + " Nothing was changed.");
  hooks_.ClearPictureSelection();
  // The offset table is read before the row check, so a missing record refuses even when no row is
  // current.
  LoadoutOffsets offsets = OffsetTable();
  if (current_row_ < 1 || current_row_ > static_cast<int>(rows_.size())) return;
  SlotRow& row = Row(current_row_);
  // The request is built, and may refuse, before anything is written.
  SwitchRequest request = RequestFor(row, label32_, offsets);
  // The game's files, the marks and the record: one change.
  WhileSlotsChange("the switch of \"" + row.folder + "\" into slot " + std::to_string(request.slot),
                   [&] {
                     SwitchOutcome out = SwitchPlaneFolder(request);
                     pflabel_ = row.folder;
                     linked_folder_ = request.plane_folder;
                     linked_saved_ = false;
                     // linked_on_disk_ stays unknown unless this switch reads the folder's
                     // skins.txt.
                     linked_on_disk_.reset();
                     if (request.read_linked_skins)
                       linked_on_disk_ = out.linked_skins.value_or(std::vector<std::string>{});
                     Mark(current_row_, request.slot);
                     // The target slot's fuel entry takes the position and value this switch
                     // wrote.
                     fuel_table_[request.slot] = {out.fuel_position, out.fuel, true};
                     // "Active" empties List1 and filters the skin grid to the linked skins; "Add"
                     // loads them into List1; "Inactive" leaves List1 alone.
                     if (option6_ == LinkedSkinsMode::kActive) {
                       list1_.clear();
                       hooks_.ShowSkinRows(out.linked_skins);
                     } else if (option6_ == LinkedSkinsMode::kAdd) {
                       list1_ = out.linked_skins.value_or(std::vector<std::string>{});
                     }
                     SwitchDone done;
                     done.fuel = out.fuel;
                     done.fuel_position = out.fuel_position;
                     hooks_.AfterSwitch(done);
                   });
}

void SlotGrid::Mark(int row, long slot) {
  SlotRow& marked = Row(row);
  for (auto& other : rows_)
    if (&other != &marked && other.slot == slot && other.mark) {
      other.mark = false;
      other.colour = state_.globals.DefaultCellColour;
    }
  marked.mark = true;
  marked.switched_into = slot;
  marked.colour = kLightGreen;
}

}  // namespace kex
