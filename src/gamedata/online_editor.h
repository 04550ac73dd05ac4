#pragma once
// The online planes.dat editor (window Airgrid, "Online Planes.dat binary editor"), as plain
// state with methods. Every change is written to the EAW directory's planes.dat at once and the
// record is then read back, so that the state always reflects the file.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/fsio.h"
#include "base/globals.h"
#include "base/session_part.h"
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

/// Airgrid's state: a part of the session, working on the game's planes.dat.
class OnlineEditor : public SessionPart {
 public:
  static constexpr const char* kCaption = "Online Planes.dat binary editor";
  static constexpr const char* kExplanation =
      "The year setting can be changed  for online flying to make unused planes 1950 and "
      "therefore non-selectable. Then 1940 planes can be set to 1943 or later to avoid the 1940 "
      "online bug!";
  /// Shown in G1 for a position beyond the end of a short file.
  static constexpr const char* kMissingCell = "-";

  /// The window as it opens: rows numbered 1..168, no slot shown, not ready.
  explicit OnlineEditor(SessionState& state);

  /// Start-up and "Reset All": no slot is shown.
  void Fill() override { Close(); }
  void Clear() override { Close(); }

  /// Shows `slot` (List1 index) and makes it the List1 choice: reads its 168 record bytes into
  /// columns 1 and 2, sets the check boxes from rows 5 and 6 and the year option from row 9
  /// (left as it was for another code). Throws Refused for a slot outside 0..29, FileError when
  /// planes.dat cannot be read; the state is unchanged then.
  void ShowSlot(int slot);

  /// The game's planes.dat was replaced or changed behind the editor (a folder was loaded or
  /// unloaded): the slot chosen last in List1 is read again from the file. When the file is
  /// gone or cannot be read no slot is shown (nothing stale can be written) until a later call
  /// finds it readable again. Never throws.
  void PlanesDatChanged() noexcept;

  /// Ticks or clears type-flag box `bit` (Check1). Ticking "Twin engined" clears "Four
  /// engined" and the other way round. Writes the flag byte (see Save) and shows the record
  /// again. Does nothing while no slot is shown (not ready). Throws as Save does; the state is
  /// unchanged then.
  void SetTypeFlag(int bit, bool ticked);
  /// The same for the nation-and-gear box `bit` (Check2); "Gear Inwards" and "Gear Outwards"
  /// exclude each other.
  void SetNationFlag(int bit, bool ticked);
  /// Chooses year option `index` (yopt 0..7: 1939..1945, 1950), writes the record and shows it
  /// again. Does nothing while no slot is shown. Throws Refused for an index outside 0..7, and
  /// as Save does; the state is unchanged then.
  void ChooseYear(int index);

  /// Writes the rows whose column 2 differs from the value read (column 1) at their positions,
  /// and only those, then shows the slot again.
  ///
  /// The game has no aircraft that is both twin and four engined, or whose gear folds both
  /// inwards and outwards, and the editor never writes such a record. A file that already holds
  /// both bits of a pair (type flags 4 and 5, gear flags 5 and 6) is shown as it is; the first
  /// change written to that record also resolves the pair by keeping the first of the two
  /// (twin engined, gear inwards) and clearing the other, so that byte is written too.
  ///
  /// Throws Refused, writing nothing, when no slot is shown or the file ends inside the record;
  /// FileError when planes.dat cannot be written.
  void Save();

  bool ready() const { return view_.ready; }
  /// The List1 index shown, -1 when none.
  int slot() const { return view_.slot; }
  int record_base() const { return view_.record_base; }
  /// Row r (1..168) of G1.
  const EditorRow& Row(int r) const { return view_.rows.at(r - 1); }
  /// The text of G1's cell (r, column) for r 1..168 and column 0..4.
  std::string CellText(int r, int column) const;
  /// True when the shown record lies wholly inside the file.
  bool complete() const;
  const std::array<bool, 8>& check1() const { return view_.check1; }
  const std::array<bool, 8>& check2() const { return view_.check2; }
  /// Captions of frames F1 and F2: the last flag value written, empty before.
  const std::string& f1_caption() const { return view_.f1_caption; }
  const std::string& f2_caption() const { return view_.f2_caption; }
  /// The selected yopt index, -1 when none.
  int year_option() const { return view_.year_option; }

 private:
  // What the window shows; a failed write puts the whole of it back.
  struct View {
    std::array<EditorRow, kRecordBytes> rows;
    std::array<bool, 8> check1{};
    std::array<bool, 8> check2{};
    std::string f1_caption;
    std::string f2_caption;
    int year_option = -1;
    int slot = -1;
    int record_base = 0;
    bool ready = false;
  };
  /// No slot shown and no List1 choice (the window as it opens).
  void Close();
  /// No slot shown; the List1 choice stays.
  void ShowNothing();
  void ChangeFlag(int row, int bit, bool ticked, int exclusive_a, int exclusive_b);
  /// Clears the second bit of a pair whose two bits column 2 of rows 5 and 6 both hold.
  void ResolvePairs();
  /// Save(); on failure the view is `before` again and the error goes on.
  void SaveOrRollBack(const View& before);

  View view_;
  int chosen_slot_ = -1;  // the List1 entry chosen last, shown again when planes.dat changes
};

}  // namespace kex
