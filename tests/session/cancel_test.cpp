// Cancel during a long change: it stops at the next file and the change is undone whole.
#include "session_fixture.h"

namespace kex {
namespace {

class CancelTest : public SelectorTest {};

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
    viewer.cancel_asks = 0;
    viewer.cancel_after = 1;  // Cancel pressed while the second file is under way
    try {
      if (c.skin)
        s->skins().SK1_DblClick(*s->skins().FindRow(c.what));
      else
        Click(*s, c.what);
      ADD_FAILURE() << "not cancelled";
    } catch (const KexError& e) {
      EXPECT_NE(std::string(e.what()).find("Cancelled."), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("undone"), std::string::npos) << e.what();
    }
    viewer.cancel_after = static_cast<std::size_t>(-1);
    EXPECT_EQ(Differences(before, Snapshot(dir.path())), std::vector<std::string>{});
    if (!c.skin) {
      EXPECT_EQ(Loaded(*s, c.what), c.loaded_first);
    }
    if (c.loaded_first) Click(*s, c.what);
  }
}

}  // namespace
}  // namespace kex
