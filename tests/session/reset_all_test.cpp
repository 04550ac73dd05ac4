// "Reset All" on a bad day: files that cannot be deleted, a reference cut short, patched and
// linked game files.
#include <gtest/gtest.h>
#include <unistd.h>

#include "base/change.h"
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

// Reset All makes eaw.exe anew from the library's reference: a reference and a note that no
// longer agree refuse it before anything changes, the records included.
TEST_F(SelectorTest, ADamagedReferenceOrNoteRefusesResetAllWithNothingChanged) {
  struct Damage {
    const char* file;
    std::string (*bytes)(const std::string& good);
  };
  const Damage damages[] = {
      {kReferenceNoteFile,
       [](const std::string&) { return std::string("2097152 0000000000000000\r\n"); }},
      {"eaw.exe", [](const std::string& good) { return good.substr(0, good.size() / 3); }},
  };
  auto s = Start();
  Click(*s, "E-Widescreen patch");
  Click(*s, "A-Spitfire pack");
  for (const Damage& damage : damages) {
    std::string good = test::ReadBytes(kex() / damage.file);
    test::WriteBytes(kex() / damage.file, damage.bytes(good));
    auto before = Snapshot(dir.path());
    test::ThrowsWith<Refused>([&] { s->Command1_Click(); },
                              {"eaw.exe", "Reset All changed nothing"});
    EXPECT_EQ(Differences(Snapshot(dir.path()), before), std::vector<std::string>{}) << damage.file;
    EXPECT_TRUE(Loaded(*s, "E-Widescreen patch"));
    test::WriteBytes(kex() / damage.file, good);
  }
  s->Command1_Click();
  EXPECT_EQ(test::ReadBytes(eaw() / "LDRsLoaded.txt"), "");
}

// eaw.exe cannot be made anew: the folder whose patch is still in it stays loaded, in the
// record and in LDRsLoaded.txt, and the message says what was done and what was not.
TEST_F(SelectorTest, AProgramThatCannotBeMadeAnewKeepsItsPatchingFolderRecorded) {
  auto s = Start();
  std::string plain = test::ReadBytes(eaw() / "eaw.exe");
  for (const char* name : {"A-Spitfire pack", "E-Widescreen patch", "G-Cloud textures"})
    Click(*s, name);
  std::string patched = test::ReadBytes(eaw() / "eaw.exe");
  {
    test::ScopedFault full(FsOp::kWrite, "eaw.exe", std::errc::no_space_on_device);
    std::string text = test::ThrowsWith<KexError>(
        [&] { s->Command1_Click(); },
        {"Reset All unloaded 2 folders", "eaw.exe", "\"E-Widescreen patch\""});
    EXPECT_EQ(text.find("put back eaw.exe"), std::string::npos) << text;
  }
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), patched);
  EXPECT_FALSE(fs::exists(eaw() / "sp2a.3dz"));
  EXPECT_FALSE(fs::exists(eaw() / "clouds.tpc"));
  EXPECT_EQ(Record(), (std::vector<std::string>{"E-Widescreen patch", ""}));
  EXPECT_EQ(ReadLines(eaw() / "LDRsLoaded.txt"), std::vector<std::string>{"E-Widescreen patch"});
  s.reset();
  s = Start();
  EXPECT_TRUE(Loaded(*s, "E-Widescreen patch"));
  s->Command1_Click();
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), plain);
  EXPECT_EQ(test::ReadBytes(eaw() / "LDRsLoaded.txt"), "");
  EXPECT_FALSE(Loaded(*s, "E-Widescreen patch"));
}

// On a disk with no room the journal's first line fails: Reset All stops there, says so once,
// and leaves the game, the record and the library as they were.
TEST_F(SelectorTest, ResetAllOnAFullDiskSaysSoOnceAndChangesNothing) {
  auto s = Start();
  const char* folders[] = {"C-Set One", "E-Widescreen patch", "G-Cloud textures",
                           "A-Spitfire pack"};
  for (const char* name : folders) Click(*s, name);
  auto before = Snapshot(dir.path());
  std::string text;
  {
    test::FullDisk full;
    text = test::ThrowsWith<FileError>([&] { s->Command1_Click(); },
                                       {kJournalFile, "Reset All was undone"});
  }
  EXPECT_EQ(text.find(kJournalFile), text.rfind(kJournalFile)) << text;
  EXPECT_EQ(Differences(Snapshot(dir.path()), before), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(kex() / kJournalFolder));
  for (const char* name : folders) EXPECT_TRUE(Loaded(*s, name)) << name;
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
