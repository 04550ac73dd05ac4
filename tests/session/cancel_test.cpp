// Cancel during a long change: it stops at the next file and the change is undone whole.
#include "session_fixture.h"

namespace kex {
namespace {

class CancelTest : public SelectorTest {};

// Three cases: a load, an unload of a folder loaded first, and a skin load by double click. Each
// case starts a fresh session and compares the whole directory tree before and after.
TEST_F(CancelTest, ACancelledLoadUnloadOrSkinLoadLeavesGameAndRecordAsTheyWere) {
  struct Case {
    const char* what;
    bool loaded_first;  // the click unloads
    bool skin;
  };
  const Case cases[] = {{"G-Cloud textures", false, false},
                        {"G-Cloud textures", true, false},
                        {"A-9 Hurricane night fighter", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.loaded_first ? " unload" : " load"));
    auto s = Start();
    if (c.loaded_first) Click(*s, c.what);
    const auto before = Snapshot(dir.path());
    // cancel_asks restarts at 0, so cancel_after counts from this change.
    viewer.cancel_asks = 0;
    viewer.cancel_after = 1;  // Cancel pressed while the second file is under way
    try {
      if (c.skin)
        s->skins().SK1_DblClick(*s->skins().FindRow(c.what));
      else
        Click(*s, c.what);
      // Reached only if the change finished without meeting Cancel.
      ADD_FAILURE() << "not cancelled";
    } catch (const KexError& e) {
      EXPECT_NE(std::string(e.what()).find("Cancelled."), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("undone"), std::string::npos) << e.what();
    }
    // The largest size_t, so no later ask is cancelled.
    viewer.cancel_after = static_cast<std::size_t>(-1);
    EXPECT_EQ(Differences(before, Snapshot(dir.path())), std::vector<std::string>{});
    if (!c.skin) {
      EXPECT_EQ(Loaded(*s, c.what), c.loaded_first);
    }
    // Unloads again so the next case starts from the plain game.
    if (c.loaded_first) Click(*s, c.what);
  }
}

// Reset All with two folders loaded, cancelled on its second ask.
TEST_F(CancelTest, ACancelledResetAllIsUndoneWhole) {
  auto s = Start();
  Click(*s, "G-Cloud textures");
  Click(*s, "G-Cockpit gauges");
  const auto before = Snapshot(dir.path());
  viewer.cancel_asks = 0;
  viewer.cancel_after = 1;
  test::ThrowsWith<Cancelled>([&] { s->Command1_Click(); }, {"Cancelled.", "undone"});
  viewer.cancel_after = static_cast<std::size_t>(-1);
  EXPECT_EQ(Differences(before, Snapshot(dir.path())), std::vector<std::string>{});
  // Both folders stay loaded after the cancelled Reset All.
  EXPECT_TRUE(Loaded(*s, "G-Cloud textures"));
  EXPECT_TRUE(Loaded(*s, "G-Cockpit gauges"));
  // Reset All, not cancelled, still brings back the plain game.
  s->Command1_Click();
  EXPECT_FALSE(Loaded(*s, "G-Cloud textures"));
}

// first counts the Cancel asks of loading G-Cockpit gauges alone. After that folder is unloaded,
// cancel_after set to first + 1 cancels at the first ask of G-Cloud textures, the script's second
// folder.
TEST_F(CancelTest, ACancelledRunStopsAtTheFolderUnderWayAndKeepsTheWholeFoldersBeforeIt) {
  auto s = Start();
  s->scripts().SetText1("Two folders");
  s->scripts().Command7_Click("Two folders\r\nG-Cockpit gauges\r\nG-Cloud textures");
  s->scripts().Option5_Click(0);
  s->scripts().ShowFile("Two folders");
  // The first folder's files are all asked about; Cancel comes during the second's.
  viewer.cancel_asks = 0;
  Click(*s, "G-Cockpit gauges");
  const std::size_t first = viewer.cancel_asks;
  Click(*s, "G-Cockpit gauges");
  viewer.cancel_asks = 0;
  viewer.cancel_after = first + 1;
  test::ThrowsWith<Cancelled>([&] { s->Command6_Click(); },
                              {"Cancelled.", "G-Cloud textures", "undone"});
  viewer.cancel_after = static_cast<std::size_t>(-1);
  EXPECT_TRUE(Loaded(*s, "G-Cockpit gauges"));
  EXPECT_FALSE(Loaded(*s, "G-Cloud textures"));
  // The record keeps the finished folder and not the cancelled one.
  const auto record = Record();
  EXPECT_NE(std::find(record.begin(), record.end(), "G-Cockpit gauges"), record.end());
  EXPECT_EQ(std::find(record.begin(), record.end(), "G-Cloud textures"), record.end());
}

}  // namespace
}  // namespace kex
