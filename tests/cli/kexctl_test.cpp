// kexctl end to end on a demo directory: exit statuses, sessions from standard input, the lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "base/instance_lock.h"
#include "base/text_lines.h"
#include "base/version.h"
#include "cli/kexctl_fixture.h"
#include "support/test_support.h"

namespace kex {
namespace {

class KexctlTest : public KexctlFixture {};

// In status, "S" marks a loaded folder and "-" one that is not loaded. The complete set brings
// planes.dat, and unloading it takes that file away again.
TEST_F(KexctlTest, LoadsAndUnloadsAsTheGridDoes) {
  EXPECT_EQ(Run("load 'C-Set One' 'G-Cloud textures'").status, 0);
  Result status = Run("status");
  EXPECT_NE(status.out.find("S C-Set One\n"), std::string::npos);
  EXPECT_NE(status.out.find("- C-Set Two\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(eaw() / "planes.dat"));
  EXPECT_EQ(Run("unload 'C-Set One'").status, 0);
  EXPECT_FALSE(fs::exists(eaw() / "planes.dat"));
  EXPECT_NE(Run("names").out.find("00: P38H\n"), std::string::npos);
}

TEST_F(KexctlTest, AFolderNamedBeyondAsciiLoadsByTheNameGivenAsAnArgument) {
  // "A-\xC3\x84rger pack" is UTF-8 for an A with umlaut; on Windows the core's text (and so
  // kexctl's) holds it as the byte 0xC4, which the argument reaches as UTF-16.
  test::WriteBytes(kex() / fs::u8path("A-\xC3\x84rger pack") / fs::u8path("\xC3\x84rger.3dz"),
                   "model");
  // The name is spelled the way the core holds it on each platform, so the same string is then
  // matched in status and in the record.
  const std::string name = test::kWindows ? "A-\xC4rger pack" : "A-\xC3\x84rger pack";
  Result load = Run("load '" + name + "'");
  ASSERT_EQ(load.status, 0) << load.err;
  EXPECT_EQ(test::ReadBytes(eaw() / fs::u8path("\xC3\x84rger.3dz")), "model");
  EXPECT_NE(Run("status").out.find("S " + name + "\n"), std::string::npos);
  // FoldersLoaded.txt, the record of loaded folders, keeps the name as it was given.
  EXPECT_NE(test::ReadBytes(kex() / "FoldersLoaded.txt").find(name), std::string::npos);
  EXPECT_EQ(Run("unload '" + name + "'").status, 0);
  EXPECT_FALSE(fs::exists(eaw() / fs::u8path("\xC3\x84rger.3dz")));
}

// Each refusal must give status 1 and say why, and none may touch the game directory or the
// record.
TEST_F(KexctlTest, RefusalsChangeNothingSayWhyAndGiveStatusOne) {
  ASSERT_EQ(Run("load 'G-Cloud textures'").status, 0);
  std::string record = test::ReadBytes(kex() / "FoldersLoaded.txt");
  struct Case {
    const char* command;
    const char* says;
  };
  const Case cases[] = {
      {"load 'A-Mustang pack' 'G-Cloud textures'", "\"G-Cloud textures\" is already loaded"},
      {"unload 'C-Set One'", "\"C-Set One\" is not loaded"},
      {"load 'No such folder'", "No folder named \"No such folder\""},
      // A name given twice would load and then unload it.
      {"load 'A-Mustang pack' 'A-Mustang pack'", "named twice"},
      {"unload 'G-Cloud textures' 'G-Cloud textures'", "named twice"},
      {"fuel 75", "No slot has been switched"},
  };
  for (const auto& c : cases) {
    Result r = Run(c.command);
    EXPECT_EQ(r.status, 1) << c.command;
    EXPECT_TRUE(r.Says(c.says)) << c.command << ": " << r.err;
  }
  // A-Mustang pack was never loaded, and G-Cloud textures is still in place after the refused
  // unload of it.
  EXPECT_FALSE(fs::exists(eaw() / "p51b.3dz"));
  EXPECT_TRUE(fs::exists(eaw() / "clouds.tpc"));
  EXPECT_EQ(test::ReadBytes(kex() / "FoldersLoaded.txt"), record);
}

TEST_F(KexctlTest, AFolderThatIsNoGameIsRefusedAndLeftAsItWas) {
  fs::path home = dir / "home";
  for (const char* f : {"todo.txt", "photo.jpg", "backup.bak"}) test::WriteBytes(home / f, f);
  // The fixture's usual game path is not passed here; the program gets the home folder as its
  // third argument and must refuse, because that folder holds no eaw.exe.
  auto r = test::RunProgram(kexctl, {"--kex", kex().string(), "status"}, home);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("holds no eaw.exe"), std::string::npos) << r.err;
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(home)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  // The folder must end with exactly the three files it had, none moved or added.
  EXPECT_EQ(left, (std::vector<std::string>{"backup.bak", "photo.jpg", "todo.txt"}));
}

TEST_F(KexctlTest, TheDemoIsNeverWrittenOverAGame) {
  std::string exe = test::ReadBytes(eaw() / "eaw.exe");
  test::WriteBytes(eaw() / "eaw.exe", "the player's own program");
  // The fixture's directory already holds a game, so make-demo is refused and the player's eaw.exe
  // stays as written.
  Result r = Run("make-demo " + Quote(dir.path().string()));
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.Says("exists already")) << r.err;
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), "the player's own program");
  // --help after make-demo shows help with status 0; it is not taken as a target directory.
  EXPECT_EQ(Run("make-demo --help").status, 0);
  EXPECT_FALSE(fs::exists(eaw() / "--help"));
}

TEST_F(KexctlTest, StatusTellsARecordLineWithoutAFolder) {
  ASSERT_EQ(Run("load 'G-Cloud textures'").status, 0);
  // The loaded folder is renamed, so the record now names a folder that no longer exists. Status
  // still succeeds and only warns.
  test::RenameCase(kex() / "G-Cloud textures", kex() / "G-Clouds renamed");
  Result r = Run("status");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.Says("\"G-Cloud textures\", which is no folder")) << r.err;
}

TEST_F(KexctlTest, IniEditMakesAMissingGameIni) {
  fs::remove(eaw() / "eaw.ini");
  test::WriteBytes(dir / "edited.ini", "[GRAPHICS]\nWidth=640\n");
  EXPECT_EQ(Run("ini edit " + Quote((dir / "edited.ini").string())).status, 0);
  // ini edit creates eaw.ini when it is missing, and turns the editor's LF line ends into CR LF.
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.ini"), "[GRAPHICS]\r\nWidth=640\r\n");
}

TEST_F(KexctlTest, IniEditRefusesAFileThatIsNoTextFile) {
  std::string ini = test::ReadBytes(eaw() / "eaw.ini");
  test::WriteBytes(dir / "huge.ini", "");
  // resize_file makes a file one byte past kTextFileLimit without writing its content.
  fs::resize_file(dir / "huge.ini", kTextFileLimit + 1);
  std::vector<std::pair<std::string, std::string>> cases = {
      {(dir / "huge.ini").string(), "is larger than"}};
  // /dev/zero exists only on some platforms; where it does, it is refused as not a regular file.
  if (fs::exists("/dev/zero")) cases.push_back({"/dev/zero", "is not a regular file"});
  for (const auto& [file, says] : cases) {
    Result r = Run("ini edit " + Quote(file));  // never read whole: /dev/zero has no end
    EXPECT_EQ(r.status, 1) << file;
    // The message quotes the path and follows it with ": it" and the reason; eaw.ini must stay
    // unchanged.
    EXPECT_TRUE(r.Says(file + "\": it " + says)) << r.err;
  }
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.ini"), ini);
}

// The KC file is the player's text: a control byte in it reaches the terminal escaped, never as
// a command to the terminal; the JSON text carries it as JSON's own escape.
TEST_F(KexctlTest, KeyControlsShowControlBytesEscaped) {
  // The first row holds an escape sequence and a bell byte. The CR LF line ends must not show up
  // in the output.
  test::WriteBytes(eaw() / "KC", "01 Red\x1b[31m HUD\tC255\x07\r\n02 Plain\t1\r\n");
  Result plain = Run("kc");
  // Plain output numbers the rows from 1, separates cells with tabs and writes control bytes as \x
  // with two upper-case hex digits.
  EXPECT_EQ(plain.out, "1\t01 Red\\x1B[31m HUD\tC255\\x07\n2\t02 Plain\t1\n") << plain.err;
  Result json = Run("kc --json");
  EXPECT_EQ(json.out,
            "{\"rows\": [{\"row\": 1, \"cells\": [\"01 Red\\u001b[31m HUD\", \"C255\\u0007\"]}, "
            "{\"row\": 2, \"cells\": [\"02 Plain\", \"1\"]}]}\n")
      << json.err;
}

TEST_F(KexctlTest, WrongUsageGivesStatusTwo) {
  // An unknown command or an unknown option gives status 2; --help, alone or after a command,
  // gives status 0.
  EXPECT_TRUE(Run("frobnicate").Says("unknown command \"frobnicate\""));
  EXPECT_EQ(Run("frobnicate").status, 2);
  EXPECT_EQ(Run("load").status, 2);
  EXPECT_EQ(Run("ini sync fast").status, 2);
  EXPECT_TRUE(Run("--bogus status").Says("--bogus"));
  EXPECT_EQ(Run("--bogus status").status, 2);
  EXPECT_EQ(Run("--help").status, 0);
  EXPECT_EQ(Run("load --help").status, 0);
}

TEST_F(KexctlTest, VersionSaysTheProjectsVersion) {
  Result r = Run("--version");
  EXPECT_EQ(r.status, 0);
  // KEX_VERSION is a string literal, so it joins the surrounding literals at compile time.
  EXPECT_EQ(r.out, "kexctl " KEX_VERSION "\n");
}

TEST_F(KexctlTest, SessionFromStandardInputStopsAtTheFirstFailure) {
  // Comment and blank lines are skipped, and both quote styles are accepted. "load Nope" fails, so
  // the line after it never runs.
  Result r = Run("-",
                 "# a comment\n\nload \"C-Set One\"\nload 'A-Spitfire pack'\nload Nope\n"
                 "load 'G-Cloud textures'\n");
  EXPECT_EQ(r.status, 1);
  Result status = Run("status");
  // The loads before the failure stay loaded; nothing is rolled back.
  EXPECT_NE(status.out.find("S A-Spitfire pack"), std::string::npos);
  EXPECT_NE(status.out.find("- G-Cloud textures"), std::string::npos);
  // An unclosed quote is wrong usage, status 2, not a refusal.
  EXPECT_EQ(Run("-", "load 'unclosed\n").status, 2);
}

TEST_F(KexctlTest, ASessionIsCheckedWholeBeforeItsFirstLineRuns) {
  // A wrong line anywhere stops the session before its first line changes anything.
  for (const char* wrong : {"planes show x", "lod 'A-Spitfire pack'", "load 'unclosed"}) {
    Result r = Run("-", "load 'G-Cloud textures'   # clouds\nstatus\n" + std::string(wrong) + "\n");
    EXPECT_EQ(r.status, 2) << wrong;
    EXPECT_TRUE(r.Says("line 3: ")) << r.err;
    EXPECT_NE(Run("status").out.find("- G-Cloud textures\n"), std::string::npos) << wrong;
  }
  // Lines end as an editor left them: a byte-order mark, CR only, CR LF.
  Result cr = Run("-", "\xEF\xBB\xBFstatus\rnames\r\nplan 'G-Cloud textures'\r");
  EXPECT_EQ(cr.status, 0) << cr.err;
  // A comment after a name is no part of it; a failing line says what was not run.
  Result r = Run("-", "load 'G-Cloud textures' # clouds\nload Nope\nstatus\nnames\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.Says("stopped at line 2; the 2 commands after it were not run")) << r.err;
  EXPECT_NE(Run("status").out.find("S G-Cloud textures\n"), std::string::npos);
}

TEST_F(KexctlTest, ListingsAsJsonAreOneDocumentWithStableKeys) {
  ASSERT_EQ(Run("load 'C-Set One'").status, 0);
  // Compares only the start of the output, since the rest of these listings depends on the demo's
  // full contents.
  auto begins = [this](const std::string& words, const std::string& start) {
    std::string out = Run(words).out;
    EXPECT_EQ(out.substr(0, start.size()), start) << words;
  };
  begins("status --json",
         "{\"folders\": [{\"name\": \"C-Set One\", \"loaded\": true}, {\"name\": \"C-Set Two\", "
         "\"loaded\": false}");
  EXPECT_EQ(Run("music --json").out,
            "{\"active\": \"Classic\", \"sets\": [\"Modern\", \"Quiet\"]}\n");
  begins("misn --json",
         "{\"code\": \"00000000\", \"roles\": [{\"role\": \"Allied Fighter\", \"aircraft\": null}");
  // Names are text whatever bytes they hold: quotes escaped, a byte that is no UTF-8 as the
  // Latin-1 character it stands for.
  if (!test::kWindows) {
    test::WriteBytes(kex() / "G-Say \"hi\" \xC4" / "x.tpc", "x");
    EXPECT_NE(Run("status --json").out.find("{\"name\": \"G-Say \\\"hi\\\" \\u00c4\", "),
              std::string::npos)
        << Run("status --json").out;
  }
}

TEST_F(KexctlTest, KindRulesAndSetSwapsSayWhatTheyUnloaded) {
  ASSERT_EQ(Run("load 'C-Set One' 'A-Mustang pack'").status, 0);
  // The lower-case name and the trailing slash still find the folders. Loading a second complete
  // set, or a second A folder, unloads the first, and the output says so.
  Result r = Run("load 'c-set two' 'A-Spitfire pack/'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.Says("unloaded C-Set One: one complete set at a time")) << r.err;
  EXPECT_TRUE(r.Says("unloaded A-Mustang pack: one A folder at a time")) << r.err;
  struct Case {
    const char* words;
    const char* says;
  };
  // A misspelt name is refused with status 1 and the closest folder name as a suggestion.
  std::vector<Case> cases = {{"load 'A-Mustng pack'", "did you mean \"A-Mustang pack\"?"}};
  // Two folders whose names differ in case alone, where the file system keeps both.
  if (!test::kWindows) {
    test::WriteBytes(kex() / "G-cloud TEXTURES" / "x.tpc", "x");
    // A name that matches two folders differing only in case is refused rather than guessed.
    cases.push_back({"load 'g-cloud textures'", "names several folders"});
  }
  for (const Case& c : cases) {
    Result refused = Run(c.words);
    EXPECT_EQ(refused.status, 1) << c.words;
    EXPECT_TRUE(refused.Says(c.says)) << c.words << ": " << refused.err;
  }
}

TEST_F(KexctlTest, SettingsAndTheEditorWriteTheGameFiles) {
  // "resolution" writes both Width and Height, and "night on" writes TimeOfDay=3. An unsupported
  // size such as 999x1 is refused with status 1.
  EXPECT_EQ(Run("ini resolution 1280x960").status, 0);
  EXPECT_EQ(Run("ini set night on").status, 0);
  std::string ini = Run("ini show").out;
  EXPECT_NE(ini.find("Width=1280\r\nHeight=960\r\n"), std::string::npos);
  EXPECT_NE(ini.find("TimeOfDay=3\r\n"), std::string::npos);
  EXPECT_EQ(Run("ini resolution 999x1").status, 1);
  ASSERT_EQ(Run("load 'C-Set One'").status, 0);
  // Setting slot 3's year to 1950 must leave 158 at offset 4 + 216 * 3 + 8 = 660 of planes.dat.
  EXPECT_EQ(Run("planes year 3 1950").status, 0);
  std::string dat = test::ReadBytes(eaw() / "planes.dat");
  EXPECT_EQ(static_cast<unsigned char>(dat[4 + 216 * 3 + 8]), 158);
  Result show = Run("planes show 3");
  // planes show lists the same byte at 1-based position 661, with its value.
  EXPECT_NE(show.out.find("\n661 158\n"), std::string::npos);  // row 9: base 652 + 9
}

TEST_F(KexctlTest, EditorTextAndKeyControlsReachTheGameAndTheMaster) {
  test::WriteBytes(dir / "edited.ini", "[GRAPHICS]\nWidth=640\n[NETOPTION]\n");
  // --master writes the edited text both to the game's eaw.ini and to the copy in the KEX
  // directory.
  EXPECT_EQ(Run("ini edit " + Quote((dir / "edited.ini").string()) + " --master").status, 0);
  const std::string want = "[GRAPHICS]\r\nWidth=640\r\n[NETOPTION]\r\n";
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.ini"), want);
  EXPECT_EQ(test::ReadBytes(kex() / "eaw.ini"), want);
  // ini restore copies the master back, so the game file must still equal the edited text.
  EXPECT_EQ(Run("ini restore").status, 0);
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.ini"), want);
  // A key-control row that does not exist, and an edit file that does not exist, are both refused
  // with status 1.
  EXPECT_EQ(Run("kc apply 99").status, 1);
  EXPECT_EQ(Run("ini edit " + Quote((dir / "missing.ini").string())).status, 1);
}

TEST_F(KexctlTest, NewKexDirectoryResetsAndSwitches) {
  ASSERT_EQ(Run("load 'G-Cloud textures'").status, 0);
  fs::create_directories(dir / "Other");
  EXPECT_EQ(Run("newkex " + Quote((dir / "Other").string())).status, 1);  // no linkscreen
  test::CopyTree(kex(), dir / "Other");
  // Only New KEX Directory leaves a library whose folders are loaded.
  Result other = Run("--kex " + Quote((dir / "Other").string()) + " status");
  EXPECT_EQ(other.status, 1);
  EXPECT_TRUE(other.Says("newkex")) << other.err;
  EXPECT_TRUE(fs::exists(eaw() / "clouds.tpc"));
  // newkex first runs Reset All, which removes clouds.tpc, and then records the new directory as
  // the single line of LastKEXDir.
  Result moved = Run("newkex " + Quote((dir / "Other").string()));
  EXPECT_EQ(moved.status, 0);
  EXPECT_TRUE(moved.Says("Reset All unloaded 1 folder")) << moved.err;
  EXPECT_FALSE(fs::exists(eaw() / "clouds.tpc"));
  EXPECT_EQ(ReadLines(eaw() / "LastKEXDir"), std::vector<std::string>{(dir / "Other").string()});
}

TEST_F(KexctlTest, AChangeCutShortIsShownRefusesChangesAndIsRecovered) {
  // A music-set switch killed between its two renames.
  fs::rename(eaw() / "Music", eaw() / "Classic");
  test::WriteBytes(kex() / "Change in progress.txt",
                   "KEX change\tthe switch to the music set \"Modern\"\r\n"
                   "renamed\tE\tMusic\tE\tClassic\r\n");
  // Status still works and names the interrupted change; any change, such as the load, is refused
  // with a pointer to recover.
  Result status = Run("status");
  EXPECT_EQ(status.status, 0);
  EXPECT_TRUE(status.Says("the switch to the music set \"Modern\"")) << status.err;
  EXPECT_NE(status.out.find("- G-Cloud textures\n"), std::string::npos);
  Result load = Run("load 'G-Cloud textures'");
  EXPECT_EQ(load.status, 1);
  EXPECT_TRUE(load.Says("kexctl recover")) << load.err;
  EXPECT_FALSE(fs::exists(eaw() / "clouds.tpc"));
  // Recover undoes the recorded rename. A second run finds no journal and succeeds, after which
  // loads work again.
  Result recover = Run("recover");
  EXPECT_EQ(recover.status, 0);
  EXPECT_TRUE(recover.Says("Undone: the switch")) << recover.err;
  EXPECT_TRUE(fs::is_directory(eaw() / "Music"));
  EXPECT_FALSE(fs::exists(eaw() / "Classic"));
  Result again = Run("recover");
  EXPECT_EQ(again.status, 0);
  EXPECT_TRUE(again.Says("nothing to recover")) << again.err;
  EXPECT_EQ(Run("load 'G-Cloud textures'").status, 0);
}

TEST_F(KexctlTest, APartialLoadSaysWhatWasLoadedAndWhatWasNot) {
  // A patch past the end of eaw.exe: refused when its turn comes.
  test::WriteBytes(kex() / "N-Broken" / "zz.ldr",
                   std::string("\x00\x00\xF0\x05\x00\xF0zzzzzz", 12));
  // The folders load in the order named. The broken patch fails, so the folder after it is not
  // loaded either, while the one before stays loaded.
  Result r = Run("load 'G-Cloud textures' 'N-Broken' 'G-Cockpit gauges'");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.Says("Loaded: G-Cloud textures. Not loaded: N-Broken, G-Cockpit gauges.")) << r.err;
  EXPECT_NE(Run("status").out.find("S G-Cloud textures\n"), std::string::npos);
}

TEST_F(KexctlTest, ResetBringsBackTheGameFilesOfAFreshDemoByteForByte) {
  // Also run on the Windows build under Wine, where copying eaw.exe back once failed each time.
  test::TempDir fresh;
  // A fresh demo gives the original eaw.exe and eaw.ini to compare against.
  ASSERT_EQ(Run("make-demo " + Quote(fresh.path().string())).status, 0);
  const std::string exe = test::ReadBytes(fresh / "EAW" / "eaw.exe");
  const std::string ini = test::ReadBytes(fresh / "EAW" / "eaw.ini");
  ASSERT_EQ(Run("load 'C-Set One' 'E-Widescreen patch' 'G-Cloud textures'").status, 0);
  ASSERT_EQ(Run("ini resolution 1280x960").status, 0);
  // The widescreen patch has changed eaw.exe and the resolution has changed eaw.ini, so the reset
  // has something to bring back.
  ASSERT_NE(test::ReadBytes(eaw() / "eaw.exe"), exe);
  ASSERT_NE(test::ReadBytes(eaw() / "eaw.ini"), ini);
  test::SetReadOnly(eaw() / "eaw.exe", true);  // as a copy from the CD leaves it
  // Reset must restore eaw.exe exactly, even over a read-only file, and must remove the loaded
  // folders' files.
  EXPECT_EQ(Run("reset").status, 0);
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), exe);
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.ini"), ini);
  EXPECT_FALSE(fs::exists(eaw() / "clouds.tpc"));
}

TEST_F(KexctlTest, ASecondCopyEndsWithStatusThree) {
  auto lock = InstanceLock::TryAcquire();  // same KEXSEL_LOCK_DIR as the program's
  ASSERT_TRUE(lock);
  std::string before = test::ReadBytes(kex() / "FoldersLoaded.txt");
  // While this lock is held, the program ends with status 3 before changing anything, so the
  // record stays as it was.
  EXPECT_EQ(Run("load 'G-Cloud textures'").status, 3);
  EXPECT_EQ(test::ReadBytes(kex() / "FoldersLoaded.txt"), before);
}

TEST_F(KexctlTest, ACopyChangingTheSameGameElsewhereEndsWithStatusThree) {
  // Another user or environment: another instance lock, the same game directory.
  auto game = InstanceLock::TryAcquireGame(eaw());
  ASSERT_TRUE(game);
  std::string before = test::ReadBytes(kex() / "FoldersLoaded.txt");
  Result r = Run("load 'G-Cloud textures'");
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(r.Says("Another copy of the selector is changing the game directory")) << r.err;
  EXPECT_EQ(test::ReadBytes(kex() / "FoldersLoaded.txt"), before);
  EXPECT_FALSE(fs::exists(eaw() / "clouds.tpc"));
}

}  // namespace
}  // namespace kex
