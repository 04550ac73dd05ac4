// The slot grid: filling G1 from a set's plane folders, sort, hover, the slot picker, the marks
// a switch leaves, linked skins, and the record items.
#include "slots/slot_grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "base/errors.h"
#include "base/text_lines.h"
#include "demo/demo_gamedata.h"
#include "gamedata/picture_menu.h"
#include "gamedata/pnames.h"
#include "slots/kex_file.h"
#include "support/test_support.h"

namespace kex {
namespace {

// AfterSwitch counts every call in `changed`, but undone switches skip the fuel record and
// `saved`. CompleteSetLoaded always answers true.
struct FakeHooks : SlotGridHooks {
  void AfterSwitch(const SwitchDone& done) override {
    ++changed;
    if (done.undone) return;
    fuel_calls.emplace_back(done.fuel, done.fuel_position);
    ++saved;
  }
  void ShowSkinRows(const std::optional<std::vector<std::string>>& names) override {
    shown_skins.push_back(names);
  }
  void FilterSkinsByCode(const std::optional<std::string>& code) override {
    skin_filters.push_back(code);
  }
  void ClearPictureSelection() override { ++picture_cleared; }
  bool CompleteSetLoaded() const override { return true; }
  std::vector<std::pair<unsigned, int>> fuel_calls;
  int changed = 0, saved = 0, picture_cleared = 0;
  std::vector<std::optional<std::vector<std::string>>> shown_skins;
  std::vector<std::optional<std::string>> skin_filters;
};

// A .kex file holds the aircraft name on its first line, then each record byte as a decimal from 0
// to 255; the cast to unsigned char keeps bytes above 127 from turning negative.
void PutKex(const fs::path& folder, int slot, const std::string& name) {
  std::string record = demo::DemoPlaneRecord(slot, 2);
  std::vector<std::string> lines{name};
  for (int i = 0; i < kRecordBytes; ++i)
    lines.push_back(std::to_string(static_cast<unsigned char>(record[i])));
  MakeFolder(folder);
  // The file takes its name from the slot's code in kSlotCodeTable.
  WriteLines(folder / (std::string(kSlotCodeTable[slot]) + ".kex"), lines);
}

class SlotGridTest : public ::testing::Test {
 protected:
  // The game files come from demo data 0 and the set's planes.dat from demo data 2, so values read
  // from the set differ from the game's. Two folders share slot 9, and "Not a plane" lacks the P-
  // prefix. SeeFrames(true) shows Frame6, which Check16 and the slot lines of the record need.
  void SetUp() override {
    test::WriteBytes(eaw() / "planes.dat", demo::DemoPlanesDat(0));
    test::WriteBytes(eaw() / "pnames.str", demo::DemoPnames(0));
    for (int c = 0; c < 3; ++c) test::WriteBytes(eaw() / kMenuFiles[c].name, demo::DemoMenu(c, 0));
    test::WriteBytes(eaw() / "loadout.dat", demo::DemoLoadoutDat(0));
    test::WriteBytes(set() / "planes.dat", demo::DemoPlanesDat(2));
    PutKex(set() / "P-09 Hurricane", 9, "Zephyr");
    PutKex(set() / "P-09b Hurricane IIc", 9, "Hurricane IIc");
    PutKex(set() / "P-11 Spitfire", 11, "Aardvark");
    WriteLines(set() / "P-11 Spitfire" / "contents.txt", {"Line one", "Line two"});
    MakeFolder(set() / "Not a plane");
    WriteLines(kex() / "FoldersLoaded.txt", {"C-Set", "F-Set"});
    grid.Fill();
    grid.GridSet(set());
    grid.SeeFrames(true);
  }
  fs::path eaw() const { return dir / "EAW"; }
  fs::path kex() const { return dir / "KEX"; }
  fs::path set() const { return kex() / "F-Set"; }
  std::vector<std::string> Folders() const {
    std::vector<std::string> names;
    for (const auto& row : grid.rows()) names.push_back(row.folder);
    return names;
  }
  std::vector<std::string> Marked() const {
    std::vector<std::string> names;
    for (const auto& row : grid.rows())
      if (row.mark) names.push_back(row.folder);
    return names;
  }
  int RowOf(const std::string& name) { return grid.FindRow(name).value_or(0); }
  // First byte of the slot's record in the game's planes.dat; the tests expect it to equal the
  // slot number after a write to that slot.
  int SlotByte(int slot) {
    return static_cast<unsigned char>(test::ReadBytes(eaw() / "planes.dat")[RecordBase(slot)]);
  }
  std::string Name(int slot) { return DecodePnames(test::ReadBytes(eaw() / "pnames.str"))[slot]; }

  test::TempDir dir;
  test::TestState ts{eaw(), kex()};
  FakeHooks hooks;
  SlotGrid grid{ts.state, hooks};
};

// "Not a plane" is left out, and the rows keep folder order. The title is the folder name after
// "P-", so "P-11 Spitfire" gives "11 Spitfire".
TEST_F(SlotGridTest, GridSetListsPlaneFoldersWithSlotCodeAndFileCode) {
  ASSERT_EQ(Folders(),
            (std::vector<std::string>{"P-09 Hurricane", "P-09b Hurricane IIc", "P-11 Spitfire"}));
  const SlotRow& row = grid.rows()[2];
  EXPECT_EQ(row.title, "11 Spitfire");
  EXPECT_EQ(row.slot_code, "SP09");
  EXPECT_EQ(row.file_code, "SP09");
  EXPECT_EQ(row.slot, 11);
  // The fuel value is 16 bits, low byte first, read from the set's planes.dat: low byte at
  // FuelPosition(9)-1 plus 256 times the byte at FuelPosition(9).
  EXPECT_EQ(grid.FuelTable()[9].value,
            static_cast<unsigned char>(demo::DemoPlanesDat(2)[FuelPosition(9) - 1]) +
                256u * static_cast<unsigned char>(demo::DemoPlanesDat(2)[FuelPosition(9)]));
  // List7 offers the 30 slots 0 to 29.
  EXPECT_EQ(grid.List7().size(), 30u);
  EXPECT_EQ(grid.List7()[29], "v1v1");
}

// A set with no P- folder leaves the rows and the set folder unchanged.
TEST_F(SlotGridTest, ASetWithoutPlaneFoldersLeavesTheGridAsItWas) {
  MakeFolder(kex() / "F-Empty" / "Sub");
  grid.GridSet(kex() / "F-Empty");
  EXPECT_EQ(grid.rows().size(), 3u);
  EXPECT_EQ(grid.SetFolder(), set());
}

// A plane folder with no .kex gets a row with slot 0, but the switch is refused with the folder
// named and nothing is marked.
TEST_F(SlotGridTest, APlaneFolderWithoutKexIsListedWithoutAircraftAndRefusedOnSwitch) {
  MakeFolder(set() / "P-Empty");
  grid.GridSet(set());
  int row = RowOf("P-Empty");
  ASSERT_GT(row, 0);
  EXPECT_FALSE(grid.rows()[row - 1].has_kex);
  EXPECT_EQ(grid.rows()[row - 1].slot, 0);
  grid.set_current_row(row);
  test::ThrowsWith<Refused>([&] { grid.G1DC(); }, {"P-Empty", "no .kex"});
  EXPECT_TRUE(Marked().empty());
}

// Sorting by name hides column 0 and widens column 3. The names sort as Aardvark, Hurricane IIc,
// Zephyr, so row 1 (Zephyr's folder) becomes row 3.
TEST_F(SlotGridTest, SortToggleTwiceReturnsToSlotFolderOrder) {
  grid.set_current_row(1);
  grid.Label50_Click();
  EXPECT_EQ(grid.Label50(), kSortBySlot);
  EXPECT_EQ(grid.Column0Width(), 0);
  EXPECT_EQ(grid.Column3Width(), 2000);
  EXPECT_EQ(grid.rows()[0].aircraft, "Aardvark");
  EXPECT_EQ(grid.current_row(), 3) << "the current row follows its folder";
  grid.Label50_Click();
  EXPECT_EQ(grid.Label50(), kSortByName);
  EXPECT_EQ(grid.Column0Width(), 2000);
  EXPECT_EQ(Folders()[0], "P-09 Hurricane");
}

TEST_F(SlotGridTest, HoverShowsDetailsOncePerRowAndFiltersSkinsWhenChecked) {
  // Row 0 is both the header and the row taken as last handled at the start, so nothing is shown
  // or filtered.
  grid.G1_MouseMove(0);  // the header, the row last handled at the start: nothing
  EXPECT_TRUE(hooks.skin_filters.empty());
  grid.Check16_Click(true);
  // Row 3 shows slot 11, its code and contents.txt joined with CRLF. With Check16 set, the skin
  // grid is filtered by that code.
  grid.G1_MouseMove(3);
  EXPECT_EQ(grid.G1RowLabel(), 3);
  EXPECT_EQ(grid.Label29(), "11");
  EXPECT_EQ(grid.Label24(), "SP09");
  EXPECT_EQ(grid.Text10(), "Line one\r\nLine two\r\n");
  EXPECT_TRUE(grid.Label11Visible());
  // A second move over the same row does nothing more, so the filter was asked for only once.
  grid.G1_MouseMove(3);
  ASSERT_EQ(hooks.skin_filters.size(), 1u);
  EXPECT_EQ(hooks.skin_filters[0], std::optional<std::string>("SP09"));
  grid.G1_MouseMove(1);  // no contents.txt: the description stays
  EXPECT_EQ(grid.Text10(), "Line one\r\nLine two\r\n");
}

// Check16 cannot be set while Frame6 is hidden; once the frames are shown, the same click sets it.
TEST_F(SlotGridTest, Check16StaysClearWhileFrame6IsHidden) {
  grid.SeeFrames(false);
  grid.Check16_Click(true);
  EXPECT_FALSE(grid.Check16());
  grid.SeeFrames(true);
  grid.Check16_Click(true);
  EXPECT_TRUE(grid.Check16());
}

// Both folders are slot 9, so switching the second moves the mark from the first (back to white).
// It writes the new name into pnames.str and passes slot 9's fuel position to the hook.
TEST_F(SlotGridTest, SwitchingTheSecondRowOfASlotTakesTheMarkOver) {
  grid.set_current_row(1);
  grid.G1DC();
  EXPECT_EQ(Marked(), std::vector<std::string>{"P-09 Hurricane"});
  EXPECT_EQ(grid.rows()[0].colour, kLightGreen);
  grid.set_current_row(2);
  grid.G1DC();
  EXPECT_EQ(Marked(), std::vector<std::string>{"P-09b Hurricane IIc"});
  EXPECT_EQ(grid.rows()[0].colour, kWhite);
  EXPECT_EQ(Name(9), "Hurricane IIc");
  EXPECT_EQ(grid.Pflabel(), "P-09b Hurricane IIc");
  EXPECT_EQ(hooks.fuel_calls.back().second, FuelPosition(9));
  // Two switches give two saves and two AfterSwitch calls.
  EXPECT_EQ(hooks.saved, 2);
  EXPECT_EQ(hooks.changed, 2);
  LoadedRecord record;
  grid.SaveTo(record);
  EXPECT_EQ(record.slots, std::vector<std::string>{"P-09b Hurricane IIc"});
  grid.SeeFrames(false);
  LoadedRecord hidden;
  grid.SaveTo(hidden);
  EXPECT_TRUE(hidden.slots.empty()) << "no slot lines while Frame6 is hidden";
}

// Row 0 is no data row, and with state.ready false nothing is written either; the game file, the
// marks and the hooks stay untouched.
TEST_F(SlotGridTest, NothingIsWrittenUnlessReadyOrWithoutADataRow) {
  std::string before = test::ReadBytes(eaw() / "planes.dat");
  grid.set_current_row(0);
  grid.G1DC();
  ts.state.ready = false;
  grid.set_current_row(1);
  grid.G1DC();
  EXPECT_EQ(test::ReadBytes(eaw() / "planes.dat"), before);
  EXPECT_TRUE(Marked().empty());
  EXPECT_EQ(hooks.saved, 0);
}

TEST_F(SlotGridTest, OnWithThreePickedSlotsWritesEachWithItsOwnSlotNumber) {
  // Option11 1 turns the picker on and shows List7. The first argument of List7_MouseUp is the
  // clicked slot shown in Label32, and List11 keeps the picked slots sorted.
  grid.Option11_Click(1);
  EXPECT_TRUE(grid.List7Visible());
  grid.List7_MouseUp(7, {20, 3, 7});
  EXPECT_EQ(grid.Label32(), "7");
  EXPECT_EQ(grid.List11(), (std::vector<int>{3, 7, 20}));
  grid.set_current_row(3);
  grid.G1_DblClick();
  // Each picked slot gets the record with its own number in its first byte, and the name; slot 11,
  // the folder's own, keeps the game's name.
  for (int slot : {3, 7, 20}) {
    EXPECT_EQ(SlotByte(slot), slot);
    EXPECT_EQ(Name(slot), "Aardvark");
  }
  EXPECT_EQ(Name(11), demo::DemoPlaneNames(0)[11]);
  // One save per written slot.
  EXPECT_EQ(hooks.saved, 3);
}

TEST_F(SlotGridTest, OffIgnoresThePickedSlot) {
  grid.List7_MouseUp(4, {});
  // With Option11 0 the earlier pick of slot 4 is ignored and the folder's own slot 11 is written.
  grid.Option11_Click(0);
  grid.set_current_row(3);
  grid.G1DC();
  EXPECT_EQ(Name(11), "Aardvark");
  EXPECT_EQ(Name(4), demo::DemoPlaneNames(0)[4]);
}

TEST_F(SlotGridTest, SkinModeWritesTheChosenSlotsOwnFileCode) {
  // In mode 2 the chosen slot's record is written, and the four bytes at offset 164 of slot 16's
  // record hold that slot's own file code.
  grid.Option11_Click(2);
  grid.List7_MouseUp(16, {});
  grid.set_current_row(3);
  grid.G1DC();
  EXPECT_EQ(test::ReadBytes(eaw() / "planes.dat").substr(RecordBase(16) + 164, 4), "109e");
}

TEST_F(SlotGridTest, ASlotOutsideTheGameFromAFolderNameIsRefused) {
  // The folder name says slot 45 although the .kex was made for slot 5; the folder name is what
  // gets checked.
  PutKex(set() / "P-45 Bad", 5, "Bad");
  grid.GridSet(set());
  std::string before = test::ReadBytes(eaw() / "planes.dat");
  grid.set_current_row(RowOf("P-45 Bad"));
  test::ThrowsWith<Refused>([&] { grid.G1DC(); }, {"P-45 Bad", "slot 45", "0 to 29"});
  EXPECT_EQ(test::ReadBytes(eaw() / "planes.dat"), before);
  // Picking slot 30 is refused as well, since the slots run from 0 to 29.
  EXPECT_THROW(grid.List7_MouseUp(30, {}), Refused);
}

TEST_F(SlotGridTest, LoadoutOffsetsOfTheLoadedSetMoveTheLo1) {
  // LoadoutOffsets has one line per slot; slot 11 gets 3001. After the switch, byte 3000 of
  // loadout.dat holds the slot number 11 and byte 3001 holds 77, the third line of a.lo1.
  std::vector<std::string> offsets(30, "5");
  offsets[11] = "3001";
  WriteLines(set() / "LoadoutOffsets", offsets);
  WriteLines(set() / "P-11 Spitfire" / "a.lo1", {"header", "x", "77"});
  grid.set_current_row(3);
  grid.G1DC();
  std::string loadout = test::ReadBytes(eaw() / "loadout.dat");
  EXPECT_EQ(loadout[3000], 11);
  EXPECT_EQ(loadout[3001], 77);
  // A LoadoutOffsets of 12 lines is refused with its line count in the message.
  WriteLines(set() / "LoadoutOffsets", std::vector<std::string>(12, "5"));
  test::ThrowsWith<Refused>([&] { grid.G1DC(); }, {"LoadoutOffsets", "12 lines"});
}

TEST_F(SlotGridTest, LinkedSkinsActiveFiltersTheSkinGridAddFillsList1AndLabel31SavesIt) {
  // Blank lines name no skin.
  WriteLines(set() / "P-11 Spitfire" / "skins.txt", {"Skin A", "", "Skin B", ""});
  grid.set_current_row(3);
  // Option6 1 shows only the folder's linked skins in the skin grid; a folder with no skins.txt
  // asks for every skin (nullopt).
  grid.Option6_Click(1);
  grid.G1DC();
  ASSERT_EQ(hooks.shown_skins.size(), 1u);
  EXPECT_EQ(hooks.shown_skins[0], (std::vector<std::string>{"Skin A", "Skin B"}));
  grid.set_current_row(1);
  grid.G1DC();  // no skins.txt: every skin shown
  EXPECT_EQ(hooks.shown_skins.back(), std::nullopt);

  // Option6 2 loads the linked skins into List1 instead. Clicking a List1 entry removes it, and
  // Label31 writes the list back to skins.txt.
  grid.Option6_Click(2);
  grid.set_current_row(3);
  grid.G1DC();
  EXPECT_EQ(grid.List1(), (std::vector<std::string>{"Skin A", "Skin B"}));
  grid.List1_Click(0);
  grid.Label31_Click();
  EXPECT_EQ(ReadLines(set() / "P-11 Spitfire" / "skins.txt"), std::vector<std::string>{"Skin B"});
  grid.List1_Click(0);
  grid.Label31_Click();  // an empty list keeps the file
  EXPECT_EQ(ReadLines(set() / "P-11 Spitfire" / "skins.txt"), std::vector<std::string>{"Skin B"});
}

TEST_F(SlotGridTest, LinkedSkinsSaveGoesToTheSwitchedFolderAlsoAfterASetSwap) {
  // Saving is offered only when List1 is not empty and differs from the folder's file.
  EXPECT_FALSE(grid.CanSaveLinkedSkins());
  WriteLines(set() / "P-11 Spitfire" / "Skins.txt", {"Skin A", "Skin B"});
  grid.Option6_Click(2);
  grid.set_current_row(3);
  grid.G1DC();
  // The file spelt Skins.txt is found all the same.
  EXPECT_EQ(grid.LinkedSkinsFolder(), "P-11 Spitfire");
  EXPECT_FALSE(grid.CanSaveLinkedSkins());  // as its skins.txt holds it
  grid.List1_Click(0);
  EXPECT_TRUE(grid.CanSaveLinkedSkins());

  // Another set's grid and a complete-set swap leave the list with the folder it came from.
  PutKex(kex() / "F-Other" / "P-11 Spitfire", 11, "Other");
  // The list stays tied to the switched folder of F-Set, so the save writes that folder's file
  // with CRLF line ends and nothing in F-Other.
  grid.ClearSetLabels();
  grid.GridSet(kex() / "F-Other");
  grid.Label31_Click();
  EXPECT_EQ(test::ReadBytes(set() / "P-11 Spitfire" / "Skins.txt"), "Skin B\r\n");
  EXPECT_FALSE(fs::exists(kex() / "F-Other" / "P-11 Spitfire" / "skins.txt"));
  // Reports the saved file relative to the set, with a backslash; adding a skin clears the report
  // and offers saving again.
  EXPECT_EQ(grid.LinkedSkinsSavedTo(), "P-11 Spitfire\\skins.txt");
  EXPECT_FALSE(grid.CanSaveLinkedSkins());
  grid.AddLinkedSkin("Skin C");
  EXPECT_EQ(grid.LinkedSkinsSavedTo(), "");
  EXPECT_TRUE(grid.CanSaveLinkedSkins());
  grid.ClearLinkedSkins();
  EXPECT_FALSE(grid.CanSaveLinkedSkins());  // an empty list is never written
}

TEST_F(SlotGridTest, LinkedSkinsOfANamedFolderAreReadAndWrittenAndList1FollowsOnlyItsOwn) {
  const fs::path spitfire = set() / "P-11 Spitfire" / "Skins.txt";
  WriteLines(spitfire, {"Skin A", "", "Skin B"});
  // Blank lines are dropped on reading, and a folder with no file reads as an empty list.
  EXPECT_EQ(grid.SavedLinkedSkins("P-11 Spitfire"), (std::vector<std::string>{"Skin A", "Skin B"}));
  EXPECT_TRUE(grid.SavedLinkedSkins("P-09 Hurricane").empty());
  grid.SaveLinkedSkins("P-09 Hurricane", {});  // an empty list is written, as an empty file
  EXPECT_TRUE(fs::is_regular_file(set() / "P-09 Hurricane" / "skins.txt"));
  EXPECT_EQ(test::ReadBytes(set() / "P-09 Hurricane" / "skins.txt"), "");

  grid.Option6_Click(2);
  grid.set_current_row(RowOf("P-11 Spitfire"));
  grid.G1DC();
  EXPECT_TRUE(grid.LinkedSkinsBelongTo("P-11 Spitfire"));
  EXPECT_FALSE(grid.LinkedSkinsBelongTo("P-09 Hurricane"));
  // Saving another folder's list leaves List1 alone; saving the folder List1 came from also
  // replaces List1 and leaves nothing to save.
  grid.SaveLinkedSkins("P-09 Hurricane", {"Skin C"});
  EXPECT_EQ(grid.List1(), (std::vector<std::string>{"Skin A", "Skin B"}));
  grid.SaveLinkedSkins("P-11 Spitfire", {"Skin B"});
  EXPECT_EQ(test::ReadBytes(spitfire), "Skin B\r\n");  // the file as it is spelt
  EXPECT_EQ(grid.List1(), std::vector<std::string>{"Skin B"});
  EXPECT_FALSE(grid.CanSaveLinkedSkins());

  // A skin name that is no plain folder name, or a folder with no plane row, is refused and the
  // file stays as it was.
  test::ThrowsWith<Refused>([&] { grid.SaveLinkedSkins("P-11 Spitfire", {"../x"}); }, {"../x"});
  test::ThrowsWith<Refused>([&] { grid.SavedLinkedSkins("Not a plane"); }, {"\"Not a plane\""});
  EXPECT_EQ(test::ReadBytes(spitfire), "Skin B\r\n");
  // The same folder name in another set's grid is another folder.
  PutKex(kex() / "F-Other" / "P-11 Spitfire", 11, "Other");
  grid.GridSet(kex() / "F-Other");
  EXPECT_FALSE(grid.LinkedSkinsBelongTo("P-11 Spitfire"));
}

// One refused double-click: title names the test case, arrange prepares files in the set,
// linked_skins is the Option6 mode, slots are the picked slots (empty for none), and says holds
// phrases the message must contain.
struct RefusedSwitch {
  const char* title;
  std::function<void(const fs::path& set)> arrange;
  int linked_skins;        // Option6
  std::vector<int> slots;  // List11: picked slots, with Option11 "On"
  std::vector<std::string_view> says;
};

// Makes gtest print a case by its title.
void PrintTo(const RefusedSwitch& c, std::ostream* os) { *os << c.title; }

class SlotGridRefusal : public SlotGridTest, public ::testing::WithParamInterface<RefusedSwitch> {
 protected:
  // Snapshot of every game file's contents by name, to compare before and after.
  std::map<std::string, std::string> Game() const {
    std::map<std::string, std::string> files;
    for (const auto& name : ListFiles(eaw())) files[name] = test::ReadBytes(eaw() / name);
    return files;
  }
};

// Every input of every switch a double-click makes is read and checked before the first game
// file is written: a refusal leaves the game, the marks and the record as they were.
TEST_P(SlotGridRefusal, WritesNothing) {
  const RefusedSwitch& c = GetParam();
  c.arrange(set());
  grid.Option6_Click(c.linked_skins);
  // The first picked slot is passed as the clicked one.
  if (!c.slots.empty()) {
    grid.Option11_Click(1);
    grid.List7_MouseUp(c.slots.front(), c.slots);
  }
  // Row 3 is P-11 Spitfire, whose folder each case arranges.
  grid.set_current_row(3);
  const auto before = Game();
  std::string text;
  // Only Refused is caught; any other exception leaves the test as an error. With nothing thrown,
  // text stays empty and each phrase check fails too.
  try {
    grid.G1_DblClick();
    ADD_FAILURE() << "nothing was thrown";
  } catch (const Refused& e) {
    text = e.what();
  }
  for (auto phrase : c.says) EXPECT_NE(text.find(phrase), std::string::npos) << text;
  EXPECT_TRUE(Game() == before) << "a game file was written";
  EXPECT_TRUE(Marked().empty());
  EXPECT_EQ(hooks.saved, 0);
  EXPECT_TRUE(hooks.shown_skins.empty());
  EXPECT_TRUE(grid.List1().empty());
}

// The third case makes only the last picked slot fail, so the first two must not be written
// either.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotGridRefusal,
    ::testing::Values(
        RefusedSwitch{"LinkedSkinOutsideTheSkinFolder",
                      [](const fs::path& set) {
                        // A linked skin with a path in active mode (Option6 1).
                        WriteLines(set / "P-11 Spitfire" / "skins.txt", {"Skin A", "../x"});
                      },
                      1,
                      {},
                      {"skins.txt", "\"../x\"", "nothing was written"}},
        RefusedSwitch{"LinkedSkinToAddWithAControlCharacter",
                      [](const fs::path& set) {
                        // A tab inside a skin name is refused in add mode (Option6 2), and the
                        // message shows it escaped.
                        test::WriteBytes(set / "P-11 Spitfire" / "skins.txt", "Skin\tA\r\n");
                      },
                      2,
                      {},
                      {"skins.txt", "\"Skin\\tA\""}},
        RefusedSwitch{"TheLastOfThreePickedSlots",
                      [](const fs::path& set) {
                        // Loadouts past the end of loadout.dat for slot 29 only.
                        WriteLines(set / "P-11 Spitfire" / "a.lo2",
                                   std::vector<std::string>(62, "1"));
                      },
                      0,
                      {3, 7, 29},
                      {"slot 29", "loadout.dat", "nothing was written"}}),
    [](const auto& info) { return std::string(info.param.title); });

// A fresh grid lists the set named in the record and marks its plane folders. With two lines for
// slot 9, only the later (P-09b Hurricane IIc) ends marked. The set names (C-Set, F-Set) are not
// rows.
TEST_F(SlotGridTest, RestoreListsTheRecordsSetAndMarksItsSlotLines) {
  SlotGrid fresh{ts.state, hooks};
  RestoredRecord record;
  record.names = {"C-Set", "F-Set", "P-09 Hurricane", "P-09b Hurricane IIc", "P-11 Spitfire"};
  fresh.RestoreFrom(record);
  EXPECT_TRUE(fresh.Frame6Visible());
  std::vector<std::string> marked;
  for (const auto& row : fresh.rows())
    if (row.mark) marked.push_back(row.folder);
  EXPECT_EQ(marked, (std::vector<std::string>{"P-09b Hurricane IIc", "P-11 Spitfire"}));
  // Clear empties the rows and hides Frame6 again.
  fresh.Clear();
  EXPECT_TRUE(fresh.rows().empty());
  EXPECT_FALSE(fresh.Frame6Visible());
}

}  // namespace
}  // namespace kex
