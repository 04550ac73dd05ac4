#pragma once
// kexctl started as a program on a fresh demo directory, as a player's script would start it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/test_support.h"

namespace kex {

struct Result {
  int status;
  std::string out;
  std::string err;
  // True when standard error says `phrase`; a refusal must say why.
  bool Says(const std::string& phrase) const { return err.find(phrase) != std::string::npos; }
};

class KexctlFixture : public ::testing::Test {
 protected:
  // The first start chooses the library; `first` is what that start does.
  void StartDemo(const std::string& first) {
    const char* path = std::getenv("KEXCTL");
    kexctl = path ? path : KEXCTL_PATH;
    // Each test has its own lock, so tests running side by side do not meet.
    test::SetEnv("KEXSEL_LOCK_DIR", (dir / "locks").string());
    ASSERT_EQ(Run("make-demo " + Quote(dir.path().string())).status, 0);
    ASSERT_EQ(Run("--kex " + Quote(kex().string()) + " " + first).status, 0);
  }
  void SetUp() override { StartDemo("status"); }
  static std::string Quote(const std::string& s) { return "'" + s + "'"; }
  fs::path eaw() const { return dir / "EAW"; }
  fs::path kex() const { return dir / "KEX"; }
  // Runs kexctl from the game directory, `args` split as a shell splits quoted words but started
  // without a shell (the same on Windows); `input` goes to standard input.
  Result Run(const std::string& args, const std::string& input = "") {
    auto r = test::RunProgram(kexctl, test::SplitWords(args),
                              fs::exists(eaw()) ? eaw() : dir.path(), input);
    return Result{r.status, r.out, r.err};
  }
  test::TempDir dir;
  std::string kexctl;
};

}  // namespace kex
