// A change cut short at any moment is found at the next start, changes nothing more until it is
// undone, and is undone whole; a change that fails part way leaves everything as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/change.h"
#include "base/errors.h"
#include "session/session_fixture.h"

namespace kex {
namespace {

class RecoveryTest : public SelectorTest {
 protected:
  // The two switches that are two renames each.
  struct Switch {
    const char* name;
    void (*run)(Selector&);
  };
  // Each switches to the other set and back again on a second run.
  static void Music(Selector& s) {
    s.music().List4_Click(s.music().Label11() == "Classic" ? "Modern" : "Classic");
  }
  static void Skins(Selector& s) { s.skins().List8_Click(0); }

  // Which folders of the two directories exist: what the switches rename.
  std::vector<std::string> Folders() {
    std::vector<std::string> names;
    for (const fs::path& root : {eaw(), kex()})
      for (const auto& e : fs::directory_iterator(root))
        if (e.is_directory()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(RecoveryTest, ASwitchKilledAtAnyStepIsFoundAtTheNextStartAndUndoneWhole) {
  if (!test::kCanCrash) GTEST_SKIP() << "no fork here; the error sweep runs instead";
  Start();  // the first start makes the folders of its own
  for (const Switch& sw : {Switch{"music", &Music}, Switch{"skins", &Skins}}) {
    const auto before = Folders();
    int recovered = 0;
    for (int n = 1; n < 200; ++n) {
      bool crashed;
      {
        auto s = Start();  // the child works on its own copy of this session
        crashed = test::CrashAt(n, [&] { sw.run(*s); });
      }
      if (!crashed) break;
      auto s = Start();
      if (s->Pending().what.empty()) {
        // Killed before the change began, or after it was whole.
        if (Folders() == before) continue;
        sw.run(*s);
        EXPECT_EQ(Folders(), before) << sw.name << " killed at step " << n;
        break;
      }
      EXPECT_THROW(Click(*s, "G-Cloud textures"), Refused) << sw.name << " step " << n;
      EXPECT_NE(s->RecoverChange().find("Undone"), std::string::npos);
      ++recovered;
      EXPECT_TRUE(s->Pending().what.empty());
      EXPECT_EQ(Folders(), before) << sw.name << " killed at step " << n;
    }
    EXPECT_GT(recovered, 1) << sw.name;  // between and after the two renames at least
    sw.run(*Start());                    // and the switch works again
    EXPECT_NE(Folders(), before) << sw.name;
    sw.run(*Start());
  }
}

TEST_F(RecoveryTest, ASwitchThatFailsAtAnyStepLeavesEverythingAsItWas) {
  Start();
  for (const Switch& sw : {Switch{"music", &Music}, Switch{"skins", &Skins}}) {
    const auto before = Folders();
    for (int n = 1; n <= 2; ++n) {
      auto s = Start();
      {
        test::ScopedFault busy(FsOp::kRename, "", std::errc::device_or_resource_busy, n);
        EXPECT_THROW(sw.run(*s), FileError) << sw.name << " step " << n;
      }
      EXPECT_EQ(Folders(), before) << sw.name << " step " << n;
      EXPECT_FALSE(fs::exists(kex() / kJournalFile));
    }
  }
}

TEST_F(RecoveryTest, ResetAllFirstUndoesAChangeCutShort) {
  Click(*Start(), "G-Cloud textures");
  fs::rename(eaw() / "Music", eaw() / "Classic");
  test::WriteBytes(kex() / kJournalFile,
                   std::string("KEX change\tthe switch\r\n") + "renamed\tE\tMusic\tE\tClassic\r\n");
  auto s = Start();
  ASSERT_FALSE(s->Pending().what.empty());
  s->Command1_Click();
  EXPECT_TRUE(fs::is_directory(eaw() / "Music"));
  EXPECT_FALSE(fs::exists(eaw() / "clouds.tpc"));
  EXPECT_NE(s->LastResetText().find("Undone: the switch"), std::string::npos) << s->LastResetText();
}

// Every file of the game directory with its bytes, but eaw.ini (rebuilt from the settings at
// each click) and the selector's own small files.
std::map<std::string, std::string> Game(const fs::path& eaw) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(eaw)) {
    std::string name = e.path().lexically_relative(eaw).generic_string();
    if (e.is_regular_file() && name != "eaw.ini" && name != "LDRsLoaded.txt" &&
        name != "kexselector.lock")
      files[name] = test::ReadBytes(e.path());
  }
  return files;
}

TEST_F(RecoveryTest, ALoadOrUnloadKilledAtAnyStepIsUndoneWhole) {
  if (!test::kCanCrash) GTEST_SKIP() << "no fork here; the error sweeps run instead";
  Start();
  const auto plain = Game(eaw());
  for (const char* folder : {"E-Widescreen patch", "A-Spitfire pack"}) {
    for (bool unload : {false, true}) {
      int recovered = 0;
      for (int n = 1; n < 400; n += test::kSweepStride) {
        if (unload) Click(*Start(), folder);  // loaded, whole
        bool crashed;
        {
          auto s = Start();
          crashed = test::CrashAt(n, [&] { Click(*s, folder); });
        }
        auto s = Start();
        if (!s->Pending().what.empty()) {
          s->RecoverChange();
          ++recovered;
        }
        // The record and the game agree: the folder is whole in the game, or not at all.
        if (Loaded(*s, folder)) Click(*s, folder);
        auto now = Game(eaw());
        std::vector<std::string> differ;
        for (const auto& [name, data] : plain)
          if (!now.count(name) || now[name] != data) differ.push_back(name);
        for (const auto& [name, data] : now)
          if (!plain.count(name)) differ.push_back(name + " (new)");
        ASSERT_EQ(differ, std::vector<std::string>{})
            << folder << (unload ? " unload" : " load") << " killed at " << n;
        if (!crashed) break;
      }
      EXPECT_GT(recovered, 3) << folder;
    }
  }
}

TEST_F(RecoveryTest, ASkinLoadKilledAtAnyStepIsUndoneWhole) {
  if (!test::kCanCrash) GTEST_SKIP() << "no fork here";
  Start();
  const auto plain = Game(eaw());
  const std::string skin = "A-11 Spitfire IX invasion stripes";
  auto click = [&](Selector& s) {
    s.skins().SetCheck5(true);  // its unload takes the flight files too
    s.skins().SK1_DblClick(s.skins().FindRow(skin).value_or(0));
  };
  int recovered = 0;
  for (int n = 1; n < 400; n += test::kSweepStride) {
    bool crashed;
    {
      auto s = Start();
      crashed = test::CrashAt(n, [&] { click(*s); });
    }
    auto s = Start();
    if (!s->Pending().what.empty()) {
      s->RecoverChange();
      ++recovered;
    }
    if (s->skins().rows()[s->skins().FindRow(skin).value_or(1) - 1].loaded) click(*s);
    ASSERT_TRUE(Game(eaw()) == plain) << "killed at " << n;
    if (!crashed) break;
  }
  EXPECT_GT(recovered, 3);
}

TEST_F(RecoveryTest, AResetAllKilledAtAnyStepIsUndoneWhole) {
  if (!test::kCanCrash) GTEST_SKIP() << "no fork here";
  Start();
  const auto plain = Game(eaw());
  {
    auto s = Start();
    Click(*s, "E-Widescreen patch");
    Click(*s, "A-Spitfire pack");
  }
  test::WriteBytes(eaw() / "loose.tpc", "a loose add-on file");
  const auto loaded = Game(eaw());
  int recovered = 0;
  for (int n = 1; n < 600; n += test::kSweepStride) {
    bool crashed;
    {
      auto s = Start();
      crashed = test::CrashAt(n, [&] { s->Command1_Click(); });
    }
    auto s = Start();
    if (!s->Pending().what.empty()) {
      s->RecoverChange();
      ++recovered;
    }
    // Either Reset All is whole, or nothing of it is left; the record says which.
    bool reset = s->Unigrid().LoadedInOrder().empty();
    ASSERT_TRUE(Game(eaw()) == (reset ? plain : loaded)) << "killed at " << n;
    if (!crashed) break;
    if (reset) {  // load them again for the next kill
      Click(*s, "E-Widescreen patch");
      Click(*s, "A-Spitfire pack");
      test::WriteBytes(eaw() / "loose.tpc", "a loose add-on file");
    }
  }
  EXPECT_GT(recovered, 5);
}

}  // namespace
}  // namespace kex
