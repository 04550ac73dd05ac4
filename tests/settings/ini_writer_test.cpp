#include "settings/ini_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "base/errors.h"
#include "base/text_lines.h"
#include "demo/demo_settings.h"
#include "support/test_support.h"

namespace kex {
namespace {

using Lines = std::vector<std::string>;

// The lines that follow `header` up to the next section header or the end.
Lines SectionBody(const Lines& lines, const std::string& header) {
  auto it = std::find(lines.begin(), lines.end(), header);
  Lines body;
  if (it == lines.end()) return body;
  for (++it; it != lines.end() && (it->empty() || it->front() != '['); ++it) body.push_back(*it);
  return body;
}

int CountStartingWith(const Lines& lines, const std::string& prefix) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.compare(0, prefix.size(), prefix) == 0;
  }));
}

IniKeyControls Apply(Lines row, std::string disp = "", std::string hud = "") {
  IniKeyControls kc;
  kc.apply = true;
  kc.row = std::move(row);
  kc.disp_caption = std::move(disp);
  kc.hud_caption = std::move(hud);
  return kc;
}

// Settings with a button chosen in every group, so that every managed key is the panel's.
IniSettings AllChosen() {
  IniSettings s;
  s.resolution = 2;
  s.sync_rate = 0;
  s.extra_squads = 1;
  return s;
}

TEST(RebuildIni, DropsManagedKeysCaseSensitivelyAndKeepsTimeofDay) {
  Lines master = {"[MISC]",
                  "Width=800",
                  "Height=600",
                  "AllowRespawn=1",
                  "StartOnGround=1",
                  "NoAI=1",
                  "ExtraSquads=3",
                  "TimeOfDay=3",
                  "TimeofDay=2",
                  "width=640",
                  "AI_PlaneUpdateRate=1",
                  "ClockSyncRate=9",
                  "PlayerPlaneUpdateRate=7",
                  "Widths=2",
                  "Width =5"};
  Lines out = RebuildIni(master, AllChosen(), {}).lines;
  EXPECT_EQ(out, (Lines{"[MISC]", "TimeofDay=2", "width=640", "Widths=2", "Width =5"}));
}

TEST(RebuildIni, AGroupWithNoButtonChosenKeepsTheMastersLines) {
  const Lines master = {"[GRAPHICS]",
                        "Width=1920",
                        "Height=1080",
                        "[NETOPTION]",
                        "AI_PlaneUpdateRate=250",
                        "PlayerPlaneUpdateRate=25",
                        "ClockSyncRate=100",
                        "[EAW]",
                        "ExtraSquads=7"};
  const Lines kept = RebuildIni(master, {}, {}).lines;
  for (const auto& line : master) EXPECT_EQ(std::count(kept.begin(), kept.end(), line), 1) << line;
  const Lines chosen = RebuildIni(master, AllChosen(), {}).lines;
  for (const char* line : {"Width=1920", "Height=1080", "AI_PlaneUpdateRate=250",
                           "PlayerPlaneUpdateRate=25", "ClockSyncRate=100", "ExtraSquads=7"})
    EXPECT_EQ(std::count(chosen.begin(), chosen.end(), line), 0) << line;
  EXPECT_EQ(CountStartingWith(chosen, "Width="), 1);
  EXPECT_EQ(CountStartingWith(chosen, "ClockSyncRate="), 1);
  EXPECT_EQ(CountStartingWith(chosen, "ExtraSquads="), 1);
}

TEST(RebuildIni, ResolutionReplacesTheMastersPairRightAfterGraphicsHeader) {
  const Lines master = {"[GRAPHICS]", "Gamma=2", "Width=1024", "Height=768", "Detail=3"};
  const Lines expected_pairs[] = {{"Width=640", "Height=480"},  {"Width=800", "Height=600"},
                                  {"Width=1024", "Height=768"}, {"Width=1280", "Height=1024"},
                                  {"Width=1280", "Height=960"}, {"Width=1600", "Height=1200"},
                                  {"Width=1152", "Height=864"}};
  for (int i = 0; i < 7; ++i) {
    IniSettings s;
    s.resolution = i;
    Lines want = {"[GRAPHICS]"};
    want.insert(want.end(), expected_pairs[i].begin(), expected_pairs[i].end());
    want.insert(want.end(), {"Gamma=2", "Detail=3"});
    EXPECT_EQ(RebuildIni(master, s, {}).lines, want) << "Option2 button " << i;
  }
  // No button chosen: the master's own pair stays where it was.
  EXPECT_EQ(RebuildIni(master, {}, {}).lines, master);
}

TEST(RebuildIni, HeaderCaseDecidesWhichSectionsGetLines) {
  const Lines master = {"[graphics]", "Width=1",       "[netoption]", "NoAI=1",
                        "[eaw]",      "ExtraSquads=1", "[Eaw]"};
  IniSettings s;
  s.resolution = 1;
  s.extra_squads = 2;
  s.sync_rate = 0;
  EXPECT_EQ(RebuildIni(master, s, {}).lines,
            (Lines{"[graphics]", "Width=800", "Height=600", "[netoption]", "[eaw]", "[Eaw]"}));
}

TEST(RebuildIni, NetOptionBlockFollowsTheChecksAndSyncPreset) {
  struct Case {
    IniSettings settings;
    Lines block;
  } cases[] = {
      // No sync button: four lines, and the master's own sync line stays.
      {{},
       {"StartOnGround=0", "NoAI=0", "AllowRespawn=0", "TimeOfDay=1", "AI_PlaneUpdateRate=350"}},
      {{std::nullopt, true, true, true, true, 0, std::nullopt},
       {"StartOnGround=1", "NoAI=1", "AllowRespawn=1", "TimeOfDay=3", "AI_PlaneUpdateRate=350",
        "PlayerPlaneUpdateRate=35", "ClockSyncRate=140"}},
      {{std::nullopt, false, true, false, false, 1, std::nullopt},
       {"StartOnGround=0", "NoAI=1", "AllowRespawn=0", "TimeOfDay=1", "AI_PlaneUpdateRate=300",
        "PlayerPlaneUpdateRate=30", "ClockSyncRate=120"}},
      {{std::nullopt, false, false, true, false, 2, std::nullopt},
       {"StartOnGround=0", "NoAI=0", "AllowRespawn=1", "TimeOfDay=1", "AI_PlaneUpdateRate=200",
        "PlayerPlaneUpdateRate=20", "ClockSyncRate=80"}},
  };
  const Lines master = {"[NETOPTION]", "StartOnGround=1", "AI_PlaneUpdateRate=350", "Port=47624",
                        "[NEXT]"};
  for (const auto& c : cases) {
    Lines want = c.block;
    want.push_back("Port=47624");
    EXPECT_EQ(SectionBody(RebuildIni(master, c.settings, {}).lines, "[NETOPTION]"), want);
  }
}

TEST(RebuildIni, ExtraSquadsLineForButtonsZeroToFourOnly) {
  const Lines master = {"[EAW]", "ExtraSquads=4", "Realism=1"};
  for (int button = 0; button <= 5; ++button) {
    IniSettings s;
    s.extra_squads = button;
    Lines want = {"[EAW]"};
    if (button < 5) want.push_back("ExtraSquads=" + std::to_string(button));
    want.push_back("Realism=1");
    EXPECT_EQ(RebuildIni(master, s, {}).lines, want) << "Option4 button " << button;
  }
  EXPECT_EQ(RebuildIni(master, {}, {}).lines, master);  // no button chosen
}

TEST(RebuildIni, RemapNumberClearsValueAndHudCodeFillsThirtyDisplayLines) {
  Lines master = SplitLines(demo::DemoEawIni());
  IniRebuild r = RebuildIni(master, {}, Apply({"10 test", "7", "C255"}));
  Lines remap = SectionBody(r.lines, "[REMAPKEYS]");
  EXPECT_EQ(remap[6], "TimeCompression=");
  EXPECT_EQ(remap[5], "MapView=M");
  EXPECT_EQ(r.hud_caption, "255");
  Lines display = SectionBody(r.lines, "[DISPLAY]");
  ASSERT_EQ(display.size(), 32u);  // 30 HUD lines, DisplayInfoSetting, blank
  for (int i = 0; i < 30; ++i) EXPECT_EQ(display[i].substr(display[i].find('=')), "=255") << i;
  EXPECT_EQ(display[30], "DisplayInfoSetting=15");
}

TEST(RebuildIni, HudValueStopsAfterThirtyLinesOrAtTheEnd) {
  Lines master = {"[DISPLAY]"};
  for (int i = 1; i <= 32; ++i) master.push_back("H" + std::to_string(i) + "=1");
  master[3] = "NoEquals";
  IniKeyControls kc;
  kc.hud_caption = "7";  // a caption from an earlier row keeps being applied
  Lines out = RebuildIni(master, {}, kc).lines;
  EXPECT_EQ(out[1], "H1=7");
  EXPECT_EQ(out[3], "NoEquals");
  EXPECT_EQ(out[30], "H30=7");
  EXPECT_EQ(out[31], "H31=1");

  Lines short_master = {"A=1", "[DISPLAY]", "H1=1", "H2=1"};
  EXPECT_EQ(RebuildIni(short_master, {}, kc).lines, (Lines{"A=1", "[DISPLAY]", "H1=7", "H2=7"}));
}

TEST(RebuildIni, HudValueStaysInsideTheDisplaySection) {
  const Lines master = {"[DISPLAY]", "H1=1", "", "[SOUND]", "MUSICVOL=70", "X=1"};
  IniKeyControls kc;
  kc.hud_caption = "255";
  EXPECT_EQ(RebuildIni(master, {}, kc).lines,
            (Lines{"[DISPLAY]", "H1=255", "", "[SOUND]", "MUSICVOL=70", "X=1"}));
}

TEST(RebuildIni, SoundCodesSetTheirLines) {
  const Lines master = {"SOUNDQ=2",    "SOUNDC=8",     "SOUNDD=1",    "SOUNDV=100",
                        "ENGINEV=90",  "EXTERNALV=80", "MUSICVOL=70", "SPEECHVOL=100",
                        "REVERSEST=0", "SUBTITLES=On"};
  struct Case {
    std::string code;
    std::size_t line;
    std::string want;
  } cases[] = {{"S11", 0, "SOUNDQ=1"},       {"S2x", 1, "SOUNDC=x"},    {"S3", 2, "SOUNDD="},
               {"S455", 3, "SOUNDV=55"},     {"S50", 4, "ENGINEV=0"},   {"S61", 5, "EXTERNALV=1"},
               {"S71", 6, "MUSICVOL=1"},     {"S82", 7, "SPEECHVOL=2"}, {"S91", 8, "REVERSEST=1"},
               {"S0Off", 9, "SUBTITLES=Off"}};
  for (const auto& c : cases) {
    Lines out = RebuildIni(master, {}, Apply({"01", c.code})).lines;
    Lines want = master;
    want[c.line] = c.want;
    EXPECT_EQ(out, want) << c.code;
  }
}

TEST(RebuildIni, LastOccurrenceOfAKeyOrHeaderWins) {
  const Lines master = {"[REMAP1]", "A=1", "musicvol=5", "[REMAP2]", "B=2", "MUSICVOL=6"};
  Lines out = RebuildIni(master, {}, Apply({"01", "1", "S79"})).lines;
  EXPECT_EQ(out, (Lines{"[REMAP1]", "A=1", "musicvol=5", "[REMAP2]", "B=", "MUSICVOL=9"}));
}

TEST(RebuildIni, CodesThatPointNowhereOrAreUnknownChangeNothing) {
  const Lines master = {"[REMAPKEYS]", "Padlock=F4", "Comment line",
                        "[SOUND]",     "Other=1",    "MUSICVOL"};
  const char* codes[] = {"2",   "5",  "6",  "99",  "99999999999999", "X5",  "S",
                         "Sx1", "7a", "-1", "1.5", "S5loud",         "S7x", "s71",
                         "c2",  "d3"};
  for (const char* code : codes) {
    IniRebuild r = RebuildIni(master, {}, Apply({"01", code}));
    EXPECT_EQ(r.lines, master) << code;
    EXPECT_EQ(r.hud_caption, "") << code;
  }
  // A number with no [REMAP header to count from.
  const Lines no_remap = {"A=1", "B=2"};
  EXPECT_EQ(RebuildIni(no_remap, {}, Apply({"01", "1"})).lines, no_remap);
}

TEST(RebuildIni, EmptyCellsBetweenCodesAreSkippedAndLaterCaptionsWin) {
  const Lines master = {"[REMAP]", "A=1", "B=2", "C=3", "DisplayInfoSetting=15"};
  IniRebuild r = RebuildIni(master, {}, Apply({"01", "1", "", "3", "D1", "C9", "D2", "", ""}));
  EXPECT_EQ(r.lines, (Lines{"[REMAP]", "A=", "B=2", "C=", "DisplayInfoSetting=2"}));
  EXPECT_EQ(r.disp_caption, "2");
  EXPECT_EQ(r.hud_caption, "9");
  EXPECT_EQ(r.display_info_value, "15");
}

TEST(RebuildIni, DisplayInfoSettingTakesTheMastersValueWithoutASelection) {
  const Lines master = {"displayinfosetting=12"};
  IniKeyControls kc;
  kc.disp_caption = "old";
  kc.row = {"01", "D0"};  // not applied: no ApplyKCSelection, no Label21
  IniRebuild r = RebuildIni(master, {}, kc);
  EXPECT_EQ(r.lines, (Lines{"DisplayInfoSetting=12"}));
  EXPECT_EQ(r.disp_caption, "12");
  EXPECT_EQ(r.display_info_value, "12");
}

TEST(RebuildIni, ASelectionIsReappliedOnEveryRebuildWhenTheMasterHasDisplayInfo) {
  const Lines master = {"[REMAP]", "A=1", "DisplayInfoSetting=15"};
  IniKeyControls kc;
  kc.selection_caption = "#1";
  kc.row = {"01", "1", "D0"};
  EXPECT_EQ(RebuildIni(master, {}, kc).lines, (Lines{"[REMAP]", "A=", "DisplayInfoSetting=0"}));
  // Without a DisplayInfoSetting line the selection alone does not trigger the row.
  const Lines bare = {"[REMAP]", "A=1"};
  EXPECT_EQ(RebuildIni(bare, {}, kc).lines, bare);
}

TEST(RebuildIni, ApplyingARowWithoutDCodeResetsDispLabToTheMastersValue) {
  IniRebuild r = RebuildIni({"DisplayInfoSetting=15"}, {}, Apply({"01", "C3"}, "0"));
  EXPECT_EQ(r.disp_caption, "15");
  EXPECT_EQ(r.lines, (Lines{"DisplayInfoSetting=15"}));
}

TEST(RebuildIni, NoDisplayInfoLineMeansNoneWrittenAndDispLabKept) {
  IniKeyControls kc;
  kc.disp_caption = "7";
  kc.display_info_value = "15";
  IniRebuild r = RebuildIni({"[DISPLAY]", "H=1"}, {}, kc);
  EXPECT_EQ(CountStartingWith(r.lines, "DisplayInfoSetting"), 0);
  EXPECT_EQ(r.disp_caption, "7");
  EXPECT_EQ(r.display_info_value, "15");
}

TEST(RebuildIni, EveryCodeOfTheDemoKeyControlsChangesTheDemoIni) {
  const Lines master = SplitLines(demo::DemoEawIni());
  const Lines plain = RebuildIni(master, {}, {}).lines;
  const Lines rows = SplitLines(demo::DemoKc());
  ASSERT_EQ(rows.size(), 10u);
  std::set<std::string> forms;  // "C", "D", "S0".."S9", "N"
  for (const auto& row : rows) {
    std::size_t tab = row.find('\t');
    std::size_t next;
    for (; tab != std::string::npos; tab = next) {
      next = row.find('\t', tab + 1);
      std::string code = row.substr(tab + 1, next == std::string::npos ? next : next - tab - 1);
      if (code.empty()) continue;
      forms.insert(std::isdigit(static_cast<unsigned char>(code[0])) ? "N"
                   : code[0] == 'S'                                  ? code.substr(0, 2)
                                                                     : code.substr(0, 1));
      EXPECT_NE(RebuildIni(master, {}, Apply({row.substr(0, 2), code})).lines, plain)
          << row << ": " << code;
    }
  }
  EXPECT_EQ(forms.size(), 13u);
}

// --- The file step ---------------------------------------------------------------------------

class IniFileStep : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(eaw_);
    fs::create_directories(kex_);
    test::WriteBytes(kex_ / "eaw.ini", demo::DemoEawIni());
    test::WriteBytes(eaw_ / "eaw.ini", "old game ini\r\n");
  }
  test::TempDir dir_;
  fs::path eaw_ = dir_ / "EAW";
  fs::path kex_ = dir_ / "KEX";
};

TEST_F(IniFileStep, WritesTheRebuiltLinesWithCrLf) {
  IniSettings s;
  s.resolution = 0;
  IniRebuild r = WriteGameIni(eaw_, kex_, s, {});
  EXPECT_EQ(test::ReadBytes(eaw_ / "eaw.ini"), JoinLines(r.lines));
  EXPECT_EQ(r.lines[1], "Width=640");
  EXPECT_EQ(test::ReadBytes(kex_ / "eaw.ini"), demo::DemoEawIni());
}

TEST_F(IniFileStep, AMasterWithAByteOrderMarkOrOddLineEndsKeepsItsSections) {
  IniSettings s;
  s.resolution = 5;
  s.extra_squads = 2;
  const Lines want = {"[GRAPHICS]", "Width=1600", "Height=1200",
                      "Gamma=2",    "[EAW]",      "ExtraSquads=2"};
  for (const char* master :
       {"\xEF\xBB\xBF[GRAPHICS]\r\nGamma=2\r\n[EAW]\r\n",
        "[GRAPHICS]\r\r\nGamma=2\r\r\n[EAW]\r\r\n", "\xEF\xBB\xBF[GRAPHICS]\rGamma=2\r[EAW]\r"}) {
    test::WriteBytes(kex_ / "eaw.ini", master);
    WriteGameIni(eaw_, kex_, s, {});
    EXPECT_EQ(test::ReadBytes(eaw_ / "eaw.ini"), JoinLines(want)) << master;
  }
}

TEST_F(IniFileStep, FindsBothFilesWhateverTheirCase) {
  test::RenameCase(kex_ / "eaw.ini", kex_ / "EAW.INI");
  test::RenameCase(eaw_ / "eaw.ini", eaw_ / "Eaw.Ini");
  fs::permissions(eaw_ / "Eaw.Ini", fs::perms::owner_read, fs::perm_options::replace);
  WriteGameIni(eaw_, kex_, {}, {});
  EXPECT_FALSE(test::HasExactName(eaw_, "eaw.ini"));
  EXPECT_NE(test::ReadBytes(eaw_ / "Eaw.Ini").find("[NETOPTION]\r\nStartOnGround=0"),
            std::string::npos);
}

TEST_F(IniFileStep, MissingMasterNamesItAndChangesNothing) {
  fs::remove(kex_ / "eaw.ini");
  try {
    WriteGameIni(eaw_, kex_, {}, {});
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(fs::path(e.path()), kex_ / "eaw.ini");
  }
  EXPECT_EQ(test::ReadBytes(eaw_ / "eaw.ini"), "old game ini\r\n");
}

TEST_F(IniFileStep, UnwritableTargetNamesItAndLeavesBothFilesAndNoTemporary) {
  {
    test::ScopedFault fault(FsOp::kWrite, "eaw.ini", std::errc::no_space_on_device);
    try {
      WriteGameIni(eaw_, kex_, {}, {});
      FAIL() << "no error";
    } catch (const FileError& e) {
      EXPECT_EQ(fs::path(e.path()), eaw_ / "eaw.ini");
      EXPECT_NE(std::string(e.what()).find("eaw.ini"), std::string::npos);
    }
  }
  EXPECT_EQ(test::ReadBytes(eaw_ / "eaw.ini"), "old game ini\r\n");
  EXPECT_EQ(test::ReadBytes(kex_ / "eaw.ini"), demo::DemoEawIni());
  EXPECT_EQ(std::distance(fs::directory_iterator(eaw_), fs::directory_iterator()), 1);
}

// --- The cheat-check byte --------------------------------------------------------------------

struct CheatCase {
  const char* v1v1_name;  // nullptr: no such file
  std::size_t v1v1_size;
  const char* cdf_name;
  std::size_t cdf_size;
  bool v1v1_written;
  bool cdf_written;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CheatCase& c, std::ostream* os) {
  *os << (c.v1v1_name ? c.v1v1_name : "no V1V1.FLT") << " " << c.v1v1_size << ", "
      << (c.cdf_name ? c.cdf_name : "no flt.cdf") << " " << c.cdf_size;
}

class CheatCheckByte : public ::testing::TestWithParam<CheatCase> {};

TEST_P(CheatCheckByte, WritesOnlyIntoExistingFilesLongEnough) {
  const CheatCase& c = GetParam();
  test::TempDir eaw;
  std::string v1v1 = test::PatternBytes(c.v1v1_size, 1);
  std::string cdf = test::PatternBytes(c.cdf_size, 2);
  if (c.v1v1_name) test::WriteBytes(eaw / c.v1v1_name, v1v1);
  if (c.cdf_name) test::WriteBytes(eaw / c.cdf_name, cdf);

  CheatCheckWrites w = WriteCheatCheckByte(eaw.path(), 0xA7, CheatFiles::kFltCdfAndV1V1);
  EXPECT_EQ(w.v1v1, c.v1v1_written);
  EXPECT_EQ(w.flt_cdf, c.cdf_written);
  if (c.v1v1_written) v1v1[1] = '\xA7';
  if (c.cdf_written) cdf[38257] = '\xA7';
  if (c.v1v1_name) {
    EXPECT_EQ(test::ReadBytes(eaw / c.v1v1_name), v1v1);
  }
  if (c.cdf_name) {
    EXPECT_EQ(test::ReadBytes(eaw / c.cdf_name), cdf);
  }
  auto count = std::distance(fs::directory_iterator(eaw.path()), fs::directory_iterator());
  EXPECT_EQ(count, (c.v1v1_name ? 1 : 0) + (c.cdf_name ? 1 : 0));  // nothing created
}

INSTANTIATE_TEST_SUITE_P(Files, CheatCheckByte,
                         ::testing::Values(CheatCase{"V1V1.FLT", 100, "flt.cdf", 40000, true, true},
                                           CheatCase{"v1v1.flt", 2, "FLT.CDF", 38258, true, true},
                                           CheatCase{"V1v1.Flt", 1, "Flt.Cdf", 38257, false, false},
                                           CheatCase{"V1V1.FLT", 0, nullptr, 0, false, false},
                                           CheatCase{nullptr, 0, "flt.cdf", 50000, false, true},
                                           CheatCase{nullptr, 0, nullptr, 0, false, false}));

TEST(CheatCheckByteAlone, StartUpFormTouchesOnlyFltCdf) {
  test::TempDir eaw;
  const std::string v1v1 = test::PatternBytes(10, 3);
  test::WriteBytes(eaw / "V1V1.FLT", v1v1);
  test::WriteBytes(eaw / "FLT.cdf", test::PatternBytes(38300, 4));
  CheatCheckWrites w = WriteCheatCheckByte(eaw.path(), 0);
  EXPECT_TRUE(w.flt_cdf);
  EXPECT_FALSE(w.v1v1);
  EXPECT_EQ(test::ReadBytes(eaw / "FLT.cdf")[38257], '\0');
  EXPECT_EQ(test::ReadBytes(eaw / "V1V1.FLT"), v1v1);
}

TEST(CheatCheckByteAlone, AFileThatCannotBeOpenedLeavesTheOtherUnwritten) {
  test::TempDir eaw;
  const std::string v1v1 = test::PatternBytes(10, 5);
  const std::string cdf = test::PatternBytes(38300, 6);
  test::WriteBytes(eaw / "V1V1.FLT", v1v1);
  test::WriteBytes(eaw / "flt.cdf", cdf);
  test::ScopedFault fault(FsOp::kOpen, "flt.cdf", std::errc::permission_denied);
  try {
    WriteCheatCheckByte(eaw.path(), 9, CheatFiles::kFltCdfAndV1V1);
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(fs::path(e.path()).filename(), "flt.cdf");
  }
  EXPECT_EQ(test::ReadBytes(eaw / "V1V1.FLT"), v1v1);
  EXPECT_EQ(test::ReadBytes(eaw / "flt.cdf"), cdf);
}

}  // namespace
}  // namespace kex
