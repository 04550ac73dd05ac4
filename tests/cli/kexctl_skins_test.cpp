// kexctl's skin commands end to end on a demo directory: loads, refusals, rename, skin sets.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/text_lines.h"
#include "cli/kexctl_fixture.h"
#include "support/test_support.h"

namespace kex {
namespace {

// Adds one helper, which reads the skin listing anew on each call.
class KexctlSkinsTest : public KexctlFixture {
 protected:
  // True only when the whole line, with its newline, appears in the listing.
  bool Listed(const std::string& line) {
    return Run("skins").out.find(line + "\n") != std::string::npos;
  }
};

TEST_F(KexctlSkinsTest, LoadReplacesTheSkinOfTheSameCodeAndUnloadTakesItOut) {
  ASSERT_EQ(Run("skin load 'A-11 Spitfire IX invasion stripes'").status, 0);
  // The skin's model file goes into the game; its SKINPIC folder does not.
  EXPECT_TRUE(fs::exists(eaw() / "psp09.3dz"));
  EXPECT_FALSE(fs::exists(eaw() / "SKINPIC"));
  // A second skin with the same code takes the place of the first, which is listed as unloaded.
  ASSERT_EQ(Run("skin load 'A-11 Spitfire IX clipped wings'").status, 0);
  EXPECT_TRUE(Listed("S A-11 Spitfire IX clipped wings"));
  EXPECT_TRUE(Listed("- A-11 Spitfire IX invasion stripes"));
  EXPECT_EQ(test::ReadBytes(eaw() / "psp09.3dz"),
            test::ReadBytes(kex() / "Skinfolder" / "A-11 Spitfire IX clipped wings" / "psp09.3dz"));
  ASSERT_EQ(Run("skin load 'A-16 Bf 109E JG 26'").status, 0);
  ASSERT_EQ(Run("skin unload 'A-16 Bf 109E JG 26'").status, 0);
  // Unload takes out the model but leaves the .flt file.
  EXPECT_FALSE(fs::exists(eaw() / "p109e.3dz"));
  EXPECT_TRUE(fs::exists(eaw() / "109e.flt"));  // only --include-flt takes it
  ASSERT_EQ(Run("skin load 'A-16 Bf 109E JG 26'").status, 0);
  ASSERT_EQ(Run("skin clear --include-flt").status, 0);
  EXPECT_FALSE(fs::exists(eaw() / "109e.flt"));
  EXPECT_FALSE(fs::exists(eaw() / "psp09.3dz"));
  // No line of the listing marks any skin as loaded.
  EXPECT_EQ(Run("skins").out.find("S "), std::string::npos);
}

TEST_F(KexctlSkinsTest, RefusalsSayWhyAndChangeNothing) {
  ASSERT_EQ(Run("skin load 'A-9 Hurricane night fighter'").status, 0);
  fs::create_directories(kex() / "Skinfolder" / "A-31 Beyond the slots");
  // The record is read before the refusals so that it can be compared with the record afterwards.
  std::string record = test::ReadBytes(kex() / "FoldersLoaded.txt");
  struct Case {
    const char* command;
    const char* says;
  };
  const Case cases[] = {
      {"skin load 'A-9 Hurricane night fighter'", "already loaded"},
      {"skin unload 'A-16 Bf 109E JG 26'", "not loaded"},
      {"skin load 'No such skin'", "No skin named \"No such skin\""},
      {"skin load 'A-31 Beyond the slots'", "0 to 30"},
      {"skin rename 'A-16 Bf 109E JG 26' 'a-9 hurricane NIGHT fighter'",
       "This name is already in use"},
      {"skin rename 'A-16 Bf 109E JG 26' '../outside'", "plain folder name"},
      {"skinset 'Original Skins'", "active skin set already"},
      {"skinset Nowhere", "No skin set named \"Nowhere\""},
  };
  for (const auto& c : cases) {
    Result r = Run(c.command);
    EXPECT_EQ(r.status, 1) << c.command;
    EXPECT_TRUE(r.Says(c.says)) << c.command << ": " << r.err;
  }
  // A missing subcommand or argument gives status 2, apart from the 1 of a refusal.
  EXPECT_EQ(Run("skin").status, 2);
  EXPECT_EQ(Run("skin load").status, 2);
  EXPECT_EQ(test::ReadBytes(kex() / "FoldersLoaded.txt"), record);
  EXPECT_TRUE(fs::is_directory(kex() / "Skinfolder" / "A-16 Bf 109E JG 26"));
  EXPECT_FALSE(fs::exists(dir / "outside"));
}

TEST_F(KexctlSkinsTest, RenameAndSkinSetSwitchKeepTheRecordTrue) {
  ASSERT_EQ(Run("skin load 'A-9 Hurricane night fighter'").status, 0);
  ASSERT_EQ(Run("skin rename 'A-9 Hurricane night fighter' 'A-9 Hurricane Mk IIc night'").status,
            0);
  EXPECT_TRUE(Listed("S A-9 Hurricane Mk IIc night"));
  // The record follows the rename; the empty string is the empty last line of the file.
  EXPECT_EQ(ReadLines(kex() / "FoldersLoaded.txt"),
            (std::vector<std::string>{"A-9 Hurricane Mk IIc night", ""}));
  Result sets = Run("skinset 'Desert Skins'");
  ASSERT_EQ(sets.status, 0) << sets.err;
  // After the switch, the listing shows the folders of Desert Skins, none of them loaded.
  EXPECT_TRUE(Listed("- A-11 Spitfire Vb tropical"));
  EXPECT_TRUE(Run("skins").Says("Current Skin folder: Desert Skins"));
  ASSERT_EQ(Run("skinset 'Original Skins'").status, 0);
  // Switching back leaves both sets' folders on disk, with the renamed skin in Skinfolder.
  EXPECT_TRUE(fs::is_directory(kex() / "Desert Skins" / "A-11 Spitfire Vb tropical"));
  EXPECT_TRUE(fs::is_directory(kex() / "Skinfolder" / "A-9 Hurricane Mk IIc night"));
}

TEST_F(KexctlSkinsTest, ASkinsIniOfTooManyLinesIsToldAndRefusesTheSwitch) {
  // 52 lines, one more than the 51 allowed.
  std::vector<std::string> lines(52, "Original Skins");
  WriteLines(kex() / "Skins.ini", lines);
  Result r = Run("skinset 'Desert Skins'");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.Says("at most 51")) << r.err;
  // The refused switch leaves the Desert Skins folder in place.
  EXPECT_TRUE(fs::is_directory(kex() / "Desert Skins"));
}

TEST_F(KexctlSkinsTest, HelpDescribesTheSkinCommands) {
  for (const char* command : {"skins", "skin", "skinset"}) {
    Result r = Run(std::string(command) + " --help");
    EXPECT_EQ(r.status, 0) << command;
    // Help may go to either stream, so the two outputs are checked together.
    EXPECT_FALSE((r.out + r.err).empty()) << command;
  }
}

}  // namespace
}  // namespace kex
