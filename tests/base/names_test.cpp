// Names: the code-page upper case, pattern lists and plain path components.
#include "base/names.h"

#include <gtest/gtest.h>

#include "base/errors.h"

namespace kex {
namespace {

TEST(NamesTest, PatternListsMatchWholeNamesWhateverTheCase) {
  struct Case {
    const char* patterns;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.msn;mypic", "Mission.MSN", true},
      {"*.msn;mypic", "MyPic", true},
      {"*.msn;mypic", "mypic.bmp", false},
      {"*.msn;mypic", "a.msnx", false},
      {"*.*", "noext", true},
      {"M*.gup;P*.gup", "p1.GUP", true},
      {"M*.gup;P*.gup", "x1.gup", false},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"*.dat", ".dat", true},
      {"*a*b*", "xxaxxbxx", true},
      {"*a*b", "xxaxxbxxa", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PatternList(c.patterns).Matches(c.name), c.match) << c.patterns << " " << c.name;
}

TEST(NamesTest, UpperCaseFollowsTheSingleByteCodePage) {
  EXPECT_EQ(Upper("hof.dat"), "HOF.DAT");
  EXPECT_EQ(Upper("\xE9t\xE9"), "\xC9T\xC9");  // été
  EXPECT_EQ(Upper("\xF7"), "\xF7");            // the division sign has no upper case
  EXPECT_TRUE(EqualsCi("Contents.Txt", "CONTENTS.TXT"));
  EXPECT_TRUE(EndsWithCi("x.Ldr", ".LDR"));
}

TEST(NamesTest, OnlyPlainComponentsAreTaken) {
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "../x"})
    EXPECT_FALSE(IsPlainComponent(bad)) << bad;
  EXPECT_TRUE(IsPlainComponent("C-Set One"));
  EXPECT_EQ(LastPart("C:\\games\\KEX\\A-One"), "A-One");
  EXPECT_EQ(PlainComponent("..\\..\\evil", "name"), "evil");
  EXPECT_THROW(PlainComponent("dir\\..", "name"), Refused);
}

}  // namespace
}  // namespace kex
