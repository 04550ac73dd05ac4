// The Magic Number's pure rules: building, the clipboard shapes, the fields.
#include "online/magic_number.h"

#include <gtest/gtest.h>

namespace kex {
namespace {

// Trace of the second case: MISN 01020304, then GUP 0042, then KC 03, then the season letter,
// where 2 gives W. An all-zero MISN code or an empty GUP leaves its part out.
TEST(MagicNumber, BuildPacksTheFieldsThatArePresent) {
  struct Case {
    const char *misn, *gup, *kc;
    int season;
    const char* number;
  } cases[] = {
      {"00000000", "0042", "03", 2, "004203W"},          // GUP only
      {"01020304", "0042", "03", 2, "01020304004203W"},  // AIs and GUP
      {"01020304", "", "00", 1, "0102030400S"},          // AIs only
      {"00000000", "", "00", 0, "00I"},                  // nothing chosen
      {"00000000", "", "07", 3, "07D"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildMagicNumber(c.misn, c.gup, c.kc, c.season), c.number) << c.number;
  // No season gives I, as season 0 does, and kNoMisnCode leaves the MISN part out.
  EXPECT_EQ(BuildMagicNumber(kNoMisnCode, "0001", "00", std::nullopt), "000100I");
}

// Only texts of 4, 5, 6, 7, 12 or 14 characters yield a GUP code; lengths 0, 3, 11 and 17 yield
// nothing.
TEST(MagicNumber, GupCodeComesFromTheCodeBoxByLength) {
  struct Case {
    const char *text8, *gup;
  } cases[] = {
      {"0042", "0042"},   {"0042S", "0042"},  // as the record keeps a GUP code
      {"004203", "0042"}, {"004203W", "0042"}, {"010203040042", "0042"}, {"01020304004203", "0042"},
      {"", ""},           {"03W", ""},         {"0102030403W", ""},      {"12345678901234567", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GupCodeOfCodeBox(c.text8), c.gup) << c.text8;
}

// The watched shape and the applied shape differ: 03W may be applied but is not watched for, while
// 0042031 is watched for even though its last character is no season letter.
TEST(MagicNumber, ShapesOfTheClipboardAndOfAnAppliedNumber) {
  struct Case {
    const char* text;
    bool watch, apply;
  } cases[] = {
      {"004203W", true, true},    {"01020304004203W", true, true}, {"0102030403S", true, true},
      {"03W", false, true},       {"0042031", true, false},  // the watch does not look at the last
                                                             // character
      {"00420a3W", false, false}, {"004203", false, false},        {"", false, false},
      {"0042 03W", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LooksLikeMagicNumber(c.text), c.watch) << c.text;
    EXPECT_EQ(IsMagicNumber(c.text), c.apply) << c.text;
  }
}

TEST(MagicNumber, FieldsOfANumber) {
  EXPECT_EQ(KcNumberOf("004203W"), 3);
  EXPECT_EQ(KcNumberOf("00I"), 0);
  // The KC number is the two digits before the season letter, here 30.
  EXPECT_EQ(KcNumberOf("01020304004230D"), 30);
  EXPECT_EQ(SeasonOfLetter('W'), 2);
  // Season letters are case-sensitive.
  EXPECT_EQ(SeasonOfLetter('w'), std::nullopt);
  EXPECT_EQ(SeasonLetter(std::nullopt), "I");
}

}  // namespace
}  // namespace kex
