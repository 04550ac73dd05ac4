// What the core asks of its platform through the viewer: starting programs.
#include "base/viewer.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kex {
namespace {

#ifndef _WIN32
// Off Windows the game's programs run under a compatibility layer.
TEST(LaunchRequestTest, WindowsProgramsGoThroughTheLauncherOffWindows) {
  test::UnsetEnv("KEXSEL_LAUNCHER");
  EXPECT_EQ(LaunchRequest("/g/EAW.EXE", {"-x"}, "/g"),
            (ProcessRequest{"wine", {"/g/EAW.EXE", "-x"}, "/g"}));
  test::SetEnv("KEXSEL_LAUNCHER", "/opt/run game");
  EXPECT_EQ(LaunchRequest("/g/eaw.exe", {}, "/g"),
            (ProcessRequest{"/opt/run game", {"/g/eaw.exe"}, "/g"}));
  test::UnsetEnv("KEXSEL_LAUNCHER");
  EXPECT_EQ(LaunchRequest("/usr/bin/editor", {"a b"}, ""),
            (ProcessRequest{"/usr/bin/editor", {"a b"}, ""}));
}
#else
TEST(LaunchRequestTest, WindowsProgramsStartDirectlyOnWindows) {
  EXPECT_EQ(LaunchRequest("C:\\g\\eaw.exe", {"-x"}, "C:\\g"),
            (ProcessRequest{"C:\\g\\eaw.exe", {"-x"}, "C:\\g"}));
}
#endif

}  // namespace
}  // namespace kex
