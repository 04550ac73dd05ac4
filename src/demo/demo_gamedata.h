#pragma once
// The game data files of the demo directories, as byte strings: planes.dat, pnames.str, the
// three picture menus and loadout.dat. `variant` tells the sets apart: 0 is the plain game
// (and the first complete set), 1 a second complete set, 2 an F set's alternative aircraft.
// Each variant differs a little from the others in names, years and fuel.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "base/globals.h"

namespace kex::demo {

constexpr int kDemoVariants = 3;
/// Size of the demo loadout.dat: the first table ends at 7484, the second (60 bytes a slot
/// from position 7929) at 9728.
constexpr std::size_t kDemoLoadoutSize = 9728;

/// The 216-byte planes.dat record of `slot` (0..29): slot number, type and nation flags,
/// year code, fuel and the slot's file code. Throws Refused for a bad slot or variant.
std::string DemoPlaneRecord(int slot, int variant);
/// A planes.dat of 30 records (6484 bytes). Throws Refused for a bad variant.
std::string DemoPlanesDat(int variant);
/// The 30 aircraft names of `variant` in slot order. Throws Refused for a bad variant.
std::vector<std::string> DemoPlaneNames(int variant);
/// pnames.str holding DemoPlaneNames(variant).
std::string DemoPnames(int variant);
/// The slots whose names the picture menu of `country` (0 British, 1 American, 2 German)
/// shows, in entry order: 9, 9 and 11 of them.
std::vector<int> DemoMenuSlots(int country);
/// The picture menu of `country` with the names of DemoPlaneNames(variant). Throws Refused for
/// a bad country or variant.
std::string DemoMenu(int country, int variant);
/// 1-based starts of each slot's 44-byte records in the first table of a loadout.dat.
using DemoLoadoutStarts = std::array<int, kSlotCount>;
/// The starts of the plain game's loadout.dat (those a switch uses without "LoadoutOffsets").
const DemoLoadoutStarts& DefaultLoadoutStarts();
/// A loadout.dat: every 44-byte record of the first table and 12-byte record of the second
/// begins with its slot number. Throws Refused for a bad variant.
std::string DemoLoadoutDat(int variant);
/// The same with the first table's records laid out from `starts` (slot 29 holding three
/// records). Throws Refused for a bad variant, or for starts that do not rise by whole records
/// or run into the second table.
std::string DemoLoadoutDat(int variant, const DemoLoadoutStarts& starts);

}  // namespace kex::demo
