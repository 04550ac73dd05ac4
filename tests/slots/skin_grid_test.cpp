// The skin grid on small skin folders: loads and unloads (one per file code, kept files,
// Check5), failures part way, renaming, the description, the record and the hover.
#include "slots/skin_grid.h"

#include <gtest/gtest.h>

#include <map>

#include "base/errors.h"
#include "loading/move_files.h"
#include "support/test_support.h"

namespace kex {
namespace {

// Records each hook call so the tests can count SkinsChanged calls, see which codes were hovered
// and read the linked list in list1; AddingLinkedSkins answers with `adding`, which a test sets to
// turn clicks into additions to that list.
struct FakeHooks : SkinGridHooks {
  void SkinsChanged() override { ++changed; }
  void SkinHovered(const std::string& code) override { hovered.push_back(code); }
  bool AddingLinkedSkins() override { return adding; }
  void AddLinkedSkin(const std::string& name) override { list1.push_back(name); }
  void ClearLinkedSkins() override { list1.clear(); }
  BroughtTest LoadedFiles() override { return {}; }
  // Names from several calls pile up in order; nothing here clears taken_out.
  void SkinFilesTakenOut(const std::vector<std::string>& names) override {
    taken_out.insert(taken_out.end(), names.begin(), names.end());
  }
  std::vector<std::string> taken_out;
  int changed = 0;
  bool adding = false;
  std::vector<std::string> hovered, list1;
};

// Members are built in declaration order: dir first, then t (which needs eaw() and so dir), then
// hooks, then grid (which needs t.state and hooks). The constructor body runs only after all of
// them, so the EAW folder is created after the grid exists.
class SkinGridTest : public ::testing::Test {
 protected:
  SkinGridTest() { fs::create_directories(eaw()); }
  fs::path eaw() const { return dir / "EAW"; }
  fs::path skins() const { return dir / "KEX" / "Skinfolder"; }
  // Each file is written under skins()/name; an empty map writes nothing, so no folder appears,
  // which is why one test creates its folder by hand.
  void Skin(const std::string& name, const std::map<std::string, std::string>& files) {
    for (const auto& [file, data] : files) test::WriteBytes(skins() / name / file, data);
  }
  // The grid row of a skin, checked to exist.
  int RowOf(const std::string& name) {
    // Rows are numbered from 1 and Row subtracts 1 to index rows(); a name with no row fails the
    // expectation and gives 0.
    auto row = grid.FindRow(name);
    EXPECT_TRUE(row) << name;
    return row.value_or(0);
  }
  const SkinRow& Row(const std::string& name) { return grid.rows()[RowOf(name) - 1]; }
  // Exact-name check in the game folder, so a file the grid copied under another case would not be
  // seen here.
  bool InGame(const std::string& name) const { return fs::exists(eaw() / name); }

  test::TempDir dir;
  test::TestState t{eaw(), dir / "KEX"};
  FakeHooks hooks;
  SkinGrid grid{t.state, hooks};
};

// By these cases the code is the stem of the model file with its first letter dropped,
// upper-cased: pp38h.3dz gives P38H. With both kinds present the .3dz wins (P47D over P47C), and a
// folder with neither gets an empty code. The aircraft is the first line of contents.txt without
// its CRLF, and is empty when there is no contents.txt.
TEST_F(SkinGridTest, RefreshTakesTheCodeFromTheFirst3dzElseTpcAndTheNameFromContents) {
  Skin("A-0 Yellow", {{"pp38h.3dz", "m"}, {"contents.txt", "P-38H yellow\r\nsecond\r\n"}});
  Skin("A-1 Texture only", {{"pp38j.tpc", "t"}, {"readme.txt", "x"}});
  Skin("A-2 Both", {{"pp47c.TPC", "t"}, {"PP47D.3DZ", "m"}});
  Skin("A-3 Nothing", {{"texture.bin", "t"}});
  grid.Fill();
  ASSERT_EQ(grid.rows().size(), 4u);
  EXPECT_EQ(Row("A-0 Yellow").code, "P38H");
  EXPECT_EQ(Row("A-0 Yellow").aircraft, "P-38H yellow");
  EXPECT_EQ(Row("A-1 Texture only").code, "P38J");
  EXPECT_EQ(Row("A-1 Texture only").aircraft, "");
  EXPECT_EQ(Row("A-2 Both").code, "P47D");
  EXPECT_EQ(Row("A-3 Nothing").code, "");
  EXPECT_TRUE(grid.SK1Visible());
}

// The pictures (SKINPIC, mypic, .jpg, .bmp, .gif, .ask, .pcx) and the .txt must stay in the skin
// folder while the model, texture and planes.dat are copied.
TEST_F(SkinGridTest, LoadCopiesThePayloadButNeverPicturesOrTexts) {
  Skin("A-5 Red", {{"pp51b.3dz", "model"},
                   {"pp51b.tpc", "tex"},
                   {"planes.dat", "pd"},
                   {"SKINPIC", "p"},
                   {"mypic", "p"},
                   {"shot.jpg", "p"},
                   {"shot.bmp", "p"},
                   {"anim.GIF", "p"},
                   {"note.ask", "p"},
                   {"cockpit.pcx", "p"},
                   {"contents.txt", "Red\r\n"}});
  grid.Fill();
  grid.SK1_DblClick(RowOf("A-5 Red"));
  EXPECT_TRUE(Row("A-5 Red").loaded);
  EXPECT_EQ(Row("A-5 Red").colour, kLightOrange);
  // The slot is the number after "A-" in the folder name: "A-5 Red" gives 5.
  EXPECT_EQ(grid.SkinSlot(), 5);
  for (const char* copied : {"pp51b.3dz", "pp51b.tpc", "planes.dat"})
    EXPECT_TRUE(InGame(copied)) << copied;
  for (const char* kept : {"SKINPIC", "mypic", "shot.jpg", "shot.bmp", "anim.GIF", "note.ask",
                           "cockpit.pcx", "contents.txt"})
    EXPECT_FALSE(InGame(kept)) << kept;
  // One load means exactly one SkinsChanged call.
  EXPECT_EQ(hooks.changed, 1);
  LoadedRecord record;
  grid.SaveTo(record);
  EXPECT_EQ(record.skins, std::vector<std::string>{"A-5 Red"});
}

// A second skin of the same code replaces the first: the first's files go, but the game data
// files only with Check5.
TEST_F(SkinGridTest, OneSkinPerFileCodeAndCheck5DecidesOverTheGameDataFiles) {
  // The fixture's grid is reused in both passes, so KEX and EAW are wiped and refilled and Fill
  // rebuilds the rows each time.
  for (bool check5 : {false, true}) {
    SCOPED_TRACE(check5);
    fs::remove_all(dir / "KEX");
    fs::remove_all(eaw());
    fs::create_directories(eaw());
    // Old and New share the code PSP2A; Old also carries game data files (.dat, .flt, .str) and a
    // .txt.
    Skin("A-10 Old", {{"psp2a.3dz", "old"},
                      {"old.tpc", "old"},
                      {"PLANES.DAT", "old"},
                      {"weapons.dat", "old"},
                      {"x.flt", "o"},
                      {"n.str", "o"},
                      {"loadout.dat", "o"},
                      {"old.txt", "o"}});
    Skin("A-10 New", {{"psp2a.3dz", "new"}, {"new.tpc", "new"}});
    Skin("A-10 Other code", {{"psp09.3dz", "other"}});
    // A game file of the same name as the skin's .txt, which must survive the unload because a
    // .txt is never copied in.
    test::WriteBytes(eaw() / "old.txt", "the game's own");
    grid.Fill();
    grid.SetCheck5(check5);
    // Order matters: Old loads first, Other code (same folder number 10, another code) loads
    // beside it, then New replaces only Old.
    grid.SK1_DblClick(RowOf("A-10 Old"));
    grid.SK1_DblClick(RowOf("A-10 Other code"));
    grid.SK1_DblClick(RowOf("A-10 New"));
    EXPECT_FALSE(Row("A-10 Old").loaded);
    EXPECT_TRUE(Row("A-10 New").loaded);
    EXPECT_TRUE(Row("A-10 Other code").loaded);  // same slot, another code
    EXPECT_EQ(test::ReadBytes(eaw() / "psp2a.3dz"), "new");
    EXPECT_FALSE(InGame("old.tpc"));
    EXPECT_TRUE(InGame("psp09.3dz"));
    EXPECT_EQ(test::ReadBytes(eaw() / "old.txt"), "the game's own");
    for (const char* data : {"PLANES.DAT", "weapons.dat", "x.flt", "n.str", "loadout.dat"})
      EXPECT_EQ(InGame(data), !check5) << data;
  }
}

// The game holds PP51B.3DZ and blue.tpc while the skin holds pp51b.3dz and Blue.TPC; the unload
// still deletes both, so names are matched without regard to case.
TEST_F(SkinGridTest, UnloadDeletesWhateverTheCaseInTheGame) {
  Skin("A-4 Blue", {{"pp51b.3dz", "m"}, {"Blue.TPC", "t"}});
  grid.Fill();
  test::WriteBytes(eaw() / "PP51B.3DZ", "m");
  test::WriteBytes(eaw() / "blue.tpc", "t");
  // RestoreFrom only marks the named skin as loaded; the game files were put in place by hand
  // above.
  grid.RestoreFrom(RestoredRecord{{"A-4 Blue"}, false, "", -1, {}});
  ASSERT_TRUE(Row("A-4 Blue").loaded);
  grid.SK1_DblClick(RowOf("A-4 Blue"));
  EXPECT_FALSE(Row("A-4 Blue").loaded);
  EXPECT_TRUE(fs::is_empty(eaw()));
}

// Only numbers above 30 are refused; a name with no digits after "A-" ("A-Letters", "A-") loads
// like any other.
TEST_F(SkinGridTest, FolderNumberAboveThirtyIsRefusedBeforeAnythingMoves) {
  struct Case {
    const char* name;
    bool refused;
  };
  const Case cases[] = {{"A-31 Too far", true}, {"A-999", true},      {"A- 45 spaced", true},
                        {"A-30 Last", false},   {"A-Letters", false}, {"A-", false}};
  // Each skin carries one file named after itself, so the test can tell which skin's file reached
  // the game.
  for (const auto& c : cases) Skin(c.name, {{std::string("f") + c.name + ".bin", "x"}});
  grid.Fill();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.refused) {
      // The refusal names the skin and the allowed range, and comes before any copy.
      test::ThrowsWith<Refused>([&] { grid.SK1_DblClick(RowOf(c.name)); }, {c.name, "0 to 30"});
      EXPECT_FALSE(InGame(std::string("f") + c.name + ".bin"));
    } else {
      grid.SK1_DblClick(RowOf(c.name));
    }
    EXPECT_EQ(Row(c.name).loaded, !c.refused);
  }
}

// A copy that fails part way names the file; the mark tells whether anything arrived.
TEST_F(SkinGridTest, AFailedCopyNamesTheFileAndTheWholeLoadIsUndone) {
  // The copy is made to fail on the first file and then on the last, so the undo is checked both
  // with nothing copied and with earlier files already in the game.
  for (const char* failing : {"a.tpc", "c.tpc"}) {
    SCOPED_TRACE(failing);
    fs::remove_all(dir / "KEX");
    Skin("A-1 Green", {{"a.tpc", "1"}, {"b.tpc", "2"}, {"c.tpc", "3"}});
    grid.Fill();
    {
      // The ScopedFault lives only inside these braces, so the checks below run with the file
      // system working again.
      test::ScopedFault full(FsOp::kCopy, failing, std::errc::no_space_on_device);
      test::ThrowsWith<KexError>([&] { grid.SK1_DblClick(1); }, {failing, "was undone"});
    }
    EXPECT_FALSE(Row("A-1 Green").loaded);
    // An empty game folder shows that the files copied before the failure were removed again.
    EXPECT_TRUE(fs::is_empty(eaw()));
  }
}

// Both skins have the code PP38H, so loading Two first unloads One; the delete of one.tpc is made
// to fail.
TEST_F(SkinGridTest, FailedDeleteKeepsTheMarkAndStopsTheReplacingLoad) {
  Skin("A-2 One", {{"pp38h.3dz", "1"}, {"one.tpc", "1"}});
  Skin("A-2 Two", {{"pp38h.3dz", "2"}});
  grid.Fill();
  grid.SK1_DblClick(RowOf("A-2 One"));
  {
    test::ScopedFault locked(FsOp::kRemove, "one.tpc", std::errc::permission_denied);
    // The error names the skin that could not be unloaded and the file that stayed.
    test::ThrowsWith<KexError>([&] { grid.SK1_DblClick(RowOf("A-2 Two")); },
                               {"A-2 One", "one.tpc"});
  }
  EXPECT_TRUE(Row("A-2 One").loaded);
  EXPECT_FALSE(Row("A-2 Two").loaded);
  EXPECT_TRUE(InGame("one.tpc"));
  EXPECT_EQ(hooks.changed, 2);  // the record follows the marks after the failure too
}

// Each skin has its own code, so all three stay loaded side by side before Skinkill.
TEST_F(SkinGridTest, SkinkillUnloadsEveryLoadedSkinAndGoesOnPastAFailure) {
  Skin("A-1 a", {{"pp38h.3dz", "1"}});
  Skin("A-2 b", {{"pp38j.3dz", "2"}});
  Skin("A-3 c", {{"pp47c.3dz", "3"}});
  grid.Fill();
  for (int row = 1; row <= 3; ++row) grid.SK1_DblClick(row);
  {
    test::ScopedFault locked(FsOp::kRemove, "pp38h.3dz", std::errc::device_or_resource_busy);
    // The failure on A-1's file is reported, but the other two skins are still unloaded.
    test::ThrowsWith<KexError>([&] { grid.Skinkill(); }, {"pp38h.3dz"});
  }
  EXPECT_TRUE(Row("A-1 a").loaded);
  EXPECT_FALSE(Row("A-2 b").loaded);
  EXPECT_FALSE(Row("A-3 c").loaded);
  // With the fault gone, a second Skinkill takes out what the first left behind.
  grid.Skinkill();
  EXPECT_TRUE(fs::is_empty(eaw()));
}

// A click fills Text3 with the selected folder's name for renaming.
TEST_F(SkinGridTest, RenameRefusesANameInUseOrNotPlainAndRenamesNothing) {
  Skin("A-1 First", {{"a.tpc", "1"}});
  Skin("A-2 Second", {{"b.tpc", "2"}});
  test::WriteBytes(skins() / "stray file", "x");
  grid.Fill();
  grid.SK1_Click(RowOf("A-1 First"));
  EXPECT_EQ(grid.Text3(), "A-1 First");
  // Names in use are matched without regard to case ("a-2 second"); the skin's own current name
  // and a plain file in the skin folder also count. Each returns false and shows kNameInUse under
  // kNameInUseTitle.
  for (const char* taken : {"A-2 Second", "a-2 second", "A-1 First", "stray file"}) {
    grid.SetText3(taken);
    EXPECT_FALSE(grid.Command12_Click()) << taken;
    ASSERT_FALSE(t.viewer.messages.empty());
    EXPECT_EQ(t.viewer.messages.back().text, kNameInUse);
    EXPECT_EQ(t.viewer.messages.back().title, kNameInUseTitle);
  }
  // Empty, dot names and names with either slash are thrown out as not plain rather than reported
  // as in use.
  for (const char* bad : {"", ".", "..", "x/y", "x\\y"}) {
    grid.SetText3(bad);
    test::ThrowsWith<Refused>([&] { grid.Command12_Click(); }, {"plain folder name"});
  }
  EXPECT_TRUE(fs::is_directory(skins() / "A-1 First"));
  // Three entries: the two skin folders and the stray file, so no rename happened.
  EXPECT_EQ(std::distance(fs::directory_iterator(skins()), fs::directory_iterator()), 3);
}

// The rename must carry the loaded mark along: the row, one SkinsChanged and the saved record all
// take the new name.
TEST_F(SkinGridTest, RenameOfALoadedSkinMovesItsFolderAndItsRecordLine) {
  Skin("A-1 First", {{"a.tpc", "1"}});
  grid.Fill();
  grid.SK1_DblClick(1);
  grid.SK1_Click(1);
  grid.SetText3("A-1 Renamed");
  int before = hooks.changed;
  ASSERT_TRUE(grid.Command12_Click());
  EXPECT_TRUE(fs::exists(skins() / "A-1 Renamed" / "a.tpc"));
  EXPECT_FALSE(fs::exists(skins() / "A-1 First"));
  EXPECT_EQ(grid.rows()[0].name, "A-1 Renamed");
  EXPECT_EQ(hooks.changed, before + 1);
  LoadedRecord record;
  grid.SaveTo(record);
  EXPECT_EQ(record.skins, std::vector<std::string>{"A-1 Renamed"});
}

// Hovering a loaded row fills the description (Text10, Label4), the first picture, the skin name
// and its code, and reports the code once through SkinHovered.
TEST_F(SkinGridTest, HoverShowsTheDescriptionAndFirstPictureAndSavesItBackOnce) {
  Skin("A-7 Grey", {{"pp51d.3dz", "m"}, {"a.gif", "g"}, {"contents.txt", "Grey\r\nline 2\r\n"}});
  grid.Fill();
  grid.SK1_DblClick(1);
  grid.SK1_MouseMove(1);
  EXPECT_EQ(grid.Text10(), "Grey\r\nline 2\r\n");
  EXPECT_EQ(grid.Label4(), grid.Text10());
  ASSERT_TRUE(grid.Image2());
  EXPECT_EQ(grid.Image2()->filename(), "a.gif");
  EXPECT_EQ(grid.skinname(), "A-7 Grey");
  EXPECT_EQ(grid.skinlab1(), "P51D");
  EXPECT_EQ(hooks.hovered, std::vector<std::string>{"P51D"});
  EXPECT_STREQ(grid.Frame5Caption(), kPictureActive);
  grid.SK1_Click(1);
  EXPECT_FALSE(grid.Image2());  // a click's pattern has no *.gif
  grid.SetText10("Grey new\r\nline 2\r\n");
  // Label30 writes Text10 back to contents.txt and refreshes the row's aircraft from its first
  // line.
  grid.Label30_Click();
  EXPECT_EQ(test::ReadBytes(skins() / "A-7 Grey" / "contents.txt"), "Grey new\r\nline 2\r\n");
  EXPECT_EQ(grid.rows()[0].aircraft, "Grey new");
  EXPECT_TRUE(grid.rows()[0].loaded);  // the files are still in the game
  grid.SK1_MouseMove(0);
  // Row 0 is the header; hovering it empties the description.
  EXPECT_EQ(grid.Text10(), "");
  grid.Image2_Click();  // the hovered skin stays current: the picture unloads it
  EXPECT_FALSE(grid.rows()[0].loaded);
}

// While AddingLinkedSkins answers true, a click or entering a cell adds the row's folder name to
// the linked list and shows no details.
TEST_F(SkinGridTest, WithAddSelectedClicksBuildTheLinkedListWithoutDetails) {
  Skin("A-1 a", {{"contents.txt", "a\r\n"}});
  // The empty map writes no folder, so it is made on the next line.
  Skin("A-2 b", {});
  fs::create_directories(skins() / "A-2 b");
  grid.Fill();
  hooks.adding = true;
  grid.SK1_Click(1);
  grid.SK1_EnterCell(2);
  EXPECT_EQ(hooks.list1, (std::vector<std::string>{"A-1 a", "A-2 b"}));
  EXPECT_EQ(grid.Text10(), "");
  // Label45 empties the linked list through ClearLinkedSkins.
  grid.Label45_Click();
  EXPECT_TRUE(hooks.list1.empty());
}

// Label33 shows the order a click would switch to. By aircraft the order ignores case: alpha, Mid,
// Zeta, so A-2 y comes first and A-1 x last.
TEST_F(SkinGridTest, SortToggleOrdersByAircraftThenByFolderAgain) {
  Skin("A-1 x", {{"contents.txt", "Zeta\r\n"}});
  Skin("A-2 y", {{"contents.txt", "alpha\r\n"}});
  Skin("A-3 z", {{"contents.txt", "Mid\r\n"}});
  grid.Fill();
  EXPECT_STREQ(grid.Label33(), kSortByAircraft);
  grid.Label33_Click();
  EXPECT_STREQ(grid.Label33(), kSortByFolder);
  EXPECT_EQ(grid.rows()[0].name, "A-2 y");
  EXPECT_EQ(grid.rows()[2].name, "A-1 x");
  grid.SkinRefresh();  // a refresh keeps the order the label promises
  EXPECT_EQ(grid.rows()[0].name, "A-2 y");
  grid.Label33_Click();
  EXPECT_EQ(grid.rows()[0].name, "A-1 x");
}

// Names with no skin row ("C-Set One", "A-9 gone") are passed over without an error, and only A-2
// b is marked.
TEST_F(SkinGridTest, ResetClearsTheMarksAndTheRecordRestoresThem) {
  Skin("A-1 a", {{"a.tpc", "1"}});
  Skin("A-2 b", {{"b.tpc", "2"}});
  grid.Fill();
  grid.RestoreFrom(RestoredRecord{{"C-Set One", "A-2 b", "A-9 gone"}, false, "", -1, {}});
  EXPECT_FALSE(Row("A-1 a").loaded);
  EXPECT_TRUE(Row("A-2 b").loaded);
  // Clear drops every mark and puts the colour back to white.
  grid.Clear();
  EXPECT_FALSE(Row("A-2 b").loaded);
  EXPECT_EQ(Row("A-2 b").colour, kWhite);
}

TEST_F(SkinGridTest, LinkedSkinsRefuseLinesThatAreNoPlainFolderName) {
  Skin("A-1 a", {{"pp38h.3dz", "1"}});
  Skin("A-2 b", {{"pp38j.3dz", "2"}});
  grid.Fill();
  // Empty, dot and path-like names are refused by both calls, and the refusal leaves the rows'
  // visibility as it was.
  for (const char* bad : {"..", "", "sub/A-1 a", "..\\A-1 a"}) {
    test::ThrowsWith<Refused>([&] { grid.LoadLinked(bad); }, {"plain folder name"});
    test::ThrowsWith<Refused>([&] { grid.ShowLinkedSkins({"A-1 a", bad}); }, {"plain folder name"});
  }
  EXPECT_TRUE(Row("A-1 a").visible);
  // A plain name with no skin row is refused with that name in the message.
  test::ThrowsWith<Refused>([&] { grid.LoadLinked("A-3 none"); }, {"A-3 none"});
  grid.LoadLinked("A-2 b");
  grid.LoadLinked("A-2 b");  // a linked skin stays loaded
  EXPECT_TRUE(Row("A-2 b").loaded);
  // ShowLinkedSkins hides every row not named, and a hidden row ignores hover.
  grid.ShowLinkedSkins({"A-2 b"});
  EXPECT_FALSE(Row("A-1 a").visible);
  grid.SK1_MouseMove(RowOf("A-1 a"));  // a hidden row is no hover
  EXPECT_EQ(grid.skinname(), "");
  grid.ShowAllSkins();
  // After showing all rows again, ShowOnlyCode keeps only rows whose code matches.
  grid.ShowOnlyCode("P38H");
  EXPECT_TRUE(Row("A-1 a").visible);
  EXPECT_FALSE(Row("A-2 b").visible);
}

}  // namespace
}  // namespace kex
