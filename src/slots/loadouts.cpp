/*
 * Turns loadout text files into byte patches for loadout.dat and writes them. ParseLoadoutOffsets
 * reads one start position per slot, LoxPatches reads position and value pairs, and
 * SequencePatches lays lines out from a start position with the slot number at each record's
 * start. All positions are 1-based. CheckPatchesInside refuses a whole set before anything is
 * written, and ApplyPatches then writes it in contiguous runs.
 */
#include "slots/loadouts.h"

#include <cctype>
#include <optional>

#include "base/errors.h"
#include "base/names.h"

namespace kex {

// One 1-based loadout.dat position per slot, in the form that ParseLoadoutOffsets returns.
const LoadoutOffsets kDefaultLoadoutOffsets = {
    5,    313,  621,  929,  1237, 1545, 1853, 1985, 2117, 2249, 2557, 2865, 3173, 3481, 3789,
    4097, 4229, 4537, 4845, 5153, 5461, 5769, 5901, 6209, 6517, 6825, 6957, 7089, 7221, 7353};

namespace {

// Digits alone, blanks around them allowed; nothing for anything else or a number too long.
std::optional<long> Number(const std::string& text) {
  std::string_view digits = Trim(text);
  // Nine digits at most keeps the value below 10^9, inside long.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  long value = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

[[noreturn]] void Bad(const fs::path& file, std::size_t line, const std::string& text,
                      const char* what) {
  throw Refused("The loadout file \"" + file.string() + "\" has \"" + text + "\" on line " +
                std::to_string(line) + ", which is no " + what + ".");
}

std::uint8_t ByteValue(const std::vector<std::string>& lines, std::size_t i, const fs::path& f) {
  std::optional<long> value = Number(lines[i]);
  // i + 1 turns the vector index into the file's 1-based line number for the message.
  if (!value || *value > 255) Bad(f, i + 1, lines[i], "byte value from 0 to 255");
  return static_cast<std::uint8_t>(*value);
}

// Editors often leave empty lines at the end; they carry no value.
std::size_t UsedLines(const std::vector<std::string>& lines) {
  std::size_t n = lines.size();
  while (n > 0 && lines[n - 1].find_first_not_of(" \t") == std::string::npos) --n;
  return n;
}

}  // namespace

LoadoutOffsets ParseLoadoutOffsets(const std::vector<std::string>& lines, const fs::path& file) {
  // Only the first 30 lines are read; any further lines are ignored rather than refused.
  if (lines.size() < static_cast<std::size_t>(kSlotCount))
    throw Refused("\"" + file.string() + "\" holds " + std::to_string(lines.size()) +
                  " lines; it needs one loadout position for each of the 30 slots.");
  LoadoutOffsets table{};
  for (int slot = 0; slot < kSlotCount; ++slot) {
    std::optional<long> value = Number(lines[slot]);
    if (!value || *value < 1)
      throw Refused("\"" + file.string() + "\" has \"" + lines[slot] + "\" on line " +
                    std::to_string(slot + 1) + ", which is no position in loadout.dat.");
    table[slot] = *value;
  }
  return table;
}

std::vector<BytePatch> LoxPatches(const std::vector<std::string>& lines, const fs::path& file) {
  std::size_t n = UsedLines(lines);
  // An odd count means a position has no value; five used lines fail here before any is parsed.
  if (n % 2 != 0)
    throw Refused("The loadout file \"" + file.string() + "\" holds " + std::to_string(n) +
                  " lines; it needs pairs of a position and a value.");
  std::vector<BytePatch> patches;
  for (std::size_t i = 0; i < n; i += 2) {
    std::optional<long> position = Number(lines[i]);
    if (!position || *position < 1) Bad(file, i + 1, lines[i], "position in loadout.dat");
    patches.push_back({*position, ByteValue(lines, i + 1, file)});
  }
  return patches;
}

std::vector<BytePatch> SequencePatches(const std::vector<std::string>& lines, long start,
                                       int record, int slot, const fs::path& file) {
  std::vector<BytePatch> patches;
  std::size_t n = UsedLines(lines);
  for (std::size_t i = 1; i < n; ++i) {
    std::size_t count = i - 1;
    std::uint8_t value = count % static_cast<std::size_t>(record) == 0
                             ? static_cast<std::uint8_t>(slot)
                             : ByteValue(lines, i, file);
    patches.push_back({start + static_cast<long>(count), value});
  }
  return patches;
}

void CheckPatchesInside(const std::vector<BytePatch>& patches, std::uintmax_t size,
                        const fs::path& file) {
  for (const auto& p : patches)
    if (p.position < 1 || static_cast<std::uintmax_t>(p.position) > size)
      throw Refused("Position " + std::to_string(p.position) + " lies outside \"" + file.string() +
                    "\" (" + std::to_string(size) + " bytes); nothing was written.");
}

void ApplyPatches(InPlaceFile& file, const std::vector<BytePatch>& patches) {
  std::size_t i = 0;
  while (i < patches.size()) {
    std::string run(1, static_cast<char>(patches[i].value));
    std::size_t j = i + 1;
    // Consecutive positions share one Write: 5, 6, 7, 9 give a three-byte run at offset 4 and one
    // byte at offset 8. Out-of-order or repeated positions start new runs, and later runs
    // overwrite earlier ones.
    while (j < patches.size() && patches[j].position == patches[j - 1].position + 1)
      run += static_cast<char>(patches[j++].value);
    file.Write(static_cast<std::uintmax_t>(patches[i].position - 1), run);
    i = j;
  }
}

}  // namespace kex
