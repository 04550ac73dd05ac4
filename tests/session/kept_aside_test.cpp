// Nothing of the player's is lost: the game's own files that folders and skins write over come
// back, clean-ups move loose files aside, and Reset All gives the game as it was before the
// first start.
#include "loading/kept_aside.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <utility>

#include "base/names.h"
#include "session/session_fixture.h"
#include "settings/ini_writer.h"

namespace kex {
namespace {

class KeptAsideTest : public SelectorTest {
 protected:
  // A folder of the library carrying `files` (relative name -> bytes).
  void Folder(const std::string& name, const std::map<std::string, std::string>& files) {
    for (const auto& [file, data] : files) test::WriteBytes(kex() / name / file, data);
  }
  fs::path Kept(const std::string& place, const std::string& name) {
    return kex() / kKeptAsideFolder / kOriginalsFolder / place / name;
  }
  // Every entry under the game directory, folders too, but the selector's small records.
  std::set<std::string> GameEntries() {
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(eaw())) {
      std::string name = entry.path().lexically_relative(eaw()).generic_string();
      if (name != "LastKEXDir" && name != "LDRsLoaded.txt" && name != "kexselector.lock")
        entries.insert(name);
    }
    return entries;
  }
  // The dated folders of loose files moved aside.
  std::vector<std::string> MovedFolders() {
    std::vector<std::string> moved;
    if (IsFolder(kex() / kKeptAsideFolder))
      for (const auto& name : ListFolders(kex() / kKeptAsideFolder))
        if (name.rfind("Moved ", 0) == 0) moved.push_back(name);
    return moved;
  }
  // The demo's set and flight-model set loaded, and a plane folder switched into its slot:
  // the switch writes its flight file sp09.flt into the game.
  void LoadAndSwitch(Selector& s) {
    Click(s, "C-Set One");
    Click(s, "F-Alternative FMs");
    s.slot_grid().set_current_row(s.slot_grid().FindRow("P-11 Spitfire Vb").value_or(0));
    s.slot_grid().G1_KeyPress(13);
    ASSERT_TRUE(fs::exists(eaw() / "sp09.flt"));
  }
};

// The game's own files an add-on carries, at the top level, in Savedata and in Music.
const std::map<std::string, std::string> kGameFiles = {
    {"sound.cat", "addon sound"}, {"eawdata.cat", "addon data"}, {"KC", "addon kc"},
    {"Music.ini", "addon music"}, {"NEB.exe", "addon neb"},      {"HOF.DAT", "addon hof"},
    {"dsg.ico", "addon icon"},    {"own.msn", "addon mission"},  {"theme.bgm", "addon theme"}};

TEST_F(KeptAsideTest, GameFilesAFolderWritesOverComeBackOnUnloadAndOnResetAll) {
  test::WriteBytes(eaw() / "Savedata" / "own.msn", "the game's mission");
  test::WriteBytes(eaw() / "Music" / "theme.bgm", "the game's theme");
  Folder("G-Game files", kGameFiles);
  auto before = Snapshot(eaw());
  auto s = Start();
  auto started = Snapshot(eaw());
  Click(*s, "G-Game files");
  EXPECT_EQ(test::ReadBytes(eaw() / "sound.cat"), "addon sound");
  EXPECT_EQ(test::ReadBytes(eaw() / "Savedata" / "own.msn"), "addon mission");
  EXPECT_EQ(test::ReadBytes(Kept("Top", "sound.cat")), before["sound.cat"]);
  EXPECT_EQ(test::ReadBytes(Kept("Music", "theme.bgm")), "the game's theme");
  Click(*s, "G-Game files");
  auto unloaded = Snapshot(eaw());
  unloaded.erase("eaw.ini");  // rebuilt from the settings after every click
  started.erase("eaw.ini");
  EXPECT_EQ(Differences(unloaded, started), std::vector<std::string>{});

  Click(*s, "G-Game files");
  s->Command1_Click();
  auto after = Snapshot(eaw());
  for (const char* own : {"LastKEXDir", "LDRsLoaded.txt", "kexselector.lock"}) after.erase(own);
  EXPECT_EQ(Differences(after, before), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_empty(kex() / kKeptAsideFolder / kOriginalsFolder / "Top"));
}

TEST_F(KeptAsideTest, AGameFileTwoFoldersCarryGoesBackToTheGamesOwnOnlyWhenBothAreGone) {
  Folder("G-One", {{"sound.cat", "one"}});
  Folder("N-Two", {{"sound.cat", "two"}});
  std::string own = test::ReadBytes(eaw() / "sound.cat");
  auto s = Start();
  Click(*s, "G-One");
  Click(*s, "N-Two");
  Click(*s, "G-One");
  EXPECT_EQ(test::ReadBytes(eaw() / "sound.cat"), "two");
  Click(*s, "N-Two");
  EXPECT_EQ(test::ReadBytes(eaw() / "sound.cat"), own);
}

TEST_F(KeptAsideTest, ALoadThatFailsAroundAGameFileLeavesTheGamesOwnInPlace) {
  Folder("G-Game files", {{"sound.cat", "addon sound"}});
  std::string own = test::ReadBytes(eaw() / "sound.cat");
  auto s = Start();
  struct Case {
    FsOp op;  // on sound.cat: keeping it aside fails, or the copy after it
    const char* name;
  };
  for (const Case& c : {Case{FsOp::kRename, "keeping it aside"}, Case{FsOp::kCopyMidway, "copy"}}) {
    {
      test::ScopedFault full(c.op, "sound.cat", std::errc::no_space_on_device);
      test::ThrowsWith<KexError>([&] { Click(*s, "G-Game files"); }, {"sound.cat"});
    }
    EXPECT_EQ(test::ReadBytes(eaw() / "sound.cat"), own) << c.name;
    EXPECT_FALSE(Loaded(*s, "G-Game files")) << c.name;
  }
  Click(*s, "G-Game files");
  Click(*s, "G-Game files");
  EXPECT_EQ(test::ReadBytes(eaw() / "sound.cat"), own);
}

TEST_F(KeptAsideTest, ASkinNeverTouchesEawExeAndGivesBackWhatItWroteOver) {
  std::string exe = test::ReadBytes(eaw() / "eaw.exe");
  std::string own = test::ReadBytes(eaw() / "sound.cat");
  const std::string skin = "A-11 Spitfire IX invasion stripes";
  test::WriteBytes(kex() / "Skinfolder" / skin / "eaw.exe", "not a program");
  test::WriteBytes(kex() / "Skinfolder" / skin / "sound.cat", "skin sound");
  auto s = Start();
  int row = s->skins().FindRow(skin).value_or(0);
  s->skins().SK1_DblClick(row);
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), exe);
  EXPECT_EQ(test::ReadBytes(eaw() / "sound.cat"), "skin sound");
  s->skins().SK1_DblClick(row);
  EXPECT_EQ(test::ReadBytes(eaw() / "eaw.exe"), exe);
  EXPECT_EQ(test::ReadBytes(eaw() / "sound.cat"), own);
}

TEST_F(KeptAsideTest, TheFirstStartMovesLooseFilesAsideAndSaysWhere) {
  for (const char* name : {"My notes.txt", "README.TXT", "campaign.dat", "mymod.3dz"})
    test::WriteBytes(eaw() / name, std::string("mine: ") + name);
  auto s = Start();
  fs::path moved;
  for (const auto& entry : fs::directory_iterator(kex() / kKeptAsideFolder))
    if (NameOf(entry.path()).rfind("Moved ", 0) == 0) moved = entry.path();
  ASSERT_FALSE(moved.empty());
  for (const char* name : {"My notes.txt", "README.TXT", "campaign.dat", "mymod.3dz"}) {
    EXPECT_FALSE(fs::exists(eaw() / name)) << name;
    EXPECT_EQ(test::ReadBytes(moved / name), std::string("mine: ") + name);
  }
  ASSERT_FALSE(viewer.messages.empty());
  EXPECT_NE(viewer.messages.back().text.find("4 loose files"), std::string::npos);
  EXPECT_NE(viewer.messages.back().text.find(moved.string()), std::string::npos);
  EXPECT_FALSE(s->Unigrid().FindRow(kKeptAsideFolder));  // never listed as an add-on folder
}

// "Kept aside", or a folder in it, that is a link leads outside the library: the start refuses,
// naming it, a load never keeps a game file there, and nothing anywhere changes.
TEST_F(KeptAsideTest, AKeptAsideFolderThatIsALinkIsNeverWrittenThrough) {
  Folder("G-Game files", {{"sound.cat", "addon sound"}});
  fs::create_directories(dir / "outside");
  for (const std::string linked : {"Kept aside", "Kept aside/Game originals"}) {
    SCOPED_TRACE(linked);
    auto s = Start();  // started while it is a folder of the library
    fs::remove_all(kex() / kKeptAsideFolder);
    fs::create_directories((kex() / linked).parent_path());
    std::error_code no_links;
    fs::create_directory_symlink(dir / "outside", kex() / linked, no_links);
    if (no_links) GTEST_SKIP() << "no symbolic links here";
    const auto before = Snapshot(dir.path());
    const std::string named = fs::path(linked).filename().string() + "\" of the library is a link";
    test::ThrowsWith<KexError>([&] { Click(*s, "G-Game files"); }, {named, "outside the library"});
    s.reset();
    test::ThrowsWith<Refused>([&] { Start(); },
                              {named, "outside the library", "Nothing was changed"});
    EXPECT_EQ(Differences(Snapshot(dir.path()), before), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_empty(dir / "outside"));
    fs::remove(kex() / linked);
  }
}

// A file read whole has a limit, a file only copied has none: an add-on file larger than any
// file the selector reads loads, and the game's own file of its size is kept aside and comes
// back as any other.
TEST_F(KeptAsideTest, AnAddOnFileLargerThanAnyFileReadWholeLoadsAndUnloads) {
  const std::uintmax_t size = kBinaryFileLimit + 1;
  auto begins = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string start(6, '\0');
    in.read(&start[0], 6);
    return start;
  };
  for (const auto& [file, data] :
       {std::pair<fs::path, std::string>{eaw() / "terrain.cat", "own..."},
        {kex() / "G-Big" / "terrain.cat", "add-on"}}) {
    test::WriteBytes(file, data);
    fs::resize_file(file, size);
  }
  auto s = Start();
  Click(*s, "G-Big");
  ASSERT_TRUE(Loaded(*s, "G-Big"));
  EXPECT_EQ(begins(eaw() / "terrain.cat"), "add-on");
  EXPECT_EQ(fs::file_size(eaw() / "terrain.cat"), size);
  EXPECT_EQ(begins(Kept("Top", "terrain.cat")), "own...");
  Click(*s, "G-Big");
  EXPECT_EQ(begins(eaw() / "terrain.cat"), "own...");
  EXPECT_EQ(fs::file_size(eaw() / "terrain.cat"), size);
}

TEST_F(KeptAsideTest, ResetAllGivesTheGameAsItWasBeforeTheFirstStart) {
  // The game's own cheat-check byte, and add-ons that bring files no clean-up pattern matches.
  std::string cdf = test::ReadBytes(eaw() / "flt.cdf");
  ASSERT_GT(cdf.size(), kFltCdfCheatOffset);
  cdf[kFltCdfCheatOffset] = 0x34;
  test::WriteBytes(eaw() / "flt.cdf", cdf);
  Folder("N-Lots of sounds", {{"snd0001.wav", "a"}, {"snd0002.wav", "b"}, {"x.msn", "m"}});
  test::WriteBytes(eaw() / "loose.txt", "mine");
  auto before = Snapshot(eaw());
  before.erase("loose.txt");  // moved aside at the first start
  auto s = Start();
  for (const auto& row : s->Unigrid().rows())
    if (row.name.rfind("C-Set Two", 0) != 0) Click(*s, row.name);
  s->skins().SK1_DblClick(s->skins().FindRow("A-11 Spitfire IX invasion stripes").value_or(0));
  std::string folders = std::to_string(s->Unigrid().LoadedInOrder().size()) + " folders";
  EXPECT_NE(s->ResetAllQuestion().find("unloads " + folders + " and 1 skin"), std::string::npos)
      << s->ResetAllQuestion();
  s->Command1_Click();
  auto after = Snapshot(eaw());
  for (const char* own : {"LastKEXDir", "LDRsLoaded.txt", "kexselector.lock"}) after.erase(own);
  EXPECT_EQ(Differences(after, before), std::vector<std::string>{});
  EXPECT_NE(s->LastResetText().find("unloaded " + folders + " and 1 skin"), std::string::npos)
      << s->LastResetText();
}

TEST_F(KeptAsideTest, ALooseFileThatCannotBeMovedLeavesNoEmptyDatedFolder) {
  test::WriteBytes(eaw() / "mine.txt", "the player's");
  test::ScopedFault held(FsOp::kRename, "mine.txt", std::errc::permission_denied);
  auto s = Start();
  EXPECT_TRUE(fs::exists(eaw() / "mine.txt"));
  EXPECT_EQ(MovedFolders(), std::vector<std::string>{});
  ASSERT_FALSE(viewer.messages.empty());
  EXPECT_NE(viewer.messages.back().text.find("mine.txt"), std::string::npos);
}

TEST_F(KeptAsideTest, ResetAllLeavesNoFolderOfTheSelectorsAndNoDatedFolderForTheSwitchesFiles) {
  const auto before = GameEntries();
  auto s = Start();
  LoadAndSwitch(*s);
  s->Command1_Click();
  std::vector<std::string> left;
  for (const auto& name : GameEntries())
    if (!before.count(name)) left.push_back(name);
  EXPECT_EQ(left, std::vector<std::string>{});  // no empty KEXHexDumps, no flight file
  // The switch's flight file is a copy of the plane folder's, not a loose file of the player's.
  EXPECT_EQ(MovedFolders(), std::vector<std::string>{});
  EXPECT_EQ(s->LastResetText().find("loose"), std::string::npos) << s->LastResetText();
}

TEST_F(KeptAsideTest, AStartThatCleansTheGameMovesOnlyWhatTheLoadedStateDoesNotExplain) {
  auto s = Start();
  LoadAndSwitch(*s);
  s.reset();
  // A LastKEXDir without a line: the start takes this library as new and cleans the game.
  test::WriteBytes(eaw() / "LastKEXDir", "");
  test::WriteBytes(eaw() / "mine.txt", "the player's");
  const auto game = Snapshot(eaw());
  auto again = Start();
  auto after = Snapshot(eaw());
  after.erase("LastKEXDir");
  std::vector<std::string> gone;
  for (const auto& [name, bytes] : game)
    if (name != "LastKEXDir" && !after.count(name)) gone.push_back(name);
  EXPECT_EQ(gone, std::vector<std::string>{"mine.txt"});
  ASSERT_EQ(MovedFolders().size(), 1u);
  EXPECT_TRUE(Loaded(*again, "C-Set One"));
  // Nothing left to move: the next such start makes no dated folder.
  test::WriteBytes(eaw() / "LastKEXDir", "");
  again.reset();
  again = Start();
  EXPECT_EQ(MovedFolders().size(), 1u);
  EXPECT_TRUE(fs::exists(eaw() / "sp09.flt"));
}

}  // namespace
}  // namespace kex
