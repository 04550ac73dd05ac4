// Names, patterns, text lines, the file seam and the record formats.
#include <gtest/gtest.h>

#include "app/errors.h"
#include "app/globals.h"
#include "app/instance_lock.h"
#include "app/names.h"
#include "app/records.h"
#include "app/text_lines.h"
#include "support/test_support.h"

namespace kex {
namespace {

// Patterns are split at ';', and a name matches when any one pattern matches it whole. So
// "mypic.bmp" fails against "mypic", and "a.msnx" fails against "*.msn". '?' takes exactly one
// character, so "ac" fails "a?c".
TEST(NamesTest, PatternListsMatchWholeNamesWhateverTheCase) {
  struct Case {
    const char* patterns;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.msn;mypic", "Mission.MSN", true},
      {"*.msn;mypic", "MyPic", true},
      {"*.msn;mypic", "mypic.bmp", false},
      {"*.msn;mypic", "a.msnx", false},
      {"*.*", "noext", true},
      {"M*.gup;P*.gup", "p1.GUP", true},
      {"M*.gup;P*.gup", "x1.gup", false},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"*.dat", ".dat", true},
      {"*a*b*", "xxaxxbxx", true},
      {"*a*b", "xxaxxbxxa", false},
  };
  // Streaming the case into the failure message shows which pair failed.
  for (const auto& c : cases)
    EXPECT_EQ(PatternList(c.patterns).Matches(c.name), c.match) << c.patterns << " " << c.name;
}

// Upper maps bytes by the single-byte code page, not by ASCII alone, and leaves a byte with no
// upper case as it is.
TEST(NamesTest, UpperCaseFollowsTheSingleByteCodePage) {
  EXPECT_EQ(Upper("hof.dat"), "HOF.DAT");
  EXPECT_EQ(Upper("\xE9t\xE9"), "\xC9T\xC9");  // été
  EXPECT_EQ(Upper("\xF7"), "\xF7");            // the division sign has no upper case
  EXPECT_TRUE(EqualsCi("Contents.Txt", "CONTENTS.TXT"));
  EXPECT_TRUE(EndsWithCi("x.Ldr", ".LDR"));
}

// The empty name, dot names and anything with either slash are refused. PlainComponent keeps only
// the part after the last backslash, so a climbing path is cut to its final name, but a final ".."
// throws Refused.
TEST(NamesTest, OnlyPlainComponentsAreTaken) {
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "../x"})
    EXPECT_FALSE(IsPlainComponent(bad)) << bad;
  EXPECT_TRUE(IsPlainComponent("C-Set One"));
  EXPECT_EQ(LastPart("C:\\games\\KEX\\A-One"), "A-One");
  EXPECT_EQ(PlainComponent("..\\..\\evil", "name"), "evil");
  EXPECT_THROW(PlainComponent("dir\\..", "name"), Refused);
}

// An empty text gives no lines, while a lone CR LF gives one empty line, and a trailing line end
// adds no extra empty line. JoinLines ends every line with CR LF, the last one included.
TEST(TextLinesTest, SplitsAtCrLfOrLfAndWritesCrLf) {
  EXPECT_EQ(SplitLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(SplitLines("").empty());
  EXPECT_EQ(SplitLines("\r\n"), std::vector<std::string>{""});
  EXPECT_EQ(JoinLines({"a", ""}), "a\r\n\r\n");
}

TEST(FileSeamTest, FailedAtomicWriteLeavesTheTargetAsItWas) {
  test::TempDir dir;
  test::WriteBytes(dir / "eaw.ini", "old");
  {
    // The fault fails the write of eaw.ini as a full disk, and only within this block.
    test::ScopedFault fault(FsOp::kWrite, "eaw.ini", std::errc::no_space_on_device);
    try {
      WriteFileAtomic(dir / "eaw.ini", "new");
      FAIL() << "no error";
    } catch (const FileError& e) {
      // The error message names the file.
      EXPECT_NE(std::string(e.what()).find("eaw.ini"), std::string::npos);
    }
  }
  EXPECT_EQ(test::ReadBytes(dir / "eaw.ini"), "old");
  WriteFileAtomic(dir / "eaw.ini", "new");
  EXPECT_EQ(test::ReadBytes(dir / "eaw.ini"), "new");
  // One entry is left in the folder: the failed write left no other file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(FileSeamTest, InPlaceWritesNeverLengthenAFile) {
  test::TempDir dir;
  test::WriteBytes(dir / "f", "abcd");
  InPlaceFile file(dir / "f");
  file.Write(2, "XY");
  // Writing "ZZ" at offset 3 would end past the four bytes, so it throws; the earlier write at 2
  // fits exactly.
  EXPECT_THROW(file.Write(3, "ZZ"), FileError);
  file.Close();
  // The refused write changed nothing.
  EXPECT_EQ(test::ReadBytes(dir / "f"), "abXY");
}

TEST(FileSeamTest, LookupsIgnoreCaseAndTellFilesFromFolders) {
  test::TempDir dir;
  test::WriteBytes(dir / "PLANES.DAT", "x");
  fs::create_directories(dir / "Savedata");
  EXPECT_EQ(ResolveCi(dir.path(), "planes.dat"), dir / "PLANES.DAT");
  // A name with no match comes back joined as given, for a file yet to be made.
  EXPECT_EQ(ResolveCi(dir.path(), "new.dat"), dir / "new.dat");
  Globals g;
  // CheckFolder is false for a file and leaves FolderFound false; CheckFile is false for a folder.
  EXPECT_FALSE(g.CheckFolder(dir / "PLANES.DAT"));
  EXPECT_FALSE(g.FolderFound);
  EXPECT_FALSE(g.CheckFile(dir / "Savedata"));
  EXPECT_TRUE(g.CheckFile(dir / "PLANES.DAT"));
  EXPECT_TRUE(g.FileFound);
  EXPECT_FALSE(DeleteIfPresent(dir / "missing"));
  EXPECT_TRUE(DeleteIfPresent(dir / "PLANES.DAT"));
  // The code table is checked at indexes 0 and 29.
  FillSlotCodes(g.SlotCodes);
  EXPECT_EQ(g.SlotCodes[0], "p38h");
  EXPECT_EQ(g.SlotCodes[29], "v1v1");
}

TEST(InstanceLockTest, ASecondCopyIsRefusedUntilTheFirstEnds) {
  test::TempDir dir;
  // The environment variable points the lock at a temporary folder, so the test does not meet a
  // lock held by a real running copy.
  setenv("KEXSEL_LOCK_DIR", dir.path().c_str(), 1);
  auto first = InstanceLock::TryAcquire();
  ASSERT_TRUE(first);
  EXPECT_FALSE(InstanceLock::TryAcquire());
  // Releasing the first lock lets a new one be taken.
  first.reset();
  EXPECT_TRUE(InstanceLock::TryAcquire());
}

TEST(RecordsTest, KindsTakeTheTextBeforeTheColonAndTheLastCharacter) {
  // A line without a colon keeps an empty description and its last character as code. The empty
  // line gives no kind, so four lines make three. "a:b:X" takes the text before the first colon.
  auto kinds = ParseKexIni({"Complete Sets:C", "", "no colon m", "a:b:X"});
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds[0].description, "Complete Sets");
  EXPECT_EQ(kinds[0].code, 'C');
  EXPECT_EQ(kinds[1].description, "");
  EXPECT_EQ(kinds[1].code, 'm');
  EXPECT_EQ(kinds[2].description, "a");
  std::vector<std::string> many(300, "k:Z");
  // Out of 300 lines, only 256 kinds are kept.
  EXPECT_EQ(ParseKexIni(many).size(), 256u);
}

TEST(RecordsTest, FoldersLoadedIsWrittenItemByItem) {
  struct Case {
    LoadedRecord record;
    const char* text;
  };
  LoadedRecord two;
  two.folders = {"A-One", "G-Two"};
  LoadedRecord world;
  world.folders = {"A-One"};
  world.world_text = "004203";
  world.world_option = 2;
  world.ei = true;
  LoadedRecord ends_with_letter;
  ends_with_letter.world_text = "004203W";
  ends_with_letter.world_option = 2;
  LoadedRecord zero;
  zero.world_text = "0000";
  // An empty record writes a lone CR LF. After the folders comes one line for the world: its text
  // with a W added when it does not end with one, or an empty line, as for the world text "0000".
  // EI follows when ei is set.
  const Case cases[] = {
      {LoadedRecord{}, "\r\n"},
      {two, "A-One\r\nG-Two\r\n\r\n"},
      {world, "A-One\r\n004203W\r\nEI\r\n"},
      {ends_with_letter, "004203W\r\n"},
      {zero, "\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildFoldersLoaded(c.record), c.text);
}

TEST(RecordsTest, FoldersLoadedIsReadBackWithTheWorldLineAndEI) {
  // The empty line is dropped from names, but the world line stays among them as well as in
  // world_line. EI sets the flag only, and world_option comes back as 2.
  auto r = ParseFoldersLoaded({"A-One", "", "004203W", "EI", "G-Two"});
  EXPECT_EQ(r.names, (std::vector<std::string>{"A-One", "004203W", "G-Two"}));
  EXPECT_TRUE(r.ei);
  EXPECT_EQ(r.world_line, "004203W");
  EXPECT_EQ(r.world_option, 2);
}

}  // namespace
}  // namespace kex
