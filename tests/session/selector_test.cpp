// The locator, the start-up, the folder grid's rules and "Reset All" on the demo directories.
#include "session/selector.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/change.h"
#include "base/errors.h"
#include "base/text_lines.h"
#include "demo/demo.h"
#include "loading/move_files.h"
#include "session/locator.h"
#include "session/session_fixture.h"
#include "session/startup.h"
#include "support/test_support.h"

namespace kex {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// The first run is staged by hand: a stray game file, two gup files of which only the M1234 one is
// moved into GUPS, and the skin folder, Skins.ini and Savedata removed, so each preparing step has
// work to do.
TEST_F(SelectorTest, FirstRunPreparesBothDirectoriesAndCleansTheGame) {
  WriteBytes(eaw() / "planes.dat", "left over");
  WriteBytes(kex() / "Autoscripts" / "M1234.gup", "g");
  WriteBytes(kex() / "Autoscripts" / "x.gup", "g");
  fs::remove_all(kex() / "Skinfolder");
  fs::remove(kex() / "Skins.ini");
  fs::remove_all(eaw() / "Savedata");
  Locator locator;
  EXPECT_FALSE(locator.Form_Load(eaw()));  // no LastKEXDir: the locator waits
  // The locator's button stays off until a directory passes its check, so the click below is
  // reachable only after the KEX directory is chosen.
  locator.Dir1_Change(eaw());              // not a KEX directory
  EXPECT_FALSE(locator.Command1Enabled());
  locator.Dir1_Change(kex());
  EXPECT_TRUE(locator.Command1Enabled());
  // The selector reports through the fixture's viewer, whose collected messages a later test
  // counts.
  Selector s(viewer);
  locator.Command1_Click(s);

  for (const char* f : {"Savedata", "Music", "KEXHexDumps"})
    EXPECT_TRUE(fs::is_directory(eaw() / f));
  EXPECT_TRUE(fs::exists(eaw() / "Music.ini"));
  EXPECT_EQ(ReadLines(kex() / "Skins.ini"), std::vector<std::string>{"Original Skins"});
  EXPECT_TRUE(fs::is_directory(kex() / "Skinfolder"));
  EXPECT_TRUE(fs::exists(kex() / "Autoscripts" / "GUPS" / "M1234.gup"));
  EXPECT_FALSE(fs::exists(kex() / "Autoscripts" / "M1234.gup"));
  EXPECT_TRUE(fs::exists(kex() / "Autoscripts" / "x.gup"));
  // Both reference copies are taken from the game at this first start, so each pair matches byte
  // for byte.
  EXPECT_EQ(ReadBytes(kex() / "eaw.exe"), ReadBytes(eaw() / "eaw.exe"));
  EXPECT_EQ(ReadBytes(kex() / "eaw.ini"), ReadBytes(eaw() / "eaw.ini"));
  EXPECT_FALSE(fs::exists(eaw() / "planes.dat"));  // CleanUp ran: the directory was new
  // The chosen library is remembered as given, so the next Form_Load finds it without a choice.
  EXPECT_EQ(ReadLines(eaw() / "LastKEXDir"), std::vector<std::string>{kex().string()});
  EXPECT_EQ(s.Label35(), "Current KEX directory: KEX");
  EXPECT_TRUE(s.Ready());
  EXPECT_FALSE(s.Unigrid().FindRow("Autoscripts"));
  EXPECT_FALSE(s.Unigrid().FindRow("Skinfolder"));
  // Rows follow the kind order of kex.ini rather than name order, which is why a C folder leads
  // although A names sort first.
  EXPECT_EQ(s.Unigrid().rows().front().name, "C-Set One");  // kex.ini order: C first
  // Only the two F folders appear in List10, in name order.
  EXPECT_EQ(s.Unigrid().List10(), (std::vector<std::string>{"F-Alternative FMs", "F-Desert FMs"}));
}

// What the player changes in the game between starts must survive the second start, and the loaded
// marks come back from the record.
TEST_F(SelectorTest, SecondStartKeepsTheGameAndRestoresTheMarks) {
  {
    auto s = Start();
    Click(*s, "G-Cloud textures");
  }
  WriteBytes(eaw() / "notes.txt", "mine");
  // Overwriting eaw.exe shows that the second start takes no new reference from the changed
  // program.
  WriteBytes(eaw() / "eaw.exe", "changed by the player");
  auto s = Start();
  EXPECT_TRUE(fs::exists(eaw() / "notes.txt"));  // same KEX directory: no CleanUp
  EXPECT_TRUE(Loaded(*s, "G-Cloud textures"));
  EXPECT_FALSE(Loaded(*s, "G-Cockpit gauges"));
  // The reference copy is taken only once.
  EXPECT_NE(ReadBytes(kex() / "eaw.exe"), ReadBytes(eaw() / "eaw.exe"));
}

// A link gives the same library a new path: the start must still treat it as prepared and skip
// CleanUp, yet remember the path as given.
TEST_F(SelectorTest, TheSameLibraryThroughALinkIsNotCleanedAgain) {
  { Start(); }
  WriteBytes(eaw() / "notes.txt", "mine");
  if (!test::MakeSymlink(kex(), dir / "KEXLink"))
    GTEST_SKIP() << "no symbolic links here (Wine makes none; Windows needs the right to)";
  Locator locator;
  locator.Form_Load(eaw());
  locator.Dir1_Change(dir / "KEXLink");
  Selector s(viewer);
  locator.Command1_Click(s);
  EXPECT_TRUE(fs::exists(eaw() / "notes.txt"));
  EXPECT_EQ(ReadLines(eaw() / "LastKEXDir"), std::vector<std::string>{(dir / "KEXLink").string()});
}

// Each kind has its own rule: a C set replaces the last, G folders add up, and a new A folder
// unloads the old one with its files.
TEST_F(SelectorTest, KindsFollowTheirLoadingRules) {
  auto s = Start();
  Click(*s, "C-Set One");
  Click(*s, "C-Set Two");  // a second complete set replaces the first
  EXPECT_FALSE(Loaded(*s, "C-Set One"));
  EXPECT_TRUE(Loaded(*s, "C-Set Two"));
  Click(*s, "G-Cloud textures");
  Click(*s, "G-Cockpit gauges");  // any number of G folders
  EXPECT_TRUE(Loaded(*s, "G-Cloud textures") && Loaded(*s, "G-Cockpit gauges"));
  Click(*s, "A-Spitfire pack");
  Click(*s, "A-Mustang pack");  // one A folder at a time
  EXPECT_FALSE(Loaded(*s, "A-Spitfire pack"));
  EXPECT_FALSE(fs::exists(eaw() / "sp2a.3dz"));
  EXPECT_TRUE(fs::exists(eaw() / "p51b.3dz"));
  // In the order they were loaded.
  EXPECT_EQ(Record(), (std::vector<std::string>{"C-Set Two", "G-Cloud textures", "G-Cockpit gauges",
                                                "A-Mustang pack", ""}));
  // The name list follows the loaded set's pnames.str.
  EXPECT_NE(s->List6().front(), "00: P38H");
  // A second click on a loaded folder unloads it and removes its files from the game.
  Click(*s, "G-Cockpit gauges");
  EXPECT_FALSE(Loaded(*s, "G-Cockpit gauges"));
  EXPECT_FALSE(fs::exists(eaw() / "gauges.tpc"));
}

TEST_F(SelectorTest, UnloadingAnExePatchPutsTheReferenceProgramBack) {
  auto s = Start();
  std::string plain = ReadBytes(eaw() / "eaw.exe");
  Click(*s, "E-Widescreen patch");
  EXPECT_NE(ReadBytes(eaw() / "eaw.exe"), plain);
  Click(*s, "E-Widescreen patch");
  EXPECT_EQ(ReadBytes(eaw() / "eaw.exe"), plain);
}

TEST_F(SelectorTest, FilterAndEnterKeyActOnTheGrid) {
  auto s = Start();
  FolderGrid& grid = s->Unigrid();
  grid.List3_Click(0);  // Show ALL hides the complete sets
  EXPECT_FALSE(grid.rows()[Row(*s, "C-Set One") - 1].visible);
  EXPECT_TRUE(grid.rows()[Row(*s, "A-Mustang pack") - 1].visible);
  // The first two filter entries are Show ALL and Show Selections, then the kinds from C; G is the
  // fifth kind, so its index is 2 + 4 = 6.
  int g_index = 2 + 4;  // kinds: C A E F G ...
  grid.List3_Click(g_index);
  // A kind that allows any number of loaded folders shows kMultiple, while A, at index 2 + 1 = 3,
  // shows kOnlyOne.
  EXPECT_EQ(grid.Header(), kMultiple);
  EXPECT_EQ(grid.Label6(), "G");
  EXPECT_FALSE(grid.rows()[Row(*s, "A-Mustang pack") - 1].visible);
  grid.List3_Click(3);
  EXPECT_EQ(grid.Header(), kOnlyOne);
  grid.set_current_row(Row(*s, "A-Mustang pack"));
  // Key 13, Enter, loads the current row just as a click would.
  grid.Unigrid_KeyPress(13);
  EXPECT_TRUE(Loaded(*s, "A-Mustang pack"));
  grid.List3_Click(1);  // Show Selections
  for (const auto& row : grid.rows()) EXPECT_EQ(row.visible, row.loaded) << row.name;
}

// Record lines that climb out with .. under either separator are not followed, the good line after
// them still loads, and Reset All deletes nothing outside.
TEST_F(SelectorTest, RecordNamesNeverReachOutsideTheDirectories) {
  { Start(); }
  WriteBytes(eaw() / ".." / "outside.dat", "keep");
  WriteBytes(kex() / "FoldersLoaded.txt",
             "..\\outside.dat\r\n../outside.dat\r\nA-Mustang pack\r\n");
  auto s = Start();
  EXPECT_TRUE(Loaded(*s, "A-Mustang pack"));
  s->Command1_Click();
  EXPECT_EQ(ReadBytes(dir / "outside.dat"), "keep");
}

// Before Reset All the game holds a set, an exe patch, a texture, a saved game and two changed
// settings.
TEST_F(SelectorTest, ResetAllBringsTheGameBackToItsPlainState) {
  auto s = Start();
  std::string plain = ReadBytes(eaw() / "eaw.exe");
  Click(*s, "C-Set One");
  Click(*s, "E-Widescreen patch");
  Click(*s, "G-Cloud textures");
  WriteBytes(eaw() / "Savedata" / "career.sve", "played");
  s->settings().Check12_Click(true);
  s->SetOption10EI(true);
  s->Command1_Click();
  for (const auto& row : s->Unigrid().rows()) EXPECT_FALSE(row.loaded) << row.name;
  // The saved game goes back into the set's own folder before the set's files leave the game.
  EXPECT_EQ(ReadBytes(kex() / "C-Set One" / "career.sve"), "played");
  EXPECT_FALSE(fs::exists(eaw() / "Savedata" / "career.sve"));
  EXPECT_FALSE(fs::exists(eaw() / "planes.dat"));
  EXPECT_FALSE(fs::exists(eaw() / "clouds.tpc"));
  EXPECT_EQ(ReadBytes(eaw() / "eaw.exe"), plain);
  EXPECT_EQ(ReadBytes(eaw() / "eaw.ini"), ReadBytes(kex() / "eaw.ini"));
  // After Reset All the record is not empty: it keeps EI, the option set just before.
  EXPECT_EQ(Record(), std::vector<std::string>{"EI"});
  EXPECT_EQ(s->Caption(), kMainCaption);
}

// Losing kex.ini and eaw.ini gives one message each, two in all, and an empty grid, yet start-up
// still ends ready.
TEST_F(SelectorTest, MissingKindsAndSettingsAreReportedAndStartUpGoesOn) {
  { Start(); }
  fs::remove(kex() / "kex.ini");
  fs::remove(eaw() / "eaw.ini");
  auto s = Start();
  EXPECT_TRUE(s->Ready());
  EXPECT_TRUE(s->Unigrid().rows().empty());
  EXPECT_EQ(viewer.messages.size(), 2u);
}

// Removing linkscreen makes the remembered directory fail the library check: Form_Load still finds
// it, but the click refuses it and the button turns off.
TEST_F(SelectorTest, ARememberedFolderThatIsNoLongerALibraryIsNotTaken) {
  { Start(); }
  fs::remove(kex() / "linkscreen");
  Locator locator;
  EXPECT_TRUE(locator.Form_Load(eaw()));
  Selector s(viewer);
  EXPECT_THROW(locator.Command1_Click(s), Refused);
  EXPECT_FALSE(locator.Command1Enabled());
}

TEST_F(SelectorTest, ALoadStoppedPartWayIsUndoneWithNothingLeftInTheGame) {
  auto s = Start();
  // The record's bytes are kept so the failed load can be shown to leave it exactly as it was.
  std::string record = test::ReadBytes(kex() / "FoldersLoaded.txt");
  {
    // Files go in name order: sp09.3dz and sp2a.3dz are in when sp2acock.tpc fails.
    test::ScopedFault full(FsOp::kCopy, "sp2acock.tpc", std::errc::no_space_on_device);
    test::ThrowsWith<KexError>([&] { Click(*s, "A-Spitfire pack"); },
                               {"sp2acock.tpc", "was undone"});
  }
  EXPECT_FALSE(Loaded(*s, "A-Spitfire pack"));
  EXPECT_EQ(test::ReadBytes(kex() / "FoldersLoaded.txt"), record);
  for (const char* gone : {"sp09.3dz", "sp2a.3dz", "sp2acock.tpc"})
    EXPECT_FALSE(fs::exists(eaw() / gone)) << gone;
  // Once the partial load is undone whole, no journal is left to be found at the next start.
  EXPECT_FALSE(fs::exists(kex() / kJournalFile));
}

// Files ending in .kextmp and a suffix are left by a write cut short; each start removes them in
// both directories.
TEST_F(SelectorTest, StartUpRemovesTemporariesLeftByACrash) {
  { Start(); }
  WriteBytes(eaw() / "eaw.ini.kextmp123-4", "half");
  WriteBytes(kex() / "FoldersLoaded.txt.kextmp9-9", "half");
  auto s = Start();
  EXPECT_FALSE(fs::exists(eaw() / "eaw.ini.kextmp123-4"));
  EXPECT_FALSE(fs::exists(kex() / "FoldersLoaded.txt.kextmp9-9"));
}

// A flt.cdf shorter than expected is left untouched by Reset All, and its lower-case name is kept.
TEST_F(SelectorTest, ShortFlightModelFileIsNeverLengthened) {
  WriteBytes(eaw() / "flt.cdf", "short");
  auto s = Start();
  s->Command1_Click();
  EXPECT_EQ(ReadBytes(eaw() / "flt.cdf"), "short");
  EXPECT_FALSE(test::HasExactName(eaw(), "FLT.CDF"));
}

// A name holding a line break would read as two lines of the line-based record, the second naming
// a real folder, so loading it is refused, the part before the break named in the message.
TEST_F(SelectorTest, FoldersAndSkinsWhoseNamesHoldALineBreakAreRefusedNamingThem) {
  if (test::kWindows) GTEST_SKIP() << "Windows names hold no line break";
  test::WriteBytes(kex() / "A-Evil\nG-Cloud textures" / "evil.dat", "x");
  test::WriteBytes(kex() / "Skinfolder" / "A-11 Evil\nskin" / "evil.tpc", "x");
  auto s = Start();
  std::string record = test::ReadBytes(kex() / "FoldersLoaded.txt");
  test::ThrowsWith<Refused>([&] { Click(*s, "A-Evil\nG-Cloud textures"); }, {"A-Evil"});
  test::ThrowsWith<Refused>(
      [&] { s->skins().SK1_DblClick(s->skins().FindRow("A-11 Evil\nskin").value_or(0)); },
      {"A-11 Evil"});
  // Nothing of either refused folder reaches the game, and the record keeps its exact bytes.
  EXPECT_FALSE(fs::exists(eaw() / "evil.dat"));
  EXPECT_FALSE(fs::exists(eaw() / "evil.tpc"));
  EXPECT_EQ(test::ReadBytes(kex() / "FoldersLoaded.txt"), record);
}

}  // namespace
}  // namespace kex
