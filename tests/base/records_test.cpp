// The record formats: kex.ini kinds and FoldersLoaded.txt.
#include "base/records.h"

#include <gtest/gtest.h>

namespace kex {
namespace {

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
  const Case cases[] = {
      {LoadedRecord{}, "\r\n"},
      {two, "A-One\r\nG-Two\r\n\r\n"},
      {world, "A-One\r\n004203W\r\nEI\r\n"},
      {ends_with_letter, "004203W\r\n"},
      {zero, "\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildFoldersLoaded(c.record), c.text);
}

TEST(RecordsTest, FoldersLoadedIsReadBackWithTheWorldLineAndEI) {
  auto r = ParseFoldersLoaded({"A-One", "", "004203W", "EI", "G-Two"});
  EXPECT_EQ(r.names, (std::vector<std::string>{"A-One", "004203W", "G-Two"}));
  EXPECT_TRUE(r.ei);
  EXPECT_EQ(r.world_line, "004203W");
  EXPECT_EQ(r.world_option, 2);
}

}  // namespace
}  // namespace kex
