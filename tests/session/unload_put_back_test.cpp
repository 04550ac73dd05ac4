// Unloading one folder never breaks the folders that stay loaded, and a refused load leaves the
// loaded folders as they were.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "loading/move_files.h"
#include "session/session_fixture.h"

namespace kex {
namespace {

// One .LDR record: 3-byte start, 3-byte end, the bytes.
std::string Ldr(unsigned start, const std::string& data) {
  unsigned end = start + static_cast<unsigned>(data.size()) - 1;
  return std::string{char(start & 0xFF), char((start >> 8) & 0xFF), char((start >> 16) & 0xFF),
                     char(end & 0xFF),   char((end >> 8) & 0xFF),   char((end >> 16) & 0xFF)} +
         data;
}

class UnloadTest : public SelectorTest {
 protected:
  void SetUp() override {
    SelectorTest::SetUp();
    plain_exe = test::ReadBytes(eaw() / "eaw.exe");
    test::WriteBytes(kex() / "G-Patch A" / "a.LDR", Ldr(0x1000, "AAAA"));
    test::WriteBytes(kex() / "G-Patch B" / "b.LDR", Ldr(0x1002, "BB"));
    test::WriteBytes(kex() / "G-Own ini" / "eaw.ini", "[OWN]\r\n");
    s = Start();
  }
  std::string ExeAt(unsigned offset, std::size_t count) {
    return test::ReadBytes(eaw() / "eaw.exe").substr(offset, count);
  }
  std::string plain_exe;
  std::unique_ptr<Selector> s;
};

TEST_F(UnloadTest, AFolderThatStaysLoadedKeepsTheFilesItShares) {
  Click(*s, "C-Set One");
  std::string set_planes = test::ReadBytes(kex() / "C-Set One" / "planes.dat");
  Click(*s, "F-Alternative FMs");
  EXPECT_NE(test::ReadBytes(eaw() / "planes.dat"), set_planes);
  Click(*s, "F-Alternative FMs");
  EXPECT_EQ(test::ReadBytes(eaw() / "planes.dat"), set_planes);
  EXPECT_TRUE(Loaded(*s, "C-Set One"));
}

TEST_F(UnloadTest, PatchesOfFoldersThatStayLoadedAreAppliedAgain) {
  Click(*s, "G-Patch A");
  Click(*s, "G-Patch B");
  EXPECT_EQ(ExeAt(0x1000, 4), "AABB");
  Click(*s, "G-Patch B");  // its range overlaps A's: A's bytes come back, not the plain ones
  EXPECT_EQ(ExeAt(0x1000, 4), "AAAA");
  Click(*s, "E-Widescreen patch");
  Click(*s, "E-Widescreen patch");  // the reference goes back, with A's patch on it
  EXPECT_EQ(ExeAt(0x1000, 4), "AAAA");
  Click(*s, "G-Patch A");
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), plain_exe);
}

TEST_F(UnloadTest, TheGameNeverEndsWithoutItsProgram) {
  test::WriteBytes(kex() / "G-Own exe" / "eaw.exe",
                   plain_exe.substr(0, 0x1000) + "OWN!" + plain_exe.substr(0x1004));
  s.reset();
  s = Start();
  Click(*s, "G-Own exe");
  EXPECT_EQ(ExeAt(0x1000, 4), "OWN!");
  Click(*s, "G-Patch B");
  Click(*s, "G-Own exe");  // the program goes back to the reference, with B's patch on it
  EXPECT_EQ(ExeAt(0x1000, 4), plain_exe.substr(0x1000, 2) + "BB");
  Click(*s, "G-Patch B");
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), plain_exe);
}

TEST_F(UnloadTest, TheGameNeverEndsWithoutItsIni) {
  Click(*s, "G-Own ini");
  Click(*s, "G-Own ini");
  ASSERT_TRUE(fs::exists(eaw() / "eaw.ini"));
  EXPECT_NE(test::ReadBytes(eaw() / "eaw.ini").find("[GRAPHICS]"), std::string::npos);
}

TEST_F(UnloadTest, ARefusedLoadLeavesTheFolderItWouldReplace) {
  // Patches that write past the end of eaw.exe: refused before anything changes.
  const std::string past_end = Ldr(0x300000, "X");
  test::WriteBytes(kex() / "A-Broken" / "bad.LDR", past_end);
  test::WriteBytes(kex() / "C-Broken" / "bad.LDR", past_end);
  s.reset();
  s = Start();
  for (const auto& [loaded, broken] :
       {std::pair{"A-Spitfire pack", "A-Broken"}, std::pair{"C-Set One", "C-Broken"}}) {
    Click(*s, loaded);
    std::string record = test::ReadBytes(kex() / "FoldersLoaded.txt");
    test::ThrowsWith<Refused>([&] { Click(*s, broken); }, {"bad.LDR", "nothing was patched"});
    EXPECT_TRUE(Loaded(*s, loaded)) << loaded;
    EXPECT_FALSE(Loaded(*s, broken));
    EXPECT_EQ(test::ReadBytes(kex() / "FoldersLoaded.txt"), record);
  }
  EXPECT_TRUE(fs::exists(eaw() / "planes.dat"));
  EXPECT_TRUE(fs::exists(eaw() / "sp09.3dz"));
}

TEST_F(UnloadTest, AFolderInTheGameNamedLikeAFileIsPassedOverAndTold) {
  Click(*s, "G-Cloud textures");
  fs::remove(eaw() / "clouds.tpc");
  fs::create_directories(eaw() / "clouds.tpc" / "inside");
  Click(*s, "G-Cloud textures");
  EXPECT_FALSE(Loaded(*s, "G-Cloud textures"));
  EXPECT_TRUE(fs::exists(eaw() / "clouds.tpc" / "inside"));
  ASSERT_FALSE(viewer.messages.empty());
  EXPECT_NE(viewer.messages.back().text.find("clouds.tpc"), std::string::npos);
}

TEST_F(UnloadTest, TheSelectorsOwnRecordIsNeverTakenFromAFolder) {
  test::WriteBytes(kex() / "G-Stray" / "LastKEXDir", "/somewhere/else\r\n");
  test::WriteBytes(kex() / "G-Stray" / "stray.tpc", "x");
  s.reset();
  s = Start();
  std::string last = test::ReadBytes(eaw() / "LastKEXDir");
  Click(*s, "G-Stray");
  EXPECT_EQ(test::ReadBytes(eaw() / "LastKEXDir"), last);
  EXPECT_TRUE(fs::exists(eaw() / "stray.tpc"));
  ASSERT_FALSE(viewer.messages.empty());
  EXPECT_NE(viewer.messages.back().text.find("LastKEXDir"), std::string::npos);
  Click(*s, "G-Stray");
  EXPECT_EQ(test::ReadBytes(eaw() / "LastKEXDir"), last);
}

TEST_F(UnloadTest, ACopyCutShortIsTakenOutWithTheWholeLoad) {
  {
    test::ScopedFault full(FsOp::kCopyMidway, "sp09.3dz", std::errc::no_space_on_device);
    test::ThrowsWith<KexError>([&] { Click(*s, "A-Spitfire pack"); }, {"sp09.3dz", "was undone"});
  }
  EXPECT_FALSE(Loaded(*s, "A-Spitfire pack"));
  EXPECT_FALSE(fs::exists(eaw() / "sp09.3dz"));
}

TEST_F(UnloadTest, AnUnloadThatFailsOnOneFileIsUndoneAndTheFolderStaysWhole) {
  Click(*s, "A-Spitfire pack");
  std::string exe = test::ReadBytes(eaw() / "eaw.exe");
  {
    test::ScopedFault busy(FsOp::kRemove, "sp2a.3dz", std::errc::device_or_resource_busy);
    test::ThrowsWith<KexError>([&] { Click(*s, "A-Spitfire pack"); }, {"sp2a.3dz", "was undone"});
  }
  EXPECT_TRUE(Loaded(*s, "A-Spitfire pack"));
  for (const char* there : {"sp09.3dz", "sp2a.3dz", "sp2acock.tpc"})
    EXPECT_TRUE(fs::exists(eaw() / there)) << there;
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), exe);
}

TEST_F(UnloadTest, TheEditorReadsPlanesDatAgainAfterALoad) {
  Click(*s, "C-Set One");
  s->airgrid().ShowSlot(3);
  Click(*s, "F-Alternative FMs");  // another planes.dat over the shown one
  s->airgrid().SetTypeFlag(0, !s->airgrid().check1()[0]);
  std::string before = test::ReadBytes(kex() / "F-Alternative FMs" / "planes.dat");
  std::string after = test::ReadBytes(eaw() / "planes.dat");
  ASSERT_EQ(before.size(), after.size());
  int changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
  EXPECT_EQ(changed, 1);
}

}  // namespace
}  // namespace kex
