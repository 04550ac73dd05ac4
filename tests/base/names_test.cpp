// Names: the code-page upper case, pattern lists and plain path components.
#include "base/names.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/test_support.h"

namespace kex {
namespace {

// Each semicolon-separated pattern must match the whole name with case ignored: "*.msn" takes
// "Mission.MSN" but not "a.msnx", "?" stands for exactly one character, and "*.*" also matches a
// name with no dot.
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

// Upper raises letters above 0x7F as well as ASCII, and leaves a byte with no upper form
// unchanged.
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
  // A control character would split a record line or hide in a path.
  const std::string controls[] = {
      "A-Evil\nG-Cloud textures", "a\rb", "tab\there", "bell\x07", "del\x7F",
      std::string("nul\0x", 5),   "\x1F"};
  for (const std::string& bad : controls) {
    EXPECT_FALSE(IsPlainComponent(bad)) << bad;
    EXPECT_THROW(PlainComponent(bad, "folder"), Refused) << bad;
  }
  // Bytes from 0x80 to 0xFF, and printable ASCII such as "~", space and the apostrophe, are all
  // allowed in a plain component.
  for (const char* good : {"C-Set One", "\xE9t\xE9 d'\xC9t\xE9", "x~\x80\xFF"})
    EXPECT_TRUE(IsPlainComponent(good)) << good;
  EXPECT_EQ(LastPart("C:\\games\\KEX\\A-One"), "A-One");
  // PlainComponent keeps only the last backslash-separated part, so "..\\..\\evil" gives "evil",
  // but refuses when that last part is itself "..".
  EXPECT_EQ(PlainComponent("..\\..\\evil", "name"), "evil");
  EXPECT_THROW(PlainComponent("dir\\..", "name"), Refused);
}

TEST(NamesTest, ARefusedNameIsShownOnOneLineWithItsControlCharactersSpelt) {
  const std::string text =
      test::ThrowsWith<Refused>([] { CheckPlainComponent("A-Evil\nG-Cloud textures", "folder"); },
                                {"folder \"A-Evil\\nG-Cloud textures\"", "control character"});
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  // Tab and CR are spelt \t and \r, other bytes below 0x20 and 0x7F as two hex digits, while bytes
  // above 0x7F and the backslash stay as they are.
  EXPECT_EQ(ShownName(std::string("a\tb\r\x01\x7F\0\xE9\\", 9)), "a\\tb\\r\\x01\\x7F\\x00\xE9\\");
  EXPECT_EQ(CheckPlainComponent("C-Set One", "folder"), "C-Set One");
}

}  // namespace
}  // namespace kex
