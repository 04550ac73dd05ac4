// Switching a plane folder into a slot: the bytes written to each game file, and refusals that
// leave every game file as it was.
#include "slots/slot_switch.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "base/errors.h"
#include "base/text_lines.h"
#include "demo/demo_gamedata.h"
#include "gamedata/picture_menu.h"
#include "gamedata/planes_dat.h"
#include "gamedata/pnames.h"
#include "slots/kex_file.h"
#include "slots/loadouts.h"
#include "support/test_support.h"

namespace kex {
namespace {

// A .kex of `slot`'s demo aircraft of the F set, named `name`.
std::vector<std::string> KexLines(int slot, const std::string& name) {
  std::string record = demo::DemoPlaneRecord(slot, 2);
  std::vector<std::string> lines{" " + name + " "};
  for (int i = 0; i < kRecordBytes; ++i)
    lines.push_back(std::to_string(static_cast<unsigned char>(record[i])));
  return lines;
}

// Each test gets a fresh EAW folder of demo game files and a plane folder whose .kex carries slot
// 9's record, so switching into any other slot shows whether byte 0 is rewritten.
class SlotSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteBytes(eaw() / "planes.dat", demo::DemoPlanesDat(0));
    test::WriteBytes(eaw() / "pnames.str", demo::DemoPnames(0));
    for (int c = 0; c < 3; ++c) test::WriteBytes(eaw() / kMenuFiles[c].name, demo::DemoMenu(c, 0));
    test::WriteBytes(eaw() / "loadout.dat", demo::DemoLoadoutDat(0));
    MakeFolder(plane());
    MakeFolder(dir / "KEX");
    // The .kex is named hurr.kex and carries the name "Hurricane IIc", which the checks below
    // expect back in planes.dat, pnames.str and the menu.
    WriteLines(plane() / "hurr.kex", KexLines(9, "Hurricane IIc"));
  }
  fs::path eaw() const { return dir / "EAW"; }
  fs::path plane() const { return dir / "P-09 Hurricane"; }
  // Maps each file name in EAW to its bytes, so a comparison of two snapshots catches any file
  // created, removed or changed.
  std::map<std::string, std::string> Game() const {
    std::map<std::string, std::string> files;
    for (const auto& name : ListFiles(eaw())) files[name] = test::ReadBytes(eaw() / name);
    return files;
  }
  // With no code the switch keeps the .kex's own file code ("hurr" below); a given code is the
  // skin mode of the test at 90.
  SwitchOutcome Switch(int slot, std::optional<std::string> code = std::nullopt) {
    SwitchRequest request;
    request.eaw_dir = eaw();
    request.kex_dir = dir / "KEX";
    request.plane_folder = plane();
    request.slot = slot;
    request.file_code = code;
    return SwitchPlaneFolder(request);
  }
  test::TempDir dir;
};

TEST_F(SlotSwitchTest, WritesTheRecordNameAndMenusOfTheTargetSlotOnly) {
  std::string before = test::ReadBytes(eaw() / "planes.dat");
  SwitchOutcome out = Switch(12);
  std::string after = test::ReadBytes(eaw() / "planes.dat");
  // The record is overwritten in place, so planes.dat must keep its length.
  ASSERT_EQ(after.size(), before.size());
  std::string kex = demo::DemoPlaneRecord(9, 2);
  int base = RecordBase(12);
  // The .kex holds 9 here, so a plain copy would leave the record claiming slot 9.
  EXPECT_EQ(after[base], 12) << "byte 0 holds the target slot, not the .kex's";
  EXPECT_EQ(after.substr(base + 1, kRecordBytes - 1), kex.substr(1, kRecordBytes - 1));
  // Every byte outside the target record must come through untouched, here and on the next line.
  EXPECT_EQ(after.substr(0, base), before.substr(0, base));
  EXPECT_EQ(after.substr(base + kRecordBytes), before.substr(base + kRecordBytes));
  EXPECT_EQ(out.aircraft, "Hurricane IIc");
  EXPECT_EQ(out.file_code, "hurr");
  EXPECT_EQ(out.fuel_position, FuelPosition(12));
  // Fuel is read little-endian from record bytes 36 and 37, e.g. 32 and 3 give 32 + 3 × 256 = 800.
  EXPECT_EQ(out.fuel,
            static_cast<unsigned char>(kex[36]) + 256u * static_cast<unsigned char>(kex[37]));

  std::vector<std::string> names = DecodePnames(test::ReadBytes(eaw() / "pnames.str"));
  EXPECT_EQ(names[12], "Hurricane IIc");
  // Slot 9, the slot the .kex came from, keeps its demo name; only the target is renamed.
  EXPECT_EQ(names[9], demo::DemoPlaneNames(0)[9]);
  // Slot 12 is the British menu's sixth entry; the others stay as they were.
  Menu british = DecodeMenu(test::ReadBytes(eaw() / "picplnb.mnu"), 9);
  EXPECT_EQ(british.entries[5].name(), "Hurricane IIc");
  // The next British entry belongs to slot 15 and must still show its demo name.
  EXPECT_EQ(british.entries[6].name(), demo::DemoPlaneNames(0)[15]);
  // The plane folder has no .lox, .lo1 or .lo2 file, so loadout.dat must be left byte for byte.
  EXPECT_EQ(test::ReadBytes(eaw() / "loadout.dat"), demo::DemoLoadoutDat(0));
}

TEST_F(SlotSwitchTest, SkinModeKeepsTheTargetSlotsFileCodeForRecordAndFlightFile) {
  test::WriteBytes(plane() / "hurr.flt", "flight model");
  SwitchOutcome out = Switch(10, std::string("sp2a"));
  EXPECT_EQ(out.file_code, "sp2a");
  // Record bytes 164 to 167 hold the file code; skin mode writes the given code there instead of
  // "hurr".
  EXPECT_EQ(test::ReadBytes(eaw() / "planes.dat").substr(RecordBase(10) + 164, 4), "sp2a");
  EXPECT_EQ(test::ReadBytes(eaw() / "sp2a.flt"), "flight model");
  // The flight file goes only under the target's code, not under the .kex's.
  EXPECT_FALSE(IsFile(eaw() / "hurr.flt"));
}

TEST_F(SlotSwitchTest, FlightFileOverwritesTheExistingNameWhateverItsCase) {
  test::WriteBytes(eaw() / "HURR.FLT", "old");
  // The plane folder's flight file may have any name; it is installed under the record's code.
  test::WriteBytes(plane() / "a.flt", "new");
  Switch(9);
  EXPECT_EQ(test::ReadBytes(eaw() / "HURR.FLT"), "new");
  // This fails only when a lowercase hurr.flt exists and HURR.FLT is gone.
  EXPECT_FALSE(IsFile(eaw() / "hurr.flt") && !IsFile(eaw() / "HURR.FLT"));
}

TEST_F(SlotSwitchTest, LoadoutFilesPatchBothTablesAndStartEachRecordWithTheSlot) {
  // A .lox is position and value pairs; position 100 appears twice, first with 7 and then with 9.
  WriteLines(plane() / "a.lox", {"100", "7", "101", "8", "100", "9"});
  // 46 values: counts 0 and 44 become the slot; 45 is past a record boundary and kept.
  std::vector<std::string> lo1{"header"};
  // The values are 200 to 245, so each byte shows which value landed there.
  for (int i = 0; i < 46; ++i) lo1.push_back(std::to_string(200 + i % 50));
  WriteLines(plane() / "a.lo1", lo1);
  WriteLines(plane() / "a.lo2",
             {"header", "99", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "99", "13"});
  Switch(4);
  std::string after = test::ReadBytes(eaw() / "loadout.dat");
  // Positions are 1-based: position 100 reads after[99].
  auto at = [&](long position) {
    return static_cast<int>(static_cast<unsigned char>(after[position - 1]));
  };
  EXPECT_EQ(at(100), 9) << "a position given twice takes its last value";
  EXPECT_EQ(at(101), 8);
  // The first table's record for slot 4 starts at the default offset for slot 4.
  long first = kDefaultLoadoutOffsets[4];
  EXPECT_EQ(at(first), 4);
  EXPECT_EQ(at(first + 1), 201);
  EXPECT_EQ(at(first + 44), 4);
  EXPECT_EQ(at(first + 45), 245);
  long second = SecondLoadoutStart(4);
  EXPECT_EQ(at(second), 4);
  // The .lo2 values after "header" are 99, 1 … 11, 99, 13; the two 99s sit 12 apart and both
  // become the slot, while the rest are copied.
  EXPECT_EQ(at(second + 11), 11);
  EXPECT_EQ(at(second + 12), 4);
  EXPECT_EQ(at(second + 13), 13);
  // The patches only overwrite, so loadout.dat keeps its demo size.
  EXPECT_EQ(after.size(), demo::kDemoLoadoutSize);
}

// Two .lox files leave loadout.dat alone, yet the switch still goes on and reports the skins
// listed in skins.txt.
TEST_F(SlotSwitchTest, TwoFilesOfAKindSkipThatStep) {
  WriteLines(plane() / "a.lox", {"100", "7"});
  WriteLines(plane() / "b.lox", {"100", "8"});
  WriteLines(plane() / "skins.txt", {"Skin A"});
  SwitchOutcome out = Switch(4);
  EXPECT_EQ(test::ReadBytes(eaw() / "loadout.dat"), demo::DemoLoadoutDat(0));
  ASSERT_TRUE(out.linked_skins);
  EXPECT_EQ(*out.linked_skins, std::vector<std::string>{"Skin A"});
}

// The title names the generated test; arrange damages the plane folder or EAW; every phrase must
// appear in the refusal's text.
struct RefusalCase {
  const char* title;
  std::function<void(const fs::path& plane, const fs::path& eaw)> arrange;
  int slot;
  std::vector<std::string_view> phrases;
};

// Makes test output print the case's title rather than the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.title; }

class SlotSwitchRefusal : public SlotSwitchTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SlotSwitchRefusal, StopsBeforeAnyGameFileIsWritten) {
  // The damage comes before the snapshot, so only what Switch itself changes can make the
  // comparison fail.
  GetParam().arrange(plane(), eaw());
  auto before = Game();
  std::string text;
  try {
    // Only KexError is caught; any other exception escapes and fails the test.
    Switch(GetParam().slot);
    ADD_FAILURE() << "nothing was thrown";
  } catch (const KexError& e) {
    text = e.what();
  }
  // When nothing was thrown the text stays empty, so each phrase check fails as well.
  for (auto phrase : GetParam().phrases) EXPECT_NE(text.find(phrase), std::string::npos) << text;
  EXPECT_EQ(Game(), before);
}

std::vector<std::string> Lines(int n, const std::string& value) {
  return std::vector<std::string>(static_cast<std::size_t>(n), value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlotSwitchRefusal,
    ::testing::Values(
        RefusalCase{"SlotAbove29", [](auto&, auto&) {}, 30, {"slot 30", "0 to 29"}},
        RefusalCase{"NegativeSlot", [](auto&, auto&) {}, -1, {"slot -1"}},
        RefusalCase{"NoKex",
                    [](auto& p, auto&) { RemoveFile(p / "hurr.kex"); },
                    9,
                    {"P-09 Hurricane", "no .kex"}},
        RefusalCase{"ShortKex",
                    [](auto& p, auto&) { WriteLines(p / "hurr.kex", Lines(100, "1")); },
                    9,
                    {"hurr.kex", "100 lines", "169"}},
        RefusalCase{"ValueAbove255",
                    [](auto& p, auto&) {
                      auto lines = KexLines(9, "X");
                      lines[50] = "256";
                      WriteLines(p / "hurr.kex", lines);
                    },
                    9,
                    {"hurr.kex", "\"256\" on line 51"}},
        RefusalCase{"ValueNotANumber",
                    [](auto& p, auto&) {
                      auto lines = KexLines(9, "X");
                      lines[168] = "x1";
                      WriteLines(p / "hurr.kex", lines);
                    },
                    9,
                    {"line 169", "0 to 255"}},
        RefusalCase{"LoxOddLines",
                    [](auto& p, auto&) {
                      // Three lines cannot form position and value pairs.
                      WriteLines(p / "a.lox", {"100", "7", "101"});
                    },
                    9,
                    {"a.lox", "3 lines", "pairs"}},
        RefusalCase{"LoxPositionPastTheEnd",
                    [](auto& p, auto&) {
                      // 9729 is named in the refusal as lying past the end of the demo
                      // loadout.dat.
                      WriteLines(p / "a.lox", {"9729", "7"});
                    },
                    9,
                    {"9729", "loadout.dat"}},
        RefusalCase{"Lo2PastTheEnd",
                    [](auto& p, auto&) { WriteLines(p / "a.lo2", Lines(62, "1")); },
                    29,
                    {"9729", "loadout.dat"}},
        RefusalCase{"MissingPnames",
                    [](auto&, auto& e) { RemoveFile(e / "pnames.str"); },
                    9,
                    {"pnames.str"}},
        RefusalCase{"DamagedMenu",
                    [](auto&, auto& e) { test::WriteBytes(e / "picplna.mnu", "short"); },
                    9,
                    {"picplna.mnu", "damaged"}},
        RefusalCase{"ShortPlanesDat",
                    [](auto&, auto& e) {
                      // 3000 bytes end before slot 20's record, so the refusal names that slot.
                      test::WriteBytes(e / "planes.dat", demo::DemoPlanesDat(0).substr(0, 3000));
                    },
                    20,
                    {"planes.dat", "slot 20"}}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(SlotSwitchTest, AFailedWriteWhenOthersAreDonePutsThemBack) {
  // A .lox makes the switch reach loadout.dat, the last file it writes.
  WriteLines(plane() / "a.lox", {"100", "7"});
  auto before = Game();
  {
    // planes.dat, pnames.str and the menus are written before loadout.dat.
    test::ScopedFault fault(FsOp::kWrite, "loadout.dat", std::errc::no_space_on_device);
    test::ThrowsWith<KexError>([&] { Switch(12); }, {"loadout.dat", "was undone"});
  }
  EXPECT_EQ(Game(), before);
  // After the rollback the KEX folder must hold no files at all.
  EXPECT_EQ(ListFiles(dir / "KEX"), std::vector<std::string>{});
}

TEST(LoadoutOffsetsTest, NeedsThirtyPositions) {
  // 29 positions, one short of the 30 slots.
  std::vector<std::string> lines(29, "5");
  test::ThrowsWith<Refused>([&] { ParseLoadoutOffsets(lines, "LoadoutOffsets"); },
                            {"LoadoutOffsets", "29 lines", "30 slots"});
  lines.push_back("77");
  // Lines past the 30th are ignored, even when they are not numbers.
  lines.push_back("extra lines are not read");
  EXPECT_EQ(ParseLoadoutOffsets(lines, "x")[29], 77);
  // A zero position is refused and named by its 1-based line.
  lines[3] = "0";
  test::ThrowsWith<Refused>([&] { ParseLoadoutOffsets(lines, "x"); }, {"line 4"});
}

TEST(PlaneFolderSlotTest, LeadingDigitsAfterTheFirstTwoCharacters) {
  struct Case {
    const char* name;
    long slot;
  };
  // Only digits right after the first two characters count: "P-5a" gives 5, "P--5" gives 0, and a
  // long run of digits comes out as 1000000.
  for (Case c : {Case{"P-5a", 5}, Case{"P-12 Spitfire", 12}, Case{"P-Spitfire", 0}, Case{"P-", 0},
                 Case{"P-45", 45}, Case{"P-99999999999", 1000000}, Case{"P--5", 0}})
    EXPECT_EQ(PlaneFolderSlot(c.name), c.slot) << c.name;
}

TEST(KexSummaryTest, AShortFileGivesAShortFileCode) {
  // Slot 3's demo record holds the code "p47d" in bytes 164 to 167.
  auto lines = KexLines(3, "P-47D");
  EXPECT_EQ(SummariseKex(lines).file_code, "p47d");
  lines.resize(167);
  // 167 lines keep record bytes 0 to 165, so only two code bytes remain: "p4".
  EXPECT_EQ(SummariseKex(lines).file_code, "p4");
  // An empty .kex gives an empty code rather than a refusal.
  EXPECT_EQ(SummariseKex({}).file_code, "");
}

}  // namespace
}  // namespace kex
