// Each change to the game, killed at any of its file operations or failing at any of them,
// ends whole or as it began: after a kill the next start undoes what was cut short, after a
// failure nothing is left of it.
#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "base/change.h"
#include "base/errors.h"
#include "session/session_fixture.h"

namespace kex {
namespace {

using Files = std::map<std::string, std::string>;

void SwitchRow(Selector& s, const std::string& folder) {
  auto row = s.slot_grid().FindRow(folder);
  ASSERT_TRUE(row) << folder;
  s.slot_grid().set_current_row(*row);
}

void LoadSet(Selector& s) {
  for (const char* name : {"C-Set One", "F-Alternative FMs"})
    s.Unigrid().Unigrid_Click(s.Unigrid().FindRow(name).value_or(0));
}

void LoadSkin(Selector& s, int row) { s.skins().SK1_DblClick(row); }

struct Op {
  const char* name;
  void (*setup)(Selector&);  // brings the game to where the change starts
  void (*run)(Selector&);    // the change
  // Goes on past a step that fails, each part its own change (a folder or skin that cannot go
  // stays loaded): after a failure, running it again finishes it.
  bool goes_on = false;
};

// Test names show the change's name, not its bytes.
void PrintTo(const Op& op, std::ostream* os) { *os << op.name; }

const Op kOps[] = {
    {"SlotSwitch", LoadSet,
     [](Selector& s) {
       SwitchRow(s, "P-11 Spitfire Vb");
       s.slot_grid().G1DC();
     }},
    {"SwitchIntoTwoSlots", LoadSet,
     [](Selector& s) {
       SwitchRow(s, "P-11 Spitfire Vb");
       s.slot_grid().Option11_Click(1);
       s.slot_grid().List7_MouseUp(3, {3, 5});
       s.slot_grid().G1_DblClick();
     }},
    // Its planes.dat in the game is the F set's, loaded later.
    {"UnloadUnderALaterFolder", LoadSet,
     [](Selector& s) { s.Unigrid().Unigrid_Click(s.Unigrid().FindRow("C-Set One").value_or(0)); }},
    {"SkinRename", [](Selector& s) { LoadSkin(s, 1); },
     [](Selector& s) {
       s.skins().set_current_row(1);
       s.skins().SetText3("A-renamed skin");
       s.skins().Command12_Click();
     }},
    {"ClearAllSkins",
     [](Selector& s) {
       LoadSkin(s, 1);
       LoadSkin(s, 2);
     },
     [](Selector& s) { s.skins().Skinkill(); }, true},
    {"PlanesDatEditor", LoadSet,
     [](Selector& s) {
       s.airgrid().ShowSlot(4);
       s.airgrid().ChooseYear(3);
     }},
    {"Fuel", LoadSet,
     [](Selector& s) {
       s.fuel().SetSwitched(400, FuelPosition(11));
       s.fuel().ChooseOption(2);
     }},
    {"StandardConvoys",
     [](Selector& s) {
       s.online().convoys().SetConvoyBox(0, "9");
       s.online().convoys().WriteConvoy(0);
     },
     [](Selector& s) { s.online().convoys().Label57_Click(); }},
    {"MisnFiles", [](Selector&) {}, [](Selector& s) { s.misn().Command17_Click(); }},
    {"CheatCheckOn", [](Selector&) {}, [](Selector& s) { s.settings().Check4_Click(true); }},
    {"GameIniAndMaster", [](Selector&) {},
     [](Selector& s) {
       s.settings().SaveTextAsGameIni({"[Game]", "A=1"}, true);
     }},
    {"Leaving", [](Selector& s) { s.settings().Check4_Click(true); },
     [](Selector& s) { s.ExitSelector(); }},
    // The player changed two of the folder's files: the unload keeps them aside.
    {"UnloadKeepingChangedFiles",
     [](Selector& s) {
       s.Unigrid().Unigrid_Click(s.Unigrid().FindRow("G-Cloud textures").value_or(0));
       test::WriteBytes(s.globals().EAWDir / "clouds.tpc", "edited by the player");
       test::WriteBytes(s.globals().EAWDir / "haze.pal", "edited too");
     },
     [](Selector& s) {
       s.Unigrid().Unigrid_Click(s.Unigrid().FindRow("G-Cloud textures").value_or(0));
     }},
    {"ResetAll",
     [](Selector& s) {
       LoadSet(s);
       s.Unigrid().Unigrid_Click(s.Unigrid().FindRow("E-Widescreen patch").value_or(0));
       LoadSkin(s, 1);
     },
     [](Selector& s) { s.Command1_Click(); }, true},
};

class ChangeSweep : public SelectorTest, public ::testing::WithParamInterface<Op> {
 protected:
  void SetUp() override {
    SelectorTest::SetUp();
    GetParam().setup(*Start());
    test::CopyTree(dir.path(), saved.path());
    before = Snapshot(dir.path());
    GetParam().run(*Start());
    Start();  // as the sweeps see it: through the next start
    after = Snapshot(dir.path());
    ASSERT_NE(Differences(before, after), std::vector<std::string>{})
        << "the change changes nothing";
  }
  // The two directories as they were before the change.
  void Restore() {
    fs::remove_all(eaw());
    fs::remove_all(kex());
    test::CopyTree(saved.path(), dir.path());
  }
  // Kept aside's folders are named by the time: only whether one is there counts.
  static Files Timeless(Files files) {
    Files out;
    for (auto& [name, data] : files) {
      std::string key = name;
      for (const std::string dated : {"Kept aside/Moved ", "Kept aside/Changed "}) {
        auto at = key.find(dated);
        if (at == std::string::npos) continue;
        std::size_t end = key.find('/', at + dated.size());
        key = key.substr(0, at + dated.size() - 1) + key.substr(end);
      }
      out[key] = data;
    }
    return out;
  }

  test::TempDir saved;
  Files before, after;
};

TEST_P(ChangeSweep, KilledAtAnyStepItIsUndoneWholeAtTheNextStart) {
  if (!test::kCanCrash) GTEST_SKIP() << "no fork here; the error sweep runs instead";
  int recovered = 0;
  for (int n = 1; n < 2000; n += test::kSweepStride) {
    Restore();
    bool crashed;
    {
      auto s = Start();
      crashed = test::CrashAt(n, [&] { GetParam().run(*s); });
    }
    auto s = Start();
    if (!s->Pending().what.empty()) {
      EXPECT_NE(s->RecoverChange().find("Undone"), std::string::npos);
      ++recovered;
    }
    Files now = Timeless(Snapshot(dir.path()));
    bool as_before = Differences(now, before).empty();
    ASSERT_TRUE(as_before || Differences(now, Timeless(after)).empty())
        << "killed at " << n
        << "; differs from before in: " << testing::PrintToString(Differences(now, before))
        << "; from after in " << testing::PrintToString(Differences(now, Timeless(after)));
    if (!crashed) {
      // The figures of the sweep, for the record of what was tried.
      std::cout << "[ sweep    ] " << GetParam().name << ": killed at "
                << (n - 1 + test::kSweepStride - 1) / test::kSweepStride << " steps, " << recovered
                << " of them undone at the next start, the rest leaving nothing to undo\n";
      break;
    }
  }
  EXPECT_GT(recovered, 0);
}

TEST_P(ChangeSweep, FailingAtAnyStepLeavesEverythingAsItWas) {
  for (int n = 1; n < 2000; n += test::kSweepStride) {
    Restore();
    auto s = Start();
    bool threw = false, hit;
    {
      test::FailNth fault(n, std::errc::no_space_on_device);
      try {
        GetParam().run(*s);
      } catch (const KexError&) {
        threw = true;
      }
      hit = fault.hit();
    }
    s.reset();
    // A change whose journal could not go is whole but still pending: undone at the next start.
    if (auto next = Start(); !next->Pending().what.empty()) next->RecoverChange();
    Files now = Timeless(Snapshot(dir.path()));
    if (!hit) {
      EXPECT_TRUE(Differences(now, Timeless(after)).empty());
      break;
    }
    if (threw && GetParam().goes_on) {
      // What is left agrees with the record: the same change again finishes it.
      try {
        GetParam().run(*Start());
      } catch (const KexError& e) {
        ADD_FAILURE() << "failed at " << n << ", then again: " << e.what();
      }
      Start();
      ASSERT_EQ(Differences(Timeless(Snapshot(dir.path())), Timeless(after)),
                std::vector<std::string>{})
          << "failed at " << n;
    } else if (threw) {
      ASSERT_EQ(Differences(now, before), std::vector<std::string>{}) << "failed at " << n;
    } else  // a step that may fail without harm: the change went on to its end
      ASSERT_EQ(Differences(now, Timeless(after)), std::vector<std::string>{}) << "failed at " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeSweep, ::testing::ValuesIn(kOps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kex
