/*
 * Checks CheckMisnCodeDigits: exactly eight decimal digits pass, all zeros included; shorter,
 * longer, empty, signed, spaced or lettered codes throw Refused naming the code and the
 * eight-digit rule.
 */
#include "online/misn_maker.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/test_support.h"

namespace kex {
namespace {

TEST(MisnCode, OnlyEightDigitsPass) {
  struct Case {
    const char* code;
    bool valid;
  } cases[] = {{"01020304", true},  {"00000000", true},  {"0102030", false},  {"010203040", false},
               {"01x20304", false}, {"0102 304", false}, {"-1020304", false}, {"", false}};
  for (const Case& c : cases) {
    if (c.valid)
      EXPECT_NO_THROW(CheckMisnCodeDigits(c.code)) << c.code;
    else
      test::ThrowsWith<Refused>([&] { CheckMisnCodeDigits(c.code); },
                                {c.code, "no MISN code", "eight digits"});
  }
}

}  // namespace
}  // namespace kex
