// A change as one unit: steps undone when it does not commit, a journal a killed process left
// undone at the next start, and a damaged journal never followed blindly.
#include "base/change.h"

#include <gtest/gtest.h>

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
