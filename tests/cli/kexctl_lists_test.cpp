// kexctl's commands that edit a list or a text of the library, end to end on a demo directory:
// the skins linked to a plane folder, a skin's description, the Magic Number log and the season.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/text_lines.h"
#include "cli/kexctl_fixture.h"
#include "session/session_fixture.h"
#include "support/test_support.h"

namespace kex {
namespace {

// The demo's plane folders, and the two skins P-11 links.
const std::string kPlanes = "F-Alternative FMs/";
// On standard output the two names are joined with LF, and in skins.txt with CR LF, always in this
// order.
const std::string kStripes = "A-11 Spitfire IX invasion stripes";
const std::string kClipped = "A-11 Spitfire IX clipped wings";

class KexctlListsTest : public KexctlFixture {
 protected:
  // Loads both folders first, so the plane folders under F-Alternative FMs exist for linked-skins
  // and switch.
  void SetUp() override { StartDemo("load 'C-Set One' 'F-Alternative FMs'"); }
};

// A command line (or a session, when `command` is "-") and the file of the KEX directory it
// leaves as `bytes`.
struct Written {
  const char* title;
  // input goes to standard input and is empty unless command is "-".
  std::string command, input;
  // file is relative to the KEX directory.
  std::string file;
  std::string bytes;
  std::string out;   // standard output
  // An empty says always passes, because every string contains the empty string.
  std::string says;  // on standard error
};

// gtest then shows a case by its title and not by its bytes.
void PrintTo(const Written& c, std::ostream* os) { *os << c.title; }

class KexctlWrites : public KexctlListsTest, public ::testing::WithParamInterface<Written> {};

TEST_P(KexctlWrites, TheFileHoldsWhatTheCommandSays) {
  const Written& c = GetParam();
  // The text log save takes.
  test::WriteBytes(dir / "log.txt", "0101S\nP-51B, Bf 109E-4, Spitfire Mk IX, Fw 190A-5\n");
  Result r = Run(c.command, c.input);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, c.out);
  EXPECT_TRUE(r.Says(c.says)) << r.err;
  // Asserted first, so a file that was never written stops the case before its bytes are compared.
  ASSERT_TRUE(fs::is_regular_file(kex() / c.file));
  EXPECT_EQ(test::ReadBytes(kex() / c.file), c.bytes);
}

// The lambda names each generated test after its case's title.
INSTANTIATE_TEST_SUITE_P(
    Cases, KexctlWrites,
    ::testing::Values(
        Written{"ShowPrintsSkinsTxt", "linked-skins 'P-11 Spitfire Vb' show", "",
                kPlanes + "P-11 Spitfire Vb/skins.txt", kStripes + "\r\n" + kClipped + "\r\n",
                kStripes + "\n" + kClipped + "\n", ""},
        Written{"AddWritesAFirstSkinsTxt", "linked-skins 'P-17 Bf 109F' add 'A-16 Bf 109E JG 26'",
                "", kPlanes + "P-17 Bf 109F/skins.txt", "A-16 Bf 109E JG 26\r\n", "",
                "P-17 Bf 109F/skins.txt now lists 1 skin."},
        Written{"RemoveWritesTheRest", "linked-skins 'P-11 Spitfire Vb' remove '" + kStripes + "'",
                "", kPlanes + "P-11 Spitfire Vb/skins.txt", kClipped + "\r\n", "",
                "P-11 Spitfire Vb/skins.txt now lists 1 skin."},
        // The session's list follows what was written: nothing is left to show.
        Written{"RemoveTheLastInTheSessionOfItsSwitch", "-",
                "switch 'P-09 Hurricane IIc' --linked-skins add\n"
                "linked-skins 'P-09 Hurricane IIc' remove 'A-9 Hurricane night fighter'\n"
                "linked-skins 'P-09 Hurricane IIc'\n",
                kPlanes + "P-09 Hurricane IIc/skins.txt", "", "",
                "P-09 Hurricane IIc/skins.txt now lists no skins."},
        // A switch that does not read skins.txt keeps the list: it goes to the new folder.
        Written{"SaveCarriesTheSessionsListToTheFolderSwitchedLast", "-",
                "switch 'P-11 Spitfire Vb' --linked-skins add\n"
                "switch 'P-16 Bf 109E-7' --linked-skins inactive\n"
                "linked-skins 'P-16 Bf 109E-7' show\n"
                "linked-skins 'P-16 Bf 109E-7' save\n",
                kPlanes + "P-16 Bf 109E-7/skins.txt", kStripes + "\r\n" + kClipped + "\r\n",
                kStripes + "\n" + kClipped + "\n", "P-16 Bf 109E-7/skins.txt now lists 2 skins."},
        Written{"DescribeSavesContentsTxt",
                "skin describe 'A-9 Hurricane night fighter' 'Hurricane IIc NF\nFlame dampers.'",
                "", "Skinfolder/A-9 Hurricane night fighter/contents.txt",
                "Hurricane IIc NF\r\nFlame dampers.\r\n", "", ""},
        Written{"LogSaveReplacesMNLog", "log save ../log.txt", "", "MN.log",
                "0101S\r\nP-51B, Bf 109E-4, Spitfire Mk IX, Fw 190A-5\r\n", "", ""}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(KexctlListsTest, TheSeasonIsKeptAsTheLetterEndingTheRecordsCodeLine) {
  const fs::path record = kex() / "FoldersLoaded.txt";
  const std::string before = test::ReadBytes(record);
  // No GUP combination is loaded yet, so the season is kept for the session only and the record
  // stays byte for byte.
  Result alone = Run("season winter");
  ASSERT_EQ(alone.status, 0) << alone.err;
  EXPECT_TRUE(alone.Says("for this session only")) << alone.err;
  EXPECT_EQ(test::ReadBytes(record), before);

  ASSERT_EQ(Run("gup load 0101 --season summer").status, 0);
  Result r = Run("season winter");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.Says("FoldersLoaded.txt now reads 0101W.")) << r.err;
  std::vector<std::string> lines = ReadLines(record);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "0101W"), lines.end());
  // The next start takes the season from there.
  Result magic = Run("magic make");
  ASSERT_EQ(magic.status, 0) << magic.err;
  // The first four and the last two characters of the Magic Number: "0101" and "W\n", so the new
  // start read the season from the record.
  EXPECT_EQ(magic.out.substr(0, 4) + magic.out.substr(magic.out.size() - 2), "0101W\n");
}

// The files a refused command could have written: the library, and the game unless a session
// switched a plane folder first (which writes the game and the record).
std::map<std::string, std::string> Files(const fs::path& eaw, const fs::path& kex, bool switched) {
  // Every library file, mapped from its name to its bytes.
  std::map<std::string, std::string> files = Snapshot(kex);
  // A session that switched writes the record and the game, so the record is dropped and the game
  // left out: only the rest of the library is compared.
  if (switched) {
    files.erase("FoldersLoaded.txt");
    return files;
  }
  // The "EAW/" prefix keeps game names apart from library names in the one map.
  for (auto& [name, bytes] : Snapshot(eaw)) files["EAW/" + name] = std::move(bytes);
  return files;
}

TEST_F(KexctlListsTest, RefusalsAndWrongUsageNameTheInputAndChangeNothing) {
  struct Case {
    std::string command, input;
    int status;
    std::string says;
  };
  // Each refusal quotes the name it could not use; the usage cases at the end expect status 2.
  const Case cases[] = {
      {"skin describe 'No such skin' text", "", 1, "No skin named \"No such skin\""},
      {"-",
       "switch 'P-11 Spitfire Vb' --linked-skins active\n"
       "skin describe 'A-9 Hurricane night fighter' text\n",
       1, "\"A-9 Hurricane night fighter\" is hidden"},
      {"linked-skins 'P-99 Nowhere'", "", 1, "No plane folder named \"P-99 Nowhere\""},
      {"linked-skins 'C-Set One' add 'A-16 Bf 109E JG 26'", "", 1,
       "No plane folder named \"C-Set One\""},
      {"linked-skins 'P-11 Spitfire Vb' add '" + kClipped + "'", "", 1,
       "\"" + kClipped + "\" is already one of the skins linked to \"P-11 Spitfire Vb\""},
      {"linked-skins 'P-11 Spitfire Vb' add 'A-99 Nothing'", "", 1,
       "No skin named \"A-99 Nothing\""},
      {"linked-skins 'P-17 Bf 109F' remove 'A-16 Bf 109E JG 26'", "", 1,
       "\"A-16 Bf 109E JG 26\" among the skins linked to \"P-17 Bf 109F\""},
      {"linked-skins 'P-11 Spitfire Vb' save", "", 1,
       "\"P-11 Spitfire Vb\" is not the plane folder switched last"},
      {"-", "switch 'P-16 Bf 109E-7'\nlinked-skins 'P-11 Spitfire Vb' save\n", 1,
       "\"P-11 Spitfire Vb\" is not the plane folder switched last"},
      {"-", "switch 'P-17 Bf 109F' --linked-skins active\nlinked-skins 'P-17 Bf 109F' save\n", 1,
       "linked to \"P-17 Bf 109F\" is empty"},
      {"log save ../missing.txt", "", 1, "\"../missing.txt\""},
      {"skin describe 'A-9 Hurricane night fighter'", "", 2, "usage"},
      {"linked-skins", "", 2, "usage"},
      {"linked-skins 'P-11 Spitfire Vb' add", "", 2, "usage"},
      {"linked-skins 'P-11 Spitfire Vb' sort", "", 2, "usage"},
      {"linked-skins 'P-11 Spitfire Vb' save now", "", 2, "usage"},
      {"log save", "", 2, "usage"},
      {"season spring", "", 2, "usage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + " " + c.input);
    // Every session case that switches a plane folder has "switch" in its input, so that word
    // alone picks the smaller set of files.
    const bool switched = c.input.find("switch") != std::string::npos;
    const auto before = Files(eaw(), kex(), switched);
    Result r = Run(c.command, c.input);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.Says(c.says)) << r.err;
    // An empty list means no compared file gained, lost or changed bytes.
    EXPECT_EQ(Differences(before, Files(eaw(), kex(), switched)), std::vector<std::string>{});
  }
}

TEST_F(KexctlListsTest, HelpSaysWhichFileEachCommandWritesInThePlayersWords) {
  const std::pair<const char*, const char*> cases[] = {{"skin", "contents.txt"},
                                                       {"linked-skins", "skins.txt"},
                                                       {"log", "MN.log"},
                                                       {"season", "FoldersLoaded.txt"}};
  // Each command's help must name the file it writes.
  for (const auto& [command, file] : cases) {
    Result r = Run(std::string(command) + " --help");
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_NE(r.out.find(file), std::string::npos) << command << ": " << r.out;
    // None of these words may appear anywhere in a command's help.
    for (const char* control : {"Label", "Text1", "Option", "Check", "List1"})
      EXPECT_EQ(r.out.find(control), std::string::npos) << command << ": " << control;
  }
}

}  // namespace
}  // namespace kex
