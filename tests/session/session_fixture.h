#pragma once
// A session on fresh demo directories, started as the programs start it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/text_lines.h"
#include "demo/demo.h"
#include "session/selector.h"
#include "session/startup.h"
#include "support/test_support.h"

namespace kex {

/// Every file under `root` by its path relative to it, with its bytes; the selector's lock
/// file left out.
inline std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().filename() != "kexselector.lock")
      files[entry.path().lexically_relative(root).generic_string()] = test::ReadBytes(entry.path());
  return files;
}

/// The names whose bytes differ between two snapshots, or that only one holds.
inline std::vector<std::string> Differences(const std::map<std::string, std::string>& a,
                                            const std::map<std::string, std::string>& b) {
  std::vector<std::string> names;
  for (const auto& [name, data] : a)
    if (!b.count(name) || b.at(name) != data) names.push_back(name);
  for (const auto& [name, data] : b)
    if (!a.count(name)) names.push_back(name + " (new)");
  return names;
}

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
