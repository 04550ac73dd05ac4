/*
 * Edits one planes.dat record through a grid view. ShowSlot reads the slot's bytes into view_
 * rows, each with a read and a write copy, and decodes the two flag bytes into check boxes.
 * ChangeFlag and ChooseYear alter the write copies and call SaveOrRollBack, which runs Save inside
 * AsOneChange with a lambda that can put the earlier view back. Save writes only the bytes that
 * differ from what was read, then shows the slot again. chosen_slot_ keeps the slot through
 * PlanesDatChanged even when the view is emptied.
 */
#include "gamedata/online_editor.h"

#include <vector>

#include "base/change.h"
#include "base/errors.h"

namespace kex {

const std::array<const char*, kSlotCount> kAirgridNames = {
    "P-38H",   "P-38J",   "P-47C",   "P-47D",       "P-51B",   "P51-D",
    "B-17F",   "B-24D",   "B-26B",   "Hurricane",   "Spit Ia", "Spit IX",
    "Spit 14", "Typhoon", "Tempest", "Mosquito",    "Bf 109E", "Bf 109G",
    "Bf 109K", "Bf 110C", "Bf 110G", "Me-410",      "Fw 190A", "Fw 190D",
    "Me 262",  "Ju-88A",  "Ju-88C",  "Ju-87 Stuka", "He-111",  "V1 Doodlebug"};
const std::array<const char*, 8> kYearOptionCaptions = {"1939", "1940", "1941", "1942",
                                                        "1943", "1944", "1945", "1950"};
// Paired by index with kYearOptionCaptions; when the year byte matches none of them, ShowSlot
// leaves year_option unchanged.
const std::array<std::uint8_t, 8> kYearOptionCodes = {147, 148, 149, 150, 151, 152, 153, 158};

namespace {

// Which box of each exclusive pair: type flags "Twin engined"/"Four engined", nation flags
// "Gear Inwards"/"Gear Outwards". The game has no aircraft that is both.
constexpr int kTwinEngined = 4, kFourEngined = 5;
constexpr int kGearInwards = 5, kGearOutwards = 6;

void CheckBit(int bit) {
  if (bit < 0 || bit > 7)
    throw Refused("There is no flag " + std::to_string(bit) + " (flags are 0 to 7).");
}

std::string CellValue(const std::optional<std::uint8_t>& value) {
  return value ? std::to_string(*value) : OnlineEditor::kMissingCell;
}

}  // namespace

OnlineEditor::OnlineEditor(SessionState& state) : SessionPart(state) { Close(); }

void OnlineEditor::Close() {
  ShowNothing();
  chosen_slot_ = -1;
}

void OnlineEditor::ShowNothing() {
  // Resets every field, then numbers the rows 1 to kRecordBytes so the row column still shows
  // numbers when no slot is shown.
  view_ = View{};
  for (int r = 1; r <= kRecordBytes; ++r) view_.rows[r - 1].row = r;
}

void OnlineEditor::ShowSlot(int slot) {
  // The read comes before any field changes, so a failed read leaves the view as it was.
  RecordBytes bytes = ReadRecordBytes(state_.EAWDir(), slot);
  view_.ready = false;
  chosen_slot_ = slot;
  view_.slot = slot;
  view_.record_base = RecordBase(slot);
  for (int r = 1; r <= kRecordBytes; ++r) {
    EditorRow& row = view_.rows[r - 1];
    row.position = view_.record_base + r;
    row.read = bytes[r - 1];
    row.write = bytes[r - 1];
  }
  // A missing byte decodes as 0, leaving every box unticked.
  view_.check1 = DecodeFlags(view_.rows[kRowTypeFlags - 1].write.value_or(0));
  view_.check2 = DecodeFlags(view_.rows[kRowNationFlags - 1].write.value_or(0));
  view_.ready = true;
  // Selecting the option only shows the code; the file is not written for it.
  if (auto code = view_.rows[kRowYearCode - 1].write) {
    for (int k = 0; k < 8; ++k)
      if (kYearOptionCodes[k] == *code) view_.year_option = k;
  }
}

void OnlineEditor::PlanesDatChanged() noexcept {
  // No slot has been chosen since construction or Close, so there is nothing to read again.
  if (chosen_slot_ < 0) return;
  try {
    ShowSlot(chosen_slot_);
  } catch (...) {
    // Swapping a complete set takes planes.dat out before the next one brings its own: the
    // choice stays, and the next call shows that slot of the new file.
    ShowNothing();
  }
}

void OnlineEditor::SetTypeFlag(int bit, bool ticked) {
  ChangeFlag(kRowTypeFlags, bit, ticked, kTwinEngined, kFourEngined);
}

void OnlineEditor::SetNationFlag(int bit, bool ticked) {
  ChangeFlag(kRowNationFlags, bit, ticked, kGearInwards, kGearOutwards);
}

void OnlineEditor::ChangeFlag(int row, int bit, bool ticked, int exclusive_a, int exclusive_b) {
  CheckBit(bit);
  if (!view_.ready) return;
  bool type_flags = row == kRowTypeFlags;
  std::array<bool, 8>& boxes = type_flags ? view_.check1 : view_.check2;
  // Setting a box to the state it already has writes nothing and starts no change.
  if (boxes[bit] == ticked) return;
  View before = view_;
  boxes[bit] = ticked;
  // Ticking one box of an exclusive pair unticks the other, while unticking leaves the partner
  // alone; e.g. ticking type bit 5 clears type bit 4.
  if (ticked && bit == exclusive_a) boxes[exclusive_b] = false;
  if (ticked && bit == exclusive_b) boxes[exclusive_a] = false;
  view_.rows[row - 1].write = EncodeFlags(boxes);
  SaveOrRollBack(before);
}

void OnlineEditor::ResolvePairs() {
  struct Pair {
    int row, keep, clear;
  };
  for (const Pair& p : {Pair{kRowTypeFlags, kTwinEngined, kFourEngined},
                        Pair{kRowNationFlags, kGearInwards, kGearOutwards}}) {
    std::optional<std::uint8_t>& value = view_.rows[p.row - 1].write;
    // For the type flags both is 0x30; a value of 0x35 holds both bits, so bit 5 is cleared,
    // giving 0x15.
    const int both = (1 << p.keep) | (1 << p.clear);
    if (value && (*value & both) == both)
      value = static_cast<std::uint8_t>(*value & ~(1 << p.clear));
  }
}

void OnlineEditor::SaveOrRollBack(const View& before) {
  // With no slot shown, slot 0's name is used only in the change's description; Save itself
  // refuses that case.
  AsOneChange(
      state_.EAWDir(), state_.KEXDir(),
      std::string("the planes.dat editor's change to ") +
          kAirgridNames[view_.slot < 0 ? 0 : view_.slot],
      [&] { Save(); }, [&] { view_ = before; });
}

void OnlineEditor::ChooseYear(int index) {
  if (index < 0 || index >= static_cast<int>(kYearOptionCodes.size()))
    throw Refused("There is no year option " + std::to_string(index) + " (options are 0 to 7).");
  if (!view_.ready) return;
  View before = view_;
  view_.year_option = index;
  view_.rows[kRowYearCode - 1].write = kYearOptionCodes[index];
  SaveOrRollBack(before);
}

void OnlineEditor::Save() {
  if (view_.slot < 0) throw Refused("No aircraft is shown in the planes.dat editor.");
  for (const EditorRow& row : view_.rows) {
    // A record the file does not hold whole is not the one the layout describes.
    if (!row.write)
      throw Refused("planes.dat ends before position " + std::to_string(row.position) +
                    ", inside the record of " + kAirgridNames[view_.slot] +
                    "; the file is too short and nothing was written.");
  }
  // Runs after the completeness check and before the diff, so a pair bit it clears differs from
  // the read byte and gets written.
  ResolvePairs();
  // Only what changed is written: a byte the editor did not mean to change keeps whatever the
  // file holds now.
  std::vector<BytePatch> bytes;
  for (const EditorRow& row : view_.rows)
    if (row.write != row.read) bytes.push_back({row.position, *row.write});
  if (!bytes.empty()) WriteRecordBytes(state_.EAWDir(), bytes);
  for (const BytePatch& patch : bytes) {
    // Turns a file position back into a row number: position = record_base + r, so r = position -
    // record_base.
    int r = static_cast<int>(patch.position) - view_.record_base;
    if (r == kRowTypeFlags) view_.f1_caption = std::to_string(patch.value);
    if (r == kRowNationFlags) view_.f2_caption = std::to_string(patch.value);
  }
  // Reading the slot again makes read equal write, so the next Save writes only newer edits.
  ShowSlot(view_.slot);
}

std::string OnlineEditor::CellText(int r, int column) const {
  const EditorRow& row = Row(r);
  // Column 4 shows the row number even with no slot; column 3 is always empty.
  if (column == 4) return std::to_string(row.row);
  if (view_.slot < 0 || column == 3) return "";
  switch (column) {
    case 0:
      return std::to_string(row.position);
    case 1:
      return CellValue(row.read);
    case 2:
      return CellValue(row.write);
    default:
      throw Refused("G1 has no column " + std::to_string(column) + ".");
  }
}

// False when planes.dat ended inside the record, so some row was never read, or when no slot is
// shown.
bool OnlineEditor::complete() const {
  for (const EditorRow& row : view_.rows)
    if (!row.read) return false;
  return view_.slot >= 0;
}

}  // namespace kex
