/*
 * Finds the first check a text fails and returns its message. firstFailure() tries the blank test,
 * then the bounds, then one list that holds both pattern and confirmation rules, told apart by
 * whether a rule's confirm function is set. Patterns are kept as text and compiled anew at each
 * check, so a bad one shows up only then, in the log.
 */
#include "documents/components/ZuValidationRules.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "platform/foundation/NSString.h"
#include "platform/foundation/ZuSystemLog.h"
#include "settings/ZuVapraSettings.h"

namespace {

// Replaces each occurrence, searching from the start every time. The loop ends because the number
// put in cannot form the placeholder again; an empty placeholder would be found forever, so it
// must have text.
std::string replacedPlaceholder(std::string text, const std::string& placeholder, std::int32_t value) {
  for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) {
    text.replace(at, placeholder.size(), std::to_string(value));
  }
  return text;
}

}  // namespace

ZuValidationRules::ZuValidationRules(std::string owner)
    : owner_(std::move(owner)), strLengthValidationMsg_(ZuVapraSettings::localizedString("DVCannotBeBlank")) {}

void ZuValidationRules::addRegxWithMsg(std::string regx, std::string msg) {
  // The null confirm function is what marks this as a pattern rule.
  arrRegx_.push_back({std::move(regx), nullptr, std::move(msg)});
}

void ZuValidationRules::addConfirmValidationToWithMsg(TextSource other, std::string msg) {
  arrRegx_.push_back({"", std::move(other), std::move(msg)});
}

std::optional<std::string> ZuValidationRules::rangeFailure(const std::string& text) const {
  if (minValue_ < 0 && maxValue_ < 0) return std::nullopt;
  std::string number = text;
  // A comma counts as the decimal sign: "12,5" is read as 12.5, which a minimum of 13 rejects.
  std::replace(number.begin(), number.end(), ',', '.');
  const float value = NSString::floatValue(number);
  // Zero, negative and unreadable texts are left to the other checks.
  if (!(value > 0)) return std::nullopt;
  // The value is above zero here, so an unset minimum of -1 cannot fail it.
  if (value < static_cast<float>(minValue_)) {
    return replacedPlaceholder(ZuVapraSettings::localizedString("DVInvalidMinValue"), "{MINIMUMVALUE}", minValue_);
  }
  // Both bounds are inclusive: with a maximum of 105, "105" passes and "105,5" fails.
  if (maxValue_ >= 1 && value > static_cast<float>(maxValue_)) {
    return replacedPlaceholder(ZuVapraSettings::localizedString("DVInvalidMaxValue"), "{MAXIMUMVALUE}", maxValue_);
  }
  return std::nullopt;
}

std::optional<std::string> ZuValidationRules::firstFailure(const std::string& text) const {
  if (isMandatory_ && text.empty()) return strLengthValidationMsg_;
  if (auto failure = rangeFailure(text)) return failure;
  for (const Rule& rule : arrRegx_) {
    if (rule.confirm) {
      // An input that is gone yields no text, which differs from every string, so the rule then
      // fails even for an empty text.
      if (rule.confirm() != text) return rule.msg;
      continue;
    }
    // An empty text skips the patterns, so an optional input may stay blank whatever its patterns
    // demand.
    if (rule.regx.empty() || text.empty()) continue;
    if (!validateStringWithRegex(text, rule.regx, owner_)) return rule.msg;
  }
  return std::nullopt;
}

bool ZuValidationRules::validateStringWithRegex(const std::string& text, const std::string& regex,
                                                const std::string& owner) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError{};
  std::unique_ptr<icu::RegexPattern> pattern(
      icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(regex), parseError, status));
  if (U_FAILURE(status) || !pattern) {
    ZuSystemLog::write("[" + owner + "] validateString exception: " + u_errorName(status));
    return true;
  }
  // The matcher refers to this string and to the pattern without copying them, so both must be
  // named locals declared before it and destroyed after it.
  const icu::UnicodeString subject = icu::UnicodeString::fromUTF8(text);
  std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(subject, status));
  // matches() needs the whole text to fit, even without anchors: "b" does not accept "abc".
  const bool matches = U_SUCCESS(status) && matcher && matcher->matches(status);
  // Matching itself can fail, for example when ICU's backtracking stack overflows; the text then
  // passes, as with a pattern that does not compile.
  if (U_FAILURE(status)) {
    ZuSystemLog::write("[" + owner + "] validateString exception: " + u_errorName(status));
    return true;
  }
  return matches;
}
