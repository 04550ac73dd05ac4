// The music sets of the game directory and the help browser's links.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/text_lines.h"
#include "extras/links.h"
#include "extras/music_sets.h"
#include "support/test_support.h"

namespace kex {
namespace {

// Each test builds a game directory of music folders. Each folder's track.wav holds that folder's
// own name, so after a switch its content shows which set a folder now holds.
class MusicSetsTest : public ::testing::Test {
 protected:
  // The first line of Music.ini names the active set, which lives in the folder Music; the other
  // lines name the sets kept under their own names. ListMusicSets must run before List4 or
  // List4_Click.
  void Make(const std::vector<std::string>& ini, const std::vector<std::string>& folders) {
    MakeFolder(eaw());
    MakeFolder(dir / "KEX");  // a switch keeps its journal there
    WriteLines(eaw() / "Music.ini", ini);
    for (const auto& f : folders) test::WriteBytes(eaw() / f / "track.wav", f);
    sets.ListMusicSets();
  }
  std::string Track(const std::string& folder) {
    return test::ReadBytes(eaw() / folder / "track.wav");
  }
  fs::path eaw() const { return dir / "EAW"; }
  test::TempDir dir;
  // Members are built in declaration order: dir before t, and t before sets, which takes t.state.
  test::TestState t{dir / "EAW", dir / "KEX"};
  MusicSets sets{t.state};
};

TEST_F(MusicSetsTest, ASwitchGivesTheActiveSetItsNameBack) {
  Make({"Classic", "Modern", "Quiet"}, {"Music", "Modern", "Quiet"});
  EXPECT_EQ(sets.List4(), (std::vector<std::string>{"Modern", "Quiet"}));
  EXPECT_EQ(sets.Label11(), "Classic");
  // Choosing Quiet renames Music to Classic, giving the active set its name back, and then renames
  // Quiet to Music.
  sets.List4_Click("Quiet");
  EXPECT_EQ(Track("Classic"), "Music");
  EXPECT_EQ(Track("Music"), "Quiet");
  EXPECT_FALSE(IsFolder(eaw() / "Quiet"));
  EXPECT_EQ(sets.List4(), (std::vector<std::string>{"Classic", "Modern"}));
  EXPECT_EQ(sets.Label11(), "Quiet");
}

TEST_F(MusicSetsTest, EveryLineIsListedAlsoBeyondTheEleventh) {
  std::vector<std::string> names, folders = {"Music"};
  // There are fourteen names: Set 0 is active in Music, and Sets 1 to 13 have their own folders,
  // so all thirteen are listed.
  for (int i = 0; i < 14; ++i) names.push_back("Set " + std::to_string(i));
  folders.insert(folders.end(), names.begin() + 1, names.end());
  Make(names, folders);
  EXPECT_EQ(sets.List4().size(), 13u);
  EXPECT_EQ(sets.Label11(), "Set 0");
  sets.List4_Click("Set 13");
  EXPECT_EQ(sets.Label11(), "Set 13");
}

TEST_F(MusicSetsTest, RefusalsRenameNothing) {
  struct Case {
    std::vector<std::string> ini, folders;
    std::string choice, says;
    std::string exe_folder;  // a folder that holds an eaw.exe
  } cases[] = {
      {{"Modern", "Quiet"}, {"Music", "Modern", "Quiet"}, "Quiet", "no active music set", ""},
      {{"Classic", "Modern"}, {"Music", "Modern"}, "Jazz", "not one of", ""},
      {{"Classic", "Modern", "..\\up"}, {"Music", "Modern"}, "..\\up", "not one of", ""},
      {{"Classic", "Modern"}, {"Modern"}, "Modern", "no \"Music\" folder", ""},
      // The game's own folders and game directories are no music sets, whatever Music.ini says.
      {{"Classic", "savedata"}, {"Music", "savedata"}, "savedata", "the game's own folders", ""},
      {{"Classic", "Autoscripts"}, {"Music", "Autoscripts"}, "Autoscripts", "own folders", ""},
      {{"GUPS", "Modern"}, {"Music", "Modern"}, "Modern", "\"GUPS\" is one of the game's own", ""},
      {{"Classic", "Old EAW"}, {"Music", "Old EAW"}, "Old EAW", "holds eaw.exe", "Old EAW"},
  };
  // Each case gets its own temporary game, so one refusal cannot affect the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    test::TempDir d;
    test::TestState st{d / "EAW", d / "KEX"};
    MusicSets m{st.state};
    MakeFolder(d / "EAW");
    WriteLines(d / "EAW" / "Music.ini", c.ini);
    for (const auto& f : c.folders) test::WriteBytes(d / "EAW" / f / "track.wav", f);
    if (!c.exe_folder.empty()) test::WriteBytes(d / "EAW" / c.exe_folder / "EAW.EXE", "exe");
    m.ListMusicSets();
    // The message must contain both the reason and "nothing was renamed". Afterwards every track
    // still holds its own folder's name and no folder was added.
    test::ThrowsWith<Refused>([&] { m.List4_Click(c.choice); }, {c.says, "nothing was renamed"});
    for (const auto& f : c.folders) EXPECT_EQ(test::ReadBytes(d / "EAW" / f / "track.wav"), f);
    EXPECT_EQ(ListFolders(d / "EAW").size(), c.folders.size());
  }
  // A set listed when the list was read but gone since.
  Make({"Classic", "Modern"}, {"Music", "Modern"});
  // The set was listed before its folder was removed, so the choice is refused when it is made,
  // not when the list is read.
  fs::remove_all(eaw() / "Modern");
  test::ThrowsWith<Refused>([&] { sets.List4_Click("Modern"); }, {"missing"});
  EXPECT_EQ(Track("Music"), "Music");
}

TEST_F(MusicSetsTest, AFailedSecondRenameKeepsTheActiveSet) {
  Make({"Classic", "Modern"}, {"Music", "Modern"});
  {
    // The rename fault is set up to make the second rename fail with permission denied.
    test::ScopedFault fault(FsOp::kRename, "", std::errc::permission_denied, 2);
    EXPECT_THROW(sets.List4_Click("Modern"), FileError);
  }
  // The first rename has been undone: Music is back in place and no Classic folder is left.
  EXPECT_EQ(Track("Music"), "Music");
  EXPECT_EQ(Track("Modern"), "Modern");
  EXPECT_FALSE(IsFolder(eaw() / "Classic"));
}

TEST(Links, HelpFileFirstThenThePairsOfLinksTxt) {
  test::TempDir dir;
  // With no links.txt, only the help file link, with its fixed title, is listed.
  auto links = ReadLinks(dir.path());
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].title, "Help file for this program!");
  EXPECT_EQ(links[0].target, (dir / "helpfile.txt").string());

  test::WriteBytes(dir / "links.txt", "");
  EXPECT_EQ(ReadLinks(dir.path()).size(), 1u);

  // An odd last line becomes a title with an empty target.
  WriteLines(dir / "links.txt", {"Forum", "https://example.org", "Odd one"});
  links = ReadLinks(dir.path());
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[1].target, "https://example.org");
  EXPECT_EQ(links[2].title, "Odd one");
  EXPECT_EQ(links[2].target, "");

  std::vector<std::string> many;
  // 60 pairs plus the help file make 61 links.
  for (int i = 0; i < 60; ++i) many.insert(many.end(), {"T" + std::to_string(i), "U"});
  WriteLines(dir / "links.txt", many);
  links = ReadLinks(dir.path());
  ASSERT_EQ(links.size(), 61u);  // every link is listed, beyond the fiftieth too
  EXPECT_EQ(links[60].title, "T59");
}

}  // namespace
}  // namespace kex
