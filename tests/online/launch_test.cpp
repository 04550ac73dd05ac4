/*
 * Checks that OnlinePanel::Launch starts a program from the EAW folder through the test viewer,
 * returns what the window does next, and reports a program that is absent or cannot start as a
 * FileError naming it. Members build in declaration order, so the temp directory exists before
 * TestState, and the panel shares its state.
 */
#include "online/launch.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "online/online_panel.h"
#include "support/test_support.h"

namespace kex {
namespace {

class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeFolder(eaw()); }
  fs::path eaw() const { return dir / "EAW"; }
  test::TempDir dir;
  test::TestState t{dir / "EAW", dir / "KEX"};
  OnlinePanel panel{t.state};
};

TEST_F(LaunchTest, LaunchStartsTheProgramOrSaysItIsMissing) {
  test::WriteBytes(eaw() / "NEB.EXE", "MZ");
  // Only NEB.EXE exists: the launch minimises and asks the viewer for that exe with no arguments
  // and EAW as its working folder.
  EXPECT_EQ(panel.Launch(LaunchTarget::kNeb), WindowAction::kMinimise);
  ASSERT_EQ(t.viewer.started.size(), 1u);
  EXPECT_EQ(t.viewer.started[0], LaunchRequest((eaw() / "NEB.EXE").string(), {}, eaw().string()));
  // With Check14 set, the same launch ends the selector instead of minimising it.
  panel.Check14_Click(true);
  EXPECT_EQ(panel.Launch(LaunchTarget::kNeb), WindowAction::kEnd);

  test::ThrowsWith<FileError>([&] { panel.Launch(LaunchTarget::kNebMsn); }, {"VUDURIRU.exe"});
  // The missing VUDURIRU.exe started nothing, so the two starts are the two NEB launches.
  EXPECT_EQ(t.viewer.started.size(), 2u);
}

TEST_F(LaunchTest, AProgramThatCannotBeStartedIsNamedWithWhy) {
  test::WriteBytes(eaw() / "eaw.exe", "MZ");
  t.viewer.start_failure = "No such file or directory";
  test::SetEnv("KEXSEL_LAUNCHER", "no-such-launcher");
  const std::string said = test::ThrowsWith<FileError>([&] { panel.Launch(LaunchTarget::kFly); },
                                                       {"eaw.exe", "No such file or directory"});
  test::UnsetEnv("KEXSEL_LAUNCHER");
  if (!test::kWindows) {  // where the game starts through a launcher
    EXPECT_NE(said.find("\"no-such-launcher\" (KEXSEL_LAUNCHER)"), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace kex
