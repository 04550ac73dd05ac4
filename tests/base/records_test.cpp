// The record formats: kex.ini kinds and FoldersLoaded.txt.
#include "base/records.h"

#include <gtest/gtest.h>

#include "base/text_lines.h"

namespace kex {
namespace {

// Blank lines give no kind, a line without a colon gets an empty description, "a:b:X" cuts at the
// first colon, and at most 256 kinds are kept, so 300 lines give 256.
TEST(RecordsTest, KindsTakeTheTextBeforeTheColonAndTheLastCharacter) {
  auto kinds = ParseKexIni({"Complete Sets:C", "", "no colon m", "a:b:X"});
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds[0].description, "Complete Sets");
  EXPECT_EQ(kinds[0].code, 'C');
  EXPECT_EQ(kinds[1].description, "");
  EXPECT_EQ(kinds[1].code, 'm');
  EXPECT_EQ(kinds[2].description, "a");
  std::vector<std::string> many(300, "k:Z");
  EXPECT_EQ(ParseKexIni(many).size(), 256u);
}

// Trailing spaces and tabs are trimmed before the last character is taken, and a line of blanks
// only gives no kind.
TEST(RecordsTest, BlanksAfterTheKindLetterAreIgnored) {
  auto kinds = ParseKexIni({"Complete Sets:C ", "Graphics:G\t \t", "   "});
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_EQ(kinds[0].code, 'C');
  EXPECT_EQ(kinds[1].code, 'G');
  EXPECT_EQ(kinds[1].description, "Graphics");
}

TEST(RecordsTest, FoldersLoadedIsWrittenItemByItem) {
  struct Case {
    LoadedRecord record;
    const char* text;
  };
  LoadedRecord two;
  two.folders = {"A-One", "G-Two"};
  LoadedRecord world;
  world.folders = {"A-One"};
  world.world_text = "004203";
  world.world_option = 2;
  world.ei = true;
  LoadedRecord ends_with_letter;
  ends_with_letter.world_text = "004203W";
  ends_with_letter.world_option = 2;
  LoadedRecord zero;
  zero.world_text = "0000";
  LoadedRecord other_season;  // a pasted number whose season Option7 no longer shows
  other_season.world_text = "004203W";
  other_season.world_option = 0;
  LoadedRecord no_option;
  no_option.world_text = "0042";
  no_option.world_option = -1;
  LoadedRecord folder_like;  // never a world line, whatever the code box holds
  folder_like.folders = {"1-Tools"};
  folder_like.world_text = "1-Tools";
  // A world line replaces the closing empty line, and "EI" follows it only when ei is set. Option
  // 0 ends the number with "I" and option 2 with "W", replacing any letter already there, while -1
  // adds none. "0000" counts as no number.
  const Case cases[] = {
      {LoadedRecord{}, "\r\n"},          {other_season, "004203I\r\n"},
      {no_option, "0042\r\n"},           {folder_like, "1-Tools\r\n\r\n"},
      {two, "A-One\r\nG-Two\r\n\r\n"},   {world, "A-One\r\n004203W\r\nEI\r\n"},
      {ends_with_letter, "004203W\r\n"}, {zero, "\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildFoldersLoaded(c.record), c.text);
}

// Blank lines are dropped from names, "EI" sets ei and is not a name, and the trailing "W" gives
// option 2.
TEST(RecordsTest, FoldersLoadedIsReadBackWithTheWorldLineAndEI) {
  auto r = ParseFoldersLoaded({"A-One", "", "004203W", "EI", "G-Two"}, {"A-One", "G-Two"});
  EXPECT_EQ(r.names, (std::vector<std::string>{"A-One", "004203W", "G-Two"}));
  EXPECT_TRUE(r.ei);
  EXPECT_EQ(r.world_line, "004203W");
  EXPECT_EQ(r.world_option, 2);
}

TEST(RecordsTest, OnlyAWorldLineOfTheWrittenFormThatNamesNoFolderIsOne) {
  struct Case {
    const char* line;
    const char* world_line;  // "" when the line is no world line
    int option;
  };
  // Only digits with at most one capital season letter count, and "7D" gives option 3. "42 S",
  // "42s", "004203WI" and "0000I" are refused, as is "42", which names a grid folder.
  const Case cases[] = {
      {"004203W", "004203W", 2}, {"0042", "0042", -1}, {"7D", "7D", 3},   {"1-Tools", "", -1},
      {"1-ToolsI", "", -1},      {"004203WI", "", -1}, {"0000I", "", -1}, {"42 S", "", -1},
      {"42s", "", -1},           {"42", "", -1},  // a folder of the grid
  };
  for (const auto& c : cases) {
    auto r = ParseFoldersLoaded({"1-Tools", c.line}, {"1-Tools", "42", "G-Two"});
    EXPECT_EQ(r.world_line, c.world_line) << c.line;
    EXPECT_EQ(r.world_option, c.option) << c.line;
    EXPECT_EQ(r.names.back(), c.line) << "every line is carried";
  }
}

// Written, split and parsed against the grid, the folder list gives no world line. So the code box
// stays empty, and a second save writes the same text.
TEST(RecordsTest, AFolderNamedLikeANumberSurvivesASaveAndARestart) {
  LoadedRecord saved;
  saved.folders = {"1-Tools", "G-Two"};
  const std::vector<std::string> grid = {"1-Tools", "G-Two"};
  auto restored = ParseFoldersLoaded(SplitLines(BuildFoldersLoaded(saved)), grid);
  EXPECT_EQ(restored.world_line, "");
  LoadedRecord again = saved;
  again.world_text = restored.world_line;  // the code box as start-up fills it
  EXPECT_EQ(BuildFoldersLoaded(again), "1-Tools\r\nG-Two\r\n\r\n");
}

}  // namespace
}  // namespace kex
