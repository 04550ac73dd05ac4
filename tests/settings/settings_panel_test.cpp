/*
 * Exercises SettingsPanel against a temporary game directory (EAW) and master directory (KEX),
 * each holding an eaw.ini. The tests check how clicks, restores, key-control rows, the cheat-check
 * byte and the text editor change the panel and those files. Handlers write only once the shared
 * state's ready flag is set; from then on each click rebuilds the game eaw.ini from the KEX master
 * plus the panel's settings. A write that fails leaves both files and the panel as they were.
 * Restore (Command2) copies the master over the game file and sets the ready flag, and a fresh
 * panel's ReadFromGameIni checks that what a rebuild wrote parses back to the same choices.
 */
#include "settings/settings_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "base/errors.h"
#include "base/text_lines.h"
#include "demo/demo_settings.h"
#include "support/test_support.h"

namespace kex {
namespace {

using Lines = std::vector<std::string>;

// Member order matters: eaw_ and kex_ are built from dir_, state_ from both paths, and ready_ and
// panel_ refer into state_, so each must be declared after what it uses.
class Panel : public ::testing::Test {
 protected:
  // Each test starts not ready, with the demo master in KEX and a small game ini in EAW whose
  // exact bytes later prove that nothing was written.
  void SetUp() override {
    ready_ = false;
    fs::create_directories(eaw_);
    fs::create_directories(kex_);
    test::WriteBytes(kex_ / "eaw.ini", demo::DemoEawIni());
    test::WriteBytes(eaw_ / "eaw.ini", kOldGameIni);
  }
  // Replaces the master that restores and rebuilds read from.
  void WriteMaster(const Lines& lines) { test::WriteBytes(kex_ / "eaw.ini", JoinLines(lines)); }
  // Gives the game ini as lines without their breaks, so expectations need not spell out CRLF.
  Lines GameLines() const { return SplitLines(test::ReadBytes(eaw_ / "eaw.ini")); }
  // Whole-line match only, so "Padlock=" matches just a line whose value is empty.
  bool GameHas(const std::string& line) const {
    Lines lines = GameLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // CRLF line ends; tests compare these bytes exactly after handlers that must not write.
  static constexpr const char* kOldGameIni = "[OLD]\r\nkept=1\r\n";
  test::TempDir dir_;
  fs::path eaw_ = dir_ / "EAW";
  fs::path kex_ = dir_ / "KEX";
  test::TestState state_{eaw_, kex_};
  // A reference into the shared state, so assigning it switches the panel between ignoring clicks
  // and acting on them.
  bool& ready_ = state_.state.ready;
  SettingsPanel panel_{state_.state};
};

// --- Reading an eaw.ini into the panel ---------------------------------------------------------

struct ReadCase {
  // Raw game-ini lines handed to ReadFromGameIni.
  Lines lines;
  // Expected result; only the seven fields below are compared.
  IniSettings want;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.lines.size() << " lines" << (c.lines.empty() ? "" : ", first: " + c.lines.front());
}

class PanelRead : public ::testing::TestWithParam<ReadCase> {};

// Each field is compared on its own, so a failure names the field that differs.
TEST_P(PanelRead, StartUpSetsThePanelFromTheGamesIni) {
  // Reading takes the lines directly, so empty paths are enough here.
  test::TestState state{fs::path(), fs::path()};
  SettingsPanel panel(state.state);
  panel.ReadFromGameIni(GetParam().lines);
  const IniSettings& got = panel.settings();
  const IniSettings& want = GetParam().want;
  EXPECT_EQ(got.resolution, want.resolution);
  EXPECT_EQ(got.start_on_ground, want.start_on_ground);
  EXPECT_EQ(got.no_ai, want.no_ai);
  EXPECT_EQ(got.allow_respawn, want.allow_respawn);
  EXPECT_EQ(got.night, want.night);
  EXPECT_EQ(got.sync_rate, want.sync_rate);
  EXPECT_EQ(got.extra_squads, want.extra_squads);
}

// Expected settings with only the resolution index set and every other field at its default.
IniSettings Res(int index) {
  IniSettings s;
  s.resolution = index;
  return s;
}

// Starts from default settings and lets the lambda set just the fields a case expects.
IniSettings With(std::function<void(IniSettings&)> set) {
  IniSettings s;
  set(s);
  return s;
}

// Widths map to indexes 640→0, 800→1, 1024→2, 1152→6, 1600→5. A width of 1280 needs the next
// line's height (960→4, 1024→3); without it, or with an unknown width, resolution stays unset.
// Keys match in any case, but a value followed by a space is not taken. TimeOfDay=1 after
// TimeOfDay=3 leaves night off. AI_PlaneUpdateRate maps 350→0, 300→1, and 200 and 140→2, while 250
// stays unset. ExtraSquads=7 followed by extrasquads=2 yields the defaults.
INSTANTIATE_TEST_SUITE_P(
    GameIni, PanelRead,
    ::testing::Values(ReadCase{{"Width=640", "Height=480"}, Res(0)},
                      ReadCase{{"Width=800"}, Res(1)}, ReadCase{{"Width=1024"}, Res(2)},
                      ReadCase{{"width=1152"}, Res(6)}, ReadCase{{"WIDTH=1600"}, Res(5)},
                      ReadCase{{"Width=1280", "Height=960"}, Res(4)},
                      ReadCase{{"Width=1280", "Height=1024"}, Res(3)}, ReadCase{{"Width=1280"}, {}},
                      ReadCase{{"Width=999"}, {}},
                      // The line after a 1280 width is consumed: NoAI=1 is not seen.
                      ReadCase{{"Width=1280", "NoAI=1"}, {}},
                      ReadCase{{"StartOnGround=1 ", "NoAI=1"},
                               With([](auto& s) { s.no_ai = true; })},
                      ReadCase{{"StartOnGround=1", "AllowRespawn=1", "noai=1"},
                               With([](auto& s) { s.start_on_ground = s.allow_respawn = true; })},
                      ReadCase{{"TimeOfDay=3"}, With([](auto& s) { s.night = true; })},
                      ReadCase{{"TimeofDay=3", "TimeOfDay=1"}, {}},
                      ReadCase{{"AI_PlaneUpdateRate=350"}, With([](auto& s) { s.sync_rate = 0; })},
                      ReadCase{{"AI_PlaneUpdateRate=300"}, With([](auto& s) { s.sync_rate = 1; })},
                      ReadCase{{"AI_PlaneUpdateRate=200"}, With([](auto& s) { s.sync_rate = 2; })},
                      ReadCase{{"AI_PlaneUpdateRate=140"}, With([](auto& s) { s.sync_rate = 2; })},
                      ReadCase{{"AI_PlaneUpdateRate=250"}, {}},
                      ReadCase{{"ExtraSquads=3"}, With([](auto& s) { s.extra_squads = 3; })},
                      ReadCase{{"ExtraSquads=0"}, With([](auto& s) { s.extra_squads = 0; })},
                      ReadCase{{"ExtraSquads=7", "extrasquads=2"}, {}}));

// Once ready, every click rebuilds the game ini, and a second panel reads that file back, so each
// value must survive the write-and-parse round trip.
TEST_F(Panel, EveryChoiceSurvivesARebuildAndARestart) {
  ready_ = true;
  // Fields in declaration order: resolution, start_on_ground, no_ai, allow_respawn, night,
  // sync_rate, extra_squads.
  const IniSettings cases[] = {
      {0, true, false, true, true, 2, 4},
      {3, false, true, false, false, 1, 0},
      {4, true, true, true, false, 0, 2},
      {6, false, false, false, true, std::nullopt, 1},
  };
  for (const auto& c : cases) {
    panel_.Option2_Click(*c.resolution);
    panel_.Check1_Click(c.start_on_ground);
    panel_.Check2_Click(c.no_ai);
    panel_.Check3_Click(c.allow_respawn);
    panel_.Check12_Click(c.night);
    // The last case clicks no sync rate, so the previous case's rate stays in force; this is why
    // sync_rate is compared against the live panel below.
    if (c.sync_rate) panel_.Option8_Click(*c.sync_rate);
    panel_.Option4_Click(*c.extra_squads);
    // Built afresh to stand for a restart of the program.
    SettingsPanel restarted(state_.state);
    restarted.ReadFromGameIni(GameLines());
    EXPECT_EQ(restarted.settings().resolution, c.resolution);
    EXPECT_EQ(restarted.settings().start_on_ground, c.start_on_ground);
    EXPECT_EQ(restarted.settings().no_ai, c.no_ai);
    EXPECT_EQ(restarted.settings().allow_respawn, c.allow_respawn);
    EXPECT_EQ(restarted.settings().night, c.night);
    EXPECT_EQ(restarted.settings().sync_rate, panel_.settings().sync_rate);
    EXPECT_EQ(restarted.settings().extra_squads, c.extra_squads);
  }
}

// --- Restore and load --------------------------------------------------------------------------

TEST_F(Panel, RestoreCopiesTheMasterAndSetsTheControlsFromIt) {
  // The master picks 1280x960 (index 4), StartOnGround and AllowRespawn on, NoAI off, and three
  // extra squads.
  WriteMaster({"[GRAPHICS]", "Width=1280", "Height=960", "[NETOPTION]", "StartOnGround=1", "NoAI=0",
               "AllowRespawn=1", "AI_PlaneUpdateRate=300", "TimeOfDay=3", "[EAW]",
               "ExtraSquads=3"});
  // Still not ready, so these clicks and setters change only the panel and write no file.
  panel_.Option2_Click(0);
  panel_.Check2_Click(true);
  panel_.Option8_Click(2);
  panel_.Check12_Click(false);
  panel_.set_label21("#4");
  panel_.set_option13(3);
  panel_.set_label40("04");
  const std::string flt = test::PatternBytes(38300, 7);
  test::WriteBytes(eaw_ / "flt.cdf", flt);

  // Restore copies the master byte for byte, marks the state ready and resets the key-control
  // selection display.
  panel_.Command2_Click();
  EXPECT_TRUE(ready_);
  EXPECT_EQ(test::ReadBytes(eaw_ / "eaw.ini"), test::ReadBytes(kex_ / "eaw.ini"));
  EXPECT_EQ(test::ReadBytes(eaw_ / "flt.cdf"), flt);  // no rebuild, no cheat-check byte
  const IniSettings& s = panel_.settings();
  EXPECT_EQ(s.resolution, 4);
  EXPECT_TRUE(s.start_on_ground);
  EXPECT_FALSE(s.no_ai);
  EXPECT_TRUE(s.allow_respawn);
  EXPECT_EQ(s.extra_squads, 3);
  EXPECT_EQ(s.sync_rate, 2);  // Option8 and Check12 keep their state
  EXPECT_FALSE(s.night);
  // The selection caption, the selected button and the cheat-check label are all cleared by the
  // restore.
  EXPECT_EQ(panel_.label21(), "");
  EXPECT_EQ(panel_.option13(), std::nullopt);
  EXPECT_EQ(panel_.label40(), "00");
}

TEST_F(Panel, RestoreClearsResolutionAndKeepsExtraSquadsTheMasterDoesNotName) {
  // A master with no width and no ExtraSquads: resolution becomes unset, while extra squads keep
  // the 5 clicked before.
  WriteMaster({"[EAW]", "Realism=1"});
  panel_.Option2_Click(2);
  panel_.Option4_Click(5);
  panel_.Command2_Click();
  EXPECT_EQ(panel_.settings().resolution, std::nullopt);
  EXPECT_EQ(panel_.settings().extra_squads, 5);
}

TEST_F(Panel, RestoreWithoutMasterFailsBeforeAnythingChanges) {
  // With the master gone, the restore must fail before it changes the game ini, the panel
  // settings, the selection label or the ready flag.
  fs::remove(kex_ / "eaw.ini");
  panel_.Check1_Click(true);
  panel_.set_label21("#2");
  ready_ = true;
  try {
    panel_.Command2_Click();
    FAIL() << "no error";
  } catch (const FileError& e) {
    // The error carries the master's path, not the game file's.
    EXPECT_EQ(fs::path(e.path()), kex_ / "eaw.ini");
  }
  EXPECT_EQ(test::ReadBytes(eaw_ / "eaw.ini"), kOldGameIni);
  EXPECT_TRUE(panel_.settings().start_on_ground);
  EXPECT_EQ(panel_.label21(), "#2");
  EXPECT_TRUE(ready_);
}

// --- Handlers that write -----------------------------------------------------------------------

struct HandlerCase {
  const char* name;
  // Drives one handler on a panel.
  std::function<void(SettingsPanel&)> click;
  const char* line;  // a line the rebuilt eaw.ini then holds
};

// One entry per writing handler, with a value whose rebuilt line shows it; Option2 index 5 is 1600
// wide and Option8 index 1 is rate 300, the same mapping the read cases use.
const HandlerCase kHandlers[] = {
    {"Check1", [](SettingsPanel& p) { p.Check1_Click(true); }, "StartOnGround=1"},
    {"Check2", [](SettingsPanel& p) { p.Check2_Click(true); }, "NoAI=1"},
    {"Check3", [](SettingsPanel& p) { p.Check3_Click(true); }, "AllowRespawn=1"},
    {"Check12", [](SettingsPanel& p) { p.Check12_Click(true); }, "TimeOfDay=3"},
    {"Option2", [](SettingsPanel& p) { p.Option2_Click(5); }, "Width=1600"},
    {"Option4", [](SettingsPanel& p) { p.Option4_Click(1); }, "ExtraSquads=1"},
    {"Option8", [](SettingsPanel& p) { p.Option8_Click(1); }, "AI_PlaneUpdateRate=300"},
};

TEST_F(Panel, HandlersWriteNothingBeforeReadyAndRebuildAfter) {
  for (const auto& h : kHandlers) {
    ready_ = false;
    // Reset each round so the not-ready click is checked against known bytes.
    test::WriteBytes(eaw_ / "eaw.ini", kOldGameIni);
    h.click(panel_);
    EXPECT_EQ(test::ReadBytes(eaw_ / "eaw.ini"), kOldGameIni) << h.name;
    ready_ = true;
    h.click(panel_);
    EXPECT_TRUE(GameHas(h.line)) << h.name;
  }
}

TEST_F(Panel, AClickWhoseRebuildFailsLeavesItsControlAsItWas) {
  ready_ = true;
  // A tuple lets all seven fields be compared in one expression.
  auto values = [](const IniSettings& s) {
    return std::make_tuple(s.resolution, s.start_on_ground, s.no_ai, s.allow_respawn, s.night,
                           s.sync_rate, s.extra_squads);
  };
  const auto before = values(panel_.settings());
  for (const auto& h : kHandlers) {
    // The fault lasts for one handler only; each click must throw a FileError naming eaw.ini and
    // roll its setting back.
    test::ScopedFault denied(FsOp::kWrite, "eaw.ini", std::errc::permission_denied);
    test::ThrowsWith<FileError>([&] { h.click(panel_); }, {"eaw.ini"});
    EXPECT_TRUE(values(panel_.settings()) == before) << h.name;
  }
  // No attempted write reached the file.
  EXPECT_EQ(test::ReadBytes(eaw_ / "eaw.ini"), kOldGameIni);
}

TEST_F(Panel, AFailedSelectionOrCheatcheckClickKeepsTheOldSelection) {
  ready_ = true;
  test::WriteBytes(eaw_ / "flt.cdf", test::PatternBytes(40000, 9));
  panel_.SetKeyControls(SplitLines(demo::DemoKc()));
  {
    // A selection that cannot be written leaves no selection, no caption, no cheat-check value and
    // no pending row.
    test::ScopedFault denied(FsOp::kWrite, "eaw.ini", std::errc::permission_denied);
    test::ThrowsWith<FileError>([&] { panel_.Option13_Click(2); }, {"eaw.ini"});
  }
  EXPECT_EQ(panel_.option13(), std::nullopt);
  EXPECT_EQ(panel_.label21(), "");
  EXPECT_EQ(panel_.cheat_check_value(), std::nullopt);
  EXPECT_FALSE(panel_.apply_kc_selection()) << "no row is applied behind the player's back";
  // Now succeeds; with Check4 off it writes the cheat-check byte as 0.
  panel_.Option13_Click(2);
  {
    test::ScopedFault denied(FsOp::kWrite, "flt.cdf", std::errc::permission_denied);
    // Check4 fails while writing flt.cdf, so the check, its label and the byte at offset 38257
    // keep their prior values.
    test::ThrowsWith<FileError>([&] { panel_.Check4_Click(true); }, {"flt.cdf"});
  }
  EXPECT_FALSE(panel_.check4());
  EXPECT_EQ(panel_.label40(), "00");
  EXPECT_EQ(test::ReadBytes(eaw_ / "flt.cdf")[38257], 0);
}

TEST_F(Panel, AResolutionAndSyncRatesTheButtonsDoNotOfferSurviveARebuild) {
  // Values that no option button can express must pass through a rebuild unchanged.
  WriteMaster({"[GRAPHICS]", "Width=1920", "Height=1080", "[NETOPTION]", "AI_PlaneUpdateRate=250",
               "PlayerPlaneUpdateRate=25", "ClockSyncRate=100"});
  // Restore also sets ready, so the next click rebuilds.
  panel_.Command2_Click();
  panel_.Check1_Click(true);
  // The four NETOPTION keys the panel owns are written at the section's start, ahead of the
  // master's own lines. AI_PlaneUpdateRate=250 and the other rate lines stay as the master had
  // them.
  EXPECT_EQ(GameLines(),
            (Lines{"[GRAPHICS]", "Width=1920", "Height=1080", "[NETOPTION]", "StartOnGround=1",
                   "NoAI=0", "AllowRespawn=0", "TimeOfDay=1", "AI_PlaneUpdateRate=250",
                   "PlayerPlaneUpdateRate=25", "ClockSyncRate=100"}));
  // Choosing one of the panel's resolutions does replace the width the buttons do not offer.
  panel_.Option2_Click(2);
  EXPECT_FALSE(GameHas("Width=1920"));
  EXPECT_TRUE(GameHas("Width=1024"));
}

TEST_F(Panel, SeasonSetsMirrorEachOtherOnlyWhenReady) {
  // Before ready, a season click sets only its own buttons; after it, Option7 and Option9 copy
  // each other, and SetSeason sets both.
  panel_.Option7_Click(3);
  EXPECT_EQ(panel_.option7(), 3);
  EXPECT_EQ(panel_.option9(), 0);
  ready_ = true;
  panel_.Option7_Click(2);  // "Winter"
  EXPECT_EQ(panel_.option9(), 2);
  panel_.Option9_Click(1);
  EXPECT_EQ(panel_.option7(), 1);
  panel_.SetSeason(3);
  EXPECT_EQ(panel_.option7(), 3);
  EXPECT_EQ(panel_.option9(), 3);
}

// --- Key controls ------------------------------------------------------------------------------

TEST_F(Panel, KeyControlRowsAreTabCellsUnderTheHeaderWithOneButtonEach) {
  // Key controls come from a file named kc in the game directory.
  test::WriteBytes(eaw_ / "kc", demo::DemoKc());
  // An empty string means no warning.
  EXPECT_EQ(panel_.LoadKeyControls(), "");
  ASSERT_EQ(panel_.option13_count(), 10);
  // Row 0 of g7 is the header; data rows are split on tabs with empty cells kept.
  EXPECT_EQ(panel_.g7()[0], Lines{"Feature to be disabled:"});
  EXPECT_EQ(panel_.g7()[3], (Lines{"03 No map and no warp", "6", "", "9"}));
  // A caption is the zero-based button index plus one, after a #.
  EXPECT_EQ(SettingsPanel::Option13Caption(0), "#1");
  EXPECT_EQ(SettingsPanel::Option13Caption(29), "#30");
  EXPECT_EQ(panel_.g7_row(), 0);
}

TEST_F(Panel, MoreThanThirtyKeyControlRowsKeepsTheFirstThirtyAndWarns) {
  Lines kc;
  // Rows are numbered 01 to 34, each with one tab-separated value.
  for (int i = 1; i <= 34; ++i) kc.push_back((i < 10 ? "0" : "") + std::to_string(i) + " x\t1");
  std::string warning = panel_.SetKeyControls(kc);
  EXPECT_EQ(panel_.option13_count(), 30);
  // g7 holds the header plus 30 rows, the last being row 30.
  EXPECT_EQ(panel_.g7().back()[0], "30 x");
  // The warning names the original row count.
  EXPECT_NE(warning.find("34"), std::string::npos);
  // Exactly thirty rows fit without a warning.
  kc.resize(30);
  EXPECT_EQ(panel_.SetKeyControls(kc), "");
  EXPECT_EQ(panel_.option13_count(), 30);
}

TEST_F(Panel, NoKcFileMeansNoRows) {
  EXPECT_EQ(panel_.LoadKeyControls(), "");
  EXPECT_EQ(panel_.option13_count(), 0);
  // Only the header row remains.
  EXPECT_EQ(panel_.g7().size(), 1u);
}

TEST_F(Panel, ClickingARowShowsWhatItSetsAndWritesNothing) {
  panel_.SetKeyControls(SplitLines(demo::DemoKc()));
  // Row 10 shows its number, HUD value 255 and display-info value 0.
  panel_.G7_Click(10);
  EXPECT_EQ(panel_.label14(), "10");
  EXPECT_EQ(panel_.hud_lab(), "255");
  EXPECT_EQ(panel_.disp_lab(), "0");
  // Row 6 is shown zero-padded to two digits and sets neither label.
  panel_.G7_Click(6);
  EXPECT_EQ(panel_.label14(), "06");
  EXPECT_EQ(panel_.hud_lab(), "");
  EXPECT_EQ(panel_.disp_lab(), "");  // DisplayInfoValue: no rebuild has run yet
  panel_.G7_Click(0);
  // The header row clears the row number.
  EXPECT_EQ(panel_.label14(), "");
  // Row 11 lies past the ten demo rows, so it is refused and the current row stays 0.
  EXPECT_THROW(panel_.G7_Click(11), Refused);
  EXPECT_EQ(panel_.g7_row(), 0);
  // Viewing rows writes nothing.
  EXPECT_EQ(test::ReadBytes(eaw_ / "eaw.ini"), kOldGameIni);
}

TEST_F(Panel, SettingARowAppliesItAndASelectionStaysAppliedOnLaterChanges) {
  ready_ = true;
  panel_.SetKeyControls(SplitLines(demo::DemoKc()));
  panel_.Command15_Click();  // row 0: nothing
  EXPECT_EQ(test::ReadBytes(eaw_ / "eaw.ini"), kOldGameIni);

  panel_.G7_Click(10);
  // Label21 becomes "#10", naming row 10 as the selection.
  panel_.set_label21(SettingsPanel::Option13Caption(9));
  // Applies row 10's codes to the rebuilt ini and clears the pending-apply flag;
  // display_info_value is 15 after the rebuild.
  panel_.Command15_Click();
  EXPECT_FALSE(panel_.apply_kc_selection());
  EXPECT_TRUE(GameHas("Padlock="));
  EXPECT_TRUE(GameHas("FlybyView="));
  EXPECT_TRUE(GameHas("HUDColourAirspeed=255"));
  EXPECT_TRUE(GameHas("DisplayInfoSetting=0"));
  EXPECT_EQ(panel_.display_info_value(), "15");

  panel_.Check1_Click(true);  // Label21 holds a selection: the row is applied again
  EXPECT_TRUE(GameHas("Padlock="));
  EXPECT_TRUE(GameHas("DisplayInfoSetting=0"));
  EXPECT_TRUE(GameHas("StartOnGround=1"));
}

TEST_F(Panel, CheatCheckByteFollowsCheck4) {
  ready_ = true;
  // The cheat-check value goes into byte 1 of v1v1.flt and byte 38257 of FLT.CDF when Check4 is
  // on, and 0 when it is off; only those bytes change.
  const std::string v1v1 = test::PatternBytes(64, 8);
  const std::string cdf = test::PatternBytes(40000, 9);
  test::WriteBytes(eaw_ / "v1v1.flt", v1v1);
  test::WriteBytes(eaw_ / "FLT.CDF", cdf);
  panel_.set_cheat_check_value(3);
  panel_.set_check4(true);
  panel_.Inisave();
  EXPECT_EQ(test::ReadBytes(eaw_ / "v1v1.flt")[1], 3);
  EXPECT_EQ(test::ReadBytes(eaw_ / "FLT.CDF")[38257], 3);
  panel_.set_check4(false);
  panel_.Inisave();
  std::string want_v1v1 = v1v1, want_cdf = cdf;
  want_v1v1[1] = 0;
  want_cdf[38257] = 0;
  EXPECT_EQ(test::ReadBytes(eaw_ / "v1v1.flt"), want_v1v1);
  EXPECT_EQ(test::ReadBytes(eaw_ / "FLT.CDF"), want_cdf);
  // The files are found whatever their case and written back under their existing names, so no
  // differently cased copy appears.
  EXPECT_FALSE(test::HasExactName(eaw_, "V1V1.FLT"));
  EXPECT_FALSE(test::HasExactName(eaw_, "flt.cdf"));
}

TEST_F(Panel, SelectionButtonsApplyTheirRowAndTheCheatcheckFollowsThem) {
  ready_ = true;
  const std::string cdf = test::PatternBytes(40000, 9);
  test::WriteBytes(eaw_ / "flt.cdf", cdf);
  panel_.SetKeyControls(SplitLines(demo::DemoKc()));
  // Button i shows "#(i+1)" and selects g7 row i+1; with Check4 on, i+1 becomes the cheat-check
  // byte and the two-digit label, and with it off both are 0.
  panel_.Option13_Click(2);  // "#3", cheatcheck off
  EXPECT_EQ(panel_.label21(), "#3");
  EXPECT_EQ(panel_.label40(), "00");
  EXPECT_EQ(panel_.g7_row(), 3);
  EXPECT_EQ(test::ReadBytes(eaw_ / "flt.cdf")[38257], 0);
  panel_.Check4_Click(true);
  EXPECT_EQ(panel_.label40(), "03");
  EXPECT_EQ(test::ReadBytes(eaw_ / "flt.cdf")[38257], 3);
  panel_.Option13_Click(9);
  EXPECT_EQ(panel_.label40(), "10");
  EXPECT_EQ(test::ReadBytes(eaw_ / "flt.cdf")[38257], 10);
  EXPECT_TRUE(GameHas("Padlock="));  // row 10's codes are applied
  panel_.Check4_Click(false);
  EXPECT_EQ(panel_.label40(), "00");
  EXPECT_EQ(test::ReadBytes(eaw_ / "flt.cdf")[38257], 0);
  EXPECT_THROW(panel_.Option13_Click(10), Refused);  // the demo KC has 10 rows
}

TEST_F(Panel, FailedRebuildLeavesFilesAndPanelAsTheyWere) {
  ready_ = true;
  const std::string cdf = test::PatternBytes(40000, 10);
  test::WriteBytes(eaw_ / "flt.cdf", cdf);
  panel_.SetKeyControls(SplitLines(demo::DemoKc()));
  // Row 4 is selected as pending, and the cheat check is on with value 4.
  panel_.G7_Click(4);
  panel_.set_cheat_check_value(4);
  panel_.set_check4(true);
  {
    test::ScopedFault fault(FsOp::kWrite, "eaw.ini", std::errc::permission_denied);
    try {
      // The rebuild fails on the game ini and must leave the game ini, the master and flt.cdf byte
      // for byte as they were.
      panel_.Command15_Click();
      FAIL() << "no error";
    } catch (const FileError& e) {
      EXPECT_EQ(fs::path(e.path()), eaw_ / "eaw.ini");
    }
  }
  EXPECT_EQ(test::ReadBytes(eaw_ / "eaw.ini"), kOldGameIni);
  EXPECT_EQ(test::ReadBytes(kex_ / "eaw.ini"), demo::DemoEawIni());
  EXPECT_EQ(test::ReadBytes(eaw_ / "flt.cdf"), cdf);
  EXPECT_TRUE(panel_.apply_kc_selection());  // the next rebuild still applies the row
  // A successful save applies the pending row and clears the flag.
  panel_.Inisave();
  EXPECT_TRUE(GameHas("HUDColourAirspeed=16777215"));
  EXPECT_FALSE(panel_.apply_kc_selection());
}

// --- Text editor -------------------------------------------------------------------------------

TEST_F(Panel, EditorShowsTheGamesIniAndSavesItThere) {
  test::WriteBytes(eaw_ / "eaw.ini", "[A]\nx=1\r\n");
  // The editor shows the lines joined by CRLF with no trailing break, whatever break the file
  // used.
  panel_.IniEdit_Click();
  EXPECT_TRUE(panel_.editor_visible());
  EXPECT_EQ(panel_.text14(), "[A]\r\nx=1");
  panel_.set_text14("[A]\r\nx=2");
  // Saving writes CRLF lines with a trailing break to the game ini only.
  panel_.InSaver_Click();
  EXPECT_EQ(test::ReadBytes(eaw_ / "eaw.ini"), "[A]\r\nx=2\r\n");
  EXPECT_EQ(test::ReadBytes(kex_ / "eaw.ini"), demo::DemoEawIni());
  EXPECT_EQ(panel_.text14(), "[A]\r\nx=2");
  panel_.Frame21_Click();
  EXPECT_FALSE(panel_.editor_visible());
}

// Opened and saved again, each file reads as it did; an unchanged one is not written at all.
TEST_F(Panel, EditorSavesAFileBackAsItCame) {
  struct Case {
    const char* file;
    const char* edit;  // nullptr: saved as opened
    const char* want;
  };
  // An edit turns LF files into CRLF and keeps the original's trailing break or lack of one, while
  // an empty file gains a break.
  for (const Case& c :
       {Case{"[A]\r\nx=1\r\n", nullptr, "[A]\r\nx=1\r\n"},
        Case{"[A]\nx=1\n", nullptr, "[A]\nx=1\n"}, Case{"[A]\r\nx=1", nullptr, "[A]\r\nx=1"},
        Case{"[A]\r\n\r\n", nullptr, "[A]\r\n\r\n"}, Case{"", nullptr, ""},
        Case{"[A]\nx=1\n", "[A]\r\nx=2", "[A]\r\nx=2\r\n"},
        Case{"[A]\r\nx=1", "[A]\r\nx=2", "[A]\r\nx=2"}, Case{"", "[A]", "[A]\r\n"}}) {
    SCOPED_TRACE(testing::PrintToString(c.file) + " edited to " +
                 testing::PrintToString(c.edit ? c.edit : "(unchanged)"));
    test::WriteBytes(eaw_ / "eaw.ini", c.file);
    panel_.IniEdit_Click();
    if (c.edit) {
      panel_.set_text14(c.edit);
      panel_.InSaver_Click();
    } else {
      // A write fault is armed: saving unchanged text must not throw, which shows no write took
      // place.
      test::ScopedFault no_write(FsOp::kWrite, "", std::errc::io_error);
      EXPECT_NO_THROW(panel_.InSaver_Click());
    }
    EXPECT_EQ(test::ReadBytes(eaw_ / "eaw.ini"), c.want);
  }
}

TEST_F(Panel, SavingWithAlsoInKexDirectoryMakesTheEditTheNewMaster) {
  ready_ = true;
  // No file is opened first; the text is taken as it stands.
  panel_.set_text14("[NETOPTION]\r\nEdited=1\r\n[EAW]");
  // Check13 makes the save write the text as the master too.
  panel_.set_check13(true);
  panel_.InSaver_Click();
  EXPECT_EQ(test::ReadBytes(kex_ / "eaw.ini"), "[NETOPTION]\r\nEdited=1\r\n[EAW]\r\n");
  panel_.Check2_Click(true);
  // The rebuild starts from the new master and adds the panel's four NETOPTION keys ahead of
  // Edited=1.
  EXPECT_EQ(GameLines(), (Lines{"[NETOPTION]", "StartOnGround=0", "NoAI=1", "AllowRespawn=0",
                                "TimeOfDay=1", "Edited=1", "[EAW]"}));
}

TEST_F(Panel, PuttingAWholeFileInCreatesAMissingGameIni) {
  fs::remove(eaw_ / "eaw.ini");
  // The second argument decides whether the master is written as well.
  panel_.SaveTextAsGameIni({"[EAW]", "x=1"}, false);
  EXPECT_EQ(test::ReadBytes(eaw_ / "eaw.ini"), "[EAW]\r\nx=1\r\n");
  EXPECT_EQ(test::ReadBytes(kex_ / "eaw.ini"), demo::DemoEawIni());
  panel_.SaveTextAsGameIni({"[EAW]", "x=2"}, true);
  EXPECT_EQ(test::ReadBytes(kex_ / "eaw.ini"), "[EAW]\r\nx=2\r\n");
}

TEST_F(Panel, EditorOnAMissingIniFailsAndStaysClosed) {
  fs::remove(eaw_ / "eaw.ini");
  // The editor opens only after the file has been read.
  EXPECT_THROW(panel_.IniEdit_Click(), FileError);
  EXPECT_FALSE(panel_.editor_visible());
}

}  // namespace
}  // namespace kex
