// A rebuild killed at any moment must leave the game's eaw.ini whole: old or new, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "base/text_lines.h"
#include "demo/demo_settings.h"
#include "settings/settings_panel.h"
#include "support/test_support.h"

namespace kex {
namespace {

// Rewrites eaw.ini forever, switching "Start on ground" each time; never returns.
[[noreturn]] void RewriteForever(const fs::path& eaw, const fs::path& kex) {
  test::TestState state(eaw, kex);
  SettingsPanel panel(state.state);
  try {
    for (bool on = true;; on = !on) panel.Check1_Click(on);
  } catch (...) {
  }
  _exit(3);
}

TEST(IniKill, KilledRewriteLeavesOldOrNewContent) {
  test::TempDir dir;
  const fs::path eaw = dir / "EAW", kex = dir / "KEX";
  // A large master makes each write long enough to be caught half-way.
  std::string master = demo::DemoEawIni();
  for (int i = 0; i < 2000; ++i)
    master += "Filler" + std::to_string(i) + "=" + std::string(60, 'x') + "\r\n";
  test::WriteBytes(kex / "eaw.ini", master);

  IniSettings off, on;
  on.start_on_ground = true;
  const std::string old_content = JoinLines(RebuildIni(SplitLines(master), off, {}).lines);
  const std::string new_content = JoinLines(RebuildIni(SplitLines(master), on, {}).lines);
  ASSERT_NE(old_content, new_content);
  test::WriteBytes(eaw / "eaw.ini", old_content);

  std::mt19937 random(12345);
  for (int round = 0; round < 8; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RewriteForever(eaw, kex);
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;
    const std::string content = test::ReadBytes(eaw / "eaw.ini");
    EXPECT_TRUE(content == old_content || content == new_content)
        << "round " << round << ": " << content.size() << " bytes";
  }
}

}  // namespace
}  // namespace kex
