/*
 * Checks the text functions by themselves, with no element involved: integers and doubles read
 * from text, and integers, doubles and bytes written as text. The longer tests walk a table of
 * input and expected result, naming the case in a trace so that a failure shows which text or
 * value broke. The cases sit mostly at the edges: no digits, trailing characters, values past the
 * range, null or empty bytes.
 */
#include "api/data/ZuFieldValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ZuFieldValueTest, Examples) {
  EXPECT_EQ(ZuFieldValue::toInt32("12abc"), 12);
  EXPECT_EQ(ZuFieldValue::fromInteger(-1), "-1");
  EXPECT_EQ(ZuFieldValue::fromDouble(52.1), "52.100000");
  EXPECT_EQ(ZuFieldValue::fromBinary(Bytes{0, 171, 255}), "00ABFF");
}

// A sign counts only directly before a digit, so "- 5" gives 0, and reading stops at the point, so
// "1.9" gives 1.
TEST(ZuFieldValueTest, IntegerReading) {
  constexpr auto kMax32 = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin32 = std::numeric_limits<std::int32_t>::min();
  const struct {
    const char* text;
    std::int32_t expected;
  } cases[] = {
      {"-1", -1},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {" \t\n+7", 7},
      {"- 5", 0},
      {"007", 7},
      {"2147483647", kMax32},
      {"2147483648", kMax32},
      {"99999999999999999999999", kMax32},
      {"-2147483648", kMin32},
      {"-2147483649", kMin32},
      {"1.9", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ZuFieldValue::toInt32(c.text), c.expected);
  }
}

TEST(ZuFieldValueTest, Integer64ReadingClampsToItsOwnLimits) {
  constexpr auto kMax64 = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin64 = std::numeric_limits<std::int64_t>::min();
  // 4294967296 is 2^32, one more than 32 unsigned bits can hold, so a narrowing step on the way
  // would show here.
  EXPECT_EQ(ZuFieldValue::toInt64("4294967296"), 4294967296);
  EXPECT_EQ(ZuFieldValue::toInt64("9223372036854775807"), kMax64);
  EXPECT_EQ(ZuFieldValue::toInt64("9223372036854775808"), kMax64);
  EXPECT_EQ(ZuFieldValue::toInt64("-9223372036854775808"), kMin64);
  EXPECT_EQ(ZuFieldValue::toInt64("-99999999999999999999"), kMin64);
  // The lowest value has no positive counterpart in 64 bits, so it cannot be written by negating
  // it first.
  EXPECT_EQ(ZuFieldValue::fromInteger(kMin64), "-9223372036854775808");
}

TEST(ZuFieldValueTest, DoubleReading) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"52.5", 52.5},
      {" -1.25", -1.25},
      {"+.5", 0.5},
      {"7.", 7},
      {"1.5e2x", 150},
      {"1.5e", 1.5},
      {"2E-1", 0.2},
      {"abc", 0},
      {"", 0},
      {".", 0},
      {"-e5", 0},
      {"inf", 0},
      {"nan", 0},
      {"0x10", 0},
      {"1e-999", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(ZuFieldValue::toDouble(c.text), c.expected);
  }
  // Overflow gives a signed infinity, not the largest double, while the underflow of "1e-999"
  // above gives 0.
  EXPECT_EQ(ZuFieldValue::toDouble("1e999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ZuFieldValue::toDouble("-1e999"), -std::numeric_limits<double>::infinity());
}

TEST(ZuFieldValueTest, DoubleWritingHasSixDecimals) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {52.1, "52.100000"}, {0, "0.000000"},        {-0.5, "-0.500000"},
      {1e-7, "0.000000"},  {123.456789, "123.456789"}, {1e15, "1000000000000000.000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(ZuFieldValue::fromDouble(c.value), c.expected);
  }
  // The largest double, about 1.8e308, has 309 digits before the point; the point and six decimals
  // add 7.
  EXPECT_EQ(ZuFieldValue::fromDouble(std::numeric_limits<double>::max()).size(), 309u + 7u);
}

TEST(ZuFieldValueTest, NullAndEmptyBytesWriteNull) {
  EXPECT_EQ(ZuFieldValue::fromBinary(std::nullopt), std::nullopt);
  EXPECT_EQ(ZuFieldValue::fromBinary(Bytes{}), std::nullopt);
}

}  // namespace
