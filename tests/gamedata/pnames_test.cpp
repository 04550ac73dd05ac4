/*
 * Tests the name table format and the NameTable and list built on it. An image is an 8-byte header
 * (the end of the string area and the count of names), then a 4-byte index entry per name, then
 * the zero-terminated strings. Index entries and the end count from byte 8, and decoding reads
 * only their low 16 bits, each limited to 32767. The damage cases patch single fields of a small
 * valid image to check each refusal and its message. The file tests check that loading and saving
 * keep the bytes and the file's own name case, and that the list falls back to the slot codes when
 * the file is missing or damaged.
 */
#include "gamedata/pnames.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "demo/demo_gamedata.h"
#include "support/test_support.h"

namespace kex {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Builds raw bytes from small ints, so expected images can be written out in full.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

std::array<std::string, kSlotCount> SlotCodes() {
  std::array<std::string, kSlotCount> codes;
  FillSlotCodes(codes);
  return codes;
}

TEST(Pnames, ThreeShortNamesEncodeToTheDocumentedBytes) {
  // Offsets count from byte 8: the index fills 0..11, "A" starts at 12, "BC" at 14 and the empty
  // name at 17, and the area ends at 18, so the file is 8 + 18 = 26 bytes.
  std::string expected = Bytes({18, 0, 0, 0, 3,  0, 0, 0,                  // header
                                12, 0, 0, 0, 14, 0, 0, 0, 17, 0, 0, 0}) +  // index
                         std::string("A\0BC\0\0", 6);
  std::string image = EncodePnames({"A", "BC", ""});
  EXPECT_EQ(image.size(), 26u);
  EXPECT_EQ(image, expected);
  EXPECT_EQ(DecodePnames(image), (std::vector<std::string>{"A", "BC", ""}));
}

TEST(Pnames, DecodeIgnoresTheUpperIndexBytesAndAnythingAfterTheStrings) {
  std::string image = EncodePnames({"Spitfire", "Bf 109"});
  image[10] = 7;  // upper half of index entry 0: the game reads only the low 16 bits
  // Bytes after the string area belong to no name.
  image += "trailing";
  EXPECT_EQ(DecodePnames(image), (std::vector<std::string>{"Spitfire", "Bf 109"}));
}

struct DamageCase {
  const char* what;
  std::string image;
  const char* message;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.what; }

// Starts from "A","BC","" (26 bytes) and breaks one thing.
std::string Patched(std::size_t offset, std::initializer_list<int> values) {
  // Patch offsets are 0 for the end, 4 for the count, and 8, 12 and 16 for the three index
  // entries.
  std::string image = EncodePnames({"A", "BC", ""});
  for (int v : values) image[offset++] = static_cast<char>(v);
  return image;
}

class PnamesDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PnamesDamage, IsRefusedWithAClearMessage) {
  const DamageCase& c = GetParam();
  try {
    DecodePnames(c.image);
    FAIL() << c.what << " was accepted";
  } catch (const Refused& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// Count 200 needs an 800-byte index; end 19 reaches byte 27 of 26; entry 0 at 4 lies inside the
// 12-byte index; entry 1 at 11 comes before entry 0 at 12; entry 2 at 14 leaves no room for "BC"
// and its zero; end 17 cuts off the empty string at 17.
INSTANTIATE_TEST_SUITE_P(
    Cases, PnamesDamage,
    ::testing::Values(
        DamageCase{"ShorterThanTheHeader", Bytes({18, 0, 0, 0, 3}), "shorter than its header"},
        DamageCase{"Count0", Patched(4, {0, 0}), "count of names is 0"},
        DamageCase{"CountAbove32767", Patched(4, {0, 0x80}), "above 32767"},
        DamageCase{"EndAbove32767", Patched(0, {0xFF, 0xFF}), "above 32767"},
        DamageCase{"IndexEntryAbove32767", Patched(12, {0, 0x80}), "above 32767"},
        DamageCase{"IndexPastTheEnd", Patched(4, {200, 0}), "index of 200 names"},
        DamageCase{"StringAreaPastTheEnd", Patched(0, {19, 0}), "past the end"},
        DamageCase{"Entry0InsideTheIndex", Patched(8, {4, 0}), "points into the index"},
        DamageCase{"EntriesOutOfOrder", Patched(12, {11, 0}), "not after entry 0"},
        DamageCase{"AStringWithoutItsZeroByte", Patched(16, {14, 0}), "not after entry 1"},
        DamageCase{"EndBeforeTheLastString", Patched(0, {17, 0}), "ends (17) before"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Pnames, EncodeRefusesATableTheFormatCannotHold) {
  // An empty table is refused.
  EXPECT_THROW(EncodePnames({}), Refused);
  // 4 + len + 1 per name: a name of 32762 characters fills the area to exactly 32767.
  EXPECT_EQ(EncodePnames({std::string(32762, 'x')}).size(), 8u + 32767u);
  EXPECT_THROW(EncodePnames({std::string(32763, 'x')}), Refused);
  // 6554 empty names need 5 bytes each, 32770 > 32767, while 6553 would fit at 32765.
  EXPECT_THROW(EncodePnames(std::vector<std::string>(6554, "")), Refused);
}

TEST(Pnames, ListLinesShowTheLastTwoDigitsOfTheIndex) {
  EXPECT_EQ(PnamesLine(0, "P-38H"), "00: P-38H");
  EXPECT_EQ(PnamesLine(29, "V-1"), "29: V-1");
  // The index is printed modulo 100 with two digits, so 100 shows as 00.
  EXPECT_EQ(PnamesLine(100, "Extra"), "00: Extra");
  EXPECT_EQ(PnamesLine(123, ""), "23: ");
}

class NameTableTest : public ::testing::Test {
 protected:
  TempDir dir_;
};

TEST_F(NameTableTest, LoadingAndSavingAFileTheSelectorWroteKeepsItsBytes) {
  std::string original = demo::DemoPnames(0);
  WriteBytes(dir_ / "Pnames.STR", original);
  NameTable table;
  table.LoadPnames(dir_.path());
  // The demo table has 30 names.
  EXPECT_EQ(table.RowCount(), 30);
  // The save goes to the existing mixed-case file and must not add a lowercase one.
  table.SavePnames(dir_.path());
  EXPECT_EQ(ReadBytes(dir_ / "Pnames.STR"), original);
  EXPECT_FALSE(test::HasExactName(dir_.path(), "pnames.str")) << "the save created a second file";
}

TEST_F(NameTableTest, RenamingASlotRewritesTheIndexOfLaterNames) {
  WriteBytes(dir_ / "pnames.str", demo::DemoPnames(0));
  NameTable table;
  table.LoadPnames(dir_.path());
  // A longer name moves every later string, so their index entries change; a reload must give the
  // same rows.
  table.SetName(3, "Thunderbolt II with a much longer name");
  table.SavePnames(dir_.path());
  NameTable again;
  again.LoadPnames(dir_.path());
  EXPECT_EQ(again.rows(), table.rows());
  // Rows are numbered 0..29 here.
  EXPECT_THROW(table.SetName(30, "x"), Refused);
}

TEST_F(NameTableTest, DamagedFileIsRefusedAndTheTableKept) {
  WriteBytes(dir_ / "pnames.str", EncodePnames({"A", "B"}));
  NameTable table;
  table.LoadPnames(dir_.path());
  // With the count patched to 0 the load is refused, and the table keeps the names read before.
  WriteBytes(dir_ / "pnames.str", Patched(4, {0, 0}));
  EXPECT_THROW(table.LoadPnames(dir_.path()), Refused);
  EXPECT_EQ(table.rows(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(NameTableTest, ReadPnamesListListsTheSlotCodesWhenTheFileIsMissing) {
  // With no file, the list is built from the slot codes, one line per slot, with no warning.
  PnamesList list = ReadPnamesList(dir_.path(), SlotCodes());
  ASSERT_EQ(list.lines.size(), 30u);
  EXPECT_EQ(list.lines[0], "00: P38H");
  EXPECT_EQ(list.lines[29], "29: V1V1");
  EXPECT_TRUE(list.warning.empty());
}

TEST_F(NameTableTest, ReadPnamesListFallsBackWithAWarningWhenTheFileIsDamaged) {
  // End 19 runs past the 26-byte image. The list falls back to the slot codes, and the warning
  // names the file as it is cased on disk.
  WriteBytes(dir_ / "PNAMES.STR", Patched(0, {19, 0}));
  PnamesList list = ReadPnamesList(dir_.path(), SlotCodes());
  ASSERT_EQ(list.lines.size(), 30u);
  EXPECT_EQ(list.lines[12], "12: SP14");
  EXPECT_NE(list.warning.find("damaged"), std::string::npos) << list.warning;
  EXPECT_NE(list.warning.find("PNAMES.STR"), std::string::npos) << list.warning;
}

TEST_F(NameTableTest, ReadPnamesListListsEveryNameOfTheFile) {
  // The file may hold more names than there are slots, and all 101 are listed; index 100 wraps to
  // 00.
  std::vector<std::string> names(101, "Name");
  names[100] = "Hundred";
  WriteBytes(dir_ / "pnames.str", EncodePnames(names));
  PnamesList list = ReadPnamesList(dir_.path(), SlotCodes());
  ASSERT_EQ(list.lines.size(), 101u);
  EXPECT_EQ(list.lines[100], "00: Hundred");
  EXPECT_TRUE(list.warning.empty());
}

}  // namespace
}  // namespace kex
