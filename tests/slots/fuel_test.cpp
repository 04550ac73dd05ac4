/*
 * Checks that FuelPanel refuses a percentage choice until a switched fuel value and its Planes.dat
 * offset are set. Once they are, it writes that percentage of the value at the offset as a
 * two-byte little-endian number.
 */
#include "slots/fuel.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "demo/demo_gamedata.h"
#include "gamedata/planes_dat.h"
#include "support/test_support.h"

namespace kex {
namespace {

using test::ReadBytes;

class FuelPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteBytes(path_, original_); }
  std::pair<int, int> FuelBytes() const {
    std::string data = ReadBytes(path_);
    // Low byte at FuelPosition(7)-1, high byte at FuelPosition(7), both read as unsigned.
    return {static_cast<std::uint8_t>(data[FuelPosition(7) - 1]),
            static_cast<std::uint8_t>(data[FuelPosition(7)])};
  }
  test::TempDir dir_;
  test::TestState state_{dir_.path(), dir_.path()};
  fs::path path_ = dir_ / "Planes.dat";
  std::string original_ = demo::DemoPlanesDat(0);
  FuelPanel panel_{state_.state};
};

TEST_F(FuelPanelTest, RefusesUntilASlotHasBeenSwitched) {
  // Refused with no switched value, even when label26 shows one.
  EXPECT_THROW(panel_.ChooseOption(1), Refused);
  panel_.label26 = "1000";
  EXPECT_THROW(panel_.ChooseOption(1), Refused);
  EXPECT_EQ(ReadBytes(path_), original_);
}

TEST_F(FuelPanelTest, EachPercentageScalesTheSwitchedValue) {
  panel_.SetSwitched(1000, FuelPosition(7));
  struct Step {
    int option;
    std::pair<int, int> bytes;
  };
  // 75% twice writes the same; 100% puts the switched value back.
  for (const Step& s : {Step{3, {250, 0}}, Step{1, {238, 2}}, Step{1, {238, 2}}, Step{2, {244, 1}},
                        Step{0, {232, 3}}}) {
    // Options 0 to 3 give 100%, 75%, 50% and 25% of 1000: {250,0} is 250, {238,2} is 2*256+238 =
    // 750, {244,1} is 500 and {232,3} is 1000.
    panel_.ChooseOption(s.option);
    EXPECT_EQ(FuelBytes(), s.bytes) << "option " << s.option;
    EXPECT_EQ(panel_.label26, "1000");
  }
  // Only the two fuel bytes may differ from the original file.
  std::string expected = original_;
  expected[FuelPosition(7) - 1] = static_cast<char>(232);
  expected[FuelPosition(7)] = 3;
  EXPECT_EQ(ReadBytes(path_), expected);
}

}  // namespace
}  // namespace kex
