/*
 * Tests the convoy boxes of ConvoySizes: showing values from eaw.exe, writing one box as a single
 * byte, refusing bad input and restoring the box, and refusing a program that is too short without
 * writing to it.
 */
#include "online/convoys.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/test_support.h"

namespace kex {
namespace {

class ConvoySizesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolder(eaw());
    MakeFolder(kex());
  }
  fs::path eaw() const { return dir / "EAW"; }
  fs::path kex() const { return dir / "KEX"; }
  test::TempDir dir;
  test::TestState t{dir / "EAW", dir / "KEX"};
  ConvoySizes convoys{t.state};
};

TEST_F(ConvoySizesTest, ConvoyBytesReadWriteAndRefusals) {
  const std::string exe = test::PatternBytes(0x94391 + 100, 3);
  test::WriteBytes(eaw() / "eaw.exe", exe);
  convoys.Label57_Click();
  convoys.SetConvoyBox(0, "x");
  convoys.Label56_Click();
  // The "x" typed into box 0 is replaced by values from the program once Label56_Click runs.
  EXPECT_EQ(convoys.ConvoyBoxes(), (std::array<std::string, 3>{"4", "6", "8"}));

  std::string expected = test::ReadBytes(eaw() / "eaw.exe");
  convoys.SetConvoyBox(2, "12");
  convoys.WriteConvoy(2);
  // Writing box 2 changes just this one byte to 12.
  expected[0x94391] = 12;
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), expected);

  // Each of these is refused: out of range, negative, fractional, empty, words or hex. The file
  // keeps the 12 written above.
  for (const char* bad : {"256", "-1", "1.5", "", "twelve", "0x10"}) {
    convoys.SetConvoyBox(0, bad);
    test::ThrowsWith<Refused>([&] { convoys.WriteConvoy(0); }, {"Ships", "0 to 255"});
    EXPECT_EQ(convoys.ConvoyBoxes()[0], "4");  // the box shows the game's value again
  }
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), expected);

  // A program that ends exactly at 0x94391 lacks that byte, so both clicks refuse it and the file
  // is left as it was.
  const std::string short_exe = test::PatternBytes(0x94391, 4);
  test::WriteBytes(eaw() / "eaw.exe", short_exe);
  test::ThrowsWith<Refused>([&] { convoys.Label57_Click(); }, {"eaw.exe", "too short"});
  EXPECT_THROW(convoys.Label56_Click(), Refused);
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), short_exe);
}

}  // namespace
}  // namespace kex
