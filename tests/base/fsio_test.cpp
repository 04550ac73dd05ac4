// The file seam: atomic writes, in-place writes, case-insensitive lookups.
#include "base/fsio.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/globals.h"
#include "support/test_support.h"

namespace kex {
namespace {

TEST(FileSeamTest, FailedAtomicWriteLeavesTheTargetAsItWas) {
  test::TempDir dir;
  test::WriteBytes(dir / "eaw.ini", "old");
  {
    test::ScopedFault fault(FsOp::kWrite, "eaw.ini", std::errc::no_space_on_device);
    try {
      WriteFileAtomic(dir / "eaw.ini", "new");
      FAIL() << "no error";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("eaw.ini"), std::string::npos);
    }
  }
  EXPECT_EQ(test::ReadBytes(dir / "eaw.ini"), "old");
  WriteFileAtomic(dir / "eaw.ini", "new");
  EXPECT_EQ(test::ReadBytes(dir / "eaw.ini"), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(FileSeamTest, InPlaceWritesNeverLengthenAFile) {
  test::TempDir dir;
  test::WriteBytes(dir / "f", "abcd");
  InPlaceFile file(dir / "f");
  file.Write(2, "XY");
  EXPECT_THROW(file.Write(3, "ZZ"), FileError);
  file.Close();
  EXPECT_EQ(test::ReadBytes(dir / "f"), "abXY");
}

TEST(FileSeamTest, LookupsIgnoreCaseAndTellFilesFromFolders) {
  test::TempDir dir;
  test::WriteBytes(dir / "PLANES.DAT", "x");
  fs::create_directories(dir / "Savedata");
  EXPECT_EQ(ResolveCi(dir.path(), "planes.dat"), dir / "PLANES.DAT");
  EXPECT_EQ(ResolveCi(dir.path(), "new.dat"), dir / "new.dat");
  Globals g;
  EXPECT_FALSE(g.CheckFolder(dir / "PLANES.DAT"));
  EXPECT_FALSE(g.FolderFound);
  EXPECT_FALSE(g.CheckFile(dir / "Savedata"));
  EXPECT_TRUE(g.CheckFile(dir / "PLANES.DAT"));
  EXPECT_TRUE(g.FileFound);
  EXPECT_FALSE(DeleteIfPresent(dir / "missing"));
  EXPECT_TRUE(DeleteIfPresent(dir / "PLANES.DAT"));
  FillSlotCodes(g.SlotCodes);
  EXPECT_EQ(g.SlotCodes[0], "p38h");
  EXPECT_EQ(g.SlotCodes[29], "v1v1");
}

}  // namespace
}  // namespace kex

namespace kex {
namespace {

TEST(FaultSeamTest, TheNthCallFailsAndTheOthersGoThrough) {
  test::TempDir dir;
  test::ScopedFault fault(FsOp::kWrite, "", std::errc::no_space_on_device, 2);
  WriteFileAtomic(dir / "a.txt", "a");
  auto text = test::ThrowsWith<FileError>([&] { WriteFileAtomic(dir / "b.txt", "b"); },
                                          {"b.txt", "No space left on device"});
  WriteFileAtomic(dir / "c.txt", "c");
  EXPECT_EQ(fault.calls(), 3);
  EXPECT_FALSE(fs::exists(dir / "b.txt"));
  // No temporary file stays behind a failed write.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(FaultSeamTest, FailedSyncOrRenameLeavesTheOldFileAndNoTemporary) {
  for (FsOp op : {FsOp::kOpen, FsOp::kSync, FsOp::kRename}) {
    test::TempDir dir;
    test::WriteBytes(dir / "FoldersLoaded.txt", "old");
    {
      test::ScopedFault fault(op, "FoldersLoaded.txt", std::errc::io_error);
      try {
        WriteFileAtomic(dir / "FoldersLoaded.txt", "new", Durability::kSynced);
        ADD_FAILURE() << "no error for op " << static_cast<int>(op);
      } catch (const FileError& e) {
        EXPECT_EQ(e.code(), std::make_error_code(std::errc::io_error));
      }
    }
    EXPECT_EQ(test::ReadBytes(dir / "FoldersLoaded.txt"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  }
}

TEST(FaultSeamTest, ACopyCanFailHalfWayThroughTheFile) {
  test::TempDir dir;
  test::WriteBytes(dir / "big.dat", test::PatternBytes(1000));
  test::ScopedFault fault(FsOp::kCopyMidway, "copy.dat", std::errc::no_space_on_device);
  test::ThrowsWith<FileError>([&] { CopyFileOver(dir / "big.dat", dir / "copy.dat"); },
                              {"copy.dat"});
  EXPECT_EQ(test::ReadBytes(dir / "copy.dat"), test::PatternBytes(1000).substr(0, 500));
}

TEST(FileSeamTest, DirTextDropsTrailingSeparatorsButKeepsARoot) {
  // The root is "/" on POSIX and a drive with its backslash on Windows, where "C:" alone would
  // name the current folder of that drive.
  const fs::path root = fs::temp_directory_path().root_path();
  EXPECT_EQ(DirText(root), root.string());
  EXPECT_EQ(DirText(root / "Games" / "EAW" / ""), (root / "Games" / "EAW").string());
}

}  // namespace
}  // namespace kex
