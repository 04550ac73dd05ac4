/*
 * Converts pnames.str between its byte image and a list of names, and keeps one such list in
 * NameTable. DecodePnames checks the header fields. ReadIndex then checks each index entry against
 * the one before it, so every substring lies inside the data. EncodePnames works out the area size
 * first and refuses before building anything when a field would exceed 32767. ReadPnamesList loads
 * the file for the main list and falls back to the slot codes instead of failing.
 */
#include "gamedata/pnames.h"

#include <cstddef>
#include <cstdint>

#include "base/errors.h"
#include "base/names.h"

namespace kex {
namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kIndexEntrySize = 4;

[[noreturn]] void Damaged(const std::string& detail) {
  throw Refused("pnames.str is damaged: " + detail + ".");
}

unsigned U16(std::string_view bytes, std::size_t offset) {
  return static_cast<std::uint8_t>(bytes[offset]) +
         256u * static_cast<std::uint8_t>(bytes[offset + 1]);
}

// A field the game reads as a signed 16-bit number; above the limit it would turn negative.
unsigned Field(std::string_view bytes, std::size_t offset, const std::string& what) {
  unsigned value = U16(bytes, offset);
  if (value > kPnamesFieldLimit)
    Damaged(what + " is " + std::to_string(value) + ", above " + std::to_string(kPnamesFieldLimit));
  return value;
}

void PutU16(std::string& image, std::size_t offset, std::size_t value) {
  image[offset] = static_cast<char>(value & 0xFF);
  image[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// The index entries of an image whose header has been checked, each checked against the one
// before it, so that every string lies between the index and the end of the string area.
std::vector<unsigned> ReadIndex(std::string_view bytes, unsigned count, unsigned end) {
  std::vector<unsigned> starts(count);
  // Offsets count from byte 8, so the first string can start no lower than the index's own size,
  // count * 4.
  unsigned lowest = count * kIndexEntrySize;  // strings begin after the index
  for (unsigned j = 0; j < count; ++j) {
    std::string entry = "index entry " + std::to_string(j);
    starts[j] = Field(bytes, kHeaderSize + kIndexEntrySize * j, entry);
    if (starts[j] < lowest) {
      if (j == 0) Damaged(entry + " points into the index");
      Damaged(entry + " (" + std::to_string(starts[j]) + ") is not after entry " +
              std::to_string(j - 1) + " (" + std::to_string(starts[j - 1]) + ")");
    }
    // Example: count 2 gives lowest 8. Starts 8 and 12 pass, and after the second entry lowest is
    // 13, so end must be at least 13.
    lowest = starts[j] + 1;  // every string holds at least its zero byte
  }
  if (end < lowest)
    Damaged("the string area ends (" + std::to_string(end) + ") before the last string starts");
  return starts;
}

}  // namespace

std::vector<std::string> DecodePnames(std::string_view bytes) {
  if (bytes.size() < kHeaderSize)
    Damaged("it is " + std::to_string(bytes.size()) + " bytes long, shorter than its header");
  unsigned end = Field(bytes, 0, "the end of the string area");
  unsigned count = Field(bytes, 4, "the count of names");
  if (count == 0) Damaged("the count of names is 0");
  // These two checks come before ReadIndex and the substring reads, which rely on both the index
  // and the string area lying inside bytes.
  if (kHeaderSize + kIndexEntrySize * count > bytes.size())
    Damaged("the index of " + std::to_string(count) + " names reaches past the end of the file");
  if (kHeaderSize + end > bytes.size()) Damaged("the string area reaches past the end of the file");
  std::vector<unsigned> starts = ReadIndex(bytes, count, end);
  std::vector<std::string> names;
  names.reserve(count);
  for (unsigned j = 0; j < count; ++j) {
    // Example: starts 8 and 12 with end 15 give lengths 12 - 8 - 1 = 3 and 15 - 12 - 1 = 2.
    // ReadIndex makes next exceed starts[j], so the length never wraps.
    unsigned next = j + 1 < count ? starts[j + 1] : end;
    // The stored size includes the zero byte, which is not part of the name.
    names.emplace_back(bytes.substr(kHeaderSize + starts[j], next - starts[j] - 1));
  }
  return names;
}

std::string EncodePnames(const std::vector<std::string>& names) {
  if (names.empty()) throw Refused("There are no names to write to pnames.str.");
  std::size_t end = 0;
  // end counts each name, its zero byte and its 4-byte index entry, which is the string-area size
  // measured from offset 8. For example, "abc" and "de" give 8 + 7 = 15.
  for (const auto& name : names) end += name.size() + 1 + kIndexEntrySize;
  if (end > static_cast<std::size_t>(kPnamesFieldLimit))
    throw Refused("The name table is too large for pnames.str: it needs " + std::to_string(end) +
                  " bytes of index and names, at most " + std::to_string(kPnamesFieldLimit) +
                  " fit.");
  // The zero fill supplies the zero halves of the header and of each index entry; PutU16 writes
  // only the low words.
  std::string image(kHeaderSize + kIndexEntrySize * names.size(), '\0');
  image.reserve(kHeaderSize + end);
  PutU16(image, 0, end);
  PutU16(image, 4, names.size());
  std::size_t start = kIndexEntrySize * names.size();
  for (std::size_t j = 0; j < names.size(); ++j) {
    PutU16(image, kHeaderSize + kIndexEntrySize * j, start);
    image += names[j];
    image += '\0';
    start += names[j].size() + 1;
  }
  return image;
}

std::string PnamesLine(int index, std::string_view name) {
  // Only the last two digits are kept, so index 123 shows as "23" and index 7 as "07".
  int digits = index % 100;
  std::string line{static_cast<char>('0' + digits / 10), static_cast<char>('0' + digits % 10)};
  line += ": ";
  line += name;
  return line;
}

std::vector<std::string> PnamesLines(const std::vector<std::string>& names) {
  std::vector<std::string> lines;
  lines.reserve(names.size());
  for (std::size_t j = 0; j < names.size(); ++j)
    lines.push_back(PnamesLine(static_cast<int>(j), names[j]));
  return lines;
}

void NameTable::LoadPnames(const fs::path& eaw_dir) {
  LoadPnamesFile(ResolveCi(eaw_dir, kPnamesFile));
}

void NameTable::LoadPnamesFile(const fs::path& path) {
  std::string bytes = ReadFile(path);
  try {
    // rows_ is assigned only when decoding returns, so a damaged file leaves the table as it was.
    // The rethrow adds the path to the message.
    rows_ = DecodePnames(bytes);
  } catch (const Refused& e) {
    throw Refused(std::string(e.what()) + " (" + path.string() + ")");
  }
}

void NameTable::SavePnames(const fs::path& eaw_dir) const {
  // Encoding happens before the write, so a table the format cannot hold is refused without
  // touching the file.
  std::string image = EncodePnames(rows_);
  WriteFileAtomic(ResolveCi(eaw_dir, kPnamesFile), image);
}

void NameTable::SetName(int row, std::string name) {
  if (row < 0 || row >= RowCount())
    throw Refused("The name table has no row " + std::to_string(row) + " (it holds " +
                  std::to_string(RowCount()) + " names).");
  rows_[row] = std::move(name);
}

PnamesList ReadPnamesList(const fs::path& eaw_dir,
                          const std::array<std::string, kSlotCount>& slot_codes) {
  PnamesList list;
  // A missing file leads to the slot-code list with no warning; a warning is set only when a file
  // exists but fails to load.
  if (auto path = FindCi(eaw_dir, kPnamesFile)) {
    try {
      NameTable table;
      table.LoadPnamesFile(*path);
      // lines is filled only after the load succeeds, so after an error it is still empty when the
      // slot codes are appended.
      list.lines = table.ListLines();
      return list;
    } catch (const KexError& e) {
      list.warning = std::string(e.what()) + " The slot codes are listed instead.";
    }
  }
  for (int slot = 0; slot < kSlotCount; ++slot)
    list.lines.push_back(PnamesLine(slot, Upper(slot_codes[slot])));
  return list;
}

}  // namespace kex
