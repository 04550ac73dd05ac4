/*
 * Tests the editor that shows one Planes.dat record as 168 numbered rows, with check boxes and a
 * year choice, and writes each change straight to the file. Each test starts from the demo
 * Planes.dat in a temporary folder and compares the file's bytes after its actions, so a test
 * fails if an action touches any byte but the one it names. Until ShowSlot picks a slot, the
 * controls change nothing on disk. After a write the editor reads the file again, so rows and
 * controls follow the file rather than the values it held before. PlanesDatChanged rereads the
 * file, shows no slot while the file cannot be read, and returns to the same slot once it can.
 */
#include "gamedata/online_editor.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "demo/demo_gamedata.h"
#include "support/test_support.h"

namespace kex {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

class OnlineEditorTest : public ::testing::Test {
 protected:
  // Every test starts from the untouched demo file; tests that need other bytes overwrite it
  // before they create the editor.
  void SetUp() override { WriteBytes(path_, original_); }
  // The file as it should be after record byte `offset` of `slot` became `value`.
  std::string With(int slot, int offset, int value) const {
    std::string data = original_;
    // `offset` counts from the record base starting at 0, so offset 8 is the byte the editor shows
    // as row 9; With(11, 8, 158) is the demo file with the byte at RecordBase(11) + 8 set to 158.
    data[RecordBase(slot) + offset] = static_cast<char>(value);
    return data;
  }
  TempDir dir_;
  test::TestState state_{dir_.path(), dir_.path()};
  fs::path path_ = dir_ / "Planes.dat";
  // Demo set 0; the PlanesDatChanged test uses set 1 as a different file.
  std::string original_ = demo::DemoPlanesDat(0);
};

TEST_F(OnlineEditorTest, OpensWithNumberedRowsAndIgnoresChecksUntilASlotIsShown) {
  OnlineEditor editor(state_.state);
  // With no slot shown the editor is not ready, yet the row-number column already reads 1..168 and
  // the other cells stay empty.
  EXPECT_FALSE(editor.ready());
  EXPECT_EQ(editor.CellText(168, 4), "168");
  EXPECT_EQ(editor.CellText(1, 0), "");
  // These calls must leave the file byte for byte as it was, and Save must refuse because no
  // record is shown.
  editor.SetTypeFlag(5, true);
  editor.ChooseYear(7);
  EXPECT_EQ(ReadBytes(path_), original_);
  EXPECT_THROW(editor.Save(), Refused);
}

TEST_F(OnlineEditorTest, ShowingV1DoodlebugReadsFromRecordBase6268) {
  OnlineEditor editor(state_.state);
  // Showing a slot only reads; the file is checked unchanged at the end.
  editor.ShowSlot(29);
  EXPECT_TRUE(editor.ready());
  EXPECT_EQ(editor.record_base(), 6268);
  // Rows are 1-based file positions: row r sits at record base + r, so row 1 is 6269 and row 168
  // is 6268 + 168 = 6436.
  EXPECT_EQ(editor.Row(1).position, 6269);
  EXPECT_EQ(editor.Row(168).position, 6436);
  EXPECT_EQ(editor.CellText(1, 1), "29");  // the record's slot number
  EXPECT_EQ(editor.CellText(165, 2), std::to_string('v'));
  // check1 decodes record byte 4 bit by bit, so bits 6 and 7 set give boxes 6 and 7 ticked.
  EXPECT_EQ(editor.check1(), DecodeFlags(64 | 128));  // rocket, German
  EXPECT_EQ(editor.year_option(), 5);                 // 1944
  EXPECT_EQ(ReadBytes(path_), original_);
}

// One exclusive pair of boxes: `ticked` is the bit the test sets and `cleared` is the bit of the
// same pair that the editor must drop; type flags live in record byte 4 and nation flags in byte
// 5.
struct PairCase {
  const char* name;
  int slot;
  bool type_flags;  // Check1, else Check2
  int ticked, cleared;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class ExclusivePair : public OnlineEditorTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ExclusivePair, TickingOneClearsTheOtherAndWritesOnlyThatByte) {
  const PairCase& c = GetParam();
  int offset = c.type_flags ? 4 : 5;
  auto before = static_cast<std::uint8_t>(original_[RecordBase(c.slot) + offset]);
  // The case proves something only if the other bit starts set in the demo record; otherwise
  // clearing it would change nothing.
  ASSERT_TRUE((before >> c.cleared) & 1) << "the fixture must have the other box ticked";
  OnlineEditor editor(state_.state);
  editor.ShowSlot(c.slot);
  if (c.type_flags)
    editor.SetTypeFlag(c.ticked, true);
  else
    editor.SetNationFlag(c.ticked, true);
  // For FourEnginedClearsTwin, bit 4 starts set, so ticking bit 5 must give before | 32 with 16
  // removed.
  int expected = (before | (1 << c.ticked)) & ~(1 << c.cleared);
  EXPECT_EQ(ReadBytes(path_), With(c.slot, offset, expected));
  EXPECT_EQ(c.type_flags ? editor.f1_caption() : editor.f2_caption(), std::to_string(expected));
  const auto& boxes = c.type_flags ? editor.check1() : editor.check2();
  EXPECT_TRUE(boxes[c.ticked]);
  EXPECT_FALSE(boxes[c.cleared]);
  // Row offset + 1 shows that same byte, because rows are 1-based.
  EXPECT_EQ(editor.CellText(offset + 1, 1), std::to_string(expected)) << "shown again from file";
}

// Each pair is checked both ways: bits 4 and 5 of byte 4, and bits 5 and 6 of byte 5, each on a
// demo slot where the other bit is set.
INSTANTIATE_TEST_SUITE_P(Cases, ExclusivePair,
                         ::testing::Values(PairCase{"FourEnginedClearsTwin", 0, true, 5, 4},
                                           PairCase{"TwinEnginedClearsFour", 6, true, 4, 5},
                                           PairCase{"GearOutwardsClearsInwards", 4, false, 6, 5},
                                           PairCase{"GearInwardsClearsOutwards", 2, false, 5, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnlineEditorTest, ClearingABoxWritesTheByteWithoutThatBit) {
  OnlineEditor editor(state_.state);
  editor.ShowSlot(9);  // Hurricane: British
  // Unticking has no partner to set: only bit 0 of record byte 5 is cleared.
  editor.SetNationFlag(0, false);
  auto before = static_cast<std::uint8_t>(original_[RecordBase(9) + 5]);
  EXPECT_EQ(ReadBytes(path_), With(9, 5, before & ~1));
}

TEST_F(OnlineEditorTest, Choosing1950Writes158AndNothingElse) {
  OnlineEditor editor(state_.state);
  editor.ShowSlot(11);
  // Year option 7 becomes code 158, written to record byte 8 (row 9) and nowhere else.
  editor.ChooseYear(7);
  EXPECT_EQ(ReadBytes(path_), With(11, 8, 158));
  EXPECT_EQ(editor.year_option(), 7);
  EXPECT_EQ(editor.CellText(9, 1), "158");
}

TEST_F(OnlineEditorTest, UnlistedYearCodeLeavesTheOptionAndTheFileAlone) {
  // Code 160 is not a listed year. Slot 10 first sets option 1, and showing slot 3 must leave that
  // option rather than pick or write some other year.
  WriteBytes(path_, With(3, 8, 160));
  OnlineEditor editor(state_.state);
  editor.ShowSlot(10);  // 1940
  editor.ShowSlot(3);
  EXPECT_EQ(editor.year_option(), 1);
  EXPECT_EQ(editor.CellText(9, 2), "160");
  EXPECT_EQ(ReadBytes(path_), With(3, 8, 160));
}

TEST_F(OnlineEditorTest, ShortFileIsShownButNeverWritten) {
  // The file is cut 100 bytes into slot 29's record, so rows 1..100 exist and rows 101..168 do
  // not.
  std::string short_file = original_.substr(0, RecordBase(29) + 100);
  WriteBytes(path_, short_file);
  OnlineEditor editor(state_.state);
  editor.ShowSlot(29);
  EXPECT_FALSE(editor.complete());
  EXPECT_EQ(editor.CellText(100, 1), std::to_string(static_cast<std::uint8_t>(short_file.back())));
  EXPECT_EQ(editor.CellText(101, 1), OnlineEditor::kMissingCell);
  // Rows past the end are marked not writable; while the record is incomplete every change is
  // refused, the file is not written and the controls are not changed.
  EXPECT_FALSE(editor.Row(168).write);
  auto flags = editor.check1();
  EXPECT_THROW(editor.ChooseYear(7), Refused);
  EXPECT_THROW(editor.SetTypeFlag(0, !flags[0]), Refused);
  EXPECT_EQ(ReadBytes(path_), short_file);
  EXPECT_EQ(editor.check1(), flags) << "a refused change leaves the boxes as they were";
  // Year option 5 comes from record byte 8, which lies inside the 100 bytes that were read.
  EXPECT_EQ(editor.year_option(), 5);
}

TEST_F(OnlineEditorTest, FailedWriteKeepsTheControlsAsTheFileIs) {
  OnlineEditor editor(state_.state);
  editor.ShowSlot(11);
  {
    // Only writes fail here; the editor has already read the file.
    test::ScopedFault denied(FsOp::kWrite, "Planes.dat", std::errc::permission_denied);
    EXPECT_THROW(editor.ChooseYear(0), FileError);
  }
  // A failed write must not move the controls: the year option and row 9 still show 150, the
  // file's code.
  EXPECT_EQ(editor.year_option(), 3);  // 1942, as the file still says
  EXPECT_EQ(editor.CellText(9, 2), "150");
  EXPECT_EQ(ReadBytes(path_), original_);
}

TEST_F(OnlineEditorTest, AChangeWritesOnlyItsByteOverAFileReplacedBehindTheEditor) {
  OnlineEditor editor(state_.state);
  editor.ShowSlot(11);
  // Another set's planes.dat: the same record with another year, fuel and opaque byte.
  std::string replaced = original_;
  // Byte 4, which the change below touches, is left alone; bytes 8, 36, 37 and 100 differ, so any
  // write beyond byte 4 would show in the comparison.
  for (int offset : {8, 36, 37, 100}) replaced[RecordBase(11) + offset] ^= 0x11;
  WriteBytes(path_, replaced);
  bool fighter = editor.check1()[0];
  editor.SetTypeFlag(0, !fighter);
  std::string expected = replaced;
  // Only bit 0 of byte 4 may flip; every other byte keeps the replaced file's value, not the value
  // the editor read before.
  expected[RecordBase(11) + 4] ^= 1;
  EXPECT_EQ(ReadBytes(path_), expected);
  EXPECT_EQ(editor.CellText(9, 1),
            std::to_string(static_cast<std::uint8_t>(replaced[RecordBase(11) + 8])))
      << "shown again from the file";
}

TEST_F(OnlineEditorTest, PlanesDatChangedShowsTheNewRecordOrNoneWhenTheFileIsUnreadable) {
  OnlineEditor editor(state_.state);
  // Before any ShowSlot there is no slot to reread, so the slot stays -1.
  editor.PlanesDatChanged();  // nothing shown: nothing to read
  EXPECT_EQ(editor.slot(), -1);
  editor.ShowSlot(11);
  const std::string replaced = demo::DemoPlanesDat(1);
  WriteBytes(path_, replaced);
  editor.PlanesDatChanged();
  // Every one of the 168 rows must hold the new file's byte.
  for (int r = 1; r <= kRecordBytes; ++r)
    ASSERT_EQ(editor.Row(r).read, static_cast<std::uint8_t>(replaced[RecordBase(11) + r - 1])) << r;
  editor.ChooseYear(7);
  std::string expected = replaced;
  expected[RecordBase(11) + 8] = static_cast<char>(158);
  EXPECT_EQ(ReadBytes(path_), expected);

  {
    // Opening fails, so the editor shows no slot and is not ready.
    test::ScopedFault unreadable(FsOp::kOpen, "Planes.dat", std::errc::permission_denied);
    editor.PlanesDatChanged();
  }
  EXPECT_EQ(editor.slot(), -1);
  EXPECT_FALSE(editor.ready());
  fs::remove(path_);
  // A missing file likewise leaves no slot shown, and a change then must not create the file.
  editor.PlanesDatChanged();
  EXPECT_EQ(editor.slot(), -1);
  editor.SetTypeFlag(0, !editor.check1()[0]);  // no slot shown: nothing is written
  EXPECT_FALSE(fs::exists(path_));
  WriteBytes(path_, original_);  // the next set brings its own
  // The slot shown before the file became unreadable comes back once a readable file is in place.
  editor.PlanesDatChanged();
  EXPECT_EQ(editor.slot(), 11);
  EXPECT_TRUE(editor.ready());
}

TEST_F(OnlineEditorTest, ARecordWithBothBitsOfAPairIsShownAsItIsAndResolvedOnTheFirstWrite) {
  const int base = RecordBase(6);
  std::string both = original_;
  // 0x30 sets bits 4 and 5 of byte 4, and 0x60 sets bits 5 and 6 of byte 5, so both pairs hold
  // both bits.
  both[base + 4] = static_cast<char>(both[base + 4] | 0x30);  // twin and four engined
  both[base + 5] = static_cast<char>(both[base + 5] | 0x60);  // gear inwards and outwards
  WriteBytes(path_, both);
  OnlineEditor editor(state_.state);
  editor.ShowSlot(6);
  EXPECT_TRUE(editor.check1()[4] && editor.check1()[5]);
  EXPECT_TRUE(editor.check2()[5] && editor.check2()[6]);
  // Showing does not resolve the pairs; the file stays as written.
  EXPECT_EQ(ReadBytes(path_), both);
  // The first write, here a year change, also writes the pair bytes: bit 5 of byte 4 and bit 6 of
  // byte 5 are dropped, so each pair keeps its lower bit.
  editor.ChooseYear(7);
  std::string expected = both;
  expected[base + 8] = static_cast<char>(158);
  expected[base + 4] = static_cast<char>(both[base + 4] & ~0x20);  // keeps twin engined
  expected[base + 5] = static_cast<char>(both[base + 5] & ~0x40);  // keeps gear inwards
  EXPECT_EQ(ReadBytes(path_), expected);
  EXPECT_TRUE(editor.check1()[4]);
  EXPECT_FALSE(editor.check1()[5]);
  EXPECT_TRUE(editor.check2()[5]);
  EXPECT_FALSE(editor.check2()[6]);
}

}  // namespace
}  // namespace kex
