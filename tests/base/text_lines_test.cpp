// Text lines: CR LF in, CR LF out.
#include "base/text_lines.h"

#include <gtest/gtest.h>

namespace kex {
namespace {

using Lines = std::vector<std::string>;

TEST(TextLinesTest, SplitsAtCrLfOrLfAndWritesCrLf) {
  EXPECT_EQ(SplitLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(SplitLines("").empty());
  EXPECT_EQ(SplitLines("\r\n"), std::vector<std::string>{""});
  EXPECT_EQ(JoinLines({"a", ""}), "a\r\n\r\n");
}

TEST(TextLinesTest, LoneCrAndCrCrLfEndALineAndAByteOrderMarkIsSkipped) {
  struct Case {
    const char* text;
    Lines lines;
  };
  const Case cases[] = {
      {"A:C\r\r\nB:G\r\r\n", {"A:C", "B:G"}},  // CR CR LF is one line end
      {"A:C\rB:G\r", {"A:C", "B:G"}},          // CR only
      {"A:C\r\rB:G", {"A:C", "", "B:G"}},      // two lone CRs: an empty line between
      {"A:C\r\r", {"A:C", ""}},
      {"a\r\n\r\r\nb", {"a", "", "b"}},
      {"\xEF\xBB\xBF[GRAPHICS]\r\nWidth=1024", {"[GRAPHICS]", "Width=1024"}},
      {"\xEF\xBB\xBF", {}},
      {"x\xEF\xBB\xBF", {"x\xEF\xBB\xBF"}},  // only at the start
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

}  // namespace
}  // namespace kex
