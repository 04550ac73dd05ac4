// kexctl plan and conflicts: what a click would do, told before it is done, and true after it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "cli/kexctl_fixture.h"
#include "support/test_support.h"

namespace kex {
namespace {

class KexctlPlanTest : public KexctlFixture {
 protected:
  // Every file of the game directory with its bytes: a plan must leave it as it was.
  std::string Game() {
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(eaw()))
      if (entry.is_regular_file())
        all += entry.path().string() + "=" + test::ReadBytes(entry.path()) + "\n";
    return all + test::ReadBytes(kex() / "FoldersLoaded.txt");
  }
  fs::path Where(const std::string& place, const std::string& name) {
    return place == "top" ? eaw() / name : eaw() / place / name;
  }
  static std::vector<std::vector<std::string>> Lines(const std::string& out) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> fields;
      std::istringstream cells(line);
      for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
      lines.push_back(fields);
    }
    return lines;
  }
};

TEST_F(KexctlPlanTest, APlanChangesNothingAndTheClickThenDoesWhatItSaid) {
  ASSERT_EQ(Run("load 'C-Set One' 'E-Widescreen patch'").status, 0);
  // Every folder of the demo clicked once, each plan checked against the game before and after.
  std::vector<std::string> folders;
  for (const auto& line : Lines(Run("status").out)) folders.push_back(line[0].substr(2));
  folders.push_back("C-Set One");
  for (const std::string& folder : folders) {
    std::string before = Game();
    Result plan = Run("plan '" + folder + "'");
    ASSERT_EQ(plan.status, 0) << plan.err;
    EXPECT_EQ(Game(), before) << folder;
    ASSERT_FALSE(plan.out.empty()) << folder;
    // A deleted file may come back: put back for a folder that stays, or copied by the load.
    std::set<std::string> gone, back;
    for (const auto& f : Lines(plan.out)) {
      if (f[0] == "delete") gone.insert(f[1] + "/" + f[2]);
      if (f[0] == "put-back" || f[0] == "add" || f[0] == "overwrite")
        back.insert(f[1] + "/" + f[2]);
      // What the plan says is there (or not) is there (or not) before the click.
      if (f[0] == "add" && !gone.count(f[1] + "/" + f[2])) {
        EXPECT_FALSE(fs::exists(Where(f[1], f[2]))) << folder << ": " << f[2];
      } else if (f[0] == "overwrite" || f[0] == "delete") {
        EXPECT_TRUE(fs::exists(Where(f[1], f[2]))) << folder << ": " << f[2];
      }
    }
    bool unload = Run("status").out.find("S " + folder + "\n") != std::string::npos;
    Result click = Run((unload ? "unload '" : "load '") + folder + "'");
    ASSERT_EQ(click.status, 0) << folder << ": " << click.err;
    for (const auto& f : Lines(plan.out)) {
      if (f[0] == "add" || f[0] == "overwrite") {
        EXPECT_TRUE(fs::exists(Where(f[1], f[2]))) << folder << ": " << f[2];
      } else if (f[0] == "delete" && !back.count(f[1] + "/" + f[2])) {
        EXPECT_FALSE(fs::exists(Where(f[1], f[2]))) << folder << ": " << f[2];
      } else if (f[0] == "unload") {
        EXPECT_NE(Run("status").out.find("- " + f[1] + "\n"), std::string::npos) << f[1];
      }
    }
  }
  // The set swap was named first, with why.
  EXPECT_EQ(Run("plan 'C-Set Two'").out.rfind("unload\tC-Set One\tone complete set at a time\n", 0),
            0u);
}

TEST_F(KexctlPlanTest, ASwitchPlanNamesTheFilesTheSwitchThenWrites) {
  ASSERT_EQ(Run("load 'C-Set One' 'F-Alternative FMs'").status, 0);
  std::string before = Game();
  Result plan = Run("plan switch 'p-11 spitfire vb' --slot 3 --slot 5");
  ASSERT_EQ(plan.status, 0) << plan.err;
  EXPECT_EQ(Game(), before);
  EXPECT_EQ(plan.out.rfind("overwrite\ttop\tplanes.dat\tF-Alternative FMs\n", 0), 0u) << plan.out;
  std::map<std::string, std::string> old_bytes;
  for (const auto& f : Lines(plan.out)) old_bytes[f[2]] = test::ReadBytes(Where(f[1], f[2]));
  ASSERT_EQ(Run("switch 'P-11 Spitfire Vb' --slot 3 --slot 5").status, 0);
  for (const auto& [name, bytes] : old_bytes)
    EXPECT_NE(test::ReadBytes(eaw() / name), bytes) << name;
  EXPECT_EQ(Run("plan switch 'P-99 Nowhere'").status, 1);
}

TEST_F(KexctlPlanTest, AnOptionMayStandAnywhereAfterTheCommand) {
  ASSERT_EQ(Run("load 'C-Set One' 'F-Alternative FMs'").status, 0);
  // The form the help gives, then the same words with the options elsewhere.
  const std::pair<const char*, const char*> kSame[] = {
      {"plan --unload 'C-Set One'", "plan 'C-Set One' --unload"},
      {"plan --unload 'C-Set One' --json", "plan --json 'C-Set One' --unload"},
      {"plan switch 'P-11 Spitfire Vb' --slot 3", "plan switch --slot 3 'P-11 Spitfire Vb'"},
  };
  for (const auto& [given, moved] : kSame) {
    Result a = Run(given), b = Run(moved);
    EXPECT_EQ(b.status, 0) << moved << ": " << b.err;
    EXPECT_NE(a.out, "") << given << ": " << a.err;
    EXPECT_EQ(b.out, a.out) << moved;
  }
  EXPECT_EQ(Run("plan 'C-Set One' --unload").out.rfind("delete\ttop\t", 0), 0u);
  // Commands that change the game read them the same way.
  for (const char* command : {"gup load --season summer 0101", "package load --reset 'desert war'",
                              "ini edit --master eaw.ini"}) {
    Result r = Run(command);
    EXPECT_EQ(r.status, 0) << command << ": " << r.err;
  }
}

TEST_F(KexctlPlanTest, ARunsPlanGoesStepByStepAndTheRunThenDoesWhatItSaid) {
  test::WriteBytes(kex() / "Autoscripts" / "Trial",
                   "C-Set One\r\nG-Cloud textures\r\n"
                   "A-11 Spitfire IX clipped wings\r\nG-Not here\r\n");
  std::string before = Game();
  Result plan = Run("plan script trial");
  ASSERT_EQ(plan.status, 0) << plan.err;
  EXPECT_EQ(Game(), before);
  std::vector<std::string> steps;
  for (const auto& f : Lines(plan.out))
    if (f[0] == "step") steps.push_back(f[1] + " " + f[2]);
  EXPECT_EQ(steps,
            (std::vector<std::string>{"load C-Set One", "load G-Cloud textures",
                                      "skin A-11 Spitfire IX clipped wings", "absent G-Not here"}));
  Run("script run Trial");  // status 1: it names a folder the library lacks
  for (const auto& f : Lines(plan.out))
    if (f[0] == "add" || f[0] == "overwrite") {
      EXPECT_TRUE(fs::exists(Where(f[1], f[2]))) << f[2];
    }
  // A skin's own plan: the loaded skin is deleted again.
  Result skin = Run("plan skin 'a-11 spitfire ix clipped wings'");
  EXPECT_EQ(skin.out.rfind("delete\ttop\t", 0), 0u) << skin.out;
  EXPECT_EQ(Run("plan gup 9999").out.rfind("refused\t", 0), 0u);
}

TEST_F(KexctlPlanTest, ConflictsNameThePairsAndSayWithTheStatus) {
  EXPECT_EQ(Run("conflicts").status, 0);
  test::WriteBytes(kex() / "G-More clouds" / "CLOUDS.tpc", "more");
  ASSERT_EQ(Run("load 'G-Cloud textures' 'G-More clouds'").status, 0);
  Result r = Run("conflicts");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("file\ttop\tCLOUDS.tpc\tG-More clouds\tG-Cloud textures\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(Run("conflicts --json").out.substr(0, 28), "{\"conflicts\": [{\"kind\": \"fil");
  // A folder that vanished from the library, a damaged patch: the plan says what a click would.
  test::WriteBytes(kex() / "E-Cut patch" / "cut.LDR", std::string("\x00\x10\x00\x03", 4));
  Result cut = Run("plan 'E-Cut patch'");
  EXPECT_EQ(cut.status, 0);
  EXPECT_EQ(cut.out.rfind("refused\t", 0), 0u) << cut.out;
  EXPECT_NE(cut.out.find("cut.LDR"), std::string::npos) << cut.out;
  EXPECT_EQ(Run("plan --unload 'C-Set One'").out, "refused\t\"C-Set One\" is not loaded\n");
}

}  // namespace
}  // namespace kex
