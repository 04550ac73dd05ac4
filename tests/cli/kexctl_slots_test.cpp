// kexctl's slot commands end to end on a demo directory: the list of plane folders, a switch
// into picked slots, the loadout bytes of a switch, and refusals that say why and change nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/text_lines.h"
#include "cli/kexctl_fixture.h"
#include "support/test_support.h"

namespace kex {
namespace {

// Fixture for the slot commands: each test starts from a demo with a complete set and the
// flight-model folder loaded, since a switch without a complete set is refused.
class KexctlSlotsTest : public KexctlFixture {
 protected:
  void SetUp() override { StartDemo("load 'C-Set One' 'F-Alternative FMs'"); }
  // Reads the one byte at offset 216 * slot + 4 of the game's planes.dat as unsigned; for slot 5
  // that is offset 1084. The switch test expects it to hold the slot number afterwards.
  int SlotByte(int slot) {
    return static_cast<unsigned char>(test::ReadBytes(eaw() / "planes.dat")[216 * slot + 4]);
  }
};

TEST_F(KexctlSlotsTest, ListsPlaneFoldersAndMarksTheSwitchedOne) {
  // Before any switch, the row holds only the folder, its slot number and the plane's name, tab
  // separated.
  Result before = Run("slots");
  ASSERT_EQ(before.status, 0);
  EXPECT_NE(before.out.find("P-11 Spitfire Vb\t11\tSpitfire Vb\t"), std::string::npos)
      << before.out;
  // Two --slot options put the one plane folder into both slot 3 and slot 5.
  Result sw = Run("switch 'P-11 Spitfire Vb' --slot 3 --slot 5");
  ASSERT_EQ(sw.status, 0) << sw.err;
  EXPECT_EQ(SlotByte(3), 3);
  EXPECT_EQ(SlotByte(5), 5);
  Result after = Run("slots --all");
  // After the switch, the folder's row gains two more columns, SP09 and a closing S, which marks
  // it as switched.
  EXPECT_NE(after.out.find("P-11 Spitfire Vb\t11\tSpitfire Vb\tSP09\tS\n"), std::string::npos)
      << after.out;
  EXPECT_NE(Run("names").out.find("05: Spitfire Vb\n"), std::string::npos);
}

TEST_F(KexctlSlotsTest, TheFuelOptionActsOnTheSlotSwitchedInTheSameSession) {
  // With "-", the session comes from standard input, so both commands run in one process. Run on
  // its own, fuel is refused with "No slot has been switched".
  Result r = Run("-", "switch 'P-09 Hurricane IIc'\nfuel 50\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string planes = test::ReadBytes(eaw() / "planes.dat");
  std::string kex_file =
      test::ReadBytes(kex() / "F-Alternative FMs" / "P-09 Hurricane IIc" / "hurr.kex");
  std::vector<std::string> lines = SplitLines(kex_file);
  unsigned fuel = std::stoul(lines[37]) + 256 * std::stoul(lines[38]);
  // Slot 9's two bytes, at 216 * 9 + 40 = 1984 and 1985 with the low byte first, must hold half
  // the fuel after "fuel 50": 306 in that example, with fuel / 2 rounding down.
  unsigned written = static_cast<unsigned char>(planes[216 * 9 + 40]) +
                     256u * static_cast<unsigned char>(planes[216 * 9 + 41]);
  EXPECT_EQ(written, fuel / 2);
}

TEST_F(KexctlSlotsTest, RefusalsAndWrongUsageChangeNothing) {
  std::string planes = test::ReadBytes(eaw() / "planes.dat");
  struct Case {
    const char* command;
    int status;
    const char* says;
  };
  // Status 1 is a refusal of a well-formed command; status 2 is wrong usage. Each message must say
  // why.
  const Case cases[] = {
      {"switch 'P-11 Spitfire Vb' --slot 30", 1, "no aircraft slot 30"},
      {"switch 'P-99 Nothing'", 1, "No plane folder named \"P-99 Nothing\""},
      {"switch 'P-11 Spitfire Vb' --mode sideways", 2, "usage"},
      {"switch 'P-11 Spitfire Vb' --mode off --slot 4", 2, "--slot"},
      {"switch", 2, "usage"},
      {"slots --some", 2, "usage"},
  };
  for (const auto& c : cases) {
    Result r = Run(c.command);
    EXPECT_EQ(r.status, c.status) << c.command;
    EXPECT_TRUE(r.Says(c.says)) << c.command << ": " << r.err;
  }
  // Every case, refused or misused, must leave planes.dat byte for byte as it was.
  EXPECT_EQ(test::ReadBytes(eaw() / "planes.dat"), planes);
}

TEST_F(KexctlSlotsTest, WithoutACompleteSetTheListAndTheSwitchSayOneMustBeLoadedFirst) {
  // Without a complete set, slots still lists the folders with status 0 and only warns. Switch is
  // refused with status 1 and must not mention pnames.str.
  ASSERT_EQ(Run("unload 'C-Set One'").status, 0);
  Result slots = Run("slots");
  EXPECT_EQ(slots.status, 0);
  EXPECT_NE(slots.out.find("P-11 Spitfire Vb\t11\t"), std::string::npos) << slots.out;
  EXPECT_TRUE(slots.Says("complete set")) << slots.err;
  std::string planes = test::ReadBytes(eaw() / "planes.dat");
  Result sw = Run("switch 'P-11 Spitfire Vb'");
  EXPECT_EQ(sw.status, 1);
  EXPECT_TRUE(sw.Says("complete set") && !sw.Says("pnames.str")) << sw.err;
  EXPECT_EQ(test::ReadBytes(eaw() / "planes.dat"), planes);
}

TEST_F(KexctlSlotsTest, ASwitchWritesTheLoxPairsAndTheLo1WhereTheSetsLoadoutOffsetsSay) {
  // The desert set brings its own loadout.dat, laid out as its LoadoutOffsets lists.
  ASSERT_EQ(Run("load 'F-Desert FMs'").status, 0);
  fs::path set = kex() / "F-Desert FMs", plane = set / "P-17 Bf 109F trop";
  std::string before = test::ReadBytes(eaw() / "loadout.dat");
  // The desert set's loadout.dat is now the game's, so the expected bytes start from that file.
  ASSERT_EQ(before, test::ReadBytes(set / "loadout.dat"));
  std::vector<std::string> offsets = ReadLines(set / "LoadoutOffsets");
  ASSERT_EQ(offsets.size(), 30u);
  // Slot 17's line in LoadoutOffsets says where its lo1 records begin. The assertion keeps the
  // test from passing on code that uses the plain game's start.
  const long start = std::stol(offsets[17]);
  ASSERT_NE(start, 4537) << "slot 17 starts elsewhere than in the plain game's table";

  std::string expected = before;
  std::vector<long> named;  // every position the two files name
  std::vector<std::string> lox = ReadLines(plane / "109g.lox");
  ASSERT_TRUE(!lox.empty() && lox.size() % 2 == 0);
  // The lox file is pairs of lines: a 1-based position and its byte value, hence the - 1 when
  // indexing.
  for (std::size_t i = 0; i < lox.size(); i += 2) {
    named.push_back(std::stol(lox[i]));
    expected.at(named.back() - 1) = static_cast<char>(std::stoi(lox[i + 1]));
  }
  std::vector<std::string> lo1 = ReadLines(plane / "109g.lo1");
  ASSERT_EQ(lo1.size(), 1u + 3 * 44);  // a header, then three 44-byte records
  // The k-th lo1 value after the header goes to position start + k. The first byte of each record
  // (k = 0, 44 and 88) holds the slot number 17 instead of the file's value. Because these bytes
  // are set after the lox pairs, a lo1 byte wins where both files name a position.
  for (std::size_t k = 0; k + 1 < lo1.size(); ++k) {
    named.push_back(start + static_cast<long>(k));
    expected.at(named.back() - 1) = static_cast<char>(k % 44 == 0 ? 17 : std::stoi(lo1[k + 1]));
  }

  Result r = Run("switch 'P-17 Bf 109F trop'");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string after = test::ReadBytes(eaw() / "loadout.dat");
  ASSERT_EQ(after.size(), before.size());
  // Checking each named position first gives a message that names the position, before the
  // whole-file comparison.
  for (long position : named)
    EXPECT_EQ(static_cast<unsigned char>(after[position - 1]),
              static_cast<unsigned char>(expected[position - 1]))
        << "position " << position;
  EXPECT_EQ(after, expected) << "no byte the files do not name has changed";
  // Makes sure the switch really changed something, so the equality above cannot hold merely
  // because nothing was written.
  EXPECT_NE(after, before);
}

}  // namespace
}  // namespace kex
