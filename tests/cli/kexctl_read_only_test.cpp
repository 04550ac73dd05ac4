// kexctl --read-only on a game where an ordinary start would change things (a missing folder,
// litter of a crash, a GUP file to file away, the cheat-check byte set, another spelling of the
// library): the listings work, and nothing changes, not even a file's date. Commands that can
// change anything are refused before the start.
#include <map>

#include "base/instance_lock.h"
#include "kexctl_fixture.h"

namespace kex {
namespace {

// Every entry under `root` with its bytes and the time of its last change, so that a file
// written again with the same bytes shows too.
std::map<std::string, std::string> Everything(const fs::path& root) {
  std::map<std::string, std::string> seen;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string state = std::to_string(entry.last_write_time().time_since_epoch().count());
    if (!entry.is_directory()) state += " " + test::ReadBytes(entry.path());
    seen[entry.path().lexically_relative(root).generic_string()] = state;
  }
  return seen;
}

// The entries that differ between two listings of Everything, by name.
std::string Changed(const std::map<std::string, std::string>& before,
                    const std::map<std::string, std::string>& after) {
  std::string changed;
  for (const auto& [name, state] : before) {
    auto it = after.find(name);
    if (it == after.end())
      changed += name + " (gone) ";
    else if (it->second != state)
      changed += name + " (changed) ";
  }
  for (const auto& [name, state] : after)
    if (!before.count(name)) changed += name + " (new) ";
  return changed;
}

class KexctlReadOnlyTest : public KexctlFixture {
 protected:
  void SetUp() override {
    StartDemo("load 'C-Set One' 'F-Alternative FMs'");  // the plane folders show
    fs::remove_all(eaw() / "Savedata");
    test::WriteBytes(eaw() / ("eaw.ini" + std::string(kTempMarker) + "1"), "cut short");
    test::WriteBytes(kex() / "Autoscripts" / "M1234.gup", "a plan");
    std::string cdf = test::ReadBytes(eaw() / "flt.cdf");
    ASSERT_GT(cdf.size(), 38257u);
    cdf[38257] = 1;
    test::WriteBytes(eaw() / "flt.cdf", cdf);
    test::WriteBytes(eaw() / "LastKEXDir", (kex() / ".").string() + "\r\n");
    before = Everything(dir.path());
  }
  std::string ReadOnly() const { return "--read-only --kex " + Quote(kex().string()) + " "; }
  std::map<std::string, std::string> before;
};

TEST_F(KexctlReadOnlyTest, ListsAndChangesNothing) {
  // Every command --read-only runs, with what its output shows ("" for anything) and its exit
  // status (conflicts says 1 when it finds some).
  struct Listing {
    const char* command;
    const char* shows;
    int status;
  };
  const Listing kListings[] = {
      {"status --json", "{\"name\": \"C-Set One\", \"loaded\": true}", 0},
      {"skins --json", "\"name\"", 0},
      {"slots --json", "\"folder\": \"P-09 Hurricane IIc\"", 0},
      {"script list --json", "[", 0},
      {"package list", "", 0},
      {"music --json", "\"sets\"", 0},
      {"plan 'E-Widescreen patch' --json", "{\"plan\": [", 0},
      {"conflicts", "", 1},
      {"verify", "consistent", 0},
      {"names", "", 0},
      {"links", "", 0},
      {"kc", "", 0},
      {"misn", "", 0},
      {"planes show 0", "", 0},
      {"ini show", "", 0},
      {"convoy read", "", 0},
      {"linked-skins 'P-09 Hurricane IIc' show", "", 0},
  };
  for (const auto& listing : kListings) {
    Result r = Run(ReadOnly() + listing.command);
    EXPECT_EQ(r.status, listing.status) << listing.command << ": " << r.err;
    EXPECT_NE(r.out.find(listing.shows), std::string::npos) << listing.command << ": " << r.out;
  }
  // Also from standard input, all lines checked first.
  Result r = Run(ReadOnly() + "-", "status\nnames\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Changed(before, Everything(dir.path())), "");
  // A command that can change starts as the window does, and that changes the game.
  ASSERT_EQ(Run("--kex " + Quote(kex().string()) + " cheatcheck off").status, 0);
  EXPECT_NE(Changed(before, Everything(dir.path())), "");
}

TEST_F(KexctlReadOnlyTest, ACommandThatChangesNothingStartsWithoutChangingAnythingEither) {
  // The game's own cheat-check byte is not the one every start of a change writes.
  test::WriteBytes(kex() / "Kept aside" / "flt.cdf byte", "52\r\n");
  ASSERT_EQ(Run("reset").status, 0);
  ASSERT_EQ(test::ReadBytes(eaw() / "flt.cdf")[38257], 52);
  const auto game = Everything(eaw()), library = Everything(kex());
  // "-": standard input, "status" and "verify".
  for (const char* command : {"verify", "status", "plan 'C-Set One'", "conflicts", "names", "skins",
                              "ini show", "kc --json", "-"}) {
    Result r = Run(command, "status\nverify\n");
    EXPECT_EQ(r.status, 0) << command << ": " << r.err;
    EXPECT_EQ(Changed(game, Everything(eaw())), "") << command;
    EXPECT_EQ(Changed(library, Everything(kex())), "") << command;
  }
  // One line that can change makes the session start as the window does.
  ASSERT_EQ(Run("-", "status\ncheatcheck off\n").status, 0);
  EXPECT_EQ(test::ReadBytes(eaw() / "flt.cdf")[38257], 0);
}

TEST_F(KexctlReadOnlyTest, RefusesWhatCanChangeBeforeItStarts) {
  const std::pair<const char*, const char*> kRefused[] = {
      {"load 'E-Widescreen patch'", "\"load\" can change"},
      {"unload 'C-Set One'", "\"unload\" can change"},
      {"reset", "\"reset\" can change"},
      {"recover", "\"recover\" can change"},
      {"magic make --selection 1", "\"magic make\" can change"},
      {"cheatcheck on --selection 1", "\"cheatcheck on\" can change"},
      {"script save 'Mine'", "\"script save\" can change"},
      {"planes year 3 1943", "\"planes year\" can change"},
      {"log show", "\"log show\" can change"},  // makes an empty MN.log when there is none
  };
  for (const auto& [command, says] : kRefused) {
    Result r = Run(ReadOnly() + command);
    EXPECT_EQ(r.status, 2) << command;
    EXPECT_TRUE(r.Says(says) && r.Says("--read-only")) << command << ": " << r.err;
  }
  Result r = Run(ReadOnly() + "-", "status\nreset\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.Says("line 2")) << r.err;
  EXPECT_EQ(r.out, "");  // the first line did not run either
  EXPECT_EQ(Changed(before, Everything(dir.path())), "");
}

TEST_F(KexctlReadOnlyTest, ListsWhileAnotherCopyRuns) {
  // The one lock per user, held as the open window holds it.
  auto window = InstanceLock::TryAcquire();
  ASSERT_TRUE(window);
  before = Everything(dir.path());  // with the lock's own file, which Windows makes anew
  // Refused, and told the way that works while the other copy runs; a change is only refused.
  Result held = Run("--kex " + Quote(kex().string()) + " status");
  EXPECT_EQ(held.status, 3);
  EXPECT_TRUE(held.Says("kexctl --read-only status")) << held.err;
  Result change = Run("load 'G-Cloud textures'");
  EXPECT_EQ(change.status, 3);
  EXPECT_FALSE(change.Says("--read-only")) << change.err;
  Result r = Run(ReadOnly() + "status");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("S C-Set One"), std::string::npos) << r.out;
  EXPECT_EQ(Changed(before, Everything(dir.path())), "");
}

}  // namespace
}  // namespace kex
