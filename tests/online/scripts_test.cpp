// Autoscripts, GUP combinations and packages, with the grids replaced by a recorder.
#include "online/scripts.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/text_lines.h"
#include "support/test_support.h"

namespace kex {
namespace {

// Flattens a plan to its file names, marking with ! any step that runs Skinkill first, so each
// case reads as one list.
std::vector<std::string> Files(const std::vector<GupStep>& steps) {
  std::vector<std::string> files;
  for (const auto& s : steps) files.push_back(s.file + (s.skinkill_first ? "!" : ""));
  return files;
}

// For code 0203, M02 is the first half and P03 the second. S03 plus the season letter gives the
// skins, and with check11, T03 plus the letter gives the terrain. An empty season takes summer's S
// files, D falls back to S because no desert files exist, and check9 marks the skin step with
// Skinkill first.
TEST(GupCombination, KeysSeasonsAndFallBacks) {
  const std::vector<std::string> set = {"M02.gup",  "P03.gup",  "PXX.gup", "S03S.gup",
                                        "S03W.gup", "T03S.gup", "T03W.gup"};
  struct Case {
    const char* season;
    bool check11, check9;
    std::vector<std::string> files;
  } cases[] = {
      {"S", false, false, {"M02.gup", "P03.gup", "S03S.gup"}},
      {"W", false, false, {"M02.gup", "P03.gup", "S03W.gup"}},
      {"", false, false, {"M02.gup", "P03.gup", "S03S.gup"}},  // "Ignore": summer's skins
      {"D", true, false, {"M02.gup", "P03.gup", "S03S.gup", "T03S.gup"}},  // no desert files
      {"W", true, true, {"M02.gup", "P03.gup", "S03W.gup!", "T03W.gup"}},
  };
  for (const auto& c : cases) {
    // The planner takes check11 by reference and may clear it, so each case passes a copy.
    bool check11 = c.check11;
    EXPECT_EQ(Files(PlanGupCombination(set, "0203", c.season, check11, c.check9)), c.files)
        << "season " << c.season;
  }
}

TEST(GupCombination, AFirstHalfWithALowerCaseSClearsTheTerrainFiles) {
  bool check11 = true;
  auto steps = PlanGupCombination({"M02s.gup", "P03.gup", "T03S.gup"}, "0203", "S", check11, false);
  // A first half named with a lower-case s turns check11 off and drops the T file from the plan.
  EXPECT_FALSE(check11);
  EXPECT_EQ(Files(steps), (std::vector<std::string>{"M02s.gup", "P03.gup"}));
  // Names compare exactly as spelt after the first letter too.
  check11 = false;
  // Lower-case m and p do not match M and P, so nothing is planned.
  EXPECT_TRUE(PlanGupCombination({"m02.gup", "p03.gup"}, "0203", "S", check11, false).empty());
}

TEST(Scripts, EntriesAndKeys) {
  // Each entry keeps only its last path part; empty entries and entries ending in a backslash are
  // dropped.
  EXPECT_EQ(ScriptEntries({"C:\\KEX\\A-Spitfire pack", "", "G-Cloud textures", "dir\\"}),
            (std::vector<std::string>{"A-Spitfire pack", "G-Cloud textures"}));
  EXPECT_EQ(ScriptKey("A-Spitfire pack"), ScriptKey("A-SPITFIRE PACK"));
  // Keys match when only letters after the first differ in case, but not when the first letter
  // does.
  EXPECT_NE(ScriptKey("a-Spitfire pack"), ScriptKey("A-Spitfire pack"));
}

TEST(Scripts, PackageDescriptionEntriesAndPreview) {
  Package p = ParsePackage({"A desert war, \"in 1942, with sand\"", "*****",
                            "C:\\KEX\\A-Spitfire pack,Q-Desert campaign", "C-Set Two"});
  // The quoted text keeps its comma inside one line, the unquoted comma splits, and each
  // description line ends in CRLF.
  EXPECT_EQ(p.description, "A desert war\r\nin 1942, with sand\r\n");
  EXPECT_EQ(p.entries,
            (std::vector<std::string>{"A desert war", "in 1942, with sand", "*****",
                                      "A-Spitfire pack", "Q-Desert campaign", "C-Set Two"}));
  // Of the folder entries, Q-Desert campaign is the one expected to give the preview.
  EXPECT_EQ(p.preview_folder, "Q-Desert campaign");
}

// Stands in for the grids: it records each run key, adding [P] for a plane entry, plus done after
// each run and skinkill. The key of fail_on throws a FileError, and any key holding GONE throws
// NotInLibrary.
class RecordingHooks : public ScriptHooks {
 public:
  void RunScriptEntry(const std::string& key, bool plane) override {
    if (key == ScriptKey(fail_on)) throw FileError("copy", key, "disk full");
    if (key.find("GONE") != std::string::npos) throw NotInLibrary(key);
    runs.push_back(key + (plane ? " [P]" : ""));
  }
  void AfterRun() override { runs.push_back("done"); }
  void Skinkill() override { runs.push_back("skinkill"); }
  std::vector<std::string> runs;
  std::string fail_on = "-";
};

class ScriptPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolder(dir / "KEX");
    MakeFolder(dir / "KEX" / "Autoscripts");
    MakeFolder(dir / "KEX" / "Autoscripts" / "GUPS");
    panel.Fill();
  }
  fs::path Gups() { return dir / "KEX" / "Autoscripts" / "GUPS"; }
  test::TempDir dir;
  test::TestState t{dir / "EAW", dir / "KEX"};
  RecordingHooks hooks;
  ScriptPanel panel{t.state, hooks};
};

TEST_F(ScriptPanelTest, SavedScriptsGoWhereTheirNameSaysAndRunInOrder) {
  // A name ending in .gup is saved under GUPS and any other name straight under Autoscripts, with
  // each line ending in CRLF.
  panel.SetText1("Evening.gup");
  panel.Command7_Click("P-09 Hurricane IIc");
  panel.SetText1("My set");
  panel.Command7_Click("Just a note\r\nA-Spitfire pack\r\nP-09 Hurricane IIc");
  EXPECT_EQ(test::ReadBytes(Gups() / "Evening.gup"), "P-09 Hurricane IIc\r\n");
  EXPECT_EQ(test::ReadBytes(dir / "KEX" / "Autoscripts" / "My set"),
            "Just a note\r\nA-Spitfire pack\r\nP-09 Hurricane IIc\r\n");

  panel.Option5_Click(0);
  // The lookup ignores case: my SET finds My set.
  panel.ShowFile("my SET");
  EXPECT_EQ(panel.List2().size(), 3u);
  panel.Command6_Click();
  // Every line reaches the hooks in order, the note included; only the P-09 entry runs as a plane,
  // and done closes the run.
  EXPECT_EQ(hooks.runs,
            (std::vector<std::string>{ScriptKey("Just a note"), ScriptKey("A-Spitfire pack"),
                                      ScriptKey("P-09 Hurricane IIc") + " [P]", "done"}));

  // Deletes the shown script and empties its list.
  panel.Command4_Click();
  EXPECT_FALSE(IsFile(dir / "KEX" / "Autoscripts" / "My set"));
  EXPECT_TRUE(panel.List2().empty());
}

TEST_F(ScriptPanelTest, NamesThatAreNotOnePlainFileNameAreRefused) {
  // An empty name, a parent reference, or anything holding a slash or backslash is refused, and
  // nothing is written in KEX or Autoscripts.
  for (const char* name : {"", "..", "../outside", "sub\\x.gup", "a/b"}) {
    panel.SetText1(name);
    test::ThrowsWith<Refused>([&] { panel.Command7_Click("x"); }, {"not a plain file name"});
  }
  EXPECT_TRUE(ListFiles(dir / "KEX").empty());
  EXPECT_TRUE(ListFiles(dir / "KEX" / "Autoscripts").empty());
}

TEST_F(ScriptPanelTest, ARunGoesOnPastAFailingEntryAndNamesIt) {
  hooks.fail_on = "B";
  // The error for B comes only after C has run and the run has closed with done.
  test::ThrowsWith<KexError>([&] { panel.RunEntries({"A", "B", "C"}, false); }, {"B", "disk full"});
  EXPECT_EQ(hooks.runs, (std::vector<std::string>{"A", "C", "done"}));
}

// B-Gone, which the library lacks, is gathered in Absent and named after what loaded. Comment gone
// is also lacking but is not named.
TEST_F(ScriptPanelTest, ARunNamesWhatItLoadedAndTheFoldersTheLibraryLacks) {
  std::string text = test::ThrowsWith<KexError>(
      [&] {
        panel.RunEntries({"Evening set", "A-Here", "B-Gone", "Comment gone", "C-There"}, false);
      },
      {"A-Here", "C-There", "B-Gone"});
  EXPECT_EQ(text.find("Comment gone"), std::string::npos) << text;  // a comment, not a folder
  EXPECT_LT(text.find("C-There"), text.find("B-Gone")) << text;     // what was done comes first
  EXPECT_EQ(hooks.runs, (std::vector<std::string>{"EVENING SET", "A-HERE", "C-THERE", "done"}));
  EXPECT_EQ(panel.Absent(), (std::vector<std::string>{"B-Gone"}));
  // Comments alone are no fault.
  hooks.runs.clear();
  panel.RunEntries({"Comment gone", "A-Here"}, false);
  EXPECT_EQ(hooks.runs, (std::vector<std::string>{"A-HERE", "done"}));
  EXPECT_TRUE(panel.Absent().empty());  // each run names its own
}

// For each code, the error names the missing halves under GUPS and not the present one, and no
// hook runs.
TEST_F(ScriptPanelTest, ACombinationWhoseHalvesAreMissingIsRefusedBeforeAnythingRuns) {
  WriteLines(Gups() / "PXX.gup", {"Base"});
  WriteLines(Gups() / "M02.gup", {"First"});
  WriteLines(Gups() / "P03.gup", {"Second"});
  struct Case {
    const char* code;
    std::vector<std::string> missing;
    const char* present;
  } cases[] = {{"0909", {"M09", "P09"}, "PXX"}, {"0209", {"P09"}, "M02"}, {"0903", {"M09"}, "P03"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    panel.SetText5(c.code);
    std::string text = test::ThrowsWith<Refused>([&] { panel.autofart("S"); }, {"GUPS"});
    for (const auto& file : c.missing) EXPECT_NE(text.find(file), std::string::npos) << text;
    EXPECT_EQ(text.find(c.present), std::string::npos) << text;
    EXPECT_TRUE(hooks.runs.empty());
  }
}

// Choosing the GUP halves turns Check8 on. File10 then lists M02, P03 and PXX but not the season
// files.
TEST_F(ScriptPanelTest, GupHalvesSetTheCodeAndTheLoaderRunsTheCombination) {
  WriteLines(Gups() / "PXX.gup", {"Base"});
  WriteLines(Gups() / "M02.gup", {"First"});
  WriteLines(Gups() / "P03.gup", {"Second"});
  WriteLines(Gups() / "S03S.gup", {"Summer skins"});
  WriteLines(Gups() / "S03W.gup", {"Winter skins"});
  panel.Option5_Click(1);
  EXPECT_TRUE(panel.Check8());
  EXPECT_EQ(panel.File10(), (std::vector<std::string>{"M02.gup", "P03.gup", "PXX.gup"}));
  panel.ShowFile("P03.gup");
  panel.ShowFile("M02.gup");
  // Showing P03 and then M02 still gives 0203: the M half fills the first pair and the P half
  // fills the second.
  EXPECT_EQ(panel.Text5(), "0203");

  panel.Check9_Click(true);
  panel.autofart("W");
  // The base, the first half and the second half each run as a script ending in done. With Check9,
  // Skinkill comes before the winter skins, and a final done closes the combination.
  EXPECT_EQ(hooks.runs, (std::vector<std::string>{"BASE", "done", "FIRST", "done", "SECOND", "done",
                                                  "skinkill", "WINTER SKINS", "done", "done"}));
  EXPECT_EQ(panel.Text5(), "0203");
}

TEST_F(ScriptPanelTest, APackageShowsItsDescriptionAndPreview) {
  MakeFolder(dir / "KEX" / "B-Desert base");
  test::WriteBytes(dir / "KEX" / "B-Desert base" / "shot.jpg", "jpg");
  test::WriteBytes(dir / "KEX" / "newpic", "pic");
  WriteLines(dir / "KEX" / "Autoscripts" / "Desert.set",
             {"Desert war", "*****", "A-Spitfire pack", "B-Desert base"});
  // Label53 switches to packages, and ShowPackage finds Desert.set from the name desert.
  panel.Label53_Click();
  panel.ShowPackage("desert");
  EXPECT_EQ(panel.Label51(), "Desert war\r\n");
  EXPECT_EQ(panel.List9().size(), 4u);
  // The preview is the picture inside B-Desert base, not the loose newpic in KEX.
  EXPECT_EQ(panel.Image4(), dir / "KEX" / "B-Desert base" / "shot.jpg");
  // An unknown package is refused by name.
  test::ThrowsWith<Refused>([&] { panel.ShowPackage("Arctic"); }, {"Arctic"});

  // A folder of the package: its first picture in name order and its description.
  test::WriteBytes(dir / "KEX" / "B-Desert base" / "a.jpg", "a");
  test::WriteBytes(dir / "KEX" / "B-Desert base" / "mypic", "m");
  WriteLines(dir / "KEX" / "B-Desert base" / "contents.txt", {"Sand", "and sun"});
  panel.List9_Click(3);
  // a.jpg now comes first in name order, and contents.txt gives the description.
  EXPECT_EQ(panel.Image4(), dir / "KEX" / "B-Desert base" / "a.jpg");
  EXPECT_EQ(panel.Label51(), "Sand\r\nand sun\r\n");
  panel.List9_Click(2);  // a folder without a picture clears the last one
  EXPECT_EQ(panel.Image4(), std::nullopt);
  EXPECT_EQ(panel.Label51(), "");
}

}  // namespace
}  // namespace kex
