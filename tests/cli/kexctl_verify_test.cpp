// kexctl verify end to end: a game used as players use it agrees with its record; what a player
// or a crash changed behind the selector's back is listed, and nothing is changed.
#include <gtest/gtest.h>

#include "base/change.h"
#include "cli/kexctl_fixture.h"
#include "support/test_support.h"

namespace kex {
namespace {

class KexctlVerifyTest : public KexctlFixture {};

TEST_F(KexctlVerifyTest, AGameUsedAsPlayersUseItIsConsistentAndAChangeBehindItsBackIsListed) {
  // Folders, a patch, a switched plane (its flight file) and a skin over it.
  for (const char* step :
       {"load 'C-Set One' 'E-Widescreen patch' 'A-Spitfire pack'", "load 'F-Alternative FMs'",
        "switch 'P-11 Spitfire Vb'", "skin load 'A-11 Spitfire IX clipped wings'"}) {
    Result r = Run(step);
    ASSERT_EQ(r.status, 0) << step << ": " << r.err;
  }
  Result clean = Run("verify --deep");
  EXPECT_EQ(clean.status, 0) << clean.out << clean.err;
  EXPECT_EQ(clean.out, "consistent\n");

  std::string exe = test::ReadBytes(eaw() / "eaw.exe");
  fs::remove(eaw() / "sp2a.3dz");
  test::WriteBytes(eaw() / "stray.txt", "left behind");
  Result found = Run("verify");
  EXPECT_EQ(found.status, 1);
  EXPECT_EQ(found.out,
            "missing\tsp2a.3dz is missing (brought by \"A-Spitfire pack\")\n"
            "loose\tstray.txt: no loaded folder brought it (Reset All moves it aside)\n");
  EXPECT_TRUE(found.Says("differs from the record: 2 findings")) << found.err;
  EXPECT_TRUE(fs::exists(eaw() / "stray.txt"));
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), exe);
  EXPECT_EQ(Run("verify --all").status, 2);
}

TEST_F(KexctlVerifyTest, RunsWhileAChangeIsPendingAndNamesIt) {
  ASSERT_EQ(Run("load 'G-Cloud textures'").status, 0);
  test::WriteBytes(kex() / kJournalFile,
                   "KEX change\tload A-Mustang pack\r\ncreated\tE\tp51b.3dz\r\n");
  Result r = Run("verify");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out.rfind("journal\tA change was cut short: load A-Mustang pack", 0), 0u) << r.out;
  EXPECT_TRUE(fs::exists(kex() / kJournalFile));  // only recover undoes it
}

}  // namespace
}  // namespace kex
