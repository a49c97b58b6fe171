/*
 * Checks the validator with tables of passwords, one for the rules and one for the strength
 * classes. Each row is traced by its password, so a failure names the text that caused it.
 */
#include "app/ZuPasswordStrengthValidator.h"

#include <gtest/gtest.h>

namespace {

using Rule = ZuPasswordStrengthValidator::Rule;
using Strength = ZuPasswordStrengthValidator::Strength;

// The failing rows, except the undecodable last one, each break a single rule, so a rule that
// stopped working shows up alone. "Äb1!xé" passes with Ä as its only upper-case letter, and has
// six characters in eight bytes.
TEST(ZuPasswordStrengthValidatorTest, RulesAllMustPass) {
  ZuPasswordStrengthValidator validator(
      {Rule::length(6, 85), Rule::lowerCase(), Rule::upperCase(), Rule::symbol(), Rule::digit()});
  const struct {
    const char* password;
    bool valid;
  } cases[] = {
      {"Ab1!xy", true},           {"Ab1!x", false},  // five characters
      {"ab1!xy", false},          {"AB1!XY", false}, {"Abc!xy", false}, {"Ab1xyz", false},
      {"Ab1-xy", true},           {"Ab1+xy", true},  // punctuation and symbols both count
      {"Äb1!xé", true},           {"\xff\xfe", false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.password);
    EXPECT_EQ(validator.validates(row.password), row.valid);
  }
  // The prefix adds 4 characters to the 81, which meets the maximum of 85 exactly.
  EXPECT_TRUE(validator.validates("Ab1!" + std::string(81, 'x'))) << "85 characters";
  EXPECT_FALSE(validator.validates("Ab1!" + std::string(82, 'x'))) << "86 characters";
}

// The rows reach all five classes.
TEST(ZuPasswordStrengthValidatorTest, StrengthGrowsWithLengthAndPool) {
  const struct {
    const char* password;
    Strength strength;
  } cases[] = {
      {"", Strength::kVeryWeak},
      {"abcde", Strength::kVeryWeak},                 // 5 x log2 26 = 23.5
      {"abcdefg", Strength::kWeak},                   // 32.9
      {"Ab1!xy", Strength::kReasonable},              // 6 x log2 82 = 38.1
      {"abcdefghijklmnopqrst", Strength::kStrong},    // 94.0
      {"Ab1!Ab1!Ab1!Ab1!Ab1!Ab1!", Strength::kVeryStrong},  // 24 x log2 82 = 152.6
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.password);
    EXPECT_EQ(ZuPasswordStrengthValidator::strengthOf(row.password), row.strength);
  }
}

}  // namespace
