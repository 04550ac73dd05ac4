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
