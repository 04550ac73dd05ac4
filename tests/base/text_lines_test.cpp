// Text lines: CR LF in, CR LF out.
#include "base/text_lines.h"

#include <gtest/gtest.h>

namespace kex {
namespace {

TEST(TextLinesTest, SplitsAtCrLfOrLfAndWritesCrLf) {
  EXPECT_EQ(SplitLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_TRUE(SplitLines("").empty());
  EXPECT_EQ(SplitLines("\r\n"), std::vector<std::string>{""});
  EXPECT_EQ(JoinLines({"a", ""}), "a\r\n\r\n");
}

}  // namespace
}  // namespace kex
