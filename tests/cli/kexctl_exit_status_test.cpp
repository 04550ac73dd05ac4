// One rule for the exit status of every command: 0 done; 1 understood but refused; 2 words that
// cannot be read as the command, with nothing changed.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>
#include <sstream>

#include "cli/kexctl_fixture.h"
#include "support/test_support.h"

namespace kex {
namespace {

class KexctlExitStatusTest : public KexctlFixture {
 protected:
  void SetUp() override { StartDemo("load 'C-Set One' 'F-Alternative FMs'"); }
  // A case of several lines runs as one session from standard input.
  Result RunCase(const std::string& words) {
    return words.find('\n') == std::string::npos ? Run(words) : Run("-", words + "\n");
  }
  // The files most commands change, short enough to print when a case changed them.
  std::size_t State() {
    return std::hash<std::string>()(
        test::ReadBytes(kex() / "FoldersLoaded.txt") + test::ReadBytes(eaw() / "eaw.ini") +
        test::ReadBytes(eaw() / "eaw.exe") + test::ReadBytes(eaw() / "planes.dat"));
  }
};

struct Row {
  const char* command;
  const char* done;        // exit 0; lines before the last prepare it
  const char* refused;     // exit 1 on its last line; nullptr when nothing can refuse it
  const char* unreadable;  // exit 2, changing nothing
};

// In this order on one demo: each case starts from the state the earlier ones left.
const Row kRows[] = {
    {"status", "status --json", nullptr, "status loaded"},
    {"verify", "verify", nullptr, "verify --shallow"},
    {"plan", "plan 'G-Cloud textures' --json", "plan 'G-Nothing'", "plan"},
    // The demo's set and flight models share a file: exit 0 with none is tested elsewhere.
    {"conflicts", nullptr, "conflicts", "conflicts all"},
    {"load", "load 'g-cloud textures/'", "load 'G-Cloud textures'", "load"},
    {"unload", "unload 'G-Cloud textures'", "unload 'G-Cloud textures'", "unload"},
    {"ini", "ini sync 1", "ini sync 3", "ini sync fast"},
    {"kc", "kc apply 2", "kc apply 0", "kc apply x"},
    {"season", "season winter", nullptr, "season spring"},
    {"names", "names --json", nullptr, "names 3"},
    {"planes", "planes show 3", "planes show 30", "planes show x"},
    {"slots", "slots --json", nullptr, "slots --bogus"},
    {"switch", "switch 'p-11 spitfire vb' --slot 4", "switch 'P-11 Spitfire Vb' --slot 30",
     "switch 'P-11 Spitfire Vb' --slot x"},
    {"fuel", "switch 'P-11 Spitfire Vb'\nfuel 75", "fuel 60", "fuel lots"},
    {"gup", "gup load 0101 --season summer", "gup load 9999", "gup load"},
    {"skins", "skins --json", nullptr, "skins all"},
    {"skin", "skin load 'A-9 Hurricane night fighter'", "skin load 'No such skin'", "skin fly"},
    {"skinset", "skinset 'desert skins'", "skinset 'Desert Skins'", "skinset"},
    {"linked-skins", "linked-skins 'P-11 Spitfire Vb' show",
     "linked-skins 'P-11 Spitfire Vb' remove 'No such skin'", "linked-skins"},
    {"magic", "magic make --selection 3", "magic apply 12", "magic"},
    {"cheatcheck", "cheatcheck off", "cheatcheck on", "cheatcheck maybe"},
    {"log", "log show", "log save no-such-file.txt", "log burn"},
    {"misn", "misn host --pick axis-bomber=3", "misn pick 4 1", "misn pick x 1"},
    {"convoy", "convoy set ships 5", "convoy set ships 256", "convoy set ships x"},
    {"script", "script show 'channel PATROL'", "script show 'Channel patrl'", "script"},
    {"package", "package list --json", "package show Nope", "package"},
    {"links", "links --json", nullptr, "links 2"},
    {"music", "music switch quiet", "music switch Nope", "music switch"},
    {"interface", "interface experts", nullptr, "interface novice"},
    {"reset", "reset", nullptr, "reset now"},
    {"recover", "recover", nullptr, "recover all"},
    {"newkex", "newkex ../KEX", "newkex ..", "newkex"},
    // Started through the launcher set below; Windows starts the game's program itself, and the
    // demo's is none.
    {"launch", test::kWindows ? nullptr : "launch fly", test::kWindows ? nullptr : "launch fly",
     "launch fly --now"},
    {"exit", "exit", nullptr, "exit now"},
};

TEST_F(KexctlExitStatusTest, EveryCommandGivesZeroOneOrTwoByTheSameRule) {
  std::set<std::string> covered;
  for (const Row& row : kRows) {
    covered.insert(row.command);
    if (row.done) {
      test::SetEnv("KEXSEL_LAUNCHER", "true");
      Result r = RunCase(row.done);
      EXPECT_EQ(r.status, 0) << row.done << ": " << r.err;
    }
    if (row.refused) {
      test::SetEnv("KEXSEL_LAUNCHER", (dir / "no-such-launcher").string());
      std::size_t before = State();
      Result r = RunCase(row.refused);
      EXPECT_EQ(r.status, 1) << row.refused << ": " << r.err;
      // The refusal says why; lines before it, which prepare it, did not fail.
      EXPECT_TRUE(r.Says("kexctl: ")) << row.refused;
      EXPECT_FALSE(r.Says("stopped at line")) << row.refused << ": " << r.err;
      if (std::string(row.refused).find('\n') == std::string::npos) {
        EXPECT_EQ(State(), before) << row.refused;
      }
    }
    std::size_t before = State();
    Result r = RunCase(row.unreadable);
    EXPECT_EQ(r.status, 2) << row.unreadable << ": " << r.err;
    EXPECT_TRUE(r.Says("usage: kexctl " + std::string(row.command)) || r.Says("is no number") ||
                r.Says("unknown option"))
        << row.unreadable << ": " << r.err;
    EXPECT_EQ(State(), before) << row.unreadable;
  }
  test::UnsetEnv("KEXSEL_LAUNCHER");
  // Every command the help lists has its row.
  std::istringstream help(Run("--help").out);
  std::string line;
  while (std::getline(help, line))
    if (line.size() > 2 && line.compare(0, 2, "  ") == 0 && std::islower(line[2])) {
      std::string name = line.substr(2, line.find(' ', 2) - 2);
      if (name != "make-demo") {
        EXPECT_EQ(covered.count(name), 1u) << name;
      }
    }
}

TEST_F(KexctlExitStatusTest, NumbersOutOfRangeAreRefusedAndWordsInTheirPlaceAreUnreadable) {
  struct Case {
    const char* words;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"planes show -1", 1, "There is no slot -1 (0 to 29)"},
      {"planes show 99999999999", 1, "There is no slot 99999999999"},
      {"planes show 3x", 2, "\"3x\" is no number"},
      {"kc select 0", 1, "There is no key-control selection 0"},
      {"ini resolution 1920x1080", 1, "There is no resolution 1920x1080"},
      {"planes flag 3 type 8 on", 1, "There is no flag bit 8"},
      {"planes flag 3 kind 1 on", 2, "usage: kexctl planes flag"},
      {"planes year 3 1960", 1, "There is no year 1960"},
      {"gup load 0101 --season", 2, "--season needs a value"},
      {"gup load 0101 --terrain --terrain", 2, "--terrain is given twice"},
      {"magic make --gup 01x1", 2, "is no GUP code"},
      {"magic make --gup 123", 1, "four digits"},
      {"misn host --pick bomber", 2, "is no ROLE=INDEX"},
      {"misn host --pick 7=1", 1, "There is no role 7"},
      {"staus", 2, "did you mean \"status\""},
  };
  for (const Case& c : cases) {
    Result r = Run(c.words);
    EXPECT_EQ(r.status, c.status) << c.words << ": " << r.err;
    EXPECT_TRUE(r.Says(c.says)) << c.words << ": " << r.err;
  }
}

}  // namespace
}  // namespace kex
