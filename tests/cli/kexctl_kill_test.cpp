// kexctl killed with SIGKILL part way through a large load, its unload and a slot switch, at
// several moments: whatever the moment, the next start says so when a change was cut short and
// refuses changes until `kexctl recover`; then verify finds the game consistent and reset gives
// the plain game byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/change.h"
#include "cli/kexctl_fixture.h"
#include "support/test_support.h"

namespace kex {
namespace {

using Files = std::map<std::string, std::string>;
using Clock = std::chrono::steady_clock;

// test::ReadBytes goes a character at a time; each round here reads the whole game.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string data(static_cast<std::size_t>(fs::file_size(path)), '\0');
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  return data;
}

// Every file of the game directory with its bytes, less the selector's own small files that a
// start or a reset writes.
Files GameFiles(const fs::path& eaw) {
  Files files;
  for (const auto& entry : fs::recursive_directory_iterator(eaw)) {
    std::string name = entry.path().lexically_relative(eaw).generic_string();
    if (entry.is_regular_file() && name != "kexselector.lock" && name != "LastKEXDir" &&
        name != "LDRsLoaded.txt")
      files[name] = ReadAll(entry.path());
  }
  return files;
}

// The names whose bytes differ, or that only one side holds.
std::vector<std::string> Differences(const Files& now, const Files& plain) {
  std::vector<std::string> names;
  for (const auto& [name, data] : now)
    if (!plain.count(name))
      names.push_back(name + " (new)");
    else if (plain.at(name) != data)
      names.push_back(name);
  for (const auto& [name, data] : plain)
    if (!now.count(name)) names.push_back(name + " (missing)");
  return names;
}

// One .LDR record: 3-byte start, 3-byte end (inclusive), the new bytes.
std::string LdrRecord(unsigned start, const std::string& data) {
  unsigned end = start + static_cast<unsigned>(data.size()) - 1;
  std::string header{char(start & 0xFF), char(start >> 8 & 0xFF), char(start >> 16 & 0xFF),
                     char(end & 0xFF),   char(end >> 8 & 0xFF),   char(end >> 16 & 0xFF)};
  return header + data;
}

struct Operation {
  const char* name;
  const char* setup;                 // run to its end before each kill ("" for nothing)
  std::vector<std::string> command;  // the command killed
  const char* named;                 // in the first line of its change's journal
};

// Test names show the operation's name, not its bytes.
void PrintTo(const Operation& op, std::ostream* os) { *os << op.name; }

const Operation kOperations[] = {
    {"Load", "", {"load", "G-Big"}, "G-Big"},
    {"Unload", "load G-Big", {"unload", "G-Big"}, "G-Big"},
    {"SlotSwitch",
     "load 'C-Set One' 'F-Alternative FMs'",
     {"switch", "P-11 Spitfire Vb", "--slot", "3", "--slot", "5"},
     "P-11 Spitfire Vb"},
};

// When the kill comes: `ms` after the start, or after the command's own change has begun its
// journal (each start has a short change of its own first). Any moment may fall before the
// change begins or after it ends; every check holds for both.
struct Moment {
  bool after_journal;
  int ms;
};
const Moment kMoments[] = {{false, 0}, {false, 10}, {false, 20}, {false, 40}, {true, 0}, {true, 5}};

class KexctlKillTest : public KexctlFixture, public ::testing::WithParamInterface<Operation> {
 protected:
  void SetUp() override {
    if (!test::kCanCrash) GTEST_SKIP() << "no fork and SIGKILL on this system";
    KexctlFixture::SetUp();
    // Large enough that a kill falls inside the load or unload of its files and its patch.
    fs::path big = kex() / "G-Big";
    for (int i = 0; i < 2000; ++i)
      test::WriteBytes(big / ("big" + std::to_string(i) + ".tpc"),
                       test::PatternBytes(64 + i % 300, static_cast<unsigned>(i)));
    test::WriteBytes(big / "big.LDR",
                     LdrRecord(0x3000, "BIGPATCH") + LdrRecord(0x150000, test::PatternBytes(256)));
    // The plain game is the game before the selector's first start, which notes and sets the
    // cheat-check byte of flt.cdf: a second demo never started on.
    test::TempDir fresh;
    ASSERT_EQ(Run("make-demo " + Quote(fresh.path().string())).status, 0);
    plain_ = GameFiles(fresh / "EAW");
  }

  void KillPartWay(const Operation& op, Moment moment) {
    std::vector<std::string> args{"--eaw", eaw().string(), "--kex", kex().string()};
    args.insert(args.end(), op.command.begin(), op.command.end());
    test::ChildProcess child(kexctl, args);
    ASSERT_TRUE(child.started());
    const Clock::time_point limit = Clock::now() + std::chrono::seconds(20);
    while (moment.after_journal && child.Running() && Clock::now() < limit &&
           test::ReadBytes(kex() / kJournalFile).find(op.named) == std::string::npos)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    std::this_thread::sleep_for(std::chrono::milliseconds(moment.ms));
    child.Kill();
  }

  Files plain_;
};

TEST_P(KexctlKillTest, AfterAKillRecoverLeavesAConsistentGameAndResetThePlainOne) {
  const Operation& op = GetParam();
  for (const Moment& moment : kMoments) {
    SCOPED_TRACE(std::string(moment.after_journal ? "journal + " : "start + ") +
                 std::to_string(moment.ms) + " ms");
    if (*op.setup) {
      ASSERT_EQ(Run(op.setup).status, 0);
    }
    ASSERT_NO_FATAL_FAILURE(KillPartWay(op, moment));

    const bool cut_short = fs::exists(kex() / kJournalFile);
    Result status = Run("status");
    EXPECT_EQ(status.status, 0) << status.err;
    EXPECT_EQ(status.Says("kexctl recover"), cut_short) << status.err;
    if (cut_short) {
      Result refused = Run("load 'G-Cloud textures'");
      EXPECT_EQ(refused.status, 1);
      EXPECT_TRUE(refused.Says("kexctl recover")) << refused.err;
      EXPECT_FALSE(fs::exists(eaw() / "clouds.tpc"));
    }
    Result recover = Run("recover");
    EXPECT_EQ(recover.status, 0) << recover.err;
    EXPECT_FALSE(fs::exists(kex() / kJournalFile));
    EXPECT_FALSE(fs::exists(kex() / kJournalFolder));
    Result verify = Run("verify --deep");
    EXPECT_EQ(verify.out, "consistent\n") << verify.err;
    EXPECT_EQ(verify.status, 0);
    Result reset = Run("reset");
    ASSERT_EQ(reset.status, 0) << reset.err;
    ASSERT_EQ(Differences(GameFiles(eaw()), plain_), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Kill, KexctlKillTest, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kex
