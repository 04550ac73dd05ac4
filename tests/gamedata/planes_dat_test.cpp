/*
 * Tests the functions that read and write Planes.dat by slot. Each record starts at 4 + 216 ×
 * slot, the editor reads its first 168 bytes, and write positions are 1-based, so position p is
 * file byte p - 1. The test file is a byte pattern 10 bytes longer than kPlanesDatFullSize, so
 * every slot is present and every byte has a known value to compare. Also covered: each slot's
 * two-byte fuel value stored low byte first, the refusal of out-of-range writes before any byte
 * changes, and finding the file whatever the case of its name.
 */
#include "gamedata/planes_dat.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/test_support.h"

namespace kex {
namespace {

using test::PatternBytes;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

std::uint8_t At(const std::string& data, std::size_t offset) {
  return static_cast<std::uint8_t>(data[offset]);
}

class PlanesDatTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes(path_, original_); }
  TempDir dir_;
  fs::path path_ = dir_ / "planes.dat";
  std::string original_ = PatternBytes(kPlanesDatFullSize + 10);
};

TEST(PlanesDatLayout, SlotPositionsMatchTheRecordLayout) {
  EXPECT_EQ(RecordBase(0), 4);
  // FuelPosition is the record base + 37: 4 + 37 = 41, and for slot 29, 4 + 216 × 29 = 6268 and
  // 6268 + 37 = 6305.
  EXPECT_EQ(FuelPosition(0), 41);
  EXPECT_EQ(RecordBase(29), 6268);
  EXPECT_EQ(FuelPosition(29), 6305);
  EXPECT_EQ(CodeOfYear(1950), 158);
  EXPECT_EQ(YearOfCode(147), 1939);
}

TEST_F(PlanesDatTest, ReadRecordBytesTakesTheFirst168BytesOfTheSlotsRecord) {
  for (int slot : {0, 13, 29}) {
    RecordBytes record = ReadRecordBytes(dir_.path(), slot);
    std::size_t offset = 4 + 216 * static_cast<std::size_t>(slot);
    for (int i = 0; i < kRecordBytes; ++i) {
      // In a full file each row must be present and equal the file byte at base + i.
      ASSERT_TRUE(record[i]) << "slot " << slot << " row " << i + 1;
      EXPECT_EQ(*record[i], At(original_, offset + i)) << "slot " << slot << " row " << i + 1;
    }
  }
}

TEST_F(PlanesDatTest, ShortFileLeavesTheRowsItDoesNotReachEmpty) {
  // 6300 - 6268 = 32 bytes of slot 29 remain, so indexes 0..31 are read and 32 onward are empty.
  WriteBytes(path_, original_.substr(0, 6300));  // 32 bytes into slot 29's record
  RecordBytes record = ReadRecordBytes(dir_.path(), 29);
  EXPECT_EQ(*record[31], At(original_, 6299));
  EXPECT_FALSE(record[32]);
  EXPECT_FALSE(record[167]);

  // A 3-byte file ends before slot 0's record at 4, so every row is empty rather than an error.
  WriteBytes(path_, original_.substr(0, 3));
  RecordBytes none = ReadRecordBytes(dir_.path(), 0);
  for (const auto& byte : none) EXPECT_FALSE(byte);
}

TEST_F(PlanesDatTest, FileIsFoundWhateverTheCaseOfItsName) {
  fs::path upper = dir_ / "PLANES.DAT";
  test::RenameCase(path_, upper);
  EXPECT_EQ(*ReadRecordBytes(dir_.path(), 0)[0], At(original_, 4));
  // Position 5 is file byte 4, the first byte of slot 0's record.
  WriteRecordBytes(dir_.path(), {{5, 0xAB}});
  EXPECT_EQ(At(ReadBytes(upper), 4), 0xAB);
  EXPECT_FALSE(test::HasExactName(dir_.path(), "planes.dat")) << "the write created a second file";
}

TEST_F(PlanesDatTest, WriteRecordBytesChangesOnlyTheGivenPositionsInListOrder) {
  std::vector<BytePatch> bytes;
  int base = RecordBase(7);
  for (int r = 1; r <= kRecordBytes; ++r) bytes.push_back({base + r, static_cast<std::uint8_t>(r)});
  // Patches apply in list order, so this later patch replaces row 165's value.
  bytes.push_back({base + 165, 'x'});  // the file code written again wins
  WriteRecordBytes(dir_.path(), bytes);

  std::string expected = original_;
  for (int r = 1; r <= kRecordBytes; ++r) expected[base + r - 1] = static_cast<char>(r);
  // Position base + r lands at offset base + r - 1.
  expected[base + 164] = 'x';
  EXPECT_EQ(ReadBytes(path_), expected);
}

TEST_F(PlanesDatTest, WriteRecordBytesRefusesAPositionOutsideTheFileBeforeWritingAny) {
  for (std::int64_t bad :
       {std::int64_t{0}, std::int64_t{-3}, static_cast<std::int64_t>(original_.size()) + 1}) {
    try {
      WriteRecordBytes(dir_.path(), {{5, 1}, {6, 2}, {bad, 3}});
      ADD_FAILURE() << "position " << bad << " was accepted";
    } catch (const FileError& e) {
      EXPECT_EQ(e.path(), path_.string());
    }
    EXPECT_EQ(ReadBytes(path_), original_) << "position " << bad;
  }
  // The last byte's position equals the file size.
  WriteRecordBytes(dir_.path(), {{static_cast<std::int64_t>(original_.size()), 9}});
  EXPECT_EQ(At(ReadBytes(path_), original_.size() - 1), 9);
}

TEST_F(PlanesDatTest, ReadFuelTableReadsUnsignedValuesAtEachSlotsFuelPosition) {
  std::string data = original_;
  // Low byte 0 and high byte 128 give 128 × 256 = 32768, so the value must be read unsigned.
  data[6304] = 0;  // slot 29: 32768
  data[6305] = static_cast<char>(128);
  // 0xE8 + 3 × 256 = 232 + 768 = 1000; the table's position for slot 0 is 41, the same number
  // FuelPosition(0) gives.
  data[40] = static_cast<char>(0xE8);  // slot 0: 1000
  data[41] = 3;
  WriteBytes(path_, data);
  auto table = ReadFuelTable(dir_.path());
  EXPECT_EQ(table[0].position, 41);
  EXPECT_EQ(table[0].value, 1000u);
  EXPECT_EQ(table[29].position, 6305);
  EXPECT_EQ(table[29].value, 32768u);
  EXPECT_EQ(table[12].value, At(data, 40 + 216 * 12) + 256u * At(data, 41 + 216 * 12));
}

TEST_F(PlanesDatTest, ReadFuelTableMarksSlotsBeyondAShortFile) {
  // The file stops at offset FuelPosition(3), so slot 3's low byte is there but its high byte is
  // not; the slot is marked absent with value 0 but keeps its position.
  WriteBytes(path_, original_.substr(0, FuelPosition(3)));  // slot 3's high byte is missing
  auto table = ReadFuelTable(dir_.path());
  EXPECT_TRUE(table[2].present);
  EXPECT_FALSE(table[3].present);
  EXPECT_EQ(table[3].value, 0u);
  EXPECT_EQ(table[3].position, FuelPosition(3));
  EXPECT_FALSE(table[29].present);
}

TEST_F(PlanesDatTest, WriteFuelWritesLowThenHighByte) {
  struct Case {
    long value;
    std::uint8_t low, high;
  };
  // 750 = 2 × 256 + 238, and 65535 is the largest value two bytes hold.
  for (const Case& c : {Case{750, 238, 2}, Case{250, 250, 0}, Case{65535, 255, 255}}) {
    WriteFuel(dir_.path(), FuelPosition(5), c.value);
    std::string data = ReadBytes(path_);
    // The low byte goes to offset position - 1 and the high byte to offset position.
    EXPECT_EQ(At(data, FuelPosition(5) - 1), c.low) << c.value;
    EXPECT_EQ(At(data, FuelPosition(5)), c.high) << c.value;
    EXPECT_EQ(data.size(), original_.size());
  }
}

TEST_F(PlanesDatTest, WriteFuelRefusesBadValuesAndPositionsWritingNothing) {
  // Values outside 0..65535 are refused as values, and a position whose high byte lies past the
  // end is a file error; neither case writes anything.
  EXPECT_THROW(WriteFuel(dir_.path(), 41, 65536), Refused);
  EXPECT_THROW(WriteFuel(dir_.path(), 41, -1), Refused);
  auto last = static_cast<std::int64_t>(original_.size());
  EXPECT_THROW(WriteFuel(dir_.path(), last, 5), FileError);  // the high byte would lengthen it
  EXPECT_EQ(ReadBytes(path_), original_);
}

TEST_F(PlanesDatTest, MissingFileOrSlotIsReported) {
  fs::remove(path_);
  // Reads and writes of a missing file fail, and the write must not create one.
  EXPECT_THROW(ReadRecordBytes(dir_.path(), 0), FileError);
  EXPECT_THROW(WriteRecordBytes(dir_.path(), {{5, 1}}), FileError);
  EXPECT_FALSE(fs::exists(path_)) << "planes.dat is never created";
  // Slots run 0..29.
  EXPECT_THROW(ReadRecordBytes(dir_.path(), 30), Refused);
  EXPECT_THROW(ReadRecordBytes(dir_.path(), -1), Refused);
}

TEST(Flags, DecodeSetsBitsFromBitZeroAndEncodeIsItsInverse) {
  std::array<bool, 8> expected = {true, false, true, false, false, true, false, true};
  // 0xA5 is 1010 0101, so bits 0, 2, 5 and 7 are set, with array index i holding bit i.
  EXPECT_EQ(DecodeFlags(0xA5), expected);
  // All 256 byte values must round-trip.
  for (unsigned value = 0; value < 256; ++value)
    EXPECT_EQ(EncodeFlags(DecodeFlags(static_cast<std::uint8_t>(value))), value);
}

}  // namespace
}  // namespace kex
