// A rebuild killed at any moment must leave the game's eaw.ini whole: old or new, never a mix.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "base/text_lines.h"
#include "demo/demo_settings.h"
#include "settings/settings_panel.h"
#include "support/test_support.h"

namespace kex {
namespace {

// The writer is this test program started again with the folder in this variable: a process
// of its own on every system (fork is POSIX only).
constexpr const char* kWriterDir = "KEX_INI_KILL_WRITER";

// Rewrites eaw.ini forever, switching "Start on ground" each time; never returns.
[[noreturn]] void RewriteForever(const fs::path& dir) {
  test::TestState state(dir / "EAW", dir / "KEX");
  SettingsPanel panel(state.state);
  test::WriteBytes(dir / "started", "");
  try {
    for (bool on = true;; on = !on) panel.Check1_Click(on);
  } catch (...) {
  }
  std::_Exit(3);
}

TEST(IniKill, KilledRewriteLeavesOldOrNewContent) {
  if (const char* writer_dir = std::getenv(kWriterDir); writer_dir && *writer_dir)
    RewriteForever(writer_dir);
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
  test::SetEnv(kWriterDir, dir.path().string());
  for (int round = 0; round < 8; ++round) {
    fs::remove(dir / "started");
    test::ChildProcess writer(test::ThisProgram().string(),
                              {"--gtest_filter=IniKill.KilledRewriteLeavesOldOrNewContent"});
    ASSERT_TRUE(writer.started());
    // The delay counts from the first rewrite: a start takes longer, above all under Wine.
    for (int i = 0; i < 2000 && !fs::exists(dir / "started"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(fs::exists(dir / "started")) << "the writer did not start in round " << round;
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
    ASSERT_TRUE(writer.Kill()) << "the writer stopped by itself in round " << round;
    const std::string content = test::ReadBytes(eaw / "eaw.ini");
    EXPECT_TRUE(content == old_content || content == new_content)
        << "round " << round << ": " << content.size() << " bytes";
  }
  test::SetEnv(kWriterDir, "");
}

}  // namespace
}  // namespace kex
