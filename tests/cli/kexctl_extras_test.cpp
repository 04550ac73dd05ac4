// kexctl's links, music sets and interface choice on the demo.
#include "cli/kexctl_fixture.h"

namespace kex {
namespace {

// Adds nothing to the fixture, so each test starts on a fresh demo that has already run "status"
// once.
class KexctlExtrasTest : public KexctlFixture {};

TEST_F(KexctlExtrasTest, LinksMusicAndInterface) {
  Result links = Run("links");
  ASSERT_EQ(links.status, 0) << links.err;
  // Comparing rfind at position 0 with 0 checks that the listing begins with link 0's number and
  // title, each followed by a tab.
  EXPECT_EQ(links.out.rfind("0\tHelp file for this program!\t", 0), 0u) << links.out;
  EXPECT_NE(links.out.find("\n2\tSupport forum\thttps://example.org/eaw/forum\n"),
            std::string::npos)
      << links.out;

  EXPECT_EQ(Run("music").out, "active\tClassic\nset\tModern\nset\tQuiet\n");
  // Read before the switch, so the check below can show that switching puts this set's track in
  // Music byte for byte.
  const std::string quiet = test::ReadBytes(eaw() / "Quiet" / "track01.wav");
  ASSERT_EQ(Run("music switch Quiet").status, 0);
  EXPECT_EQ(test::ReadBytes(eaw() / "Music" / "track01.wav"), quiet);
  EXPECT_EQ(Run("music").out, "active\tQuiet\nset\tClassic\nset\tModern\n");
  // A name that climbs out of the game directory is not taken as a set: it gets status 1 and is
  // quoted back.
  Result refused = Run("music switch ../EAW");
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.Says("No music set named \"../EAW\"")) << refused.err;
  // Status 2 marks words that cannot be read as the command, here a missing set name.
  EXPECT_EQ(Run("music switch").status, 2);

  ASSERT_EQ(Run("interface experts").status, 0);
  // "EI" in the record shows which interface was chosen: experts writes it and basic takes it out
  // again.
  EXPECT_NE(test::ReadBytes(kex() / "FoldersLoaded.txt").find("EI"), std::string::npos);
  ASSERT_EQ(Run("interface basic").status, 0);
  EXPECT_EQ(test::ReadBytes(kex() / "FoldersLoaded.txt").find("EI"), std::string::npos);
}

}  // namespace
}  // namespace kex
