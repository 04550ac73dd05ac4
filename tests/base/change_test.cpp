// A change as one unit: steps undone when it does not commit, a journal a killed process left
// undone at the next start, and a damaged journal never followed blindly.
#include "base/change.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/errors.h"
#include "support/test_support.h"

namespace kex {
namespace {

class ChangeTest : public ::testing::Test {
 protected:
  ChangeTest() {
    test::WriteBytes(eaw() / "patched.exe", "0123456789");
    test::WriteBytes(kex() / "F-Set" / "planes.dat", "library planes");
    test::WriteBytes(eaw() / "planes.dat", "library planes");
    test::WriteBytes(eaw() / "sound.cat", "the game's own");
  }
  fs::path eaw() const { return dir / "EAW"; }
  fs::path kex() const { return dir / "KEX"; }
  fs::path journal() const { return kex() / kJournalFile; }
  // One step of each kind, each noted before it is made: by the file operations themselves, or
  // by the caller where it knows better (a copy of a library file) or works outside them.
  void FourSteps(Change& c) {
    InPlaceFile exe(eaw() / "patched.exe");
    exe.Write(2, "abc");
    exe.Close();
    c.CopyOf(eaw() / "planes.dat", kex() / "F-Set" / "planes.dat");
    RemoveFile(eaw() / "planes.dat");
    RenamePath(eaw() / "sound.cat", kex() / "aside.cat");
    c.Created(eaw() / "new.tpc");
    test::WriteBytes(eaw() / "new.tpc", "added");
  }
  void ExpectAsBefore() {
    EXPECT_EQ(test::ReadBytes(eaw() / "patched.exe"), "0123456789");
    EXPECT_EQ(test::ReadBytes(eaw() / "planes.dat"), "library planes");
    EXPECT_EQ(test::ReadBytes(eaw() / "sound.cat"), "the game's own");
    EXPECT_FALSE(fs::exists(kex() / "aside.cat"));
    EXPECT_FALSE(fs::exists(eaw() / "new.tpc"));
    EXPECT_FALSE(fs::exists(journal()));
  }
  // The journal as a process killed now leaves it.
  std::string Killed() {
    std::string left;
    {
      Change c(eaw(), kex(), "load F-Set");
      FourSteps(c);
      left = test::ReadBytes(journal());
      c.Commit();
    }
    test::WriteBytes(journal(), left);
    return left;
  }
  test::TempDir dir;
};

TEST_F(ChangeTest, AChangeThatDoesNotCommitIsUndoneAndOneThatDoesStays) {
  {
    Change c(eaw(), kex(), "load F-Set");
    FourSteps(c);
  }
  ExpectAsBefore();
  {
    Change c(eaw(), kex(), "load F-Set");
    FourSteps(c);
    c.Commit();
  }
  EXPECT_EQ(test::ReadBytes(eaw() / "new.tpc"), "added");
  EXPECT_FALSE(fs::exists(journal()));
}

TEST_F(ChangeTest, AJournalLeftBehindIsFoundRefusesNewChangesAndIsUndone) {
  Killed();
  EXPECT_EQ(FindPendingChange(kex()).what, "load F-Set");
  EXPECT_EQ(FindPendingChange(kex()).steps, 4u);
  EXPECT_THROW(Change(eaw(), kex(), "unload"), Refused);
  EXPECT_TRUE(Recover(eaw(), kex()).empty());
  ExpectAsBefore();
  EXPECT_EQ(FindPendingChange(kex()).what, "");
}

TEST_F(ChangeTest, ARecoveryCutShortGoesOnWithoutUndoingAStepTwice) {
  std::string left = Killed();
  // Killed after undoing the last step (the created file): the journal lost that entry.
  RemoveFile(eaw() / "new.tpc");
  left.resize(left.rfind("created"));
  test::WriteBytes(journal(), left);
  EXPECT_TRUE(Recover(eaw(), kex()).empty());
  ExpectAsBefore();
}

TEST_F(ChangeTest, ADamagedJournalIsNotFollowedBlindly) {
  test::WriteBytes(dir / "outside.txt", "keep me");
  // Saved again by an editor: a byte-order mark first.
  test::WriteBytes(journal(), std::string("\xEF\xBB\xBFKEX change\tload X\r\n") +
                                  "created\tE\t../outside.txt\r\n" +  // outside: refused
                                  "created\tK\t/etc/passwd\r\n" +     // absolute: refused
                                  "garbage\r\n" +                     // unknown: refused
                                  "created\tE\tnew.tpc\r\n" +         // followed
                                  "created\tE\tsound.c");             // cut short: never began
  test::WriteBytes(eaw() / "new.tpc", "added");
  EXPECT_EQ(FindPendingChange(kex()).what, "load X");
  auto failures = Recover(eaw(), kex());
  EXPECT_EQ(failures.size(), 3u);
  EXPECT_EQ(test::ReadBytes(dir / "outside.txt"), "keep me");
  EXPECT_TRUE(fs::exists(eaw() / "sound.cat"));
  EXPECT_FALSE(fs::exists(eaw() / "new.tpc"));
  EXPECT_FALSE(fs::exists(journal()));
}

// Each damaged entry alone in a journal: passed over, and the player reads which line and why
// in plain words.
TEST_F(ChangeTest, ADamagedEntrySaysWhichLineAndWhyInPlainWords) {
  const struct {
    const char* entry;
    const char* why;
  } cases[] = {
      {"bytes\tE\tpatched.exe\tx12\t41", "the offset is not a number"},
      {"bytes\tE\tpatched.exe\t99999999999999999999999\t41", "the offset is too large"},
      {"bytes\tE\tpatched.exe\t2\t4", "the old bytes are damaged"},
      {"created\tE\t../outside.txt", "outside the game and KEX directories"},
      {"created\tQ\tnew.tpc", "outside the game and KEX directories"},
      {"copies\tE\tx\tK\tF-Set/x\ta/b", "\"a/b\" is not a plain file name"},
      {"garbage\x1b", "not an entry the selector writes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    test::WriteBytes(journal(), std::string("KEX change\tload X\r\n") + c.entry + "\r\n");
    auto failures = Recover(eaw(), kex());
    ASSERT_EQ(failures.size(), 1u);
    std::string shown = c.entry;
    std::replace(shown.begin(), shown.end(), '\t', ' ');
    if (shown.back() == '\x1b') shown.replace(shown.size() - 1, 1, "\\x1B");
    EXPECT_EQ(failures[0].rfind("line 2 of the journal, \"" + shown + "\": ", 0), 0u)
        << failures[0];
    EXPECT_NE(failures[0].find(c.why), std::string::npos) << failures[0];
    EXPECT_EQ(failures[0].find("sto"), std::string::npos) << failures[0];
    EXPECT_EQ(test::ReadBytes(eaw() / "patched.exe"), "0123456789");
    EXPECT_FALSE(fs::exists(journal()));
  }
}

// A game or library folder that is a link leads outside the two directories: an entry whose
// path passes through it is never followed, whatever the entry does there.
TEST_F(ChangeTest, AnEntryThroughALinkedFolderIsPassedOver) {
  test::WriteBytes(dir / "outside" / "keep.txt", "keep me");
  test::WriteBytes(dir / "outside" / "1", "outside's own");
  std::error_code no_links;
  fs::create_directory_symlink(dir / "outside", eaw() / "Modern", no_links);
  if (!no_links) fs::create_directory_symlink(dir / "outside", kex() / "Linked", no_links);
  if (no_links) GTEST_SKIP() << "no symbolic links here";
  test::WriteBytes(journal(),
                   std::string("KEX change\tload X\r\n") + "created\tE\tModern/keep.txt\r\n" +
                       "saved\tE\tsound.cat\tK\tLinked/1\r\n" + "created\tE\tnew.tpc\r\n");
  test::WriteBytes(eaw() / "new.tpc", "added");
  auto failures = Recover(eaw(), kex());
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(test::ReadBytes(dir / "outside" / "keep.txt"), "keep me");
  EXPECT_EQ(test::ReadBytes(dir / "outside" / "1"), "outside's own");
  EXPECT_EQ(test::ReadBytes(eaw() / "sound.cat"), "the game's own");
  EXPECT_FALSE(fs::exists(eaw() / "new.tpc"));  // the entries beside them are followed
  EXPECT_EQ(failures[0].rfind("line 3 of the journal, \"saved E sound.cat K Linked/1\": ", 0), 0u)
      << failures[0];
  EXPECT_NE(failures[0].find("Linked\" is a link"), std::string::npos) << failures[0];
  EXPECT_EQ(failures[1].rfind("line 2 of the journal, \"created E Modern/keep.txt\": ", 0), 0u)
      << failures[1];
  EXPECT_NE(failures[1].find("Modern\" is a link"), std::string::npos) << failures[1];
}

TEST_F(ChangeTest, AJournalThatCannotBeWrittenStopsTheChangeBeforeAnyStep) {
  test::ScopedFault full(FsOp::kWrite, kJournalFile, std::errc::no_space_on_device, 2);
  Change c(eaw(), kex(), "load F-Set");
  EXPECT_THROW(RenamePath(eaw() / "sound.cat", eaw() / "moved.cat"), FileError);
  EXPECT_EQ(test::ReadBytes(eaw() / "sound.cat"), "the game's own");
}

// The journal fails at its first line or at an entry: the step is not made, the copy kept for
// its undo goes too, and no later step is made on a journal that may end in half a line.
TEST_F(ChangeTest, AJournalThatFailedOnceTakesNoFurtherStepAndLeavesNoKeptCopy) {
  for (int nth : {1, 2}) {
    for (bool commit : {true, false}) {
      test::ScopedFault full(FsOp::kWrite, kJournalFile, std::errc::no_space_on_device, nth);
      {
        Change c(eaw(), kex(), "load F-Set");
        // A library file is copied aside before its entry is written.
        EXPECT_THROW(WriteFileAtomic(kex() / "F-Set" / "planes.dat", "new"), FileError);
        EXPECT_FALSE(fs::exists(kex() / kJournalFolder / "1")) << nth;
        EXPECT_THROW(WriteFileAtomic(eaw() / "sound.cat", "an add-on's"), FileError);
        if (commit) c.Commit();
      }
      EXPECT_EQ(test::ReadBytes(kex() / "F-Set" / "planes.dat"), "library planes");
      EXPECT_EQ(test::ReadBytes(eaw() / "sound.cat"), "the game's own") << nth;
      EXPECT_FALSE(fs::exists(kex() / kJournalFolder)) << nth << commit;
      EXPECT_FALSE(fs::exists(journal()));
    }
  }
}

// A step whose copy for the undo could not be kept is not made; made again, it is noted then.
TEST_F(ChangeTest, AStepWhoseNoteFailedIsNotedWhenMadeAgain) {
  {
    Change c(eaw(), kex(), "load F-Set");
    {
      test::ScopedFault full(FsOp::kCopyMidway, "1", std::errc::no_space_on_device);
      EXPECT_THROW(WriteFileAtomic(kex() / "F-Set" / "planes.dat", "new"), FileError);
    }
    WriteFileAtomic(kex() / "F-Set" / "planes.dat", "new");
  }
  EXPECT_EQ(test::ReadBytes(kex() / "F-Set" / "planes.dat"), "library planes");
}

TEST_F(ChangeTest, AFileReplacedOrDeletedIsKeptUntilTheChangeIsWhole) {
  {
    Change c(eaw(), kex(), "load F-Set");
    WriteFileAtomic(eaw() / "sound.cat", "an add-on's");
    RemoveFile(eaw() / "patched.exe");
    CopyFileOver(kex() / "F-Set" / "planes.dat", eaw() / "new.dat");
  }
  EXPECT_EQ(test::ReadBytes(eaw() / "sound.cat"), "the game's own");
  EXPECT_EQ(test::ReadBytes(eaw() / "patched.exe"), "0123456789");
  EXPECT_FALSE(fs::exists(eaw() / "new.dat"));
  {
    Change c(eaw(), kex(), "load F-Set");
    WriteFileAtomic(eaw() / "sound.cat", "an add-on's");
    c.Commit();
  }
  EXPECT_EQ(test::ReadBytes(eaw() / "sound.cat"), "an add-on's");
  EXPECT_FALSE(fs::exists(kex() / kJournalFolder));
}

}  // namespace
}  // namespace kex
