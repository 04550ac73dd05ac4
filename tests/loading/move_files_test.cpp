/*
 * Tests how MoveIn and MoveOut route a folder's files into the game, take them back out, and fail
 * without leaving work half done. RouteFile picks each file's destination from its name in any
 * case and from the m flag. The fixture keeps a copy of eaw.exe in the KEX folder as the reference
 * that unloading needs. Other tests cover carrying saved games back from a Q folder on unload, and
 * CleanUp moving loose add-on files aside.
 */
#include "loading/move_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/errors.h"
#include "support/test_support.h"

namespace kex {
namespace {

using test::PatternBytes;
using test::ReadBytes;
using test::WriteBytes;

TEST(RouteFileTest, RoutesByNameWhateverItsCase) {
  struct Case {
    const char* name;
    bool m_flag;
    Route route;
  };
  // Routing depends on the whole name, not only the extension. Contents.Txt stays while notes.txt
  // goes to the top level, and a.tab stays while a bare "TAB" goes to the top. The m flag moves
  // .dat files from the top level to Savedata but leaves .bgm in Music.
  const Case cases[] = {
      {"Mission1.msn", false, Route::kSavedata},
      {"game.SVE", false, Route::kSavedata},
      {"tune.bgm", false, Route::kMusic},
      {"tune.bgm", true, Route::kMusic},
      {"plane.dat", false, Route::kTop},
      {"plane.dat", true, Route::kSavedata},
      {"x.ldr", false, Route::kPatch},
      {"X.LDR", true, Route::kPatch},
      {"readme.jpg", false, Route::kStay},
      {"Contents.Txt", false, Route::kStay},
      {"MyPic", false, Route::kStay},
      {"ecaplanes.dat", false, Route::kStay},
      {"LoadoutOffsets", false, Route::kStay},
      {"a.tab", false, Route::kStay},
      {"TAB", false, Route::kTop},
      {"run.bat", false, Route::kStay},
      {"skin.PCX", false, Route::kStay},
      {"notes.txt", false, Route::kTop},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RouteFile(c.name, c.m_flag), c.route) << c.name << " m=" << c.m_flag;
}

class MoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(eaw() / "Savedata");
    fs::create_directories(eaw() / "Music");
    exe = PatternBytes(8192, 9);
    WriteBytes(eaw() / "eaw.exe", exe);
    // The copy in the KEX folder is the reference. Removing it makes MoveOut refuse, as tested
    // below.
    WriteBytes(kex() / "eaw.exe", exe);
  }
  fs::path eaw() const { return dir / "EAW"; }
  fs::path kex() const { return dir / "KEX"; }
  fs::path Folder(const std::string& name, const std::vector<std::string>& files) {
    fs::path f = kex() / name;
    fs::create_directories(f);
    for (const auto& n : files) WriteBytes(f / n, "data of " + n);
    return f;
  }
  test::TempDir dir;
  test::TestState test_state{eaw(), kex()};
  const SessionState& ctx = test_state.state;
  test::RecordingViewer& viewer = test_state.viewer;
  std::string exe;
};

TEST_F(MoveTest, LoadRoutesFilesAndUnloadTakesThemOut) {
  fs::path f = Folder("A-Pack", {"Mission1.msn", "game.sve", "tune.bgm", "readme.jpg",
                                 "contents.txt", "MyPic", "plane.dat"});
  auto copied = MoveIn(ctx, f, false);
  // Of the seven files, four are copied. readme.jpg, contents.txt and MyPic stay in the folder.
  EXPECT_EQ(copied.size(), 4u);
  EXPECT_EQ(ReadBytes(eaw() / "Savedata" / "Mission1.msn"), "data of Mission1.msn");
  EXPECT_TRUE(fs::exists(eaw() / "Savedata" / "game.sve"));
  EXPECT_TRUE(fs::exists(eaw() / "Music" / "tune.bgm"));
  EXPECT_TRUE(fs::exists(eaw() / "plane.dat"));
  for (const char* stays : {"readme.jpg", "contents.txt", "MyPic"})
    EXPECT_FALSE(fs::exists(eaw() / stays)) << stays;
  EXPECT_EQ(viewer.captions.back(), "KEX Selector");

  viewer.captions.clear();
  MoveOut(ctx, f);
  EXPECT_FALSE(fs::exists(eaw() / "plane.dat"));
  EXPECT_FALSE(fs::exists(eaw() / "Music" / "tune.bgm"));
  EXPECT_FALSE(fs::exists(eaw() / "Savedata" / "Mission1.msn"));
  // Taken out of where the load put it.
  EXPECT_FALSE(fs::exists(eaw() / "Savedata" / "game.sve"));
  // While taking files out, the caption reads "Removing …" and ends in a closing parenthesis. It
  // goes back to the selector's title when done.
  EXPECT_NE(std::find_if(viewer.captions.begin(), viewer.captions.end(),
                         [](const std::string& c) {
                           return c.rfind("Removing ", 0) == 0 && c.back() == ')';
                         }),
            viewer.captions.end());
  EXPECT_EQ(viewer.captions.back(), "KEX Selector");
}

TEST_F(MoveTest, LoadOverwritesAnExistingFileWhateverTheCaseOfItsName) {
  WriteBytes(eaw() / "PLANES.DAT", "old");
  fs::path f = Folder("C-Set", {"planes.dat"});
  MoveIn(ctx, f, false);
  EXPECT_EQ(ReadBytes(eaw() / "PLANES.DAT"), "data of planes.dat");
  // The existing upper-case name is written to, not a second file in lower case. Unloading then
  // deletes it, so "old" is not brought back.
  EXPECT_FALSE(test::HasExactName(eaw(), "planes.dat"));
  MoveOut(ctx, f);
  EXPECT_FALSE(fs::exists(eaw() / "PLANES.DAT"));
}

TEST_F(MoveTest, MFolderGoesToSavedataAndComesOutOfItNotOutOfTheTopLevel) {
  WriteBytes(eaw() / "desert.dat", "the player's own");
  fs::path f = Folder("m-Missions", {"desert.dat", "b.msn", "c.sve"});
  MoveIn(ctx, f, true);
  EXPECT_TRUE(fs::exists(eaw() / "Savedata" / "desert.dat"));
  // The m folder's desert.dat goes to Savedata only, so the player's top-level file with the same
  // name is untouched on both the load and the unload.
  EXPECT_EQ(ReadBytes(eaw() / "desert.dat"), "the player's own");
  MoveOut(ctx, f);
  EXPECT_EQ(ReadBytes(eaw() / "desert.dat"), "the player's own");
  for (const char* gone : {"desert.dat", "b.msn", "c.sve"})
    EXPECT_FALSE(fs::exists(eaw() / "Savedata" / gone)) << gone;
}

TEST_F(MoveTest, LoadingTheGameDirectoryItselfDoesNothing) {
  WriteBytes(eaw() / "x.ldr", std::string("\x00\x00\x00\x01\x00\x00zz", 8));
  // The x.ldr inside the game directory is not applied, and MoveOut does not remove it.
  EXPECT_TRUE(MoveIn(ctx, eaw(), false).empty());
  EXPECT_EQ(ReadBytes(eaw() / "eaw.exe"), exe);
  MoveOut(ctx, eaw());
  EXPECT_TRUE(fs::exists(eaw() / "x.ldr"));
}

TEST_F(MoveTest, BadPatchStopsTheLoadBeforeAnyFileIsCopied) {
  fs::path f = Folder("E-Patch", {"a.dat"});
  WriteBytes(f / "zz.LDR", std::string("\x00\x00\x10\x05\x00\x10zzzzzz", 12));  // past eaw.exe
  EXPECT_THROW(MoveIn(ctx, f, false), Refused);
  EXPECT_FALSE(fs::exists(eaw() / "a.dat"));
  EXPECT_EQ(ReadBytes(eaw() / "eaw.exe"), exe);
}

TEST_F(MoveTest, FailedCopyStopsAndListsWhatWasCopied) {
  fs::path f = Folder("A-Pack", {"a.dat", "b.dat", "c.dat"});
  // The copy of b.dat fails with a full disk. The test relies on copies running a, b, c, so only
  // a.dat is done, and c.dat is never tried.
  test::ScopedFault full(FsOp::kCopy, "b.dat", std::errc::no_space_on_device);
  try {
    MoveIn(ctx, f, false);
    FAIL() << "not stopped";
  } catch (const LoadStopped& e) {
    EXPECT_EQ(e.copied(), std::vector<std::string>{"a.dat"});
    std::string what = e.what();
    EXPECT_NE(what.find("b.dat"), std::string::npos);
    EXPECT_NE(what.find("a.dat"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(eaw() / "c.dat"));
}

TEST_F(MoveTest, UnloadWithoutReferenceExeChangesNothing) {
  fs::path f = Folder("E-Patch", {"a.dat"});
  WriteBytes(f / "p.ldr", std::string("\x10\x00\x00\x11\x00\x00"
                                      "AB",
                                      8));
  MoveIn(ctx, f, false);
  std::string patched = ReadBytes(eaw() / "eaw.exe");
  fs::remove(kex() / "eaw.exe");
  // Throws before removing a.dat or reverting the patch, so the game stays as loaded.
  EXPECT_THROW(MoveOut(ctx, f), FileError);
  EXPECT_TRUE(fs::exists(eaw() / "a.dat"));
  EXPECT_EQ(ReadBytes(eaw() / "eaw.exe"), patched);
}

TEST_F(MoveTest, UnloadingAQFolderCarriesEverySavedGameBack) {
  fs::path f = Folder("Q-Campaign", {"c.msn"});
  WriteBytes(f / "old.sve", "stale");
  WriteBytes(eaw() / "Savedata" / "old.sve", "played");
  WriteBytes(eaw() / "Savedata" / "other.SVE", "mine");
  WriteBytes(eaw() / "Savedata" / "keep.dat", "x");
  // MoveOut runs without a MoveIn here. Every .sve in Savedata, in any case, replaces the folder's
  // copy or is added to it. keep.dat is not a saved game and stays.
  MoveOut(ctx, f);
  EXPECT_EQ(ReadBytes(f / "old.sve"), "played");
  EXPECT_EQ(ReadBytes(f / "other.SVE"), "mine");
  EXPECT_FALSE(fs::exists(eaw() / "Savedata" / "old.sve"));
  EXPECT_TRUE(fs::exists(eaw() / "Savedata" / "keep.dat"));
}

TEST_F(MoveTest, ASavedGameCarriedBackNeverReachesAFileLinkedIntoTheFolder) {
  fs::path f = Folder("Q-Campaign", {"c.msn"});
  WriteBytes(dir / "outside.sve", "not the library's");
  std::error_code ec;
  // The folder's old.sve becomes a second name for outside.sve. Writing through it would change
  // the outside file too.
  fs::create_hard_link(dir / "outside.sve", f / "old.sve", ec);
  if (ec) GTEST_SKIP() << "no hard links here: " << ec.message();
  WriteBytes(eaw() / "Savedata" / "old.sve", "played");
  MoveOut(ctx, f);
  EXPECT_EQ(ReadBytes(f / "old.sve"), "played");
  // The folder's old.sve now holds "played" while the outside file keeps its bytes, so the
  // carried-back file replaced the link instead of writing into it.
  EXPECT_EQ(ReadBytes(dir / "outside.sve"), "not the library's");
}

TEST_F(MoveTest, CleanUpMovesLooseAddOnFilesAsideOnly) {
  for (const char* n : {"planes.dat", "pnames.str", "notes.txt", "hof.DaT", "CHATLINE.TXT",
                        "dsg.ico", "eaw.exe", "eaw.ini", "data.cat", "mypic", "x.FLT", "extra.spt"})
    WriteBytes(eaw() / n, "x");
  WriteBytes(eaw() / "Savedata" / "a.dat", "x");
  MovedAside moved = CleanUp(ctx);
  // Of the twelve top-level files, five are moved. The game's own files and names such as hof.DaT,
  // CHATLINE.TXT and extra.spt stay. Files in Savedata are not touched.
  EXPECT_EQ(moved.moved, 5u);
  EXPECT_EQ(moved.folder.parent_path(), kex() / "Kept aside");
  for (const char* gone : {"planes.dat", "pnames.str", "notes.txt", "mypic", "x.FLT"}) {
    EXPECT_FALSE(fs::exists(eaw() / gone)) << gone;
    EXPECT_EQ(ReadBytes(moved.folder / gone), "x") << gone;
  }
  // With nothing left to move, no folder is made and the path comes back empty.
  EXPECT_TRUE(CleanUp(ctx).folder.empty());  // nothing left: no empty dated folder
  for (const char* kept : {"hof.DaT", "CHATLINE.TXT", "dsg.ico", "eaw.exe", "eaw.ini", "data.cat",
                           "extra.spt", "Savedata/a.dat"})
    EXPECT_TRUE(fs::exists(eaw() / kept)) << kept;
}

}  // namespace
}  // namespace kex
