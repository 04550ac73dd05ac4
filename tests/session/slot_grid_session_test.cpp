// The slot grid inside a session: a loaded F set lists its plane folders, a switch reaches the
// fuel panel and the record, and the next start-up restores the mark.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "session/selector.h"
#include "session_fixture.h"

namespace kex {
namespace {

class SlotGridSessionTest : public SelectorTest {};

TEST_F(SlotGridSessionTest, ASwitchIsRecordedAndRestoredAndResetAllClearsIt) {
  auto s = Start();
  Click(*s, "C-Set One");
  Click(*s, "F-Alternative FMs");
  ASSERT_TRUE(s->Frame6Visible());
  SlotGrid& grid = s->slot_grid();
  auto row = grid.FindRow("P-11 Spitfire Vb");
  ASSERT_TRUE(row);
  grid.set_current_row(*row);
  grid.G1_KeyPress(13);
  EXPECT_EQ(s->fuel().label27, std::to_string(FuelPosition(11)));
  EXPECT_EQ(s->List6()[11], "11: Spitfire Vb");
  EXPECT_EQ(Record(),
            (std::vector<std::string>{"C-Set One", "F-Alternative FMs", "P-11 Spitfire Vb", ""}));

  s.reset();
  viewer.messages.clear();
  auto again = Start();
  EXPECT_TRUE(again->Frame6Visible());
  auto restored = again->slot_grid().FindRow("P-11 Spitfire Vb");
  ASSERT_TRUE(restored);
  EXPECT_TRUE(again->slot_grid().rows()[*restored - 1].mark);
  EXPECT_TRUE(again->UnknownRecordLines().empty()) << "a slot line names no lost folder";

  again->Command1_Click();
  EXPECT_TRUE(again->slot_grid().rows().empty());
  EXPECT_FALSE(again->Frame6Visible());
}

TEST_F(SlotGridSessionTest, UnloadingTheSetEmptiesTheGridAndDropsItsRecordLines) {
  auto s = Start();
  Click(*s, "C-Set One");
  Click(*s, "F-Alternative FMs");
  s->slot_grid().set_current_row(1);
  s->slot_grid().G1DC();
  Click(*s, "F-Alternative FMs");
  EXPECT_TRUE(s->slot_grid().rows().empty());
  EXPECT_FALSE(s->Frame6Visible());
  EXPECT_EQ(Record(), (std::vector<std::string>{"C-Set One", ""}));
}

TEST_F(SlotGridSessionTest, ASwitchWithoutACompleteSetIsRefusedBeforeAnythingChanges) {
  auto s = Start();
  Click(*s, "F-Alternative FMs");  // its plane folders show, but the game has no pnames.str
  SlotGrid& grid = s->slot_grid();
  auto row = grid.FindRow("P-11 Spitfire Vb");
  ASSERT_TRUE(row);
  const auto game = Snapshot(eaw());
  const auto record = Record();
  grid.set_current_row(*row);
  test::ThrowsWith<Refused>([&] { grid.G1_DblClick(); }, {"complete set", "first"});
  grid.List7_MouseUp(4, {3, 4});  // into several slots: the same
  test::ThrowsWith<Refused>([&] { grid.G1_DblClick(); }, {"complete set", "first"});
  EXPECT_EQ(Differences(Snapshot(eaw()), game), std::vector<std::string>{});
  EXPECT_EQ(Record(), record);
  const auto plan = grid.PlanSwitch(*row, {}, s->Unigrid().PlanState());
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].kind, "refused");
  EXPECT_NE(plan[0].fields[0].find("complete set"), std::string::npos) << plan[0].fields[0];
}

TEST_F(SlotGridSessionTest, TheSkinGridFiltersTheSlotGridAndFillsTheLinkedSkins) {
  auto s = Start();
  Click(*s, "C-Set One");
  Click(*s, "F-Alternative FMs");
  SlotGrid& grid = s->slot_grid();
  SkinGrid& skins = s->skins();
  ASSERT_FALSE(skins.rows().empty());
  grid.Check16_Click(true);
  skins.SK1_MouseMove(1);  // "Find skin last!": G1 keeps only the hovered skin's code
  const std::string code = skins.rows()[0].code;
  for (const auto& row : grid.rows()) EXPECT_EQ(row.visible, row.file_code == code) << row.folder;
  grid.Label47_Click();
  for (const auto& row : grid.rows()) EXPECT_TRUE(row.visible) << row.folder;

  grid.Option6_Click(2);  // "Add": a skin click goes into List1 instead of showing the skin
  skins.SK1_Click(1);
  skins.SK1_Click(1);
  EXPECT_EQ(grid.List1(), std::vector<std::string>{skins.rows()[0].name});
  skins.Label45_Click();
  EXPECT_TRUE(grid.List1().empty());
}

}  // namespace
}  // namespace kex
