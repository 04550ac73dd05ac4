/*
 * Synthesises the game data files of each demo variant: planes.dat records, the pnames name list,
 * three picture menus and loadout.dat. One table of aircraft plus per-variant changes feeds
 * AircraftOf, which both the records and the name lists use, so names and records agree. Bytes
 * that carry no field come from a hash of slot and offset, so every run writes identical files.
 * Every public builder checks the variant or index first and throws Refused when it is out of
 * range.
 */
#include "demo/demo_gamedata.h"

#include <array>
#include <cstdint>

#include "base/errors.h"
#include "base/globals.h"
#include "gamedata/picture_menu.h"
#include "gamedata/planes_dat.h"
#include "gamedata/pnames.h"

namespace kex::demo {
namespace {

// Flag bits of record bytes 4 (type) and 5 (nation and gear).
constexpr int kFighter = 1, kBomber = 2, kFlyable = 4, kJet = 8, kTwin = 16, kFour = 32,
              kRocket = 64, kGerman = 128;
constexpr int kBritish = 1, kAmerican = 2, kInline = 4, kGearBack = 16, kGearIn = 32, kGearOut = 64,
              kNoseWheel = 128;

// One row per slot; a row's index in kAircraft is its slot number.
struct Aircraft {
  const char* name;
  int type_flags;
  int nation_flags;
  int year;
  int fuel;
};

constexpr int kFlyFighter = kFighter | kFlyable;
// kFlyTwinFighter is 1|4|16 = 21; the Me 262 adds kJet and kGerman, giving a type byte of 157.
constexpr int kFlyTwinFighter = kFighter | kFlyable | kTwin;

// The array's size is kSlotCount, so it must hold at least the 30 rows given here.
const std::array<Aircraft, kSlotCount> kAircraft = {{
    {"P-38H Lightning", kFlyTwinFighter, kAmerican | kInline | kNoseWheel, 1943, 2300},
    {"P-38J Lightning", kFlyTwinFighter, kAmerican | kInline | kNoseWheel, 1944, 2600},
    {"P-47C Thunderbolt", kFlyFighter, kAmerican | kGearOut, 1943, 2050},
    {"P-47D Thunderbolt", kFlyFighter, kAmerican | kGearOut, 1944, 2200},
    {"P-51B Mustang", kFlyFighter, kAmerican | kInline | kGearIn, 1944, 1840},
    {"P-51D Mustang", kFlyFighter, kAmerican | kInline | kGearIn, 1944, 1840},
    {"B-17F Flying Fortress", kBomber | kFour, kAmerican | kGearBack, 1943, 9000},
    {"B-24D Liberator", kBomber | kFour, kAmerican | kNoseWheel, 1943, 9500},
    {"B-26B Marauder", kBomber | kTwin, kAmerican | kNoseWheel, 1943, 5000},
    {"Hurricane Mk I", kFlyFighter, kBritish | kInline | kGearIn, 1940, 970},
    {"Spitfire Mk Ia", kFlyFighter, kBritish | kInline | kGearOut, 1940, 850},
    {"Spitfire Mk IX", kFlyFighter, kBritish | kInline | kGearOut, 1942, 850},
    {"Spitfire Mk XIV", kFlyFighter, kBritish | kInline | kGearOut, 1944, 1100},
    {"Typhoon Mk Ib", kFlyFighter, kBritish | kInline | kGearIn, 1943, 1540},
    {"Tempest Mk V", kFlyFighter, kBritish | kInline | kGearIn, 1944, 1370},
    {"Mosquito FB Mk VI", kFlyTwinFighter, kBritish | kInline | kGearBack, 1943, 4100},
    {"Bf 109E-4", kFlyFighter | kGerman, kInline | kGearOut, 1940, 800},
    {"Bf 109G-6", kFlyFighter | kGerman, kInline | kGearOut, 1943, 800},
    {"Bf 109K-4", kFlyFighter | kGerman, kInline | kGearOut, 1944, 800},
    {"Bf 110C-4", kFlyTwinFighter | kGerman, kInline | kGearBack, 1940, 2500},
    {"Bf 110G-2", kFlyTwinFighter | kGerman, kInline | kGearBack, 1943, 2500},
    {"Me 410A Hornisse", kFlyTwinFighter | kGerman, kInline | kGearBack, 1943, 3200},
    {"Fw 190A-8", kFlyFighter | kGerman, kGearIn, 1944, 1150},
    {"Fw 190D-9", kFlyFighter | kGerman, kInline | kGearIn, 1944, 1250},
    {"Me 262A Schwalbe", kFlyTwinFighter | kJet | kGerman, kNoseWheel, 1945, 4000},
    {"Ju 88A-4", kBomber | kTwin | kGerman, kInline | kGearBack, 1940, 6000},
    {"Ju 88C-6", kFighter | kTwin | kGerman, kInline | kGearBack, 1942, 6000},
    {"Ju 87B Stuka", kBomber | kGerman, kInline, 1940, 1100},
    {"He 111H-6", kBomber | kTwin | kGerman, kInline | kGearBack, 1940, 7000},
    {"V-1 Flying Bomb", kRocket | kGerman, 0, 1944, 300},
}};

// What the second set and the F set change: another variant of the aircraft in a few slots.
struct Change {
  // Variant 0 has no rows in kChanges, so it uses the base table unchanged.
  int variant;
  int slot;
  const char* name;
  int year;
};
// Each row renames one slot and sets its year in one variant; fuel is not changed here.
const Change kChanges[] = {
    {1, 0, "P-38F Lightning", 1942},  {1, 10, "Spitfire Mk IIa", 1941},
    {1, 17, "Bf 109F-4", 1941},       {1, 22, "Fw 190A-4", 1942},
    {2, 9, "Hurricane Mk IIc", 1941}, {2, 11, "Spitfire Mk Vb", 1941},
    {2, 18, "Bf 109G-10", 1944},      {2, 23, "Ta 152H-1", 1945},
};

// Default 1-based starts of each slot's loadout records (44 bytes each) in loadout.dat.
const DemoLoadoutStarts kLoadoutStarts = {
    5,    313,  621,  929,  1237, 1545, 1853, 1985, 2117, 2249, 2557, 2865, 3173, 3481, 3789,
    4097, 4229, 4537, 4845, 5153, 5461, 5769, 5901, 6209, 6517, 6825, 6957, 7089, 7221, 7353};
constexpr int kLoadoutRecord = 44;
// Slot 29's size cannot be derived from a following start, so it is fixed at 132, three records.
constexpr int kLastSlotLoadout = 132;  // three records, like the other single-role aircraft
// A second table of 12-byte records begins at 1-based byte 7929, with 60 bytes (five records) per
// slot.
constexpr int kSecondTableStart = 7929;
constexpr int kSecondTableSlot = 60;
constexpr int kSecondTableRecord = 12;

// One list per picture menu; a list's order is the order of that menu's entries.
const std::array<std::vector<int>, kMenuCountries> kMenuSlots = {{
    {13, 11, 10, 9, 14, 12, 15, 6, 7},
    {5, 3, 4, 2, 0, 1, 6, 7, 8},
    {18, 17, 22, 23, 16, 24, 20, 19, 21, 26, 25},
}};

void CheckVariant(int variant) {
  if (variant < 0 || variant >= kDemoVariants)
    throw Refused("There is no demo variant " + std::to_string(variant) + ".");
}

// Deterministic filler for the bytes the selector does not interpret.
std::uint8_t Filler(int slot, int offset, int variant) {
  // Mixes slot and offset, then spreads them with a shift-xor and a multiply; the top byte is the
  // result.
  unsigned x = static_cast<unsigned>(slot * 7919 + offset * 104729 + 17);
  x ^= x >> 7;
  x *= 2654435761u;
  // The F set's aircraft differ a little in performance: a few bytes of each record.
  if (variant == 2 && offset % 29 == 3) x += 1u << 24;
  return static_cast<std::uint8_t>(x >> 24);
}

// Fuel grows by 20 per variant: the P-51B in slot 4 carries 1840 in variant 0 and 1880 in variant
// 2.
Aircraft AircraftOf(int slot, int variant) {
  Aircraft aircraft = kAircraft[slot];
  aircraft.fuel += 20 * variant;
  // The loop does not stop at its first match, but the table holds at most one row per variant and
  // slot.
  for (const Change& change : kChanges) {
    if (change.variant != variant || change.slot != slot) continue;
    aircraft.name = change.name;
    aircraft.year = change.year;
  }
  return aircraft;
}

}  // namespace

std::string DemoPlaneRecord(int slot, int variant) {
  CheckVariant(variant);
  if (slot < 0 || slot >= kSlotCount)
    throw Refused("There is no aircraft slot " + std::to_string(slot) + ".");
  Aircraft aircraft = AircraftOf(slot, variant);
  // Filler goes in first, and the known fields overwrite it; the kRow offsets are 1-based, hence
  // the - 1.
  std::string record(kPlaneRecordSize, '\0');
  for (int i = 0; i < kPlaneRecordSize; ++i)
    record[i] = static_cast<char>(Filler(slot, i, variant));
  record[kRowSlotNumber - 1] = static_cast<char>(slot);
  record[kRowTypeFlags - 1] = static_cast<char>(aircraft.type_flags);
  record[kRowNationFlags - 1] = static_cast<char>(aircraft.nation_flags);
  record[kRowYearCode - 1] = static_cast<char>(CodeOfYear(aircraft.year));
  // Fuel is stored low byte first: 1880 gives 88 and 7.
  record[kRowFuelLow - 1] = static_cast<char>(aircraft.fuel % 256);
  record[kRowFuelHigh - 1] = static_cast<char>(aircraft.fuel / 256);
  // The four file-code bytes are copied unchanged from the slot's row of kSlotCodeTable.
  for (int i = 0; i < 4; ++i) record[kRowFileCode - 1 + i] = kSlotCodeTable[slot][i];
  return record;
}

std::string DemoPlanesDat(int variant) {
  CheckVariant(variant);
  // The header holds the slot count and the record size, each as a byte followed by a zero byte;
  // the records follow in slot order.
  std::string data = {static_cast<char>(kSlotCount), 0, static_cast<char>(kPlaneRecordSize), 0};
  for (int slot = 0; slot < kSlotCount; ++slot) data += DemoPlaneRecord(slot, variant);
  return data;
}

std::vector<std::string> DemoPlaneNames(int variant) {
  CheckVariant(variant);
  std::vector<std::string> names;
  for (int slot = 0; slot < kSlotCount; ++slot) names.push_back(AircraftOf(slot, variant).name);
  return names;
}

std::string DemoPnames(int variant) { return EncodePnames(DemoPlaneNames(variant)); }

std::vector<int> DemoMenuSlots(int country) {
  if (country < 0 || country >= kMenuCountries)
    throw Refused("There is no picture menu " + std::to_string(country) + ".");
  return kMenuSlots[country];
}

std::string DemoMenu(int country, int variant) {
  std::vector<int> slots = DemoMenuSlots(country);
  std::vector<std::string> names = DemoPlaneNames(variant);
  Menu menu;
  for (int i = 0; i < kMenuHeaderSize; ++i)
    menu.header += static_cast<char>(Filler(100 + country, i, 0));
  for (std::size_t i = 0; i < slots.size(); ++i) {
    MenuEntry& entry = menu.entries.emplace_back();
    entry.SetName(names[slots[i]]);
    // Picture number, then its place on the screen (x, y as 16-bit values) and filler.
    int x = 40 + 180 * static_cast<int>(i % 3), y = 60 + 130 * static_cast<int>(i / 3);
    entry.trailer = {static_cast<char>(i),       0,
                     static_cast<char>(x % 256), static_cast<char>(x / 256),
                     static_cast<char>(y % 256), static_cast<char>(y / 256)};
    // The rest of the trailer is filler whose offsets shift by 16 per entry, so entries differ
    // from one another.
    for (int b = 6; b < kMenuTrailerSize; ++b)
      entry.trailer += static_cast<char>(Filler(200 + country, b + 16 * static_cast<int>(i), 0));
  }
  return EncodeMenu(menu);
}

const DemoLoadoutStarts& DefaultLoadoutStarts() { return kLoadoutStarts; }

std::string DemoLoadoutDat(int variant) { return DemoLoadoutDat(variant, kLoadoutStarts); }

std::string DemoLoadoutDat(int variant, const DemoLoadoutStarts& starts) {
  CheckVariant(variant);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // A slot's size is the distance to the next slot's start: slot 0 runs from 5 to 313, which is
    // 308 bytes, or 7 records.
    int size = slot + 1 < kSlotCount ? starts[slot + 1] - starts[slot] : kLastSlotLoadout;
    // Each slot needs a start of at least 1, a whole positive number of 44-byte records, and an
    // end no later than the second table.
    if (starts[slot] < 1 || size < kLoadoutRecord || size % kLoadoutRecord != 0 ||
        starts[slot] + size > kSecondTableStart)
      throw Refused("Slot " + std::to_string(slot) + "'s loadout records cannot start at " +
                    std::to_string(starts[slot]) + ".");
  }
  std::string data(kDemoLoadoutSize, '\0');
  for (std::size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<char>(Filler(300 + variant, static_cast<int>(i), 0) % 16);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    int start = starts[slot] - 1;
    int end = slot + 1 < kSlotCount ? starts[slot + 1] - 1 : start + kLastSlotLoadout;
    // The first byte of each 44-byte record holds its slot number: slot 7 marks indexes 1852, 1896
    // and 1940.
    for (int p = start; p < end; p += kLoadoutRecord) data[p] = static_cast<char>(slot);
    // Slot 2's part of the second table starts at index 7928 + 120 = 8048, marking 8048, 8060,
    // 8072, 8084 and 8096.
    int second = kSecondTableStart - 1 + kSecondTableSlot * slot;
    for (int p = second; p < second + kSecondTableSlot; p += kSecondTableRecord)
      data[p] = static_cast<char>(slot);
  }
  return data;
}

}  // namespace kex::demo
