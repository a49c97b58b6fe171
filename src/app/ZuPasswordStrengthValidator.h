#pragma once
// ZuPasswordStrengthValidator: the password rules a new password must pass,
// and an estimate of its strength in five classes.
//
//   ZuPasswordStrengthValidator validator({ZuPasswordStrengthValidator::Rule::length(6, 85),
//                                          ZuPasswordStrengthValidator::Rule::lowerCase()});
//   validator.validates("secret1");                       // YES
//   ZuPasswordStrengthValidator::strengthOf("secret1");   // kWeak
//
// Characters are Unicode code points. The estimate is the password's entropy
// in bits: its length times log2 of the pool of the character classes it
// uses, each counted once (26 lower-case letters, 26 upper-case letters, 10
// digits, 10 symbols, 20 punctuation characters, 1 white space, 160
// combining marks). No state beyond the rules; any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ZuPasswordStrengthValidator {
 public:
  enum class Strength : std::int32_t { kVeryWeak = 0, kWeak = 1, kReasonable = 2, kStrong = 3, kVeryStrong = 4 };

  struct Rule {
    enum class Kind { kLength, kLowerCase, kUpperCase, kSymbol, kDigit };
    Kind kind;
    std::size_t minimum = 0;
    std::size_t maximum = 0;

    // From `minimum` to `maximum` characters, both included.
    static Rule length(std::size_t minimum, std::size_t maximum) { return {Kind::kLength, minimum, maximum}; }
    static Rule lowerCase() { return {Kind::kLowerCase}; }
    static Rule upperCase() { return {Kind::kUpperCase}; }
    // A symbol or punctuation character.
    static Rule symbol() { return {Kind::kSymbol}; }
    static Rule digit() { return {Kind::kDigit}; }
  };

  explicit ZuPasswordStrengthValidator(std::vector<Rule> rules) : rules_(std::move(rules)) {}

  // YES when every rule passes; text that is not UTF-8 passes none.
  bool validates(std::string_view password) const;

  // Entropy in bits; 0 for the empty text and for text that is not UTF-8.
  static double entropyOf(std::string_view password);
  // Below 28 bits very weak, below 36 weak, below 60 reasonable, below 128
  // strong, else very strong.
  static Strength strengthOf(std::string_view password);

 private:
  std::vector<Rule> rules_;
};
