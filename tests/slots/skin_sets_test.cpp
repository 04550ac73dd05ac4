// Skins.ini and the skin-set switch: which folder is which set, refusals that rename nothing,
// and a switch there and back that leaves every folder under its own name.
#include "slots/skin_sets.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/text_lines.h"
#include "slots/skin_grid.h"
#include "support/test_support.h"

namespace kex {
namespace {

// Gives a temporary KEX folder; Ini writes Skins.ini there, one line per entry.
class SkinSetsTest : public ::testing::Test {
 protected:
  fs::path kex() const { return dir / "KEX"; }
  void Ini(const std::vector<std::string>& lines) { WriteLines(kex() / "Skins.ini", lines); }
  test::TempDir dir;
};

// A line with no matching folder under KEX names the active set, because that set's skins sit in
// Skinfolder. A line whose folder exists goes to list8; "desert skins" on disk matches "Desert
// Skins", and the empty line lands in neither.
TEST_F(SkinSetsTest, ALineWithoutAFolderIsTheActiveSet) {
  fs::create_directories(kex() / "Skinfolder");
  fs::create_directories(kex() / "desert skins");
  Ini({"Original Skins", "", "Desert Skins"});  // found whatever its case
  SkinSets sets = ReadSkinSets(kex());
  EXPECT_EQ(sets.label48, "Original Skins");
  EXPECT_EQ(sets.list8, std::vector<std::string>{"Desert Skins"});
}

TEST_F(SkinSetsTest, TooManyLinesOrALineThatIsNoPlainNameIsRefused) {
  fs::create_directories(kex());
  // Exactly kMaxSkinSets lines are accepted; the message for one more names the count (52) and the
  // limit (51).
  std::vector<std::string> many(kMaxSkinSets, "set");
  Ini(many);
  EXPECT_NO_THROW(ReadSkinSets(kex()));
  many.push_back("one more");
  Ini(many);
  test::ThrowsWith<Refused>([&] { ReadSkinSets(kex()); }, {"52", "at most 51"});
  // Each line that is no plain folder name is refused with the line itself in the message.
  for (const char* bad : {"..", ".", "../elsewhere", "a\\b"}) {
    Ini({"Original Skins", bad});
    test::ThrowsWith<Refused>([&] { ReadSkinSets(kex()); }, {bad, "plain folder name"});
  }
}

TEST_F(SkinSetsTest, SwitchThereAndBackLeavesEveryFolderUnderItsName) {
  test::WriteBytes(kex() / "Skinfolder" / "A-1 orig" / "a.tpc", "o");
  test::WriteBytes(kex() / "Desert" / "A-1 sand" / "a.tpc", "d");
  Ini({"Original", "Desert"});
  // The switch renames Skinfolder to the active set's name and the chosen set's folder to
  // Skinfolder.
  SwitchSkinSet(kex(), "Original", "Desert");
  EXPECT_TRUE(fs::exists(kex() / "Skinfolder" / "A-1 sand"));
  EXPECT_TRUE(fs::exists(kex() / "Original" / "A-1 orig"));
  // Desert's folder no longer exists, so Skins.ini now reads Desert as the active set and Original
  // as a choice.
  SkinSets sets = ReadSkinSets(kex());
  EXPECT_EQ(sets.label48, "Desert");
  SwitchSkinSet(kex(), sets.label48, sets.list8.at(0));
  EXPECT_TRUE(fs::exists(kex() / "Skinfolder" / "A-1 orig"));
  EXPECT_TRUE(fs::exists(kex() / "Desert" / "A-1 sand"));
  // After the way back, Original lives in Skinfolder again and no folder of its name is left.
  EXPECT_FALSE(fs::exists(kex() / "Original"));
}

// Each case must be refused before the first rename. Names are checked without regard to case
// ("skinfolder", "autoscripts"), the game's own folder names are refused as the active or the
// chosen set, and a folder holding eaw.exe counts as a game directory.
TEST_F(SkinSetsTest, RefusedSwitchesRenameNothing) {
  fs::create_directories(kex() / "Skinfolder" / "A-1 orig");
  fs::create_directories(kex() / "Desert");
  fs::create_directories(kex() / "Taken");
  fs::create_directories(kex() / "Autoscripts");
  test::WriteBytes(kex() / "Old EAW" / "eaw.exe", "exe");
  struct Case {
    const char* active;
    const char* chosen;
    const char* says;
  };
  const Case cases[] = {
      {"", "Desert", "names no active skin set"},
      {"Taken", "Desert", "already holds \"Taken\""},
      {"Original", "Missing", "no skin set folder \"Missing\""},
      {"Original", "skinfolder", "active skin folder itself"},
      {"..", "Desert", "plain folder name"},
      // The game's own folders and game directories are no skin sets, whatever Skins.ini says.
      {"Original", "autoscripts", "\"autoscripts\" is one of the game's own folders"},
      {"gups", "Desert", "\"gups\" is one of the game's own folders"},
      {"Savedata", "Desert", "own folders"},
      {"Original", "Old EAW", "holds eaw.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    test::ThrowsWith<Refused>([&] { SwitchSkinSet(kex(), c.active, c.chosen); }, {c.says});
  }
  EXPECT_TRUE(fs::exists(kex() / "Skinfolder" / "A-1 orig"));
  EXPECT_TRUE(fs::exists(kex() / "Desert"));
  // All folders are listed as they were, and none named Original was created.
  EXPECT_EQ(ListFolders(kex()),
            (std::vector<std::string>{"Autoscripts", "Desert", "Old EAW", "Skinfolder", "Taken"}));
}

// The first rename (Skinfolder to Original) succeeds and the second (Desert to Skinfolder) fails.
// The first is then undone, and the error is a FileError rather than a refusal.
TEST_F(SkinSetsTest, ASecondRenameThatFailsTakesTheFirstBack) {
  fs::create_directories(kex() / "Skinfolder" / "A-1 orig");
  fs::create_directories(kex() / "Desert");
  {
    test::ScopedFault busy(FsOp::kRename, "Desert", std::errc::permission_denied);
    test::ThrowsWith<FileError>([&] { SwitchSkinSet(kex(), "Original", "Desert"); }, {"Desert"});
  }
  EXPECT_TRUE(fs::exists(kex() / "Skinfolder" / "A-1 orig"));
  EXPECT_TRUE(fs::exists(kex() / "Desert"));
  EXPECT_FALSE(fs::exists(kex() / "Original"));
}

// The grid's List8: the new set's skins are listed and the lists read Skins.ini again.
TEST_F(SkinSetsTest, GridSwitchRefreshesTheRowsAndTheLists) {
  // Counts SkinsChanged calls; the other hooks do nothing.
  struct NoHooks : SkinGridHooks {
    void SkinsChanged() override { ++changed; }
    void SkinHovered(const std::string&) override {}
    bool AddingLinkedSkins() override { return false; }
    void AddLinkedSkin(const std::string&) override {}
    void ClearLinkedSkins() override {}
    int changed = 0;
  } hooks;
  fs::create_directories(dir / "EAW");
  test::WriteBytes(kex() / "Skinfolder" / "A-1 orig" / "a.tpc", "o");
  test::WriteBytes(kex() / "Desert" / "A-2 sand" / "b.tpc", "d");
  Ini({"Original", "Desert"});
  test::TestState t(dir / "EAW", kex());
  SkinGrid grid(t.state, hooks);
  grid.Fill();
  ASSERT_EQ(grid.List8(), std::vector<std::string>{"Desert"});
  // Clicking a set switches to it, refills the rows from the new Skinfolder and reads Skins.ini
  // again for Label48 and List8.
  grid.List8_Click(0);
  ASSERT_EQ(grid.rows().size(), 1u);
  EXPECT_EQ(grid.rows()[0].name, "A-2 sand");
  EXPECT_EQ(grid.Label48(), "Desert");
  EXPECT_EQ(grid.List8(), std::vector<std::string>{"Original"});
  EXPECT_EQ(hooks.changed, 1);
  // A Skins.ini that names no active set: the switch is refused before anything moves.
  Ini({"Original"});
  // After the switch the Original folder exists, so every line of this Skins.ini has a folder and
  // none names an active set.
  grid.Fill();
  EXPECT_EQ(grid.Label48(), "");
  test::ThrowsWith<Refused>([&] { grid.List8_Click(0); }, {"no active skin set"});
  // The refused switch left the old skins in place under Original.
  EXPECT_TRUE(fs::exists(kex() / "Original" / "A-1 orig"));
}

}  // namespace
}  // namespace kex
