/*
 * Decodes a password in one pass into a tally of its length and character classes, and answers
 * every question from that tally. The rule check compares each rule with it; the entropy estimate
 * turns it into bits, which are then sorted into strength classes. Text that cannot be decoded
 * gives no tally, so it fails validation and counts as 0 bits.
 */
#include "app/ZuPasswordStrengthValidator.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cmath>
#include <optional>

namespace {

// What a password holds: its length and the character classes it uses.
struct Census {
  std::size_t length = 0;
  bool lower = false, upper = false, digit = false, symbol = false, punctuation = false, space = false,
       mark = false;
};

std::optional<Census> census(std::string_view text) {
  Census result;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto size = static_cast<std::int32_t>(text.size());
  // ICU's macro works with signed 32-bit offsets, so a text whose size changes in the cast is
  // refused rather than read in part.
  if (static_cast<std::size_t>(size) != text.size()) return std::nullopt;
  for (std::int32_t at = 0; at < size;) {
    UChar32 c;
    // Moves `at` past the whole sequence and leaves a negative value in c when the bytes are
    // ill-formed.
    U8_NEXT(bytes, at, size, c);
    if (c < 0) return std::nullopt;
    ++result.length;
    switch (u_charType(c)) {
      case U_LOWERCASE_LETTER: result.lower = true; break;
      case U_UPPERCASE_LETTER: result.upper = true; break;
      case U_DECIMAL_DIGIT_NUMBER: result.digit = true; break;
      case U_MATH_SYMBOL:
      case U_CURRENCY_SYMBOL:
      case U_MODIFIER_SYMBOL:
      case U_OTHER_SYMBOL: result.symbol = true; break;
      case U_DASH_PUNCTUATION:
      case U_START_PUNCTUATION:
      case U_END_PUNCTUATION:
      case U_CONNECTOR_PUNCTUATION:
      case U_OTHER_PUNCTUATION:
      case U_INITIAL_PUNCTUATION:
      case U_FINAL_PUNCTUATION: result.punctuation = true; break;
      case U_NON_SPACING_MARK:
      case U_ENCLOSING_MARK:
      case U_COMBINING_SPACING_MARK: result.mark = true; break;
      default:
        // White space is asked by property because a tab is a control character, not a space
        // separator. Anything else here, such as a letter without case, adds to the length only.
        if (u_isUWhiteSpace(c)) result.space = true;
        break;
    }
  }
  return result;
}

}  // namespace

// Without rules, any decodable text passes, the empty one too.
bool ZuPasswordStrengthValidator::validates(std::string_view password) const {
  auto found = census(password);
  if (!found) return false;
  for (const Rule& rule : rules_) {
    bool passes = false;
    switch (rule.kind) {
      case Rule::Kind::kLength: passes = found->length >= rule.minimum && found->length <= rule.maximum; break;
      case Rule::Kind::kLowerCase: passes = found->lower; break;
      case Rule::Kind::kUpperCase: passes = found->upper; break;
      case Rule::Kind::kSymbol: passes = found->symbol || found->punctuation; break;
      case Rule::Kind::kDigit: passes = found->digit; break;
    }
    if (!passes) return false;
  }
  return true;
}

double ZuPasswordStrengthValidator::entropyOf(std::string_view password) {
  auto found = census(password);
  if (!found || found->length == 0) return 0;
  // "Ab1!" has a pool of 26 + 26 + 10 + 20 = 82, since "!" is punctuation; repeating a class adds
  // nothing.
  int pool = (found->lower ? 26 : 0) + (found->upper ? 26 : 0) + (found->digit ? 10 : 0) +
             (found->symbol ? 10 : 0) + (found->punctuation ? 20 : 0) + (found->space ? 1 : 0) +
             (found->mark ? 160 : 0);
  // A password of letters of other scripts only falls in no pool.
  if (pool == 0) return 0;
  return static_cast<double>(found->length) * std::log2(pool);
}

ZuPasswordStrengthValidator::Strength ZuPasswordStrengthValidator::strengthOf(std::string_view password) {
  double bits = entropyOf(password);
  // Each limit belongs to the class above it: exactly 28 bits is already weak.
  if (bits < 28) return Strength::kVeryWeak;
  if (bits < 36) return Strength::kWeak;
  if (bits < 60) return Strength::kReasonable;
  if (bits < 128) return Strength::kStrong;
  return Strength::kVeryStrong;
}
