/*
 * Reads and patches planes.dat in place through InPlaceFile, turning the interface's 1-based
 * positions into 0-based offsets. Reads tolerate a short file by returning only the bytes it
 * holds, which leaves later rows or fuel entries empty. Writes first check every position against
 * the current size, so the file is never lengthened. The flag helpers convert between a flag byte
 * and its eight check states.
 */
#include "gamedata/planes_dat.h"

#include <string>

#include "base/errors.h"

namespace kex {

const std::array<const char*, 8> kTypeFlagNames = {
    "Fighter", "Bomber", "Flyable", "Jet", "Twin engined", "Four engined", "Rocket (V1)", "German"};
const std::array<const char*, 8> kNationFlagNames = {"British",       "American",  "Inline engine",
                                                     "Not used",      "Gear Back", "Gear Inwards",
                                                     "Gear Outwards", "Nose wheel"};

namespace {

void CheckSlot(int slot) {
  if (slot < 0 || slot >= kSlotCount)
    throw Refused("There is no aircraft slot " + std::to_string(slot) + " (slots are 0 to 29).");
}

// The bytes from 1-based `first` to `last` that the file holds; empty when it ends before.
std::string ReadAvailable(InPlaceFile& file, std::uintmax_t first, std::uintmax_t last) {
  // Example: slot 0's record spans positions 5..172. In a 100-byte file, offset 4 is inside, end
  // is cut to 100, and 96 bytes come back, so rows 97..168 stay empty.
  std::uintmax_t offset = first - 1;
  if (offset >= file.size()) return {};
  std::uintmax_t end = last < file.size() ? last : file.size();
  return file.Read(offset, static_cast<std::size_t>(end - offset));
}

// The write of `count` bytes at `position` must stay inside the file: planes.dat is never
// lengthened, and a position past its end means the file is not the one the layout describes.
void CheckInside(const InPlaceFile& file, std::int64_t position, std::int64_t count) {
  auto size = static_cast<std::int64_t>(file.size());
  // Example: in a full 6484-byte file, a fuel pair at 6483 passes (6483 + 2 - 1 = 6484), while one
  // at 6484 would reach byte 6485 and is refused.
  if (position >= 1 && position + count - 1 <= size) return;
  throw FileError("write", file.path().string(),
                  "position " + std::to_string(position) + " lies outside the file (" +
                      std::to_string(size) + " bytes); nothing was written");
}

}  // namespace

fs::path PlanesDatPath(const fs::path& dir) { return ResolveCi(dir, kPlanesDatFile); }

RecordBytes ReadRecordBytes(const fs::path& dir, int slot) {
  CheckSlot(slot);
  InPlaceFile file(PlanesDatPath(dir), /*writable=*/false);
  std::uintmax_t base = RecordBase(slot);
  std::string bytes = ReadAvailable(file, base + 1, base + kRecordBytes);
  file.Close();
  RecordBytes record;
  // Indices past the bytes read keep no value; this is how rows beyond a short file's end reach
  // the editor as missing.
  for (std::size_t i = 0; i < bytes.size(); ++i) record[i] = static_cast<std::uint8_t>(bytes[i]);
  return record;
}

void WriteRecordBytes(const fs::path& dir, const std::vector<BytePatch>& bytes) {
  InPlaceFile file(PlanesDatPath(dir));
  // Every position is checked before the first write, so a single bad position leaves the file
  // untouched rather than partly patched.
  for (const auto& patch : bytes) CheckInside(file, patch.position, 1);
  for (const auto& patch : bytes) {
    char value = static_cast<char>(patch.value);
    file.Write(static_cast<std::uintmax_t>(patch.position - 1), std::string_view(&value, 1));
  }
  file.Close();
}

std::array<FuelEntry, kSlotCount> ReadFuelTable(const fs::path& dir) {
  return ReadFuelTableOf(PlanesDatPath(dir));
}

std::array<FuelEntry, kSlotCount> ReadFuelTableOf(const fs::path& planes_dat) {
  InPlaceFile file(planes_dat, /*writable=*/false);
  // One read up to the last slot's fuel bytes, not a seek and a read for each slot.
  std::string bytes = ReadAvailable(file, 1, FuelPosition(kSlotCount - 1) + 1);
  file.Close();
  std::array<FuelEntry, kSlotCount> table;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    FuelEntry& entry = table[slot];
    entry.position = FuelPosition(slot);
    auto low = static_cast<std::size_t>(entry.position - 1);
    // low is the 0-based offset of the low byte. A slot stays absent with value 0 unless both of
    // its bytes were read.
    if (low + 2 > bytes.size()) continue;
    entry.value =
        static_cast<std::uint8_t>(bytes[low]) + 256u * static_cast<std::uint8_t>(bytes[low + 1]);
    entry.present = true;
  }
  return table;
}

void WriteFuel(const fs::path& dir, std::int64_t position, long value) {
  if (value < 0 || value > 65535)
    throw Refused("A fuel value must lie between 0 and 65535, not " + std::to_string(value) + ".");
  InPlaceFile file(PlanesDatPath(dir));
  CheckInside(file, position, 2);
  // Low byte first: 1000 is stored as 232 then 3, since 3 * 256 + 232 = 1000.
  const char bytes[2] = {static_cast<char>(value % 256), static_cast<char>(value / 256)};
  file.Write(static_cast<std::uintmax_t>(position - 1), std::string_view(bytes, 2));
  file.Close();
}

std::array<bool, 8> DecodeFlags(std::uint8_t value) {
  std::array<bool, 8> states{};
  // Example: 37 = 32 + 4 + 1 sets bits 0, 2 and 5. EncodeFlags turns those states back into 37.
  for (int bit = 0; bit < 8; ++bit) states[bit] = ((value >> bit) & 1) != 0;
  return states;
}

std::uint8_t EncodeFlags(const std::array<bool, 8>& states) {
  unsigned value = 0;
  for (int bit = 0; bit < 8; ++bit)
    if (states[bit]) value |= 1u << bit;
  return static_cast<std::uint8_t>(value);
}

}  // namespace kex
