// "Reset All" on a bad day: files that cannot be deleted, a reference cut short, patched and
// linked game files.
#include <gtest/gtest.h>
#include <unistd.h>

#include "base/errors.h"
#include "loading/reference.h"
#include "session/session_fixture.h"

namespace kex {
namespace {

TEST_F(SelectorTest, ResetAllGoesOnPastAFileItCannotDeleteAndKeepsItsFolder) {
  auto s = Start();
  Click(*s, "G-Cloud textures");
  Click(*s, "A-Spitfire pack");
  {
    test::ScopedFault locked(FsOp::kRemove, "clouds.tpc", std::errc::permission_denied);
    test::ThrowsWith<KexError>([&] { s->Command1_Click(); }, {"clouds.tpc"});
  }
  EXPECT_FALSE(fs::exists(eaw() / "sp09.3dz"));
  EXPECT_TRUE(fs::exists(eaw() / "clouds.tpc"));
  EXPECT_EQ(Record(), std::vector<std::string>({"G-Cloud textures", ""}));
  EXPECT_TRUE(Loaded(*s, "G-Cloud textures"));
  s->Command1_Click();
  EXPECT_FALSE(fs::exists(eaw() / "clouds.tpc"));
}

TEST_F(SelectorTest, AReferenceCutShortIsNeverCopiedOverTheGame) {
  auto s = Start();
  Click(*s, "E-Widescreen patch");
  std::string patched = test::ReadBytes(eaw() / "eaw.exe");
  std::string reference = test::ReadBytes(kex() / "eaw.exe");
  test::WriteBytes(kex() / "eaw.exe", reference.substr(0, reference.size() / 3));
  test::ThrowsWith<KexError>([&] { s->Command1_Click(); },
                             {(kex() / "eaw.exe").string(), "no longer matches"});
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), patched);
}

TEST_F(SelectorTest, TheFirstReferenceIsWholeOrAbsent) {
  test::ScopedFault full(FsOp::kCopyMidway, "eaw.exe", std::errc::no_space_on_device);
  EXPECT_THROW(Start(), FileError);
  EXPECT_FALSE(fs::exists(kex() / "eaw.exe"));
}

// Both systems; making a link needs rights a Windows player rarely has, and Wine makes none.
TEST_F(SelectorTest, AReadOnlyOrLinkedProgramIsPatchedAsItsOwnFile) {
  auto s = Start();
  std::string plain = test::ReadBytes(eaw() / "eaw.exe");
  test::SetReadOnly(eaw() / "eaw.exe", true);
  Click(*s, "E-Widescreen patch");
  EXPECT_NE(test::ReadBytes(eaw() / "eaw.exe"), plain);
  Click(*s, "E-Widescreen patch");
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), plain);
  // A program shared through a link: the shared file is never written.
  fs::path shared = dir / "shared.exe";
  fs::rename(eaw() / "eaw.exe", shared);
  if (!test::MakeSymlink(shared, eaw() / "eaw.exe"))
    GTEST_SKIP() << "no symbolic links here (Wine makes none; Windows needs the right to); "
                    "the read-only half ran";
  Click(*s, "E-Widescreen patch");
  EXPECT_EQ(test::ReadBytes(shared), plain);
  EXPECT_FALSE(fs::is_symlink(eaw() / "eaw.exe"));
  EXPECT_NE(test::ReadBytes(eaw() / "eaw.exe"), plain);
}

TEST_F(SelectorTest, SavedGamesAreNeverCarriedThroughALinkedFolder) {
  fs::path outside = dir / "outside";
  fs::create_directories(outside);
  fs::rename(kex() / "Q-Battle of Britain campaign", outside / "Q");
  if (!test::MakeSymlink(outside / "Q", kex() / "Q-Battle of Britain campaign"))
    GTEST_SKIP() << "no symbolic links here (Wine makes none; Windows needs the right to)";
  auto s = Start();
  Click(*s, "Q-Battle of Britain campaign");
  test::WriteBytes(eaw() / "Savedata" / "new.sve", "saved");
  Click(*s, "Q-Battle of Britain campaign");
  EXPECT_FALSE(fs::exists(outside / "Q" / "new.sve"));
  EXPECT_TRUE(fs::exists(eaw() / "Savedata" / "new.sve"));
}

}  // namespace
}  // namespace kex
