// kexctl's online commands end to end on a demo directory: the Magic Number from host to guest,
// the cheatcheck and exit, the MISN files, the log, launching and the convoy sizes.
#include <gtest/gtest.h>

#include "base/text_lines.h"
#include "cli/kexctl_fixture.h"
#include "support/test_support.h"

namespace kex {
namespace {

// Byte returns -1 when flt.cdf is shorter than this, so a short file fails the comparisons instead
// of being read past its end.
constexpr std::size_t kCheatCheckOffset = 38257;  // in flt.cdf
// Offsets in eaw.exe of the single bytes that hold the ship and truck counts.
constexpr std::size_t kShipsOffset = 0x942F2, kTrucksOffset = 0x94391;

class KexctlOnlineTest : public KexctlFixture {
 protected:
  // Reads the whole file on each call and returns the byte as 0 to 255, so each check sees what is
  // on disk now.
  int Byte(const fs::path& file, std::size_t offset) {
    std::string data = test::ReadBytes(file);
    return offset < data.size() ? static_cast<unsigned char>(data[offset]) : -1;
  }
  int CheatByte() { return Byte(eaw() / "flt.cdf", kCheatCheckOffset); }
  // The newline stops a match on a longer line that merely begins with line.
  bool Has(const std::string& listing, const std::string& line) {
    return Run(listing).out.find(line + "\n") != std::string::npos;
  }
};

TEST_F(KexctlOnlineTest, TheHostsMagicNumberSetsUpAGuestAfterAResetAll) {
  // One session on the host: combination 0101 in summer, kc 2 and the cheatcheck on; the number it
  // makes is 010102S.
  Result host = Run("-", "gup load 0101 --season summer\nkc select 2\ncheatcheck on\nmagic make\n");
  ASSERT_EQ(host.status, 0) << host.err;
  EXPECT_EQ(host.out, "010102S\n");
  // Reset and a hand-loaded folder leave the guest in a state unlike the host's, with the cheat
  // byte at 0.
  ASSERT_EQ(Run("-", "reset\nload 'A-Mustang pack'\n").status, 0);
  ASSERT_EQ(CheatByte(), 0);
  Result guest = Run("magic apply 010102S");
  ASSERT_EQ(guest.status, 0) << guest.err;
  EXPECT_EQ(CheatByte(), 2);  // before any other start, which writes 0 there
  // The guest gets the host's combination marked S, while the hand-loaded Mustang pack is shown
  // unloaded.
  for (const char* line : {"S C-Set One", "S F-Alternative FMs", "S G-Cockpit gauges",
                           "- A-Mustang pack", "- G-Cloud textures"})
    EXPECT_TRUE(Has("status", line)) << line;
  EXPECT_TRUE(Has("skins", "S A-11 Spitfire IX invasion stripes"));
  // The file present after loading A-Mustang pack (see the next tests) is gone after the apply.
  EXPECT_FALSE(fs::exists(eaw() / "p51b.3dz"));
}

TEST_F(KexctlOnlineTest, MakingTheNumberSaysWhichFoldersLoadedByHandItLeavesOut) {
  Result r = Run("-",
                 "gup load 0101 --season summer\nload 'A-Mustang pack' 'G-Cloud textures'\n"
                 "magic make\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Standard error names the hand-loaded folders after "Magic Number" and leaves out C-Set One,
  // which came with the combination.
  EXPECT_EQ(r.out, "010100S\n");
  const auto at = r.err.find("Magic Number");
  ASSERT_NE(at, std::string::npos) << r.err;
  const std::string said = r.err.substr(at);
  EXPECT_NE(said.find("A-Mustang pack, G-Cloud textures"), std::string::npos) << r.err;
  EXPECT_EQ(said.find("C-Set One"), std::string::npos) << r.err;
}

TEST_F(KexctlOnlineTest, ANumberOfTheWrongShapeIsRefusedWithNothingChanged) {
  ASSERT_EQ(Run("load 'A-Mustang pack'").status, 0);
  const std::string record = test::ReadBytes(kex() / "FoldersLoaded.txt");
  const std::string ini = test::ReadBytes(eaw() / "eaw.ini");
  // Each malformed number is refused with status 1 and quoted back; the checks after the loop show
  // that nothing changed.
  for (const char* number : {"12345", "0101027", "01A102S", "010142S"}) {
    Result r = Run("magic apply '" + std::string(number) + "'");
    EXPECT_EQ(r.status, 1) << number;
    EXPECT_TRUE(r.Says(number)) << number << ": " << r.err;
  }
  EXPECT_EQ(test::ReadBytes(kex() / "FoldersLoaded.txt"), record);
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.ini"), ini);
  EXPECT_TRUE(fs::exists(eaw() / "p51b.3dz"));
  // No number at all cannot be read as the command, so the status is 2.
  EXPECT_EQ(Run("magic apply").status, 2);
}

TEST_F(KexctlOnlineTest, ANumberOrCodeTheLibraryCannotServeIsRefusedWithNothingChanged) {
  ASSERT_EQ(Run("load 'A-Mustang pack'").status, 0);
  const std::string record = test::ReadBytes(kex() / "FoldersLoaded.txt");
  const std::string ini = test::ReadBytes(eaw() / "eaw.ini");
  // Taken before the refusals, so each case can show that the byte kept its value.
  const int cheat = CheatByte();
  struct Case {
    const char* command;
    std::vector<std::string> says;
  } cases[] = {
      {"magic apply 090903S", {"M09", "P09"}},
      {"gup load 0909", {"M09", "P09"}},
      {"magic apply 99999999010103S", {"99", "name list"}},
      {"magic apply 9999999903S", {"99", "name list"}},
      {"misn guest 99999999", {"99", "name list"}},
      {"misn ais 00003000", {"30", "name list"}},
  };
  // Each refusal must name the parts the library lacks and leave the record, eaw.ini, the cheat
  // byte and the MISN files as they were.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Result r = Run(c.command);
    EXPECT_EQ(r.status, 1);
    for (const auto& phrase : c.says) EXPECT_TRUE(r.Says(phrase)) << r.err;
    EXPECT_EQ(test::ReadBytes(kex() / "FoldersLoaded.txt"), record);
    EXPECT_EQ(test::ReadBytes(eaw() / "eaw.ini"), ini);
    EXPECT_EQ(CheatByte(), cheat);
    EXPECT_TRUE(fs::exists(eaw() / "p51b.3dz"));
    EXPECT_FALSE(fs::exists(eaw() / "misn40.dat"));
  }
}

TEST_F(KexctlOnlineTest, ExitWithTheCheatcheckOnAsksThenPutsTheByteAndTheIniBack) {
  ASSERT_EQ(Run("-", "kc select 3\ncheatcheck on\n").status, 0);
  EXPECT_EQ(CheatByte(), 3);
  // With the cheatcheck on, the game's eaw.ini differs from the copy in the KEX directory.
  ASSERT_NE(test::ReadBytes(eaw() / "eaw.ini"), test::ReadBytes(kex() / "eaw.ini"));
  // The selector ends at exit: the line after it is not run.
  Result r = Run("-", "kc select 3\ncheatcheck on\nexit\nmisn host\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // On exit the byte goes back to 0 and the game's eaw.ini is made equal to the KEX copy again.
  EXPECT_TRUE(r.Says("The cheatcheck was on: it is turned off")) << r.err;
  EXPECT_EQ(CheatByte(), 0);
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.ini"), test::ReadBytes(kex() / "eaw.ini"));
  EXPECT_FALSE(fs::exists(eaw() / "misn40.dat"));
  // kc 99 does not exist, so the select is refused with status 1.
  EXPECT_EQ(Run("kc select 99").status, 1);
}

TEST_F(KexctlOnlineTest, PickedAircraftGoIntoTheFirstSixtyBytesOfEachMisnFile) {
  ASSERT_EQ(Run("load 'C-Set One'").status, 0);
  std::vector<std::string> names = SplitLines(Run("names").out);
  ASSERT_GT(names.size(), 12u);
  // The bytes after the first 60 are kept, to show that a pick changes only the first 60.
  const std::string tail = test::ReadBytes(eaw() / "misn44.dat").substr(60);
  // Pick 0 3 prints 00000003; pick 3 12 prints 12000003, its pairs running from Axis Bomber (12)
  // down to Allied Fighter (03); misn host prints the same code again.
  Result r = Run("-", "misn pick 0 3\nmisn pick 3 12\nmisn host\nmisn\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "00000003\n12000003\n12000003\nAllied Fighter\t" + names[3] +
                       "\nAllied Bomber\t\nAxis Fighter\t\nAxis Bomber\t" + names[12] + "\n");
  // Expected head of each file: 3 at byte 4 and 12 at byte 45 for the picks, 2 at bytes 0 and 40,
  // 255 at bytes 12, 13, 52 and 53, and zero everywhere else.
  std::string want(60, '\0');
  want[0] = want[40] = 2;
  want[12] = want[13] = want[52] = want[53] = static_cast<char>(255);
  want[4] = 3;
  want[45] = 12;
  for (const char* file : {"misn40.dat", "misn43.dat", "misn44.dat", "misn45.dat"})
    EXPECT_EQ(test::ReadBytes(eaw() / file).substr(0, 60), want) << file;
  EXPECT_EQ(test::ReadBytes(eaw() / "misn44.dat").substr(60), tail);
  // A guest's code: pairs from the Axis Bomber to the Allied Fighter.
  ASSERT_EQ(Run("misn guest 01020304").status, 0);
  std::string guest = test::ReadBytes(eaw() / "misn45.dat");
  EXPECT_EQ(std::vector<int>({guest[4], guest[5], guest[44], guest[45]}),
            std::vector<int>({4, 3, 2, 1}));
  struct Case {
    const char* command;
    int status;
  };
  // A short code, a non-digit, a name out of range and slot 4 are refused with status 1; a slot
  // that is not a number gets status 2.
  for (const Case& c :
       {Case{"misn guest 0102", 1}, Case{"misn ais 0102030x", 1}, Case{"misn pick 0 999", 1},
        Case{"misn pick 4 1", 1}, Case{"misn pick x 1", 2}}) {
    EXPECT_EQ(Run(c.command).status, c.status) << c.command;
  }
  // None of the refused commands touched misn45.dat.
  EXPECT_EQ(test::ReadBytes(eaw() / "misn45.dat"), guest);
}

TEST_F(KexctlOnlineTest, TheLogKeepsEveryAddedEntry) {
  // The log starts empty; each log add appends the current code, 0101.
  Result r = Run("-", "log show\ngup load 0101\nlog add\nlog add\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  std::string log = Run("log show").out;
  EXPECT_EQ(log.substr(0, 6), "0101\r\n");
  // Two equal halves mean both added entries were kept and are identical.
  EXPECT_EQ(log.substr(0, log.size() / 2), log.substr(log.size() / 2));
}

TEST_F(KexctlOnlineTest, ConvoySizesAreSingleBytesOfTheGameProgram) {
  // Puts known counts in place first, so the reads below do not depend on the demo's bytes.
  ASSERT_EQ(Run("convoy default").status, 0);
  std::string before = test::ReadBytes(eaw() / "eaw.exe");
  ASSERT_EQ(Run("convoy set trucks 12").status, 0);
  std::string after = test::ReadBytes(eaw() / "eaw.exe");
  EXPECT_EQ(static_cast<unsigned char>(after[kTrucksOffset]), 12);
  // Putting back the one byte makes the files equal, which shows that the set changed nothing
  // else.
  after[kTrucksOffset] = before[kTrucksOffset];
  EXPECT_EQ(after, before);
  EXPECT_EQ(Run("convoy read").out, "ships 4\nwagons 6\ntrucks 12\n");
  // 256 and -1 lie outside a single byte, so both are refused with status 1 and the allowed range
  // is named.
  for (const char* value : {"256", "-1"}) {
    Result r = Run(std::string("convoy set ships ") + value);
    EXPECT_EQ(r.status, 1) << value;
    EXPECT_TRUE(r.Says("not a whole number from 0 to 255")) << r.err;
  }
  EXPECT_EQ(Run("convoy set ships x").status, 2);
  // The ship count is still 4 after all three refusals.
  EXPECT_EQ(Byte(eaw() / "eaw.exe", kShipsOffset), 4);
  // An unknown kind cannot be read as the command, so the status is 2.
  EXPECT_EQ(Run("convoy set boats 3").status, 2);
  // Its help needs no game directory.
  auto help = test::RunProgram(kexctl, {"convoy", "--help"}, dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("\"ships N\""), std::string::npos) << help.out;
}

TEST_F(KexctlOnlineTest, AMissingProgramOrLauncherIsReported) {
  fs::remove(eaw() / "NEB.exe");
  Result neb = Run("launch neb");
  EXPECT_EQ(neb.status, 1);
  EXPECT_TRUE(neb.Says("NEB.exe")) << neb.err;
  // On Windows there is no launcher to break, so the rest of the test runs elsewhere only.
  if (test::kWindows) GTEST_SKIP() << "programs are started without a launcher on Windows";
  // Points the launcher at a path that does not exist, and unsets it straight after the run so
  // later starts do not see it.
  test::SetEnv("KEXSEL_LAUNCHER", (dir / "no-such-launcher").string());
  Result fly = Run("launch fly");
  test::UnsetEnv("KEXSEL_LAUNCHER");
  EXPECT_EQ(fly.status, 1);
  EXPECT_TRUE(fly.Says("eaw.exe") && fly.Says("no-such-launcher") && fly.Says("KEXSEL_LAUNCHER"))
      << fly.err;
  // An extra word after fly cannot be read as the command, so the status is 2.
  EXPECT_EQ(Run("launch fly --now").status, 2);
}

}  // namespace
}  // namespace kex
