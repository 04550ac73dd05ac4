// Online play over the whole session: the Magic Number made by a host and applied by a guest,
// scripts and packages through the real grids, and leaving the selector.
#include <gtest/gtest.h>

#include <functional>

#include "base/errors.h"
#include "online/magic_number.h"
#include "session/session_fixture.h"

namespace kex {
namespace {

// Shared by every test below: builds the GUP scripts, reads back the flt.cdf byte and skin marks,
// and supplies the restart-and-check helpers the kill tests use after each simulated crash.
class OnlineSessionTest : public SelectorTest {
 protected:
  // GUP scripts live under the library's Autoscripts; the names below are looked up by code: M and
  // P plus two digits, and S plus the P digits plus a season letter.
  fs::path Gups() const { return kex() / "Autoscripts" / "GUPS"; }
  // Each file's lines list folders or skins to load, and PXX.gup's first line is a heading. Codes
  // "0102" with season W therefore pick M01, P02 and S02W, as the Auto Set-up test shows by
  // loading the night-fighter skin and not the clipped wings.
  void WriteGupSet() {
    WriteLines(Gups() / "PXX.gup", {"A GUP base: clouds", "G-Cloud textures"});
    WriteLines(Gups() / "M01.gup", {"A-Spitfire pack"});
    WriteLines(Gups() / "P02.gup", {"N-Engine sounds"});
    WriteLines(Gups() / "S02S.gup", {"A-11 Spitfire IX clipped wings"});
    WriteLines(Gups() / "S02W.gup", {"A-9 Hurricane night fighter"});
  }
  // The cast keeps bytes above 127 from turning negative, so checks such as FltCdfByte() == 5
  // compare as small counts; the tests use this byte to see the cheatcheck setting.
  unsigned char FltCdfByte() {
    return static_cast<unsigned char>(test::ReadBytes(eaw() / "flt.cdf")[38257]);
  }
  bool SkinLoaded(Selector& s, const std::string& name) {
    auto row = s.skins().FindRow(name);
    // FindRow returns a 1-based row, hence the -1 into rows(); an absent skin yields false before
    // any index is taken.
    return row && s.skins().rows()[*row - 1].loaded;
  }
  // A start after a kill at step `n`: the change cut short is undone, and the game agrees with
  // the record.
  std::unique_ptr<Selector> StartRecovered(int n) {
    auto s = Start();
    // A non-empty Pending().what means a change was cut short by the kill; it must be recovered
    // before the game directory is checked, or the half-made change would show up as findings.
    if (!s->Pending().what.empty()) s->RecoverChange();
    std::vector<std::string> findings;
    // Each finding is flattened to "kind: text" so a failure prints every mismatch between game
    // and record at once.
    for (const auto& f : s->CheckGameDirectory(true)) findings.push_back(f.kind + ": " + f.text);
    EXPECT_EQ(findings, std::vector<std::string>{}) << "killed at " << n;
    return s;
  }
  // Reset All, after which the game is as `plain` again.
  void ResetToPlain(std::unique_ptr<Selector> s, const std::map<std::string, std::string>& plain,
                    int n) {
    s->Command1_Click();
    s.reset();
    // The new selector is dropped at the end of the statement; only what this start does to the
    // reset game is compared with `plain`.
    Start();
    EXPECT_EQ(Differences(Snapshot(eaw()), plain), std::vector<std::string>{}) << "killed at " << n;
  }
};

TEST_F(OnlineSessionTest, TheHostsNumberPacksAIsGupKeyControlsAndSeason) {
  auto s = Start();
  s->online().SetText8("0042");
  s->settings().Check4_Click(true);
  s->Option13_Click(2);
  s->settings().Option9_Click(2);
  // "004203W" traces as the GUP code "0042", then "03" for key-control row 2 with the cheatcheck
  // on, then the season letter W for option 2.
  EXPECT_EQ(s->Command22_Click(), "004203W");
  EXPECT_EQ(viewer.clipboard, "004203W");
  EXPECT_EQ(s->online().Label38(), "004203W");
  EXPECT_EQ(s->misn().Text6(), "0042");
  // Pressing again keeps the GUP code the box now holds as a number.
  EXPECT_EQ(s->Command22_Click(), "004203W");

  s->misn().Option3_Click(0);
  s->List6_Click(4);
  s->online().SetText8("0042");
  std::string number = s->Command22_Click();
  // With AIs the number grows to 15 characters: eight AI digits ahead of the seven-character GUP
  // number. Slot 0 with AI 4 fills the last two AI digits, giving "00000004".
  EXPECT_EQ(number, "00000004004203W");
  EXPECT_EQ(s->misn().Text7(), "00000004");
  EXPECT_EQ(test::ReadBytes(eaw() / "misn40.dat")[4], 4);

  // A full number keeps its last seven characters and takes the current AIs.
  s->misn().Option3_Click(3);
  s->List6_Click(12);
  // Slot 3 fills the first two AI digits: AI 12 makes "12000004", and the GUP part "004203W" is
  // taken unchanged from the box.
  EXPECT_EQ(s->Command22_Click(), "12000004004203W");
  // Each slot writes its own MISN file; slot 3 lands in misn45.dat at offset 45, slot 0 in
  // misn40.dat at offset 4.
  EXPECT_EQ(test::ReadBytes(eaw() / "misn45.dat")[45], 12);
  // The record keeps the number, with its season letter once.
  EXPECT_EQ(Record().back(), "12000004004203W");
}

TEST_F(OnlineSessionTest, TheNumberNamesWhatWasLoadedByHandThatItLeavesOut) {
  auto s = Start();
  s->settings().Option7_Click(1);  // summer
  s->misn().SetText6("0101");
  s->Command21_Click();  // the demo's combination: a set, its plane folder, gauges and a skin
  Click(*s, "A-Mustang pack");
  Click(*s, "G-Cloud textures");
  s->online().SetText8("0101");
  viewer.messages.clear();
  // "010100S" is GUP "0101", "00" because no key-control row is set, and S for summer; the one
  // message names only the hand-loaded folders the number cannot carry.
  EXPECT_EQ(s->Command22_Click(), "010100S");
  ASSERT_EQ(viewer.messages.size(), 1u);
  const std::string said = viewer.messages[0].text;
  EXPECT_NE(said.find("A-Mustang pack, G-Cloud textures"), std::string::npos) << said;
  for (const char* carried : {"C-Set One", "F-Alternative FMs", "G-Cockpit gauges",
                              "P-11 Spitfire Vb", "A-11 Spitfire IX invasion stripes"})
    EXPECT_EQ(said.find(carried), std::string::npos) << carried;
  // Without a GUP code the number carries none of them.
  s->online().SetText8("");
  viewer.messages.clear();
  // With an empty code box the number is just key controls and season, so the message lists
  // everything loaded, the set included.
  EXPECT_EQ(s->Command22_Click(), "00S");
  ASSERT_EQ(viewer.messages.size(), 1u);
  EXPECT_NE(viewer.messages[0].text.find("C-Set One"), std::string::npos);
  // Nothing loaded: nothing to say.
  s->Command1_Click();
  viewer.messages.clear();
  s->Command22_Click();
  EXPECT_TRUE(viewer.messages.empty());
}

TEST_F(OnlineSessionTest, AutoSetUpReproducesTheHostsGame) {
  WriteGupSet();
  auto s = Start();
  Click(*s, "Q-Battle of Britain campaign");
  // An 15-character number: AIs "01020304", GUP "0102", key controls "03", season W; moving over
  // the label reads the clipboard and enables Auto Set-up.
  viewer.clipboard = "01020304010203W";
  s->Label38_MouseMove();
  EXPECT_TRUE(s->online().Command23Enabled());
  s->Command23_Click();

  EXPECT_FALSE(Loaded(*s, "Q-Battle of Britain campaign"));  // "Reset All" came first
  for (const char* name : {"G-Cloud textures", "A-Spitfire pack", "N-Engine sounds"})
    EXPECT_TRUE(Loaded(*s, name)) << name;
  EXPECT_TRUE(SkinLoaded(*s, "A-9 Hurricane night fighter"));
  EXPECT_FALSE(SkinLoaded(*s, "A-11 Spitfire IX clipped wings"));
  // The letter W maps back to option 2, key controls "03" to row 2, label "03" and flt.cdf byte 3,
  // and the first AI digits "01" to 1 in misn44.dat.
  EXPECT_EQ(s->settings().option7(), 2);
  EXPECT_EQ(s->misn().Text4(), "01020304");
  EXPECT_EQ(test::ReadBytes(eaw() / "misn44.dat")[45], 1);
  EXPECT_EQ(s->settings().option13(), 2);
  EXPECT_TRUE(s->settings().check4());
  EXPECT_EQ(s->settings().label40(), "03");
  EXPECT_EQ(FltCdfByte(), 3);
  EXPECT_EQ(s->online().Text8(), "01020304010203W");
  EXPECT_EQ(viewer.captions.back(), s->Caption());
  // The assembling caption must have been shown at some point, and the final caption must be the
  // selector's normal one again.
  EXPECT_NE(std::find(viewer.captions.begin(), viewer.captions.end(), kAssemblingCaption),
            viewer.captions.end());
  EXPECT_EQ(Record().back(), "01020304010203W");

  // The next start finds the code box and the season in the record.
  s.reset();
  auto again = Start();
  EXPECT_EQ(again->online().Text8(), "01020304010203W");
  EXPECT_EQ(again->settings().option7(), 2);
}

// Auto Set-up begins with Reset All: when Reset All cannot finish, or a later step fails, the
// player is told which folders it had taken out.
TEST_F(OnlineSessionTest, AnAutoSetUpThatStopsPartWayNamesTheFoldersItUnloaded) {
  WriteGupSet();
  struct Fault {
    FsOp op;
    const char* file;
  };
  // eaw.exe cannot be made anew (Reset All's end); a file of the combination cannot be copied.
  const Fault faults[] = {{FsOp::kWrite, "eaw.exe"}, {FsOp::kCopyMidway, "clouds.tpc"}};
  auto s = Start();
  for (const Fault& fault : faults) {
    Click(*s, "C-Set Two");
    // GUP "0102" needs the PXX, M01 and P02 folders, so a failed copy of clouds.tpc stops the run
    // after Reset All has unloaded C-Set Two.
    viewer.clipboard = "010200W";
    {
      test::ScopedFault full(fault.op, fault.file, std::errc::no_space_on_device);
      test::ThrowsWith<KexError>([&] { s->Command23_Click(); },
                                 {fault.file, "unloaded \"C-Set Two\""});
    }
    EXPECT_FALSE(Loaded(*s, "C-Set Two"));
    // Reset All between rounds so the next fault starts from the same state.
    s->Command1_Click();
  }
}

TEST_F(OnlineSessionTest, ANumberOfTheWrongShapeOrForAMissingSelectionChangesNothing) {
  auto s = Start();
  Click(*s, "A-Spitfire pack");
  const auto record = Record();
  // Wrong length, a non-digit, no season letter and empty text all fail the shape check; "004299W"
  // has a valid shape, so the button enables, yet the click still refuses it.
  for (const char* bad : {"0042a3W", "004203", "hello", "", "004299W"}) {
    viewer.clipboard = bad;
    s->Label38_MouseMove();
    EXPECT_EQ(s->online().Command23Enabled(), std::string(bad) == "004299W") << bad;
    EXPECT_THROW(s->Command23_Click(), Refused) << bad;
    EXPECT_TRUE(Loaded(*s, "A-Spitfire pack")) << bad;
    // A refused number leaves the code box empty and the record untouched, so the load of
    // A-Spitfire pack is all that stays.
    EXPECT_EQ(s->online().Text8(), "") << bad;
    EXPECT_EQ(Record(), record) << bad;
  }
  // A number ending in 00 selects no key-control row and leaves the cheatcheck alone.
  viewer.clipboard = "0000000000I";
  // Eleven characters: eight AI digits, "00" key controls, season I; with no GUP code, nothing is
  // reset.
  s->Command23_Click();
  EXPECT_EQ(s->settings().option13(), std::nullopt);
  EXPECT_FALSE(s->settings().check4());
  EXPECT_TRUE(Loaded(*s, "A-Spitfire pack"));  // no GUP code: no "Reset All"
}

TEST_F(OnlineSessionTest, ScriptsLoadFoldersSkinsAndSwitchPlaneFolders) {
  auto s = Start();
  s->scripts().SetText1("Hurricanes");
  // Lines are split on CRLF; the first is the script's title, a full path ending in a folder name
  // loads that folder, and "..", unmatched, is skipped.
  s->scripts().Command7_Click(
      "Hurricanes at night\r\nC-Set One\r\nF-Alternative FMs\r\nP-09 Hurricane IIc\r\nA-9 "
      "HURRICANE night "
      "fighter\r\nC:\\Games\\KEX\\G-Cockpit gauges\r\n..\r\na-Spitfire pack");
  s->scripts().Option5_Click(0);
  s->scripts().ShowFile("Hurricanes");
  // The first letter's case counts: the library has no "a-Spitfire pack", and the run says so.
  std::string report = test::ThrowsWith<KexError>([&] { s->Command6_Click(); },
                                                  {"a-Spitfire pack", "G-Cockpit gauges"});
  // The title line is never taken for a folder name, so it cannot appear among the names reported
  // missing.
  EXPECT_EQ(report.find("Hurricanes at night"), std::string::npos) << report;
  EXPECT_TRUE(Loaded(*s, "F-Alternative FMs"));
  EXPECT_TRUE(Loaded(*s, "G-Cockpit gauges"));
  EXPECT_FALSE(Loaded(*s, "A-Spitfire pack"));
  // The skin line differs in case after the first letter and still loads.
  EXPECT_TRUE(SkinLoaded(*s, "A-9 Hurricane night fighter"));
  auto row = s->slot_grid().FindRow("P-09 Hurricane IIc");
  ASSERT_TRUE(row);
  // The P-09 plane folder was switched into its slot, so its slot row is marked.
  EXPECT_TRUE(s->slot_grid().rows()[*row - 1].mark);
  const auto record = Record();
  EXPECT_NE(std::find(record.begin(), record.end(), "G-Cockpit gauges"), record.end());

  // Its record, saved as a script, replays the same set after "Reset All".
  s->scripts().SetText1("Replay");
  // Text2 holds the record, saved here as a script, so replaying it after Reset All must reproduce
  // the same record.
  s->scripts().Command7_Click(s->Text2());
  s->Command1_Click();
  EXPECT_FALSE(Loaded(*s, "G-Cockpit gauges"));
  s->scripts().Option5_Click(0);
  s->scripts().ShowFile("Replay");
  s->Command6_Click();
  EXPECT_EQ(Record(), record);
}

TEST_F(OnlineSessionTest, ScriptLinesNamingFoldersTheLibraryLacksAreReportedAfterTheRest) {
  WriteLines(kex() / "Autoscripts" / "Gaps", {"Evening set", "A-Spitfire pack", "G-Gone clouds"});
  // A package file: a title, a "*****" line, then comma-separated folder names; a full path is
  // reduced to its last name.
  WriteLines(kex() / "Autoscripts" / "Gaps.set",
             {"Gaps", "*****", "N-Engine sounds,C:\\KEX\\N-Gone engines"});
  auto s = Start();
  struct Case {
    const char* name;
    std::function<void()> run;
    const char *loaded, *gone;
  } cases[] = {
      {"script",
       [&] {
         s->scripts().Option5_Click(0);
         s->scripts().ShowFile("Gaps");
         s->Command6_Click();
       },
       "A-Spitfire pack", "G-Gone clouds"},
      {"package",
       [&] {
         s->scripts().Label53_Click();
         s->scripts().ShowPackage("Gaps");
         s->LoadQ_Click();
       },
       "N-Engine sounds", "N-Gone engines"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string report = test::ThrowsWith<KexError>(c.run, {c.loaded, c.gone});
    // Missing names come after the loaded ones, so the report is written once all present folders
    // are in.
    EXPECT_LT(report.find(c.loaded), report.find(c.gone)) << report;
    EXPECT_TRUE(Loaded(*s, c.loaded));
    const auto record = Record();
    EXPECT_NE(std::find(record.begin(), record.end(), c.loaded), record.end());
  }
}

TEST_F(OnlineSessionTest, ACombinationTheLibraryCannotServeIsRefusedWithNothingChanged) {
  WriteGupSet();
  // A desert-season skin script naming a skin the library lacks, for the "010203D" case.
  WriteLines(Gups() / "S02D.gup", {"Desert skins", "A-Gone desert skin"});
  auto s = Start();
  Click(*s, "Q-Battle of Britain campaign");
  const auto record = Record();
  const unsigned char cheat = FltCdfByte();
  const std::string ini = test::ReadBytes(eaw() / "eaw.ini");
  struct Case {
    const char* what;
    std::function<void()> run;
    std::vector<std::string> missing;
  } cases[] = {
      {"Auto Set-up",
       [&] {
         // GUP "0909" asks for both M09 and P09, neither of which exists; the refusal must name
         // both halves.
         viewer.clipboard = "090903S";
         s->Command23_Click();
       },
       {"M09", "P09"}},
      {"Auto Set-up, one half",
       [&] {
         viewer.clipboard = "010903W";
         s->Command23_Click();
       },
       {"P09"}},
      {"Auto Set-up, a skin",
       [&] {
         viewer.clipboard = "010203D";
         s->Command23_Click();
       },
       {"A-Gone desert skin"}},
      {"Do the Gups",
       [&] {
         s->misn().SetText6("0901");
         s->Command21_Click();
       },
       {"M09"}},
      {"Load this Gup combination",
       [&] {
         s->scripts().Option5_Click(1);
         // The Gup box takes "0109" as M01 plus P09, so only P09 is missing.
         s->scripts().SetText5("0109");
         s->Command19_Click();
       },
       {"P09"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every refusal happens before the Reset All and the PXX load, leaving the campaign,
    // cheatcheck byte, record and eaw.ini as they were.
    std::string text = test::ThrowsWith<Refused>(c.run, {"nothing was changed"});
    for (const auto& name : c.missing) EXPECT_NE(text.find(name), std::string::npos) << text;
    EXPECT_TRUE(Loaded(*s, "Q-Battle of Britain campaign"));  // no "Reset All"
    EXPECT_FALSE(Loaded(*s, "G-Cloud textures"));             // nor the PXX files
    EXPECT_FALSE(s->settings().check4());
    EXPECT_EQ(FltCdfByte(), cheat);
    EXPECT_EQ(Record(), record);
    EXPECT_EQ(test::ReadBytes(eaw() / "eaw.ini"), ini);
  }
}

TEST_F(OnlineSessionTest, AnAircraftTheNameListLacksIsRefusedBeforeAnythingIsWritten) {
  WriteGupSet();
  auto s = Start();
  Click(*s, "Q-Battle of Britain campaign");
  const auto record = Record();
  // 30 entries mean valid AI values 0 to 29; 30, 31 and 99 fall outside the list.
  ASSERT_EQ(s->List6().size(), 30u);
  struct Case {
    const char* what;
    std::function<void()> run;
    const char* says;
  } cases[] = {
      {"Auto Set-up, all four",
       [&] {
         viewer.clipboard = "99999999010203S";
         s->Command23_Click();
       },
       "99"},
      {"Auto Set-up, AIs only",
       [&] {
         viewer.clipboard = "0030000003S";
         s->Command23_Click();
       },
       "30"},
      {"Make MISN files (Guest)",
       [&] {
         s->misn().SetText4("00000030");
         s->misn().Command18_Click();
       },
       "30"},
      {"Do the AIs",
       [&] {
         s->misn().SetText7("31000000");
         s->Command20_Click();
       },
       "31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ThrowsWith<Refused>(c.run, {c.says, "name list"});
    // Not one MISN file may exist afterwards: the check on all four AIs runs before any file is
    // written.
    for (const char* file : kMisnFiles) EXPECT_FALSE(fs::exists(eaw() / file)) << file;
    EXPECT_TRUE(Loaded(*s, "Q-Battle of Britain campaign"));
    EXPECT_FALSE(s->settings().check4());
    EXPECT_EQ(Record(), record);
  }
  // The last entry of the list is taken.
  s->misn().SetText4("29292929");
  s->misn().Command18_Click();
  // 29, the list's last index, is accepted and written.
  EXPECT_EQ(test::ReadBytes(eaw() / "misn40.dat")[4], 29);
}

TEST_F(OnlineSessionTest, APackageResetsFirstWhenAskedTo) {
  WriteLines(kex() / "Autoscripts" / "Engines.set",
             {"Engine sounds only", "*****", "N-Engine sounds"});
  auto s = Start();
  Click(*s, "A-Spitfire pack");
  s->scripts().Label53_Click();
  s->scripts().ShowPackage("Engines");
  EXPECT_EQ(s->scripts().Label51(), "Engine sounds only\r\n");
  // Ticking Check6 makes LoadQ run Reset All first, which is why A-Spitfire pack is gone.
  s->scripts().Check6_Click(true);
  s->LoadQ_Click();
  EXPECT_FALSE(Loaded(*s, "A-Spitfire pack"));
  EXPECT_TRUE(Loaded(*s, "N-Engine sounds"));
}

TEST_F(OnlineSessionTest, ResetAllClearsTheOnlineFields) {
  auto s = Start();
  s->misn().Option3_Click(1);
  s->List6_Click(2);
  s->online().SetText8("0042");
  s->Command22_Click();
  s->Command1_Click();
  EXPECT_EQ(s->misn().Text4(), "00000000");
  // Reset All puts back the placeholder name in the AI labels, and zeros in the AI and Gup boxes.
  EXPECT_EQ(s->misn().Label28()[1], "PlaneName");
  EXPECT_EQ(s->scripts().Text5(), "0000");
  EXPECT_EQ(s->online().Text8(), "");
  EXPECT_FALSE(s->online().Command23Enabled());
}

TEST_F(OnlineSessionTest, LeavingUndoesTheCheatcheckAfterAskingExitQuicklyDoesNot) {
  auto s = Start();
  // Written after the first start, which takes loose flight files out of the game.
  test::WriteBytes(eaw() / "V1V1.FLT", std::string(8, '\x09'));
  s->settings().Check4_Click(true);
  s->Option13_Click(4);
  ASSERT_EQ(FltCdfByte(), 5);

  // Exit quickly leaves at once: no question is asked and the cheatcheck byte stays 5.
  s->online().Check7_Click(true);
  EXPECT_EQ(s->Command3_Click(), WindowAction::kEnd);
  EXPECT_EQ(FltCdfByte(), 5);
  EXPECT_TRUE(viewer.questions.empty());

  s->online().Check7_Click(false);
  viewer.answer = false;
  // Answering no to the exit question keeps the window open and changes nothing.
  EXPECT_EQ(s->Command3_Click(), WindowAction::kNone);
  ASSERT_EQ(viewer.questions.size(), 1u);
  EXPECT_EQ(viewer.questions[0].title, kExitQuestionTitle);
  EXPECT_EQ(FltCdfByte(), 5);

  viewer.answer = true;
  const std::string ini = test::ReadBytes(kex() / "eaw.ini");
  EXPECT_EQ(s->Command3_Click(), WindowAction::kEnd);
  // Leaving restores the byte to 0 and rewrites the flight file's byte as well, and the game's
  // eaw.ini ends up equal to the library copy read above.
  EXPECT_EQ(FltCdfByte(), 0);
  EXPECT_EQ(test::ReadBytes(eaw() / "V1V1.FLT")[1], 0);
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.ini"), ini);
}

TEST_F(OnlineSessionTest, AnAutoSetUpKilledAtAnyStepLeavesWholeFoldersEachInTheRecord) {
  if (!test::kCanCrash) GTEST_SKIP() << "no fork here";
  WriteGupSet();
  // A first start before the snapshot, so the loose-file clean-up of that start is already part of
  // `plain`.
  Start();
  const auto plain = Snapshot(eaw());
  int loaded_some = 0;
  // Kill points step by 7 up to 3000; once a run finishes before its kill point, later points
  // would crash nowhere, so the loop stops.
  for (int n = 1; n < 3000; n += 7) {
    bool crashed;
    {
      auto s = Start();
      viewer.clipboard = "01020304010203W";
      crashed = test::CrashAt(n, [&] { s->Command23_Click(); });
    }
    // Each unit of the run is whole and recorded, or absent: the record and the game agree.
    auto s = StartRecovered(n);
    loaded_some += s->Unigrid().LoadedInOrder().empty() ? 0 : 1;
    ResetToPlain(std::move(s), plain, n);
    if (HasFailure() || !crashed) break;
  }
  // More than one kill point must have left some folders loaded, or the kills would only have hit
  // before the first unit.
  EXPECT_GT(loaded_some, 1);
}

TEST_F(OnlineSessionTest, AnAutoscriptRunKilledAtAnyStepIsUndoneWholeWithItsRecord) {
  if (!test::kCanCrash) GTEST_SKIP() << "no fork here";
  {
    auto s = Start();
    s->scripts().SetText1("Two folders");
    // Two folders in a single script, so one run is a single change to be undone whole.
    s->scripts().Command7_Click("G-Cockpit gauges\r\nG-Cloud textures");
  }
  const auto plain = Snapshot(eaw());
  for (int n = 1; n < 3000; n += 5) {
    bool crashed;
    {
      auto s = Start();
      s->scripts().Option5_Click(0);
      s->scripts().ShowFile("Two folders");
      crashed = test::CrashAt(n, [&] { s->Command6_Click(); });
    }
    auto s = StartRecovered(n);
    // One change: both folders, or neither.
    EXPECT_EQ(s->Unigrid().LoadedInOrder().size(), crashed ? 0u : 2u) << "killed at " << n;
    ResetToPlain(std::move(s), plain, n);
    if (HasFailure() || !crashed) break;
  }
}

}  // namespace
}  // namespace kex
