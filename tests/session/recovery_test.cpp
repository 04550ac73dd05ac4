// A change cut short at any moment is found at the next start, changes nothing more until it is
// undone, and is undone whole; a change that fails part way leaves everything as it was.
#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
}  // namespace kex
