#pragma once
// pnames.str, the game's table of aircraft display names (string j names slot j), and the
// selector's in-memory copy of it.
//
// Layout: u16 end of the string area counted from offset 8, u16 0, u16 count n, u16 0, then n
// index entries of 4 bytes (u16 offset from offset 8, u16 0), then each string and a zero byte.
// The game combines the 16-bit fields as signed numbers, so none may exceed 32767.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/fsio.h"
#include "base/globals.h"

namespace kex {

inline constexpr const char* kPnamesFile = "pnames.str";
/// The largest value any 16-bit field of the file may hold.
constexpr int kPnamesFieldLimit = 32767;

/// The names of a pnames.str image, in file order. Reads nothing outside `bytes`.
/// Throws Refused saying what is wrong when the image is damaged: shorter than its header or
/// index, a count of 0, a field above 32767, index entries out of order or pointing into the
/// index, or strings reaching past the end of the data.
std::vector<std::string> DecodePnames(std::string_view bytes);

/// The pnames.str image of `names`: header, index and strings, nothing after the last zero.
/// Throws Refused, before producing anything, for an empty table or one whose fields would
/// exceed 32767.
std::string EncodePnames(const std::vector<std::string>& names);

/// One line of the name list (List6): the index's last two digits, ": " and the name.
std::string PnamesLine(int index, std::string_view name);

/// The lines of List6 for `names`, index 0 upward.
std::vector<std::string> PnamesLines(const std::vector<std::string>& names);

/// The in-memory name table (Pnameform's one-column Grid): row j holds string j.
class NameTable {
 public:
  /// Replaces the table with the names of pnames.str in `eaw_dir` (found whatever its case).
  /// Throws FileError when it cannot be read, Refused when it is damaged; the table is
  /// unchanged then.
  void LoadPnames(const fs::path& eaw_dir);
  /// The same from the pnames.str file `file` itself.
  void LoadPnamesFile(const fs::path& file);
  /// Writes every row to pnames.str in `eaw_dir` (the existing entry whatever its case),
  /// replacing it atomically. Throws Refused for a table the format cannot hold, FileError
  /// when the write fails; the file is unchanged then.
  void SavePnames(const fs::path& eaw_dir) const;

  const std::vector<std::string>& rows() const { return rows_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  /// Puts `name` into row `row`. Throws Refused when there is no such row.
  void SetName(int row, std::string name);
  /// Replaces every row (the grid's content).
  void SetRows(std::vector<std::string> rows) { rows_ = std::move(rows); }
  /// The List6 lines of the rows.
  std::vector<std::string> ListLines() const { return PnamesLines(rows_); }

 private:
  std::vector<std::string> rows_;
};

/// What ReadPnamesList gives the main window.
struct PnamesList {
  std::vector<std::string> lines;  // List6, replacing its content
  /// Empty, or why the slot codes are listed although pnames.str is there (damaged or
  /// unreadable); the caller shows it to the user.
  std::string warning;
};

/// The List6 lines from pnames.str in `eaw_dir`; when the file is missing, the 30 slot codes
/// in upper case ("00: P38H" ... "29: V1V1"). A damaged or unreadable file gives the slot
/// codes too, with a warning: the list is only a display and must not stop the operation that
/// refreshes it. Never throws KexError.
PnamesList ReadPnamesList(const fs::path& eaw_dir,
                          const std::array<std::string, kSlotCount>& slot_codes);

}  // namespace kex
