/*
 * Runs a table of texts through the replacement and checks both the returned count and the text
 * left behind.
 */
#include "runtime/NSMutableString.h"

#include <gtest/gtest.h>

namespace {

TEST(NSMutableStringTest, ReplaceOccurrencesOfStringWithString) {
  struct {
    const char* text;
    const char* target;
    const char* replacement;
    const char* result;
    std::size_t count;
  } cases[] = {
      {"a-b-c", "-", "--", "a--b--c", 2},  // inserted text is not searched again
      {"aaa", "aa", "b", "ba", 1},         // no overlaps
      {"Abc abc", "abc", "x", "Abc x", 1},  // case-sensitive
      {"abc", "", "x", "abc", 0},
      {"abc", "d", "x", "abc", 0},
      {"", "a", "x", "", 0},
      {"$V$ and $V$", "$V$", "", " and ", 2},
  };
  for (const auto& c : cases) {
    // Puts the input text into failure messages, since the rows share the same two expectations.
    SCOPED_TRACE(c.text);
    // A fresh copy for each row, because the call changes its argument.
    std::string text = c.text;
    EXPECT_EQ(NSMutableString::replaceOccurrencesOfStringWithString(text, c.target, c.replacement), c.count);
    EXPECT_EQ(text, c.result);
  }
}

}  // namespace
