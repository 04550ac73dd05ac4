#pragma once
// loadout.dat patches of a plane folder: the loadout offset table (and an F set's
// "LoadoutOffsets" in place of it), ".lox" position/value pairs, and the ".lo1" and ".lo2"
// byte sequences of the two loadout tables.
#include <array>
#include <string>
#include <vector>

#include "base/fsio.h"
#include "base/globals.h"
#include "gamedata/planes_dat.h"

namespace kex {

inline constexpr const char* kLoadoutFile = "loadout.dat";
inline constexpr const char* kLoadoutOffsetsFile = "LoadoutOffsets";

/// 1-based positions in loadout.dat where each slot's first 44-byte loadout record starts.
using LoadoutOffsets = std::array<long, kSlotCount>;
extern const LoadoutOffsets kDefaultLoadoutOffsets;

constexpr int kLoadoutRecord = 44;
constexpr int kSecondLoadoutRecord = 12;
/// Where `slot`'s records of the second table (12 bytes each) start.
constexpr long SecondLoadoutStart(int slot) { return 60L * slot + 7929; }

/// The table of an F set's "LoadoutOffsets" lines. Throws Refused naming `file` when it holds
/// fewer than 30 lines or a line that is no positive whole number.
LoadoutOffsets ParseLoadoutOffsets(const std::vector<std::string>& lines, const fs::path& file);

/// The bytes of a ".lox": pairs of lines, a 1-based position then a byte value. Throws Refused
/// naming `file` for an odd number of lines, a position that is no positive whole number or a
/// value outside 0..255.
std::vector<BytePatch> LoxPatches(const std::vector<std::string>& lines, const fs::path& file);

/// The bytes of a ".lo1" or ".lo2": the header line is skipped, the values are written one
/// after the other from `start`, and every value whose count (from 0) is a multiple of
/// `record` is replaced by `slot` (each loadout record begins with its slot number). Throws
/// Refused naming `file` for a value outside 0..255.
std::vector<BytePatch> SequencePatches(const std::vector<std::string>& lines, long start,
                                       int record, int slot, const fs::path& file);

/// Throws Refused naming `file` when a patch lies outside a file of `size` bytes (it would
/// lengthen the file or write before its start).
void CheckPatchesInside(const std::vector<BytePatch>& patches, std::uintmax_t size,
                        const fs::path& file);

/// Writes the patches in list order to the open file (consecutive positions in one write).
void ApplyPatches(InPlaceFile& file, const std::vector<BytePatch>& patches);

}  // namespace kex
