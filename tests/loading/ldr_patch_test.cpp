/*
 * Tests ApplyLdr and RevertLdr on a patch file of records. Each record is a 3-byte little-endian
 * start, a 3-byte end, then the bytes from start to end inclusive. The fixture writes the same
 * pattern bytes to eaw.exe and to a reference copy. RevertLdr puts back only the patched ranges,
 * taking the bytes from the reference. A patch that is damaged or reaches outside the program must
 * be refused before any byte is written.
 */
#include "loading/ldr_patch.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/test_support.h"

namespace kex {
namespace {

using test::PatternBytes;
using test::ReadBytes;
using test::WriteBytes;

// Values above 0xFFFFFF lose their top bits. Rec(16, 17, "AB") gives 10 00 00 11 00 00 then "AB",
// and the end is inclusive, so it writes two bytes.
std::string Rec(unsigned start, unsigned end, const std::string& data) {
  return std::string{char(start & 0xFF), char(start >> 8 & 0xFF), char(start >> 16 & 0xFF),
                     char(end & 0xFF),   char(end >> 8 & 0xFF),   char(end >> 16 & 0xFF)} +
         data;
}

class LdrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    original = PatternBytes(4096, 3);
    WriteBytes(exe(), original);
    WriteBytes(ref(), original);
  }
  fs::path exe() const { return dir / "eaw.exe"; }
  fs::path ref() const { return dir / "ref.exe"; }
  fs::path ldr() const { return dir / "x.ldr"; }
  test::TempDir dir;
  std::string original;
};

TEST_F(LdrTest, ReplacesExactlyTheRangesOfEachRecordAndRevertRestoresThem) {
  // The second record covers 4000 to 4095, which is 96 bytes and ends on the last byte of the
  // 4096-byte program.
  WriteBytes(ldr(), Rec(16, 17, "AB") + Rec(4000, 4095, std::string(96, 'z')));
  ApplyLdr(exe(), ldr());
  std::string patched = ReadBytes(exe());
  std::string expected = original;
  expected.replace(16, 2, "AB");
  expected.replace(4000, 96, std::string(96, 'z'));
  EXPECT_EQ(patched, expected);

  // Bytes outside the patched ranges keep what they hold, even if changed since.
  std::string changed = patched;
  // Byte 100 lies outside both patched ranges, so RevertLdr must leave the 'Q' there.
  changed[100] = 'Q';
  WriteBytes(exe(), changed);
  RevertLdr(exe(), ref(), ldr());
  std::string reverted = original;
  reverted[100] = 'Q';
  EXPECT_EQ(ReadBytes(exe()), reverted);
}

TEST_F(LdrTest, ManyRecordsAreAppliedAsOneSpan) {
  std::string patch, expected = original;
  for (unsigned i = 0; i < 40; ++i) {
    // Forty three-byte records at 0, 100, ..., 3900.
    patch += Rec(i * 100, i * 100 + 2, "xyz");
    expected.replace(i * 100, 3, "xyz");
  }
  patch += Rec(50, 40, "");  // end below start: nothing written, 6 bytes consumed
  WriteBytes(ldr(), patch);
  ApplyLdr(exe(), ldr());
  EXPECT_EQ(ReadBytes(exe()), expected);
  RevertLdr(exe(), ref(), ldr());
  EXPECT_EQ(ReadBytes(exe()), original);
}

TEST_F(LdrTest, RecordsAcrossBlocksAndOverOneAnotherActAsAppliedOneByOne) {
  // A program of three and a half 64 KB blocks; records cross block ends, overlap (the later
  // one wins) and reach the last byte.
  const std::string big = PatternBytes(3 * 65536 + 32768, 4);
  WriteBytes(exe(), big);
  WriteBytes(ref(), big);
  const std::string patch = Rec(65530, 65545, std::string(16, 'a')) + Rec(65540, 65541, "bb") +
                            Rec(65535, 65536, "cc") + Rec(131000, 200000, std::string(69001, 'd')) +
                            Rec(big.size() - 3, big.size() - 1, "end");
  WriteBytes(ldr(), patch);
  std::string expected = big;
  // ApplyLdrTo applies each record in turn in memory. Here its result serves as the expected bytes
  // for the file-based ApplyLdr.
  ApplyLdrTo(expected, patch, "x.ldr");  // one record after the other, in memory
  ApplyLdr(exe(), ldr());
  EXPECT_EQ(ReadBytes(exe()), expected);
  RevertLdr(exe(), ref(), ldr());
  EXPECT_EQ(ReadBytes(exe()), big);
}

TEST_F(LdrTest, EmptyPatchChangesNothing) {
  WriteBytes(ldr(), "");
  ApplyLdr(exe(), ldr());
  EXPECT_EQ(ReadBytes(exe()), original);
}

TEST_F(LdrTest, DamagedOrOversizedPatchesAreRefusedWithNothingWritten) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"header cut short", Rec(0, 1, "ab") + std::string("\x01\x02", 2)},
      {"data past the end of the patch", Rec(10, 19, "abc")},
      {"end past eaw.exe", Rec(1, 1, "a") + Rec(4090, 4096, std::string(7, 'q'))},
      {"start past eaw.exe", Rec(9000, 9000, "q")},
  };
  for (const auto& c : cases) {
    WriteBytes(ldr(), c.bytes);
    try {
      ApplyLdr(exe(), ldr());
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const Refused& e) {
      // Each refusal names the patch file.
      EXPECT_NE(std::string(e.what()).find("x.ldr"), std::string::npos) << c.what;
    }
    EXPECT_EQ(ReadBytes(exe()), original) << c.what;
  }
}

TEST_F(LdrTest, RevertWithoutReferenceIsRefusedBeforeWriting) {
  WriteBytes(ldr(), Rec(16, 17, "AB"));
  ApplyLdr(exe(), ldr());
  std::string patched = ReadBytes(exe());
  fs::remove(ref());
  // With the reference gone, revert throws FileError and leaves the patched bytes in place.
  EXPECT_THROW(RevertLdr(exe(), ref(), ldr()), FileError);
  EXPECT_EQ(ReadBytes(exe()), patched);
}

}  // namespace
}  // namespace kex
