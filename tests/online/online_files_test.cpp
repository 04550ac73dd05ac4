// The files the online panel and the MISN maker write: the four MISN files and MN.log.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/text_lines.h"
#include "online/misn_maker.h"
#include "online/online_panel.h"
#include "support/test_support.h"

namespace kex {
namespace {

// MisnMaker and OnlinePanel share one TestState, and SetUp fills the maker only after both folders
// exist.
class OnlineFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFolder(eaw());
    MakeFolder(kex());
    misn.Fill();
  }
  fs::path eaw() const { return dir / "EAW"; }
  fs::path kex() const { return dir / "KEX"; }
  test::TempDir dir;
  test::TestState t{dir / "EAW", dir / "KEX"};
  MisnMaker misn{t.state};
  OnlinePanel panel{t.state};
  // Thirteen captions whose first two characters are the choice number.
  const std::vector<std::string> list6 = {
      "00: Spitfire", "01: Hurricane", "02: P-38",   "03: Mosquito", "04: Bf 109",
      "05: Ju 88",    "06: Fw 190",    "07: He 111", "08: B-17",     "09: Bf 110",
      "10: Typhoon",  "11: Me 262",    "12: Do 217"};
};

TEST_F(OnlineFilesTest, ChoicesMakeTheCodeAndTheHostFilesKeepTheirTail) {
  misn.Option3_Click(0);
  misn.List6_Click(3, list6);
  misn.Option3_Click(3);
  misn.List6_Click(12, list6);
  // Role 3's choice 12 fills the code's first pair and role 0's choice 3 fills its last pair; the
  // untouched roles stay 00.
  EXPECT_EQ(misn.Text4(), "12000003");
  EXPECT_EQ(misn.grid()[0][4], 3);
  EXPECT_EQ(misn.grid()[2][5], 12);
  EXPECT_EQ(misn.Label28()[3], "12: Do 217");

  const std::string tail = test::PatternBytes(200);
  // An existing upper-case MISN43.DAT of 260 bytes: the write replaces its first 60 bytes and
  // keeps the 200 after them.
  test::WriteBytes(eaw() / "MISN43.DAT", std::string(60, 'x') + tail);
  misn.Command17_Click();
  for (const char* name : {"misn40.dat", "MISN43.DAT", "misn44.dat", "misn45.dat"}) {
    std::string bytes = test::ReadBytes(eaw() / name);
    ASSERT_GE(bytes.size(), 60u) << name;
    EXPECT_EQ(bytes[0], 2) << name;
    EXPECT_EQ(static_cast<unsigned char>(bytes[12]), 255) << name;
    EXPECT_EQ(bytes[4], 3) << name;
    EXPECT_EQ(bytes[45], 12) << name;
    EXPECT_EQ(bytes.size(), std::string(name) == "MISN43.DAT" ? 260u : 60u) << name;
  }
  EXPECT_EQ(test::ReadBytes(eaw() / "MISN43.DAT").substr(60), tail);
  // Fails only if the write made a lower-case misn43.dat while no MISN43.DAT remains.
  EXPECT_FALSE(IsFile(eaw() / "misn43.dat") && !IsFile(eaw() / "MISN43.DAT"));

  // The code has two digits per role: a longer list cannot spill into the next role.
  std::vector<std::string> long_list(120, "NN: x");
  // A choice of 100 needs three digits, so it is refused and the code stays as it was.
  test::ThrowsWith<Refused>([&] { misn.List6_Click(100, long_list); }, {"100"});
  EXPECT_EQ(misn.Text4(), "12000003");
}

TEST_F(OnlineFilesTest, GuestFilesFromACodeAndTheAIsNames) {
  misn.SetText7("01020304");
  EXPECT_TRUE(misn.Command20Enabled());
  misn.Command20_Click(list6);
  std::string bytes = test::ReadBytes(eaw() / "misn45.dat");
  // Guest code 01020304 is laid in as 4 and 3 at bytes 4 and 5, and as 2 and 1 at bytes 44 and 45.
  EXPECT_EQ(bytes[4], 4);
  EXPECT_EQ(bytes[5], 3);
  EXPECT_EQ(bytes[44], 2);
  EXPECT_EQ(bytes[45], 1);
  EXPECT_EQ(misn.Label28(), (std::array<std::string, 4>{"04: Bf 109", "02: P-38", "03: Mosquito",
                                                        "01: Hurricane"}));
  // A pair that is not a number counts 0; a short code the same for its missing pairs.
  EXPECT_EQ(RoleChoiceOfCode("01x20304", 1), 0);
  EXPECT_EQ(RoleChoiceOfCode("0102", 0), 0);
}

TEST_F(OnlineFilesTest, AFailedWriteLeavesEachMisnFileWholeAndNamesIt) {
  const std::string before = test::PatternBytes(100, 7);
  test::WriteBytes(eaw() / "misn44.dat", before);
  {
    // The third write fails with a full disk.
    test::ScopedFault fault(FsOp::kWrite, "", std::errc::no_space_on_device, 3);
    misn.SetText4("01020304");
    EXPECT_THROW(misn.Command18_Click(), FileError);
  }
  // The old misn44.dat is untouched, and no file carrying kTempMarker is left in EAW.
  EXPECT_EQ(test::ReadBytes(eaw() / "misn44.dat"), before);
  for (const auto& name : ListFiles(eaw()))
    EXPECT_EQ(name.find(kTempMarker), std::string::npos) << name;
}

TEST_F(OnlineFilesTest, DelMsnDeletesOnlyTheDefaultSaves) {
  for (const char* name : {"Default001.msn", "DEFAULT.MSN", "Mine.msn", "Default.sve"})
    test::WriteBytes(eaw() / "Savedata" / name, "x");
  // Of the four saves, the two default .msn names go, in either case; Mine.msn and Default.sve
  // stay.
  EXPECT_EQ(misn.delmsn_Click(), 2);
  EXPECT_EQ(ListFiles(eaw() / "Savedata").size(), 2u);
}

TEST_F(OnlineFilesTest, MagicLogShowAddAndSave) {
  panel.Command10_Click();
  EXPECT_TRUE(panel.Frame18Visible());
  EXPECT_TRUE(IsFile(kex() / "MN.log"));
  EXPECT_EQ(panel.Text11(), "");

  panel.SetText8("004203W");
  const std::array<std::string, 4> names = {"01: Spitfire", "PlaneName", "04", "X"};
  panel.MNLogADD_Click(names);
  panel.MNLogADD_Click(names);
  // A role with no choice adds no name, nor does a caption shorter than four characters.
  const std::string entry = "004203W\r\n Spitfire, , , \r\n";
  EXPECT_EQ(test::ReadBytes(kex() / "MN.log"), entry + entry);
  // The box shows the log without its last line break.
  EXPECT_EQ(panel.Text11(), entry + entry.substr(0, entry.size() - 2));
  {
    test::ScopedFault no_write(FsOp::kWrite, "", std::errc::io_error);
    // The injected write failure would throw on any write, so passing shows that an unchanged log
    // is not rewritten.
    panel.MNLogSave_Click();  // nothing changed: nothing is written
  }
  EXPECT_EQ(test::ReadBytes(kex() / "MN.log"), entry + entry);

  panel.SetText11("edited");
  panel.MNLogSave_Click();
  // A save writes the box's text with a closing CRLF.
  EXPECT_EQ(test::ReadBytes(kex() / "MN.log"), "edited\r\n");
  panel.MNLogHide_Click();
  EXPECT_FALSE(panel.Frame18Visible());
}

}  // namespace
}  // namespace kex
