#pragma once
// A session on fresh demo directories, started as the programs start it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/text_lines.h"
#include "demo/demo.h"
#include "session/selector.h"
#include "session/startup.h"
#include "support/test_support.h"

namespace kex {

class SelectorTest : public ::testing::Test {
 protected:
  void SetUp() override { demo::MakeDemo(dir.path()); }
  fs::path eaw() const { return dir / "EAW"; }
  fs::path kex() const { return dir / "KEX"; }

  std::unique_ptr<Selector> Start() { return StartSession(eaw(), kex(), viewer); }
  int Row(Selector& s, const std::string& name) {
    auto row = s.Unigrid().FindRow(name);
    EXPECT_TRUE(row) << name;
    return row.value_or(0);
  }
  void Click(Selector& s, const std::string& name) { s.Unigrid().Unigrid_Click(Row(s, name)); }
  bool Loaded(Selector& s, const std::string& name) {
    return s.Unigrid().rows()[Row(s, name) - 1].loaded;
  }
  std::vector<std::string> Record() { return ReadLines(kex() / "FoldersLoaded.txt"); }

  test::TempDir dir;
  test::RecordingViewer viewer;
};

}  // namespace kex
