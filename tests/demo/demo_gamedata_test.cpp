// The demo game data must be files the selector's own readers accept, with the fields the
// other areas rely on (slot numbers, file codes, menu names from pnames.str).
#include "demo/demo_gamedata.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/errors.h"
#include "base/globals.h"
#include "demo/demo_slots.h"
#include "gamedata/picture_menu.h"
#include "gamedata/planes_dat.h"
#include "gamedata/pnames.h"
#include "support/test_support.h"

namespace kex::demo {
namespace {

TEST(DemoGamedata, PlanesDatHoldsEachSlotsNumberFileCodeAndFuel) {
  test::TempDir dir;
  for (int variant = 0; variant < kDemoVariants; ++variant) {
    std::string data = DemoPlanesDat(variant);
    ASSERT_EQ(data.size(), kPlanesDatFullSize);
    test::WriteBytes(dir / "planes.dat", data);
    auto fuel = ReadFuelTable(dir.path());
    for (int slot = 0; slot < kSlotCount; ++slot) {
      std::size_t base = RecordBase(slot);
      EXPECT_EQ(data[base], slot);
      EXPECT_EQ(data.substr(base + 164, 4), kSlotCodeTable[slot]);
      EXPECT_GT(fuel[slot].value, 0u);
      EXPECT_EQ(data.substr(base, kPlaneRecordSize), DemoPlaneRecord(slot, variant));
    }
  }
  EXPECT_NE(DemoPlanesDat(0), DemoPlanesDat(1));
  EXPECT_NE(DemoPlanesDat(1), DemoPlanesDat(2));
}

TEST(DemoGamedata, MenusNameAircraftOfPnamesInEachVariant) {
  for (int variant = 0; variant < kDemoVariants; ++variant) {
    std::vector<std::string> names = DecodePnames(DemoPnames(variant));
    ASSERT_EQ(names, DemoPlaneNames(variant));
    for (int country = 0; country < kMenuCountries; ++country) {
      Menu menu = DecodeMenu(DemoMenu(country, variant), kMenuFiles[country].entries);
      std::vector<int> slots = DemoMenuSlots(country);
      ASSERT_EQ(menu.entries.size(), slots.size());
      for (std::size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(menu.entries[i].name(), names[slots[i]]);
      EXPECT_EQ(EncodeMenu(menu), DemoMenu(country, variant));
    }
  }
  EXPECT_NE(DemoPlaneNames(0), DemoPlaneNames(1));
  EXPECT_NE(DemoPlaneNames(0), DemoPlaneNames(2));
}

TEST(DemoGamedata, LoadoutRecordsBeginWithTheirSlotNumber) {
  std::string data = DemoLoadoutDat(0);
  ASSERT_EQ(data.size(), kDemoLoadoutSize);
  EXPECT_EQ(data[4], 0);                     // slot 0's first record, position 5
  EXPECT_EQ(data[312 + 44], 1);              // slot 1's second record
  EXPECT_EQ(data[7352], 29);                 // slot 29, position 7353
  EXPECT_EQ(data[7928 + 60 * 29 + 48], 29);  // second table, slot 29's last record
}

TEST(DemoGamedata, AnotherLayoutMovesTheRecordStartsAndBadOnesAreRefused) {
  std::string data = DemoLoadoutDat(2, DesertLoadoutStarts());
  ASSERT_EQ(data.size(), kDemoLoadoutSize);
  EXPECT_EQ(data[4228 + 2 * 44], 16);   // slot 16's third and last record
  EXPECT_EQ(data[4360], 17);            // slot 17 from position 4361
  EXPECT_EQ(data[4360 + 10 * 44], 17);  // slot 17's eleventh record
  EXPECT_EQ(data[4844], 18);            // slot 18 where the plain game has it
  DemoLoadoutStarts starts = DefaultLoadoutStarts();
  starts[5] += 10;  // no whole record after slot 4's
  EXPECT_THROW(DemoLoadoutDat(0, starts), Refused);
}

}  // namespace
}  // namespace kex::demo
