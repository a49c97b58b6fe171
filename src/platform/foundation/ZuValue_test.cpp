/*
 * Checks how values turn into the platform's description text, and how unlike kinds read as
 * integers and booleans, with both readings of a value in one table row.
 */
#include "platform/foundation/ZuValue.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(ZuValueTest, Description) {
  EXPECT_EQ(ZuValue().description(), "<null>");
  EXPECT_EQ(ZuValue(true).description(), "1");
  EXPECT_EQ(ZuValue(-12).description(), "-12");
  EXPECT_EQ(ZuValue(0.1).description(), "0.1");
  EXPECT_EQ(ZuValue("a b").description(), "a b");
  EXPECT_EQ(ZuValue(ZuValue::Array{}).description(), "(\n)");
  // A text with a space is quoted inside a list but bare on its own. Each level indents four
  // spaces more, and the inner list's closing bracket takes its entry's semicolon.
  EXPECT_EQ(ZuValue(ZuValue::Array{1, "a b", ZuValue::Dictionary{{"k", ZuValue::Array{2}}}}).description(),
            "(\n"
            "    1,\n"
            "    \"a b\",\n"
            "    {\n"
            "        k = (\n"
            "            2\n"
            "        );\n"
            "    }\n"
            ")");
  EXPECT_EQ(ZuValue(Bytes{0, 1, 0xAB, 0xFF, 9}).description(), "<0001abff 09>");
  // 978307200 seconds after 1970 is the start of 2001 in UTC, so 61 more give 00:01:01.
  EXPECT_EQ(ZuValue(ZuValue::Date(std::chrono::seconds(978307200 + 61))).description(), "2001-01-01 00:01:01 +0000");
  EXPECT_EQ(ZuValue(ZuValue::Uid{3}).description(), "{value = 3}");
}


TEST(ZuValueTest, IntegerAndBooleanReadings) {
  struct Case {
    const char* name;
    ZuValue value;
    std::int64_t integer;
    bool boolean;
  };
  // The readings can disagree: 1e300 does not fit an integer and reads as 0, yet is YES because it
  // is not zero.
  const Case cases[] = {
      {"null", ZuValue(), 0, false},
      {"yes", ZuValue(true), 1, true},
      {"integer", ZuValue(std::int64_t{-7}), -7, true},
      {"real cut towards zero", ZuValue(-2.9), -2, true},
      {"real beyond the range", ZuValue(1e300), 0, true},
      {"negative real beyond the range", ZuValue(-1e300), 0, true},
      {"not a number", ZuValue(std::nan("")), 0, true},
      {"text with leading digits", ZuValue(std::string("12abc")), 12, true},
      {"text yes", ZuValue(std::string("YES")), 0, true},
      {"bytes", ZuValue(Bytes{1}), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.integerValue(), c.integer);
    EXPECT_EQ(c.value.boolValue(), c.boolean);
  }
}

}  // namespace
