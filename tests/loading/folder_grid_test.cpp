// The folder grid's rules, driven through a fake session: what a click asks of the rest of the
// selector, and what the marks show when a move fails.
#include "loading/folder_grid.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "loading/move_files.h"
#include "support/test_support.h"

namespace kex {
namespace {

using Calls = std::vector<std::string>;

// Stands in for the file moves. Each call is recorded as a short string so that a test can compare
// a click's calls with a list. fail_in makes both the check and the load throw, and fail_out makes
// the unload throw a FileError.
class FakeMoves : public FolderMoves {
 public:
  void CheckMoveIn(const fs::path& folder, bool) override {
    calls.push_back("check " + folder.filename().string());
    if (fail_in) fail_in(folder);
  }
  void MoveIn(const fs::path& folder, bool m_flag) override {
    calls.push_back("in " + folder.filename().string() + (m_flag ? " m" : ""));
    if (fail_in) fail_in(folder);
  }
  void MoveOut(const fs::path& folder) override {
    calls.push_back("out " + folder.filename().string());
    if (fail_out) throw FileError("delete", folder.string(), "locked");
  }
  void AfterClick(const FolderClickDone& done) override {
    using Planes = FolderClickDone::Planes;
    // Encodes the FolderClickDone a click reports. For example, a swapped Complete Set gives
    // "after swapped", and a failed click gives "undone" plus any flags.
    std::string after = done.undone ? "undone" : "after";
    if (done.exe_folder_unloaded) after += " exe";
    if (done.set_swapped) after += " swapped";
    if (done.planes == Planes::kHidden) after += " frames off";
    if (done.planes == Planes::kCleared) after += " slots cleared";
    if (done.planes == Planes::kShown) after += " planes of " + done.plane_set.filename().string();
    calls.push_back(after);
  }

  Calls calls;
  std::function<void(const fs::path&)> fail_in;
  bool fail_out = false;
};

class FolderGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteBytes(kex() / "kex.ini",
                     "Complete Sets:C\r\nAircraft:A\r\nExe patches:E\r\nGraphics:G\r\nFMs:F\r\n"
                     "Missions:m\r\n");
    // Besides the kind folders, these include a nested F-Set/P-Spit, folders with no kind prefix,
    // and a Z folder whose kind kex.ini does not list. None of the last three may appear as rows.
    for (const char* name :
         {"C-One", "C-Two", "A-One", "A-Two", "E-Wide", "G-X", "G-Y", "F-Set/P-Spit", "F-Bare",
          "m-Camp", "Autoscripts", "Skinfolder", "Z-Unknown kind"})
      fs::create_directories(kex() / name);
    grid.Fill();
  }
  fs::path kex() const { return dir / "KEX"; }
  // Rows are numbered from 1; Loaded subtracts one to index rows(). A missing name fails the test
  // and gives row 0.
  int Row(const std::string& name) {
    auto row = grid.FindRow(name);
    EXPECT_TRUE(row) << name;
    return row.value_or(0);
  }
  bool Loaded(const std::string& name) { return grid.rows()[Row(name) - 1].loaded; }
  // Clicks and returns the calls that click made.
  Calls Click(const std::string& name) {
    // Cleared first, so the result holds only this click's calls.
    moves.calls.clear();
    grid.Unigrid_Click(Row(name));
    return moves.calls;
  }

  test::TempDir dir;
  // Declared after dir and before grid, because grid is built from state.state and moves.
  test::TestState state{dir / "EAW", kex()};
  FakeMoves moves;
  FolderGrid grid{state.state, moves};
};

TEST_F(FolderGridTest, FillsKindByKindAndHidesTheSelectorsOwnFolders) {
  std::vector<std::string> names;
  for (const auto& row : grid.rows()) names.push_back(row.name);
  // Rows follow the kind order in kex.ini (C, A, E, G, F, m), and within F, F-Bare comes before
  // F-Set. The nested P-Spit does not become a row.
  EXPECT_EQ(names, (std::vector<std::string>{"C-One", "C-Two", "A-One", "A-Two", "E-Wide", "G-X",
                                             "G-Y", "F-Bare", "F-Set", "m-Camp"}));
  EXPECT_EQ(grid.List10(), (std::vector<std::string>{"F-Bare", "F-Set"}));
  EXPECT_EQ(grid.List3().size(), 8u);
  EXPECT_TRUE(state.viewer.messages.empty());
}

TEST_F(FolderGridTest, EachClickAsksForItsMovesInOrder) {
  struct Step {
    const char* click;
    Calls calls;
    const char* said;  // what the status line shows after it
  };
  const Step steps[] = {
      {"A-One", {"in A-One", "after"}, "Loaded A-One"},
      // One folder per kind: the loaded one goes out first.
      {"A-Two",
       {"check A-Two", "out A-One", "in A-Two", "after"},
       "Loaded A-Two; unloaded A-One (one A folder at a time)"},
      {"G-X", {"in G-X", "after"}, "Loaded G-X"},
      {"G-Y", {"in G-Y", "after"}, "Loaded G-Y"},  // many of a kind
      {"m-Camp", {"in m-Camp m", "after"}, "Loaded m-Camp"},
      {"C-One", {"in C-One", "after"}, "Loaded C-One"},
      {"C-Two",
       {"check C-Two", "out C-One", "in C-Two", "after swapped"},
       "Loaded C-Two in place of C-One"},
      {"F-Set", {"in F-Set", "after planes of F-Set"}, "Loaded F-Set"},
      {"F-Bare",
       {"check F-Bare", "out F-Set", "in F-Bare", "after frames off"},
       "Loaded F-Bare; unloaded F-Set (one F folder at a time)"},
      {"F-Bare", {"out F-Bare", "after slots cleared"}, "Unloaded F-Bare"},
      {"E-Wide", {"in E-Wide", "after"}, "Loaded E-Wide"},
      {"E-Wide", {"out E-Wide", "after exe"}, "Unloaded E-Wide"},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(Click(s.click), s.calls) << s.click;
    EXPECT_EQ(grid.LastClickText(), s.said) << s.click;
  }
  for (const char* loaded : {"A-Two", "G-X", "G-Y", "m-Camp", "C-Two"})
    EXPECT_TRUE(Loaded(loaded)) << loaded;
  for (const char* unloaded : {"A-One", "C-One", "F-Set", "F-Bare", "E-Wide"})
    EXPECT_FALSE(Loaded(unloaded)) << unloaded;
}

TEST_F(FolderGridTest, AFailedClickIsUndoneAndTheMarksStayAsTheyWere) {
  // Refused before anything was copied: the row stays white, the refusal as it was.
  moves.fail_in = [](const fs::path& f) { throw Refused("bad patch in " + f.string()); };
  // With no A folder loaded there is no check call, so the throw comes from the load itself. The
  // Refused error passes through as it is.
  EXPECT_THROW(Click("A-One"), Refused);
  EXPECT_FALSE(Loaded("A-One"));
  // Stopped part way: the load is undone and says so.
  moves.fail_in = [](const fs::path&) { throw LoadStopped("disk full", {"a.3dz"}); };
  // A LoadStopped error comes back as a KexError that adds that the load was undone.
  test::ThrowsWith<KexError>([&] { Click("G-X"); }, {"disk full", "was undone"});
  EXPECT_FALSE(Loaded("G-X"));
  // A load that would be refused leaves the folder it was to replace loaded.
  moves.fail_in = nullptr;
  Click("A-Two");
  moves.fail_in = [](const fs::path& f) { throw Refused("bad patch in " + f.string()); };
  // ThrowsWith returns the message, which is the fake's own Refused text unchanged.
  EXPECT_EQ(test::ThrowsWith<Refused>([&] { Click("A-One"); }, {"A-One"}),
            "bad patch in " + (kex() / "A-One").string());
  // The refusal comes from the check, before out A-One, so A-Two is never unloaded and the click
  // reports only undone.
  EXPECT_EQ(moves.calls, (Calls{"check A-One", "undone"}));
  EXPECT_TRUE(Loaded("A-Two"));
  // An unload that fails is undone: the row stays green.
  moves.fail_in = nullptr;
  Click("G-X");
  moves.fail_out = true;
  // A failing unload of a G folder comes back as a KexError saying it was undone.
  test::ThrowsWith<KexError>([&] { Click("G-X"); }, {"was undone"});
  EXPECT_TRUE(Loaded("G-X"));
  EXPECT_EQ(grid.LastClickText(), "");  // an undone click did nothing to tell
}

TEST_F(FolderGridTest, KindTextNamesTheRowsKindAndHowManyMayBeLoaded) {
  // Row 0 and one past the last row are out of range and give empty text.
  const std::pair<int, const char*> cases[] = {
      {Row("C-One"), "Kind C: Complete Sets (one at a time)"},
      {Row("G-Y"), "Kind G: Graphics (several at once)"},
      {Row("m-Camp"), "Kind m: Missions (one at a time)"},
      {0, ""},
      {static_cast<int>(grid.rows().size()) + 1, ""},
  };
  for (const auto& [row, text] : cases) EXPECT_EQ(grid.KindText(row), text) << row;
  // SetKinds replaces the whole kind table, so a row whose kind is no longer listed loses its
  // text.
  grid.SetKinds({{"Aircraft", 'A'}});  // kex.ini no longer lists G
  EXPECT_EQ(grid.KindText(Row("G-Y")), "");
}

TEST_F(FolderGridTest, FollowsTheSessionsProtocol) {
  RestoredRecord restored;
  // A saved name with no matching row is dropped, as SaveTo shows.
  restored.names = {"G-Y", "F-Set", "Gone folder"};
  grid.RestoreFrom(restored);
  EXPECT_TRUE(Loaded("G-Y"));
  EXPECT_TRUE(moves.calls.empty());  // restoring copies nothing
  LoadedRecord record;
  grid.SaveTo(record);
  EXPECT_EQ(record.folders, (std::vector<std::string>{"G-Y", "F-Set"}));
  // F-Set is at index 1 of List10 ({F-Bare, F-Set}), so the selection is zero-based.
  EXPECT_EQ(grid.List10Selected(), 1);
  grid.Clear();
  for (const auto& row : grid.rows()) EXPECT_FALSE(row.loaded) << row.name;
}

TEST_F(FolderGridTest, AMissingKindsFileIsToldAndLeavesTheGridEmpty) {
  fs::remove(kex() / "kex.ini");
  grid.Fill();
  EXPECT_TRUE(grid.rows().empty());
  ASSERT_EQ(state.viewer.messages.size(), 1u);
  EXPECT_NE(state.viewer.messages[0].text.find("kex.ini"), std::string::npos);
}

TEST_F(FolderGridTest, DamagedLineEndsAndRepeatedKindsListEveryFolderOnce) {
  const std::vector<std::string> all = {"C-One", "C-Two", "A-One",  "A-Two", "E-Wide",
                                        "G-X",   "G-Y",   "F-Bare", "F-Set", "m-Camp"};
  // These variants use doubled CRs, trailing blanks with no final line end, bare CRs after a
  // three-byte prefix, and kinds listed twice. Each must give the same ten rows, each listed once.
  const char* kinds_files[] = {
      "Complete Sets:C\r\r\nAircraft:A\r\r\nExe patches:E\r\r\nGraphics:G\r\r\nFMs:F\r\r\n"
      "Missions:m\r\r\n",
      "Complete Sets:C \r\nAircraft:A\t\r\nExe patches:E\r\nGraphics:G \r\nFMs:F\r\nMissions:m ",
      "\xEF\xBB\xBF"
      "Complete Sets:C\rAircraft:A\rExe patches:E\rGraphics:G\rFMs:F\rMissions:m\r",
      "Complete Sets:C\r\nAircraft:A\r\nExe patches:E\r\nGraphics:G\r\nAircraft again:A\r\n"
      "FMs:F\r\nMissions:m\r\nGraphics:G\r\nFMs again:F\r\n",
  };
  for (const char* text : kinds_files) {
    test::WriteBytes(kex() / "kex.ini", text);
    grid.Fill();
    std::vector<std::string> names;
    for (const auto& row : grid.rows()) names.push_back(row.name);
    EXPECT_EQ(names, all) << text;
    EXPECT_EQ(grid.List10(), (std::vector<std::string>{"F-Bare", "F-Set"})) << text;
  }
}

}  // namespace
}  // namespace kex
