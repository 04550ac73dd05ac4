#include "demo/demo_slots.h"

#include <utility>
#include <vector>

#include "base/globals.h"
#include "base/text_lines.h"
#include "demo/demo_bytes.h"
#include "gamedata/planes_dat.h"

namespace kex::demo {
namespace {

constexpr int kFsetVariant = 2;  // the F sets' aircraft records (demo_gamedata.h)
constexpr int kLoadoutRecordSize = 44;
constexpr int kSecondRecordSize = 12;

struct PlaneFolder {
  const char* folder;
  int slot;
  const char* aircraft;
  int fuel;  // 0: the fuel of the F set's record
  const char* about;
  bool flight_file;
  std::vector<std::pair<int, int>> lox;  // 1-based loadout.dat position, byte value
  int lo1_records;                       // 44-byte records of the .lo1; 0: none
  int lo2_records;                       // 12-byte records of the .lo2; 0: none
  std::vector<std::string> skins;        // skins.txt; empty: none
};

// Store and weapon bytes of a loadout record: 20..59, never the slot-number byte, and unlike
// the demo loadout.dat's filler (0..15), so a patched byte shows.
int LoadoutValue(int slot, int record, int byte) {
  return 20 + (slot * 7 + record * 11 + byte * 5) % 40;
}

// A header line, then `records` records of `size` values, each beginning with `slot`.
std::vector<std::string> Sequence(const std::string& header, int slot, int records, int size) {
  std::vector<std::string> lines{header};
  for (int r = 0; r < records; ++r)
    for (int b = 0; b < size; ++b)
      lines.push_back(std::to_string(b == 0 ? slot : LoadoutValue(slot, r, b)));
  return lines;
}

void PutPlaneFolder(const fs::path& fset, const PlaneFolder& p, unsigned seed) {
  fs::path dir = fset / p.folder;
  MakeFolder(dir);
  const std::string code = kSlotCodeTable[p.slot];
  std::string record = DemoPlaneRecord(p.slot, kFsetVariant);
  if (p.fuel > 0) {
    record[kRowFuelLow - 1] = static_cast<char>(p.fuel % 256);
    record[kRowFuelHigh - 1] = static_cast<char>(p.fuel / 256);
  }
  std::vector<std::string> kex{" " + std::string(p.aircraft) + " "};
  for (int i = 0; i < kRecordBytes; ++i)
    kex.push_back(std::to_string(static_cast<unsigned char>(record[i])));
  WriteLines(dir / (code + ".kex"), kex);
  WriteLines(
      dir / "contents.txt",
      {p.aircraft, "Alternative flight and damage model for slot " + std::to_string(p.slot) + ".",
       p.about});
  if (p.flight_file) WriteFileAtomic(dir / (code + ".flt"), Filler(1024, seed));
  if (!p.lox.empty()) {
    std::vector<std::string> lines;
    for (const auto& [position, value] : p.lox) {
      lines.push_back(std::to_string(position));
      lines.push_back(std::to_string(value));
    }
    WriteLines(dir / (code + ".lox"), lines);
  }
  if (p.lo1_records > 0)
    WriteLines(dir / (code + ".lo1"),
               Sequence(std::string(p.aircraft) + " loadouts, " + std::to_string(p.lo1_records) +
                            " records of 44 bytes",
                        p.slot, p.lo1_records, kLoadoutRecordSize));
  if (p.lo2_records > 0)
    WriteLines(dir / (code + ".lo2"),
               Sequence(std::string(p.aircraft) + " stores, " + std::to_string(p.lo2_records) +
                            " records of 12 bytes",
                        p.slot, p.lo2_records, kSecondRecordSize));
  if (!p.skins.empty()) WriteLines(dir / "skins.txt", p.skins);
}

}  // namespace

DemoLoadoutStarts DesertLoadoutStarts() {
  DemoLoadoutStarts starts = DefaultLoadoutStarts();
  starts[17] = starts[16] + 3 * kLoadoutRecordSize;
  return starts;
}

void PutAlternativePlaneFolders(const fs::path& fset) {
  // Positions in the plain game's loadout.dat: slot 9's records start at 2249 (second table
  // 8469), slot 16's at 4229 (8889), slot 22's at 5901 (9249).
  // clang-format off
  const PlaneFolder folders[] = {
      {"P-09 Hurricane IIc", 9, "Hurricane IIc", 0, "Four 20 mm cannon; three loadouts.", true,
       {}, 3, 0, {"A-9 Hurricane night fighter"}},
      {"P-09 Hurricane IId", 9, "Hurricane IId", 1150, "Two 40 mm anti-tank guns under the wings.",
       true, {{2250, 41}, {2251, 41}, {2294, 42}, {2295, 42}, {8470, 3}}, 0, 0, {}},
      {"P-11 Spitfire Vb", 11, "Spitfire Vb", 0, "Clipped or full wings; two stores records.",
       true, {}, 0, 2, {"A-11 Spitfire IX invasion stripes", "A-11 Spitfire IX clipped wings"}},
      {"P-16 Bf 109E-7", 16, "Bf 109E-7", 1000, "Fighter-bomber with a drop tank or a bomb.",
       true, {{4230, 50}, {4231, 51}, {4274, 52}, {8890, 2}}, 0, 0, {"A-16 Bf 109E JG 26"}},
      {"P-17 Bf 109F", 17, "Bf 109F-4", 0, "The plain loadouts of the game.", true,
       {}, 0, 0, {}},
      {"P-22 Fw 190A-5", 22, "Fw 190A-5", 0, "Every kind of loadout file, no flight file.", false,
       {{6034, 44}, {6035, 45}, {9274, 7}}, 3, 2, {}},
  };
  // clang-format on
  unsigned seed = 400;
  for (const auto& p : folders) PutPlaneFolder(fset, p, seed += 10);
}

void PutDesertPlaneFolders(const fs::path& fset) {
  DemoLoadoutStarts starts = DesertLoadoutStarts();
  WriteFileAtomic(fset / "loadout.dat", DemoLoadoutDat(kFsetVariant, starts));
  std::vector<std::string> offsets;
  for (int start : starts) offsets.push_back(std::to_string(start));
  WriteLines(fset / "LoadoutOffsets", offsets);
  // Slot 16's three records start at 4229, slot 17's eleven at 4361 (second table 8889, 8949).
  // clang-format off
  const PlaneFolder folders[] = {
      {"P-16 Bf 109E-7 trop", 16, "Bf 109E-7 trop", 1000, "Sand filter and a drop tank.", true,
       {}, 3, 5, {"A-16 Bf 109E JG 26"}},
      {"P-17 Bf 109F trop", 17, "Bf 109F-4 trop", 0, "Sand filter; stores for the desert.", true,
       {{8950, 9}, {8951, 9}, {8962, 10}}, 3, 0, {}},
  };
  // clang-format on
  unsigned seed = 500;
  for (const auto& p : folders) PutPlaneFolder(fset, p, seed += 10);
}

}  // namespace kex::demo
