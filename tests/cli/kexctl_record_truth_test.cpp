// The record is the truth of the game, end to end: the order folders and skins were loaded in
// survives restarts and decides whose copy is in the game; a file the game or the player changed
// after a load is theirs; saved games that were there before a load stay the player's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/text_lines.h"
#include "cli/kexctl_fixture.h"
#include "support/test_support.h"

namespace kex {
namespace {

class KexctlRecordTruthTest : public KexctlFixture {
 protected:
  // A folder of the library holding `files` (name, content).
  void AddFolder(const std::string& name,
                 const std::vector<std::pair<std::string, std::string>>& files) {
    fs::create_directories(kex() / name);
    for (const auto& [file, content] : files) test::WriteBytes(kex() / name / file, content);
  }
  std::string Game(const fs::path& relative) { return test::ReadBytes(eaw() / relative); }
  std::vector<std::string> Record() { return ReadLines(kex() / "FoldersLoaded.txt"); }
  // The one folder "Kept aside/Changed ..." of the library.
  fs::path ChangedFolder() {
    fs::path found;
    for (const auto& entry : fs::directory_iterator(kex() / "Kept aside"))
      if (entry.path().filename().string().rfind("Changed ", 0) == 0) {
        EXPECT_TRUE(found.empty()) << "two folders of changed files";
        found = entry.path();
      }
    return found;
  }
};

TEST_F(KexctlRecordTruthTest, TheLoadOrderSurvivesRestartsAndEveryAnswerFollowsIt) {
  AddFolder("N-Merlin pack", {{"sound.cat", "merlin"}});
  AddFolder("N-DB605 roar", {{"sound.cat", "db605 roar"}});
  // Loaded against grid order, each in a start of its own.
  ASSERT_EQ(Run("load 'N-Merlin pack'").status, 0);
  ASSERT_EQ(Run("load 'N-DB605 roar'").status, 0);
  EXPECT_EQ(Game("sound.cat"), "db605 roar");
  EXPECT_EQ(Record(), (std::vector<std::string>{"N-Merlin pack", "N-DB605 roar", ""}));

  Result conflicts = Run("conflicts");
  EXPECT_NE(conflicts.out.find("file\ttop\tsound.cat\tN-DB605 roar\tN-Merlin pack"),
            std::string::npos)
      << conflicts.out;
  Result verify = Run("verify");
  EXPECT_EQ(verify.status, 0) << verify.out << verify.err;

  // A script saved now gives the same game back after a reset.
  ASSERT_EQ(Run("script save Engines").status, 0);
  ASSERT_EQ(Run("reset").status, 0);
  ASSERT_EQ(Run("script run Engines").status, 0);
  EXPECT_EQ(Game("sound.cat"), "db605 roar");
  EXPECT_EQ(Run("verify").status, 0);

  // Unloading the copy in the game puts back the one loaded before it.
  ASSERT_EQ(Run("unload 'N-DB605 roar'").status, 0);
  EXPECT_EQ(Game("sound.cat"), "merlin");
}

TEST_F(KexctlRecordTruthTest, SkinsAreRecordedInTheOrderTheyWereLoaded) {
  ASSERT_EQ(Run("skin load 'A-9 Hurricane night fighter'").status, 0);
  ASSERT_EQ(Run("skin load 'A-16 Bf 109E JG 26'").status, 0);
  ASSERT_EQ(Run("status").status, 0);  // a restart reads the record and writes it again
  ASSERT_EQ(Run("load 'G-Cloud textures'").status, 0);
  std::vector<std::string> record = Record();
  auto at = [&](const std::string& name) {
    return std::find(record.begin(), record.end(), name) - record.begin();
  };
  EXPECT_LT(at("A-9 Hurricane night fighter"), at("A-16 Bf 109E JG 26"));
  EXPECT_LT(at("A-16 Bf 109E JG 26"), static_cast<std::ptrdiff_t>(record.size()));
}

TEST_F(KexctlRecordTruthTest, AFileChangedSinceTheLoadIsKeptAsideByUnloadAndResetAll) {
  AddFolder("N-Pilots", {{"pilots.dat", "roster"}, {"setup.cfg", "cfg"}, {"camp.sve", "c0"}});
  ASSERT_EQ(Run("load N-Pilots").status, 0);
  test::WriteBytes(eaw() / "setup.cfg", "cfg edited");      // the player
  test::WriteBytes(eaw() / "Savedata" / "camp.sve", "c1");  // the game, same size

  Result plan = Run("plan --unload N-Pilots");
  EXPECT_NE(plan.out.find("keep\ttop\tsetup.cfg\tchanged since the load"), std::string::npos)
      << plan.out;
  EXPECT_NE(plan.out.find("keep\tSavedata\tcamp.sve"), std::string::npos) << plan.out;
  EXPECT_NE(plan.out.find("delete\ttop\tpilots.dat"), std::string::npos) << plan.out;

  Result unload = Run("unload N-Pilots");
  ASSERT_EQ(unload.status, 0) << unload.err;
  EXPECT_TRUE(unload.Says("setup.cfg")) << unload.err;
  EXPECT_FALSE(fs::exists(eaw() / "setup.cfg"));
  EXPECT_FALSE(fs::exists(eaw() / "pilots.dat"));
  fs::path kept = ChangedFolder();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(test::ReadBytes(kept / "setup.cfg"), "cfg edited");
  EXPECT_EQ(test::ReadBytes(kept / "Savedata" / "camp.sve"), "c1");
  EXPECT_FALSE(fs::exists(kept / "pilots.dat"));  // untouched: deleted as before
  fs::remove_all(kept);

  ASSERT_EQ(Run("load N-Pilots").status, 0);
  test::WriteBytes(eaw() / "pilots.dat", "roster, two more");
  Result reset = Run("reset");
  ASSERT_EQ(reset.status, 0) << reset.err;
  EXPECT_TRUE(reset.Says("pilots.dat")) << reset.err;
  kept = ChangedFolder();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(test::ReadBytes(kept / "pilots.dat"), "roster, two more");
  EXPECT_FALSE(fs::exists(eaw() / "pilots.dat"));
  EXPECT_FALSE(fs::exists(eaw() / "setup.cfg"));
}

TEST_F(KexctlRecordTruthTest, SavedGamesFromBeforeALoadStayInTheGame) {
  fs::create_directories(eaw() / "Savedata");
  test::WriteBytes(eaw() / "Savedata" / "my career.sve", "mine");
  // A complete set at Reset All.
  ASSERT_EQ(Run("load 'C-Set One'").status, 0);
  test::WriteBytes(eaw() / "Savedata" / "set career.sve", "written while loaded");
  Result reset = Run("reset");
  ASSERT_EQ(reset.status, 0) << reset.err;
  EXPECT_EQ(Game("Savedata/my career.sve"), "mine");
  EXPECT_FALSE(fs::exists(kex() / "C-Set One" / "my career.sve"));
  EXPECT_EQ(test::ReadBytes(kex() / "C-Set One" / "set career.sve"), "written while loaded");
  EXPECT_TRUE(reset.Says("set career.sve")) << reset.err;
  EXPECT_TRUE(reset.Says("my career.sve")) << reset.err;

  // A "Q" folder at its unload: its own saved game and the new one go back, the player's stays.
  const std::string q = "Q-Battle of Britain campaign";
  ASSERT_EQ(Run("load '" + q + "'").status, 0);
  test::WriteBytes(eaw() / "Savedata" / "bob2.sve", "new");
  ASSERT_EQ(Run("unload '" + q + "'").status, 0);
  EXPECT_EQ(Game("Savedata/my career.sve"), "mine");
  EXPECT_FALSE(fs::exists(eaw() / "Savedata" / "bob.sve"));
  EXPECT_TRUE(fs::exists(kex() / q / "bob.sve"));
  EXPECT_EQ(test::ReadBytes(kex() / q / "bob2.sve"), "new");
}

TEST_F(KexctlRecordTruthTest, ASavedScriptSaysWhatItCannotCarry) {
  ASSERT_EQ(Run("load 'C-Set One' 'F-Alternative FMs'").status, 0);
  ASSERT_EQ(Run("switch 'P-11 Spitfire Vb'").status, 0);
  Result own = Run("script save Own");
  ASSERT_EQ(own.status, 0) << own.err;
  EXPECT_FALSE(own.Says("cannot carry")) << own.err;
  // Into another slot than its own, in a start before the save.
  ASSERT_EQ(Run("switch 'P-09 Hurricane IId' --slot 12").status, 0);
  Result moved = Run("script save Moved");
  ASSERT_EQ(moved.status, 0) << moved.err;
  EXPECT_TRUE(moved.Says("\"P-09 Hurricane IId\" switched into slot 12")) << moved.err;
  EXPECT_FALSE(moved.Says("P-11")) << moved.err;
}

}  // namespace
}  // namespace kex
