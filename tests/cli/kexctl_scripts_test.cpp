// kexctl's Autoscripts, GUP combinations and packages end to end on the demo's own scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/text_lines.h"
#include "cli/kexctl_fixture.h"
#include "support/test_support.h"

namespace kex {
namespace {

// Each helper issues its own Run and reads that output, so it checks what a later command reads
// back from the directory, not what the command under test printed.
class KexctlScriptsTest : public KexctlFixture {
 protected:
  // Every line of `listing` that `want` names, as "S name" (loaded) or "- name".
  void ExpectMarks(const std::string& listing, const std::vector<std::string>& want) {
    // The listing runs once and each wanted line is searched with its newline, so a wanted name
    // that is only the start of a longer one does not pass.
    std::string out = Run(listing).out;
    for (const auto& line : want)
      EXPECT_NE(out.find(line + "\n"), std::string::npos) << line << " in:\n" << out;
  }
  // The plane folder's row of the slot grid ends in S: it was switched into its slot.
  bool Switched(const std::string& folder) {
    // A row counts only when it starts with the folder name and a tab; its last two characters
    // decide, so a row ending in "\tS" gives true and any other ending gives false.
    for (const auto& line : SplitLines(Run("slots").out))
      if (line.rfind(folder + "\t", 0) == 0) return line.substr(line.size() - 2) == "\tS";
    // A folder with no row in the grid counts as not switched.
    return false;
  }
};

TEST_F(KexctlScriptsTest, AScriptOfTheLoadedFoldersLoadsThemAgainAfterAReset) {
  ASSERT_EQ(Run("load 'A-Spitfire pack' 'G-Cloud textures'").status, 0);
  ASSERT_EQ(Run("script save Mine").status, 0);
  // A plain name is written under Autoscripts as given, with no extension added, one folder per
  // line.
  std::vector<std::string> saved = ReadLines(kex() / "Autoscripts" / "Mine");
  EXPECT_NE(std::find(saved.begin(), saved.end(), "G-Cloud textures"), saved.end());
  // The two folders come back in the order they were loaded, each on its own line.
  EXPECT_NE(Run("script show Mine").out.find("A-Spitfire pack\nG-Cloud textures\n"),
            std::string::npos);
  ASSERT_EQ(Run("reset").status, 0);
  Result run = Run("script run Mine");
  ASSERT_EQ(run.status, 0) << run.err;
  // C-Set One stays unloaded because the script names only what was loaded when it was saved.
  ExpectMarks("status", {"S A-Spitfire pack", "S G-Cloud textures", "- C-Set One"});
  // The demo's own scripts are still listed beside the saved one.
  EXPECT_NE(Run("script list").out.find("Channel patrol\n"), std::string::npos);
  ASSERT_EQ(Run("script delete Mine").status, 0);
  EXPECT_FALSE(fs::exists(kex() / "Autoscripts" / "Mine"));
  // Once deleted, the script is not found: status 1, with its name in the message.
  Result gone = Run("script show Mine");
  EXPECT_EQ(gone.status, 1);
  EXPECT_TRUE(gone.Says("Mine")) << gone.err;
  // A name ending in .gup is written under Autoscripts/GUPS instead of beside the plain scripts.
  ASSERT_EQ(Run("script save Mine.gup").status, 0);
  EXPECT_TRUE(fs::exists(kex() / "Autoscripts" / "GUPS" / "Mine.gup"));
  EXPECT_NE(Run("script show Mine.gup").out.find("A-Spitfire pack\n"), std::string::npos);
  // A name that steps up out of Autoscripts is refused with status 1, and nothing is created
  // outside.
  EXPECT_EQ(Run("script save ../Outside").status, 1);
  EXPECT_FALSE(fs::exists(kex() / "Outside"));
}

TEST_F(KexctlScriptsTest, AGupCodeLoadsItsHalvesAndTheSkinsOfItsSeason) {
  struct Case {
    const char* session;
    std::vector<std::string> folders, skins;
    const char* plane;  // switched into its slot
  };
  // The first runs on the fresh demo; the second keeps what the first loaded.
  const Case cases[] = {
      {"gup load 0101 --season summer",
       {"S C-Set One", "S F-Alternative FMs", "S G-Cockpit gauges", "- G-Cloud textures"},
       {"S A-11 Spitfire IX invasion stripes"},
       "P-11 Spitfire Vb"},
      {"gup load 0101 --season winter --unload-skins",
       {"S C-Set One", "- G-Cloud textures"},
       {"S A-9 Hurricane night fighter", "- A-11 Spitfire IX invasion stripes"},
       "P-11 Spitfire Vb"},
      {"reset\ngup load 0101 --season winter --terrain",
       {"S C-Set One", "S G-Cloud textures"},
       {"S A-9 Hurricane night fighter"},
       "P-11 Spitfire Vb"},
      // No winter skins for 0202: the summer ones stand in.
      {"reset\ngup load 0202 --season winter",
       {"S C-Set Two", "S F-Desert FMs", "S m-Desert missions", "S G-Cockpit gauges", "- C-Set One",
        "- G-Cloud textures"},
       {"S A-16 Bf 109E JG 26"},
       "P-17 Bf 109F trop"},
  };
  // Each session goes to standard input through "-", so a two-line case such as "reset\ngup load
  // 0202 ..." runs both lines in one start, and a case without reset keeps what the case before it
  // loaded.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.session);
    Result r = Run("-", std::string(c.session) + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectMarks("status", c.folders);
    ExpectMarks("skins", c.skins);
    EXPECT_TRUE(Switched(c.plane));
  }
  // The code becomes the code box, which the record keeps with the season.
  std::vector<std::string> record = ReadLines(kex() / "FoldersLoaded.txt");
  // Code 0202 with season winter is kept in the record as "0202W".
  EXPECT_NE(std::find(record.begin(), record.end(), "0202W"), record.end());
  // A code of two digits is refused with status 1 and the code named in the message.
  Result bad = Run("gup load 12");
  EXPECT_EQ(bad.status, 1);
  EXPECT_TRUE(bad.Says("12")) << bad.err;
  // An unknown season gives status 2, as the malformed commands of the skin tests do, not the 1 of
  // a refusal.
  EXPECT_EQ(Run("gup load 0101 --season spring").status, 2);
}

TEST_F(KexctlScriptsTest, LinesNamingFoldersTheLibraryLacksAreReported) {
  // Each file names one folder the library lacks; a .set file holds a title, the "*****" line,
  // then its folders separated by commas.
  WriteLines(kex() / "Autoscripts" / "Gaps", {"Evening set", "A-Spitfire pack", "G-Gone clouds"});
  WriteLines(kex() / "Autoscripts" / "Gaps.set", {"Gaps", "*****", "N-Engine sounds,N-Gone"});
  // Code 0707 takes its halves from M07.gup and P07.gup; only the P half names a missing folder.
  WriteLines(kex() / "Autoscripts" / "GUPS" / "M07.gup", {"C-Set One"});
  WriteLines(kex() / "Autoscripts" / "GUPS" / "P07.gup", {"Parts", "P-77 Gone fighter"});
  struct Case {
    const char* command;
    const char* done;  // loaded, and named as loaded; empty when nothing may change
    const char* gone;
  } cases[] = {
      {"script run Gaps", "A-Spitfire pack", "G-Gone clouds"},
      {"package load Gaps", "N-Engine sounds", "N-Gone"},
      {"gup load 0707", "", "P-77 Gone fighter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // A reset before each case makes the marks show only what this one command loaded.
    ASSERT_EQ(Run("reset").status, 0);
    Result r = Run(c.command);
    // Status 1 even when the folders that exist were loaded.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.Says(c.gone)) << r.err;
    EXPECT_FALSE(r.Says("Evening set")) << r.err;  // a comment
    if (*c.done) {
      EXPECT_TRUE(r.Says(c.done)) << r.err;
      ExpectMarks("status", {std::string("S ") + c.done});
    } else {
      // For a GUP code nothing loads, not even C-Set One from the sound half: one missing folder
      // stops the whole code.
      ExpectMarks("status", {"- C-Set One", "- G-Cockpit gauges"});
    }
  }
}

TEST_F(KexctlScriptsTest, APackageShowsItsItemsAndLoadsItsFolders) {
  // Only the .set files are listed, one per line.
  EXPECT_EQ(Run("package list").out, "Battle of Britain.set\nDesert war.set\n");
  // The name is given in another case than the file's and is still found.
  Result show = Run("package show 'battle of britain'");
  ASSERT_EQ(show.status, 0) << show.err;
  // The file comes back line for line: title, description, "*****", then the folders in order.
  EXPECT_EQ(show.out,
            "Battle of Britain, summer 1940\nThe 1940 set with its campaign, Spitfires and engine "
            "sounds.\n*****\nC-Set One\nQ-Battle of Britain campaign\nA-Spitfire pack\n"
            "N-Engine sounds\n");
  EXPECT_TRUE(show.Says("C-Set One")) << show.err;  // its picture is the preview
  Result load = Run("package load 'Battle of Britain'");
  ASSERT_EQ(load.status, 0) << load.err;
  ExpectMarks("status", {"S C-Set One", "S Q-Battle of Britain campaign", "S A-Spitfire pack",
                         "S N-Engine sounds"});
  ASSERT_EQ(Run("load 'E-Widescreen patch'").status, 0);
  // --reset unloads everything first, so the widescreen patch and the Battle of Britain folders
  // show as unloaded.
  ASSERT_EQ(Run("package load 'Desert war' --reset").status, 0);
  ExpectMarks("status", {"S C-Set Two", "S F-Desert FMs", "S m-Desert missions",
                         "- E-Widescreen patch", "- C-Set One", "- N-Engine sounds"});
  EXPECT_TRUE(Switched("P-17 Bf 109F trop"));
  Result none = Run("package load Nowhere");
  EXPECT_EQ(none.status, 1);
  EXPECT_TRUE(none.Says("Nowhere")) << none.err;
}

}  // namespace
}  // namespace kex
