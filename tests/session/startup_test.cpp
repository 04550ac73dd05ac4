// What start-up refuses, and what it does when the player changes library or runs two copies.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/instance_lock.h"
#include "session/locator.h"
#include "session/session_fixture.h"

namespace kex {
namespace {

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(dir)) names.push_back(e.path().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(SelectorTest, AFolderWithoutTheGameIsRefusedBeforeAnythingChanges) {
  fs::path home = dir / "home";
  for (const char* f : {"todo.txt", "photo.jpg", "backup.bak"}) test::WriteBytes(home / f, f);
  auto before = Entries(home);
  test::ThrowsWith<Refused>([&] { StartSession(home, kex(), viewer); }, {home.string(), "eaw.exe"});
  EXPECT_EQ(Entries(home), before);
  // The game's program in any letter case is enough.
  fs::rename(eaw() / "eaw.exe", eaw() / "EAW.EXE");
  EXPECT_TRUE(Start()->Ready());
}

TEST_F(SelectorTest, ARelativeLastLibraryIsTakenFromTheGameDirectory) {
  { Start(); }
  test::WriteBytes(eaw() / "LastKEXDir", "../KEX\r\n");
  Locator locator;
  ASSERT_TRUE(locator.Form_Load(eaw()));
  EXPECT_TRUE(SameDirectory(locator.Label1(), kex()));
  EXPECT_TRUE(locator.Command1Enabled());
}

TEST_F(SelectorTest, ASecondSessionOnTheSameGameChangesNothing) {
  auto first = Start();
  Click(*first, "G-Cloud textures");
  std::string record = test::ReadBytes(kex() / "FoldersLoaded.txt");
  test::RecordingViewer other;
  test::ThrowsWith<GameInUse>([&] { StartSession(eaw(), kex(), other); }, {"Another copy"});
  EXPECT_EQ(test::ReadBytes(kex() / "FoldersLoaded.txt"), record);
  first.reset();
  EXPECT_TRUE(Start()->Ready());
}

TEST_F(SelectorTest, AnotherLibraryWaitsUntilNewKexDirectoryTookTheLastOnesFoldersOut) {
  std::string plain = test::ReadBytes(eaw() / "eaw.exe");
  Click(*Start(), "E-Widescreen patch");
  Click(*Start(), "G-Cloud textures");
  std::string patched = test::ReadBytes(eaw() / "eaw.exe");
  ASSERT_NE(patched, plain);
  // A second library without a reference of its own.
  fs::path k2 = dir / "K2";
  fs::copy(kex(), k2, fs::copy_options::recursive);
  fs::remove(k2 / "eaw.exe");
  fs::remove(k2 / "eaw.exe.sum");
  fs::remove(k2 / "FoldersLoaded.txt");
  test::ThrowsWith<Refused>([&] { StartSession(eaw(), k2, viewer); },
                            {"E-Widescreen patch", "G-Cloud textures", "New KEX Directory"});
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), patched);
  EXPECT_TRUE(fs::exists(eaw() / "clouds.tpc"));
  EXPECT_FALSE(fs::exists(k2 / "FoldersLoaded.txt"));
  EXPECT_EQ(ReadLines(eaw() / "LastKEXDir"), std::vector<std::string>{DirText(kex())});

  Start()->Command9_Click();
  auto s = StartSession(eaw(), k2, viewer);
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), plain);
  EXPECT_EQ(test::ReadBytes(k2 / "eaw.exe"), plain);
  EXPECT_FALSE(fs::exists(eaw() / "clouds.tpc"));
}

TEST_F(SelectorTest, ALastKexDirNamingALibraryThatNeverServedTheGameChangesNothingThere) {
  Click(*Start(), "E-Widescreen patch");
  fs::path third = dir / "Third";
  fs::create_directories(third);
  test::WriteBytes(third / "linkscreen", "");
  WriteLines(eaw() / "LastKEXDir", {DirText(third)});
  fs::path k2 = dir / "K2";
  fs::create_directories(k2);
  test::WriteBytes(k2 / "linkscreen", "");
  test::WriteBytes(k2 / "kex.ini", "");
  auto s = StartSession(eaw(), k2, viewer);
  EXPECT_EQ(fs::directory_iterator(third)->path().filename(), "linkscreen");
  EXPECT_EQ(std::distance(fs::directory_iterator(third), fs::directory_iterator()), 1);
  EXPECT_FALSE(fs::exists(k2 / "eaw.exe"));  // the game's program is patched
  ASSERT_FALSE(viewer.messages.empty());
  bool told = false;
  for (const auto& m : viewer.messages)
    told = told || m.text.find("never served") != std::string::npos;
  EXPECT_TRUE(told);
}

TEST_F(SelectorTest, AGoneLibraryLeavesNoPatchedReference) {
  {
    auto s = Start();
    Click(*s, "E-Widescreen patch");
  }
  fs::path k2 = dir / "K2";
  fs::copy(kex(), k2, fs::copy_options::recursive);
  fs::remove(k2 / "eaw.exe");
  fs::remove(k2 / "eaw.exe.sum");
  test::WriteBytes(k2 / "FoldersLoaded.txt", "");
  fs::remove_all(kex());
  auto s = StartSession(eaw(), k2, viewer);
  EXPECT_FALSE(fs::exists(k2 / "eaw.exe"));
  ASSERT_FALSE(viewer.messages.empty());
  EXPECT_NE(viewer.messages.back().text.find("no reference copy"), std::string::npos);
}

TEST_F(SelectorTest, ARecordLineWithoutAFolderIsTold) {
  { Click(*Start(), "G-Cloud textures"); }
  fs::rename(kex() / "G-Cloud textures", kex() / "G-Clouds renamed");
  auto s = Start();
  ASSERT_EQ(s->UnknownRecordLines(), std::vector<std::string>{"G-Cloud textures"});
  EXPECT_NE(viewer.messages.back().text.find("G-Cloud textures"), std::string::npos);
}

}  // namespace
}  // namespace kex
