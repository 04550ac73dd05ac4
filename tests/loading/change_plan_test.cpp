/*
 * Tests the plans that say, line by line, what loading or unloading a library folder would do to
 * the game folder. The setup lays out a game folder with a zero-filled program, an upper-case
 * planes file and a Savedata folder, next to an empty library. Loaded copies sets' files into the
 * game folder as if they were loaded, then builds the LoadedState that the plan functions read.
 * Plans are turned into tab-separated text for comparison: overwrites name the owner whose file is
 * replaced, patch overlaps name the shared byte range, and whatever a load or unload would refuse
 * appears as a "refused" line.
 */
#include "loading/change_plan.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kex {
namespace {

using test::LdrRecord;
using test::WriteBytes;

// One line per plan entry: its kind, then each field after a tab.
std::string Text(const std::vector<PlanLine>& plan) {
  std::string text;
  for (const auto& line : plan) {
    text += line.kind;
    for (const auto& field : line.fields) text += "\t" + field;
    text += "\n";
  }
  return text;
}

class ChangePlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(eaw() / "eaw.exe", std::string(0x4000, '\0'));
    WriteBytes(eaw() / "PLANES.DAT", "the game's");
    fs::create_directories(eaw() / "Savedata");
    fs::create_directories(kex());
  }
  fs::path eaw() const { return dir / "EAW"; }
  fs::path kex() const { return dir / "KEX"; }
  fs::path Folder(const std::string& name) const { return kex() / name; }
  // The game as loading `names` in order made it (their files copied in, as a load copies).
  LoadedState Loaded(const std::vector<std::string>& names) {
    std::vector<fs::path> folders;
    for (const auto& name : names) {
      folders.push_back(Folder(name));
      // Each file goes to the place ReadFolderContents assigns it under the game folder.
      for (const auto& file : ReadFolderContents(Folder(name)).files) {
        fs::path to = PlaceDir(eaw(), file.place) / file.name;
        fs::remove(to);  // MinGW's copy_file does not replace a file
        fs::copy_file(Folder(name) / file.name, to);
        // Each copy then matches its library file in both bytes and write time until a test edits
        // it.
        fs::last_write_time(to, fs::last_write_time(Folder(name) / file.name));
      }
    }
    return LoadedState(eaw(), kex(), folders);
  }
  test::TempDir dir;
};

TEST_F(ChangePlanTest, ALoadSaysWhatItAddsAndWhoseFilesItWritesOverWhateverTheirCase) {
  WriteBytes(Folder("G-One") / "clouds.tpc", "1");
  WriteBytes(Folder("G-Two") / "Clouds.TPC", "2");
  WriteBytes(Folder("G-Two") / "planes.dat", "2");
  WriteBytes(Folder("G-Two") / "raid.msn", "2");
  WriteBytes(Folder("G-Two") / "tune.bgm", "2");
  WriteBytes(Folder("G-Two") / "readme.jpg", "stays behind");
  LoadedState state = Loaded({"G-One"});
  // Names are matched without case: Clouds.TPC overwrites G-One's clouds.tpc, and planes.dat
  // replaces the game's PLANES.DAT. .msn and .bgm files go to Savedata and Music, and readme.jpg
  // gets no line.
  EXPECT_EQ(Text(PlanLoad(state, ReadFolderContents(Folder("G-Two")))),
            "overwrite\ttop\tClouds.TPC\tG-One\n"
            "overwrite\ttop\tplanes.dat\tthe game\n"
            "add\tSavedata\traid.msn\n"
            "add\tMusic\ttune.bgm\n");
  EXPECT_TRUE(TouchesLoaded(state, ReadFolderContents(Folder("G-Two"))));
  // With nothing loaded the same folder touches nothing loaded, even though it still replaces the
  // game's planes file.
  EXPECT_FALSE(TouchesLoaded(Loaded({}), ReadFolderContents(Folder("G-Two"))));
}

TEST_F(ChangePlanTest, PatchesThatShareBytesAreNamedWithTheSharedRanges) {
  WriteBytes(Folder("E-Wide") / "wide.LDR",
             LdrRecord(0x1000, "AAAA") + LdrRecord(0x2000, std::string(16, 'A')));
  WriteBytes(Folder("G-Gauges") / "gauges.ldr",
             LdrRecord(0x1002, "BBBB") + LdrRecord(0x3000, "BB"));
  WriteBytes(Folder("G-Apart") / "apart.ldr", LdrRecord(0x0100, "CC"));
  LoadedState state = Loaded({"E-Wide"});
  // wide.LDR covers 0x1000-0x1003 and gauges.ldr covers 0x1002-0x1005, so only 0x1002-0x1003 is
  // shared; the 0x2000 and 0x3000 records do not meet.
  EXPECT_EQ(Text(PlanLoad(state, ReadFolderContents(Folder("G-Gauges")))),
            "patch-overlap\tgauges.ldr\t0x001002-0x001003\tE-Wide\twide.LDR\n");
  EXPECT_EQ(Text(PlanLoad(state, ReadFolderContents(Folder("G-Apart")))), "");
  // A loaded folder's own program stands behind every byte.
  WriteBytes(Folder("E-Own") / "EAW.EXE", std::string(0x4000, 'E'));
  // The line names the program eaw.exe, although E-Own holds it as EAW.EXE.
  EXPECT_EQ(Text(PlanLoad(Loaded({"E-Own"}), ReadFolderContents(Folder("G-Apart")))),
            "patch-overlap\tapart.ldr\t0x000100-0x000101\tE-Own\teaw.exe\n");
  // LoadedConflicts reports the same overlap between two loaded sets, with the later set named
  // first.
  EXPECT_EQ(Text(LoadedConflicts(Loaded({"E-Wide", "G-Gauges"}))),
            "patch-overlap\tG-Gauges\tgauges.ldr\tE-Wide\twide.LDR\t0x001002-0x001003\n");
}

TEST_F(ChangePlanTest, WhatALoadWouldRefuseIsSaidNotThrown) {
  // Only 8 bytes of the record are kept, so the patch cannot be read, and the plan opens with a
  // refused line naming it.
  WriteBytes(Folder("E-Cut") / "cut.LDR", LdrRecord(0x1000, "AAAA").substr(0, 8));
  std::string damaged = Text(PlanLoad(Loaded({}), ReadFolderContents(Folder("E-Cut"))));
  EXPECT_EQ(damaged.rfind("refused\t", 0), 0u) << damaged;
  EXPECT_NE(damaged.find("cut.LDR"), std::string::npos) << damaged;
  // A folder that is not in the library is refused by name.
  EXPECT_EQ(Text(PlanLoad(Loaded({}), ReadFolderContents(Folder("G-Gone")))),
            "refused\tthe folder \"G-Gone\" is not in the library\n");
}

TEST_F(ChangePlanTest, AnUnloadSaysWhatGoesWhatComesBackAndFromWhom) {
  WriteBytes(Folder("G-One") / "clouds.tpc", "1");
  WriteBytes(Folder("G-One") / "one.ldr", LdrRecord(0x1000, "AAAA"));
  WriteBytes(Folder("G-Two") / "clouds.tpc", "2");
  WriteBytes(Folder("G-Two") / "planes.dat", "2");
  WriteBytes(Folder("G-Two") / "own.tpc", "2");
  WriteBytes(Folder("G-Two") / "two.ldr", LdrRecord(0x1002, "BBBB"));
  WriteBytes(kex() / "Kept aside" / "Game originals" / "Top" / "planes.dat", "the game's");
  LoadedState state = Loaded({"G-One", "G-Two"});
  // Unloading G-Two deletes each of its files and puts back the copy of the owner below it:
  // G-One's clouds.tpc, and the game's original planes.dat from the kept-aside folder. Its patch
  // range 0x1002-0x1005 is restored, and the 0x1002-0x1003 part that G-One also patches is put
  // back from G-One.
  EXPECT_EQ(Text(PlanUnload(state, "G-Two")),
            "delete\ttop\tclouds.tpc\n"
            "put-back\ttop\tclouds.tpc\tG-One\n"
            "delete\ttop\town.tpc\n"
            "delete\ttop\tplanes.dat\n"
            "put-back\ttop\tplanes.dat\tthe game's original\n"
            "restore\ttwo.ldr\t0x001002-0x001005\n"
            "put-back\ttop\teaw.exe 0x001002-0x001003\tG-One\n");
  EXPECT_EQ(Text(PlanUnload(state, "G-Three")), "refused\tthe folder \"G-Three\" is not loaded\n");
  // A file the player changed since the load is kept aside; planes.dat is the selector's to
  // rewrite, and clouds.tpc is no longer G-One's copy.
  WriteBytes(eaw() / "own.tpc", "edited");
  WriteBytes(eaw() / "planes.dat", "switched");
  std::string plan = Text(PlanUnload(state, "G-Two"));
  // own.tpc now differs from what was loaded, so it is kept instead of deleted, while planes.dat
  // is deleted anyway.
  EXPECT_NE(plan.find("keep\ttop\town.tpc\tchanged since the load\n"), std::string::npos) << plan;
  EXPECT_NE(plan.find("delete\ttop\tplanes.dat\n"), std::string::npos) << plan;
  EXPECT_EQ(plan.find("delete\ttop\town.tpc"), std::string::npos) << plan;
  // After it, a plan sees the game as the unload leaves it.
  LoadedState after = state.Without("G-Two");
  EXPECT_EQ(after.Owner(Place::kTop, "CLOUDS.TPC"), "G-One");
  EXPECT_EQ(after.Owner(Place::kTop, "OWN.TPC"), "");
  EXPECT_EQ(after.Owner(Place::kTop, "PLANES.DAT"), "the game");
  // LoadedConflicts lists the file both sets hold and the patch bytes both write.
  EXPECT_EQ(Text(LoadedConflicts(state)),
            "file\ttop\tclouds.tpc\tG-Two\tG-One\n"
            "patch-overlap\tG-Two\ttwo.ldr\tG-One\tone.ldr\t0x001002-0x001003\n");
}

}  // namespace
}  // namespace kex
