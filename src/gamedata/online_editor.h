#pragma once
// The online planes.dat editor (window Airgrid, "Online Planes.dat binary editor") and the main
// window's fuel percentage panel, as plain state with methods. Every change is written to the
// EAW directory's planes.dat at once and the record is then read back, so that the state always
// reflects the file.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/fsio.h"
#include "base/globals.h"
#include "gamedata/planes_dat.h"

namespace kex {

/// List1: the 30 aircraft in slot order.
extern const std::array<const char*, kSlotCount> kAirgridNames;
/// yopt captions and the year codes they stand for.
extern const std::array<const char*, 8> kYearOptionCaptions;
extern const std::array<std::uint8_t, 8> kYearOptionCodes;

/// One data row of G1 (row r stands for record byte r - 1).
struct EditorRow {
  int position = 0;                   // column 0: 1-based file position, 0 before a slot is shown
  std::optional<std::uint8_t> read;   // column 1: value as read; none beyond a short file's end
  std::optional<std::uint8_t> write;  // column 2: value to be written
  int row = 0;                        // column 4
};

/// Airgrid's state.
class OnlineEditor {
 public:
  static constexpr const char* kCaption = "Online Planes.dat binary editor";
  static constexpr const char* kExplanation =
      "The year setting can be changed  for online flying to make unused planes 1950 and "
      "therefore non-selectable. Then 1940 planes can be set to 1943 or later to avoid the 1940 "
      "online bug!";
  /// Shown in G1 for a position beyond the end of a short file.
  static constexpr const char* kMissingCell = "-";

  /// The window as it opens: rows numbered 1..168, no slot shown, not ready.
  OnlineEditor();

  /// Shows `slot` (List1 index): reads its 168 record bytes into columns 1 and 2, sets the
  /// check boxes from rows 5 and 6 and the year option from row 9 (left as it was for another
  /// code). Throws Refused for a slot outside 0..29, FileError when planes.dat cannot be read;
  /// the state is unchanged then.
  void ShowSlot(const fs::path& eaw_dir, int slot);

  /// Ticks or clears type-flag box `bit` (Check1). Ticking "Twin engined" clears "Four
  /// engined" and the other way round. Writes the record and shows it again. Does nothing
  /// while no slot is shown (not ready). Throws as Save does; the state is unchanged then.
  void SetTypeFlag(const fs::path& eaw_dir, int bit, bool ticked);
  /// The same for the nation-and-gear box `bit` (Check2); "Gear Inwards" and "Gear Outwards"
  /// exclude each other.
  void SetNationFlag(const fs::path& eaw_dir, int bit, bool ticked);
  /// Chooses year option `index` (yopt 0..7: 1939..1945, 1950), writes the record and shows it
  /// again. Does nothing while no slot is shown. Throws Refused for an index outside 0..7, and
  /// as Save does; the state is unchanged then.
  void ChooseYear(const fs::path& eaw_dir, int index);

  /// Writes column 2 of every row at its position, then shows the slot again. Throws Refused,
  /// writing nothing, when no slot is shown or the file ends inside the record; FileError when
  /// planes.dat cannot be written.
  void Save(const fs::path& eaw_dir);

  bool ready() const { return ready_; }
  /// The List1 index shown, -1 when none.
  int slot() const { return slot_; }
  int record_base() const { return record_base_; }
  /// Row r (1..168) of G1.
  const EditorRow& Row(int r) const { return rows_.at(r - 1); }
  /// The text of G1's cell (r, column) for r 1..168 and column 0..4.
  std::string CellText(int r, int column) const;
  /// True when the shown record lies wholly inside the file.
  bool complete() const;
  const std::array<bool, 8>& check1() const { return check1_; }
  const std::array<bool, 8>& check2() const { return check2_; }
  /// Captions of frames F1 and F2: the last flag value written, empty before.
  const std::string& f1_caption() const { return f1_caption_; }
  const std::string& f2_caption() const { return f2_caption_; }
  /// The selected yopt index, -1 when none.
  int year_option() const { return year_option_; }

 private:
  void ChangeFlag(const fs::path& eaw_dir, int row, int bit, bool ticked, int exclusive_a,
                  int exclusive_b);
  void WriteAndReshow(const fs::path& eaw_dir);

  std::array<EditorRow, kRecordBytes> rows_;
  std::array<bool, 8> check1_{};
  std::array<bool, 8> check2_{};
  std::string f1_caption_;
  std::string f2_caption_;
  int year_option_ = -1;
  int slot_ = -1;
  int record_base_ = 0;
  bool ready_ = false;
};

/// The main window's fuel panel: Label26 (fuel of the slot switched last) and Label27 (its
/// fuel position), both empty until a slot has been switched, and the Option1 choice.
class FuelPanel {
 public:
  static constexpr std::array<const char*, 4> kOptionCaptions = {"100%", "75%", "50%", "25%"};

  /// Slot switching's report of the new fuel value and its position.
  void SetSwitched(unsigned fuel, int position);
  /// Chooses Option1 `option` (0 100%, 1 75%, 2 50%, 3 25%) and writes that share of Label26's
  /// value at Label27's position of planes.dat in `eaw_dir`. Label26 itself is not changed, so
  /// each choice scales the switched value. Throws Refused, writing nothing, when no slot has
  /// been switched yet or the option is outside 0..3; FileError as WriteFuel does.
  void ChooseOption(const fs::path& eaw_dir, int option);
  /// The fuel value `option` makes of `fuel` (integer part of 3/4, 1/2, 1/4 of it).
  static long ScaledFuel(long fuel, int option);

  std::string label26;  // fuel value, decimal
  std::string label27;  // fuel position, decimal
  int option = -1;      // the Option1 selected, -1 when none
};

}  // namespace kex
