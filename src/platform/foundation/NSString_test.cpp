/*
 * Table-driven checks of how text reads as a boolean, as numbers and with percent escapes decoded;
 * SCOPED_TRACE puts the row's text into a failure message.
 */
#include "platform/foundation/NSString.h"

#include <gtest/gtest.h>

namespace {

TEST(NSStringTest, BoolValue) {
  struct {
    const char* text;
    bool value;
  } cases[] = {
      {"Yes", true},        {"y", true},           {"T", true},         {"t", true},        {"7", true},
      {"  +007", true},     {"\n-1", true},        {"\t\v\f\r 9", true}, {"000", false},     {"0", false},
      {"-0", false},        {"no", false},         {"", false},         {"  ", false},      {"+-1", false},
      {"- 1", false},       {"0 1", false},        {"00x", false},      {"F", false},       {"\xC3" "1", false},
      {"\u00a0 1", true},   {"\u30001", true},     {"\u2028\u20291", true}, {"\u200b1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NSString::boolValue(c.text), c.value);
  }
}

// The integer reading ends where the real one goes on, so "2.5e2kg" gives 2 and 250. Too large an
// integer clamps, while "1e999" fits no double and reads as 0.
TEST(NSStringTest, NumberReadings) {
  struct {
    const char* text;
    std::int32_t integer;
    float real;
  } cases[] = {
      {"42", 42, 42},          {"  -7x", -7, -7},       {"+3.75", 3, 3.75f},      {"\u00a0 12", 12, 12},
      {"2.5e2kg", 2, 250},     {".5", 0, 0.5f},         {"-.5", 0, -0.5f},        {"1e", 1, 1},
      {"", 0, 0},              {"abc", 0, 0},           {"- 1", 0, 0},            {"2,5", 2, 2},
      {"inf", 0, 0},           {"nan", 0, 0},           {"99999999999", 2147483647, 99999999999.0f},
      {"-99999999999", -2147483647 - 1, -99999999999.0f}, {"1e999", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NSString::intValue(c.text), c.integer);
    EXPECT_EQ(NSString::floatValue(c.text), c.real);
  }
}

// "%FF" is a well-formed escape, but its byte is no UTF-8. A "+" stays as it is.
TEST(NSStringTest, StringByRemovingPercentEncoding) {
  struct {
    const char* text;
    std::optional<std::string> decoded;
  } cases[] = {
      {"", ""},           {"plain", "plain"}, {"a%20b%2Fc", "a b/c"}, {"%C3%A9", "\u00e9"}, {"100%", std::nullopt},
      {"%2", std::nullopt}, {"%zz", std::nullopt}, {"%FF", std::nullopt}, {"a+b", "a+b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NSString::stringByRemovingPercentEncoding(c.text), c.decoded);
  }
}

}  // namespace
