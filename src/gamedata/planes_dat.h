#pragma once
// planes.dat, the game's aircraft table: a 4-byte header, then one 216-byte record per slot.
// Positions in this interface are 1-based, as the editors show them (position = offset + 1).
// The file is only ever patched in place; it is never created, shortened or lengthened.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/fsio.h"
#include "base/globals.h"

namespace kex {

inline constexpr const char* kPlanesDatFile = "planes.dat";

constexpr int kPlanesHeaderSize = 4;
constexpr int kPlaneRecordSize = 216;
/// The leading bytes of a record that the selector reads and writes; the rest is left alone.
constexpr int kRecordBytes = 168;
/// The length of a file holding all 30 records.
constexpr std::uintmax_t kPlanesDatFullSize = kPlanesHeaderSize + kSlotCount * kPlaneRecordSize;

/// Rows of a record (row r = record offset r - 1) that the selector interprets.
constexpr int kRowSlotNumber = 1;
constexpr int kRowTypeFlags = 5;
constexpr int kRowNationFlags = 6;
constexpr int kRowYearCode = 9;
constexpr int kRowFuelLow = 37;
constexpr int kRowFuelHigh = 38;
constexpr int kRowFileCode = 165;  // four characters, rows 165 to 168

/// Meaning of the bits of the type-flag byte (row 5) and the nation-and-gear byte (row 6).
extern const std::array<const char*, 8> kTypeFlagNames;
extern const std::array<const char*, 8> kNationFlagNames;

/// The record base of `slot`: record byte r (1-based) lies at position base + r.
constexpr int RecordBase(int slot) { return kPlaneRecordSize * slot + kPlanesHeaderSize; }
/// Position of the low byte of `slot`'s fuel; the high byte follows it.
constexpr int FuelPosition(int slot) { return RecordBase(slot) + kRowFuelLow; }

/// Year conversion of the year-code byte (row 9).
constexpr int YearOfCode(int code) { return code + 1792; }
constexpr int CodeOfYear(int year) { return year - 1792; }

/// The 168 leading bytes of a record, index r - 1 for row r. A row lying beyond the end of a
/// short file holds no value.
using RecordBytes = std::array<std::optional<std::uint8_t>, kRecordBytes>;

/// One byte to be written at a 1-based file position.
struct BytePatch {
  std::int64_t position = 0;
  std::uint8_t value = 0;
};

/// One slot's fuel as ReadFuelTable finds it.
struct FuelEntry {
  int position = 0;      // 1-based position of the low byte
  unsigned value = 0;    // low + 256 * high; 0 when the bytes are not in the file
  bool present = false;  // false when the file ends before both fuel bytes
};

/// planes.dat of `dir` whatever the case of its name, or dir / "planes.dat" when there is none.
fs::path PlanesDatPath(const fs::path& dir);

/// Reads the first 168 bytes of `slot`'s record from planes.dat in `dir`. A file too short for
/// the record is no error: the rows it does not reach are left empty.
/// Throws Refused for a slot outside 0..29, FileError when the file cannot be read.
RecordBytes ReadRecordBytes(const fs::path& dir, int slot);

/// Writes each byte at its position in planes.dat of `dir`, in list order, in place. Every
/// position is checked first: when one lies outside the file (below 1 or past its end, which
/// would lengthen it) FileError is thrown and nothing is written. Throws FileError on failure.
void WriteRecordBytes(const fs::path& dir, const std::vector<BytePatch>& bytes);

/// Every slot's fuel value and fuel position in planes.dat of `dir`. Slots whose fuel bytes lie
/// beyond the end of a short file are marked absent. Throws FileError.
std::array<FuelEntry, kSlotCount> ReadFuelTable(const fs::path& dir);
/// The same from the planes.dat file `planes_dat` itself.
std::array<FuelEntry, kSlotCount> ReadFuelTableOf(const fs::path& planes_dat);

/// Writes `value` (0..65535) low byte first at `position` and `position` + 1 of planes.dat in
/// `dir`. Throws Refused for a value out of range, FileError when the two bytes are not both
/// inside the file (nothing is written then) or the write fails.
void WriteFuel(const fs::path& dir, std::int64_t position, long value);

/// The eight check states of a flag byte, bit 0 first.
std::array<bool, 8> DecodeFlags(std::uint8_t value);
/// The flag byte of eight check states: the sum of 2^j over the set states j.
std::uint8_t EncodeFlags(const std::array<bool, 8>& states);

}  // namespace kex
