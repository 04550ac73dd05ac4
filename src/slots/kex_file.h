#pragma once
// A plane folder ("P-" followed by its slot number and free text) and its .kex aircraft file:
// line 1 the aircraft name, lines 2..169 the 168 leading bytes of a planes.dat record.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fsio.h"
#include "gamedata/planes_dat.h"

namespace kex {

/// Lines a .kex must hold: the name and the 168 record bytes.
constexpr int kKexLines = 1 + kRecordBytes;

/// True for a plane folder's name: it begins with "P-" (with case, as the folder kinds do).
bool IsPlaneFolderName(std::string_view name);

/// The slot number of a plane folder: the whole number of the digits right after its first two
/// characters (blanks before them skipped), 0 when there are none. A number too long to hold is
/// returned as a value above 29 so that a switch refuses it.
long PlaneFolderSlot(std::string_view folder_name);

/// The whole-number value of `text` as the grid reads a cell: leading blanks skipped, then an
/// optional minus and digits; 0 when there are none. Saturates far outside the slot range.
long WholeNumber(std::string_view text);

/// The first file of `folder` (in list order) matching `pattern`, or nothing.
std::optional<fs::path> FirstMatch(const fs::path& folder, std::string_view pattern);
/// The file of `folder` matching `pattern` when exactly one does, else nothing.
std::optional<fs::path> OnlyMatch(const fs::path& folder, std::string_view pattern);
/// The same over `files`, the names ListFiles gave for `folder`: one listing for many patterns.
std::optional<fs::path> FirstMatch(const fs::path& folder, const std::vector<std::string>& files,
                                   std::string_view pattern);
std::optional<fs::path> OnlyMatch(const fs::path& folder, const std::vector<std::string>& files,
                                  std::string_view pattern);

/// What the slot grid shows of a .kex: the name as read and the file code of data values
/// 165..168 as far as the file reaches (a short file gives a short or empty code).
struct KexSummary {
  std::string aircraft;
  std::string file_code;
};
KexSummary SummariseKex(const std::vector<std::string>& lines);

/// A .kex as a switch writes it.
struct KexRecord {
  std::string aircraft;                            // line 1, blanks at both ends stripped
  std::array<std::uint8_t, kRecordBytes> bytes{};  // record bytes 0..167
  /// The four characters of record bytes 164..167.
  std::string FileCode() const;
};
/// Reads a .kex for a switch. Line 2 (the record's slot number) is not checked: the switch
/// writes the target slot there. Throws Refused naming `file` when it holds fewer than 169
/// lines or a data line that is not a whole number from 0 to 255.
KexRecord ParseKex(const std::vector<std::string>& lines, const fs::path& file);

}  // namespace kex
