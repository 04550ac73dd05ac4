// The skin grid as a part of the session: its record lines, their restore at the next start,
// and "Reset All".
#include "session_fixture.h"

namespace kex {
namespace {

constexpr const char* kStripes = "A-11 Spitfire IX invasion stripes";
constexpr const char* kNight = "A-9 Hurricane night fighter";

int SkinRow(Selector& s, const std::string& name) { return s.skins().FindRow(name).value_or(0); }

TEST_F(SelectorTest, ChosenSkinsAreRecordedAfterTheFoldersAndMarkedAgainAtTheNextStart) {
  auto s = Start();
  Click(*s, "G-Cloud textures");
  s->skins().SK1_DblClick(SkinRow(*s, kNight));
  s->skins().SK1_DblClick(SkinRow(*s, kStripes));
  // In the order they were loaded; the record ends with an empty line, as it always did.
  EXPECT_EQ(Record(), (std::vector<std::string>{"G-Cloud textures", kNight, kStripes, ""}));
  EXPECT_TRUE(fs::exists(eaw() / "phurr.3dz"));
  s.reset();

  auto again = Start();
  EXPECT_TRUE(again->UnknownRecordLines().empty());
  for (const char* skin : {kStripes, kNight})
    EXPECT_TRUE(again->skins().rows()[SkinRow(*again, skin) - 1].loaded) << skin;
  again->Command1_Click();
  for (const auto& row : again->skins().rows()) EXPECT_FALSE(row.loaded) << row.name;
  EXPECT_FALSE(fs::exists(eaw() / "phurr.3dz"));
  EXPECT_EQ(Record(), std::vector<std::string>{});
}

TEST_F(SelectorTest, TheDemoSkinSetsSwapAndBack) {
  auto s = Start();
  EXPECT_EQ(s->skins().Label48(), "Original Skins");
  ASSERT_EQ(s->skins().List8(), std::vector<std::string>{"Desert Skins"});
  s->skins().List8_Click(0);
  EXPECT_TRUE(s->skins().FindRow("A-11 Spitfire Vb tropical"));
  EXPECT_TRUE(fs::is_directory(kex() / "Original Skins" / kStripes));
  s->skins().List8_Click(0);
  EXPECT_TRUE(fs::is_directory(kex() / "Skinfolder" / kStripes));
  EXPECT_TRUE(fs::is_directory(kex() / "Desert Skins" / "A-11 Spitfire Vb tropical"));
}

}  // namespace
}  // namespace kex
