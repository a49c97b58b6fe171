/*
 * Evaluates one comparison leaf of a visibility rule. It looks for an insert property with the
 * wanted code, then for an answer with that code, which replaces it and sets the kind. Special
 * codes and empty constants are settled before any parsing. What remains is read by kind as
 * numbers, lower-cased text, booleans or minutes of the day, and mostly handed to one shared
 * operator table. Nothing is stored between calls, so a node can be evaluated again with other
 * inputs.
 */
#include "documents/ZuExpressionCompare.h"

#include <algorithm>
#include <optional>

#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentVisibilityExpression.h"
#include "documents/internal/model/ZuDocumentText.h"
#include "platform/foundation/NSString.h"
#include "runtime/NSDate.h"
#include "runtime/NSString.h"

namespace {

// Input kinds the comparison reads.
constexpr std::int32_t kInteger = 1;
constexpr std::int32_t kMultipleSelect = 2;
constexpr std::int32_t kRange = 3;
constexpr std::int32_t kCompareFloat = 4;
constexpr std::int32_t kString = 5;
constexpr std::int32_t kText = 6;
constexpr std::int32_t kBool = 7;
constexpr std::int32_t kCompareDateTime = 8;

// Operators 10 and up take the expected side from a second answer.
constexpr std::int32_t kSecondAnswer = 10;

// The operator table of numbers, times and texts: 0 and 10 equal, 1 and 11
// not equal, 2 and 12 less, 3 and 13 greater, 4 and 14 less or equal, 5 and
// 15 greater or equal; every other operator false.
template <typename T>
bool compareByOperator(const T& answer, const T& expected, std::int32_t op) {
  // The whole number is checked first because the switch sees only its last digit: 20 would
  // otherwise act as equal, and 999 would reach the default. After this check the default can only
  // mean 5 or 15.
  if (op < 0 || op > 15 || op % 10 > 5) return false;
  switch (op % 10) {
    case 0:
      return answer == expected;
    case 1:
      return answer != expected;
    case 2:
      return answer < expected;
    case 3:
      return answer > expected;
    case 4:
      return answer <= expected;
    default:
      return answer >= expected;
  }
}

// The ordering operators, which need a value on the answer side for some kinds.
bool isOrdering(std::int32_t op) { return (op >= 2 && op <= 5) || (op >= 12 && op <= 15); }

bool hasComparableText(const std::optional<std::string>& text) { return text && !text->empty(); }

// Takes a copy because the replacement edits in place; "2,5" becomes "2.5", so both separators
// compare alike.
std::string withDecimalPoint(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

// Minutes since midnight of a moment in the device's time zone.
int minuteOfDay(std::chrono::system_clock::time_point date) {
  // 08:31 gives 8 * 60 + 31 = 511. Seconds are dropped, so 08:30:59 still counts as 510.
  return NSDate::getHour(date) * 60 + NSDate::getMinute(date);
}

}  // namespace

ZuExpressionCompare::ZuExpressionCompare(const ZuDocumentVisibilityExpression& expression)
    : expressionPropertyCode_(expression.expressionPropertyCode()),
      expressionPropertyValue_(expression.expressionPropertyValue()),
      expressionOperator_(expression.expressionOperator()) {}

std::shared_ptr<ZuExpressionCompare> ZuExpressionCompare::expressionWithExpression(
    const ZuDocumentVisibilityExpression& expression) {
  return std::make_shared<ZuExpressionCompare>(expression);
}

bool ZuExpressionCompare::executeWithInsertPropertiesDocumentElementInputAnswers(
    const InsertProperties& insertProperties, const Answers& answers) const {
  const std::string& code = expressionPropertyCode_;
  const std::string& constant = expressionPropertyValue_;
  const std::int32_t op = expressionOperator_;
  // The screen applies this rule itself.
  if (code == ZuDocumentTopic::kTopicHasActiveInputProperties) return true;

  std::int32_t kind = 0;
  std::optional<std::string> insertText;
  std::optional<std::chrono::system_clock::time_point> insertDate;
  for (const auto& pair : insertProperties) {
    // Pairs with fewer than two entries or a non-text code are passed over, which keeps the
    // pair[1] reads below in range.
    const std::string* pairCode = pair.size() >= 2 ? pair[0].getIf<std::string>() : nullptr;
    if (!pairCode || *pairCode != code) continue;
    if (code == "Time") {
      kind = kCompareDateTime;
      if (const auto* date = pair[1].getIf<ZuValue::Date>()) insertDate = *date;
    } else {
      kind = kString;
      if (const auto* text = pair[1].getIf<std::string>()) insertText = *text;
    }
    // The first pair with the code decides, even when its value has an unexpected type; later
    // duplicates are not looked at.
    break;
  }

  auto answerWithCode = [&](const std::string& wanted) -> const ZuDocumentElementInputAnswer* {
    for (const auto& answer : answers) {
      if (answer && answer->inputAnswerTypeCode() == wanted) return answer.get();
    }
    return nullptr;
  };
  const ZuDocumentElementInputAnswer* answer = answerWithCode(code);
  if (answer) {
    kind = answer->inputAnswerPropertyType();
    // Without this reset the text branch would prefer the insert property over the answer. The
    // date is kept, as the time branch reads nothing else.
    insertText.reset();
  }
  const ZuDocumentElementInputAnswer* second = op >= kSecondAnswer ? answerWithCode(constant) : nullptr;

  // Ignores the operator, and comes before the next check because "Visible" needs no matching
  // property or answer.
  if (NSString::lowercaseString(code) == "visible") return NSString::lowercaseString(constant) == "true";
  // A code found nowhere ends here, so even "equals empty" is false for it.
  if ((!insertText && !insertDate && !answer) || kind == 0) return false;

  const std::optional<std::string> noText;
  const std::optional<std::string>& answerText = answer ? answer->inputAnswerValue() : noText;
  if (constant.empty()) {
    // A boolean is judged by its text: "false" counts as empty and "true" as filled, while an
    // unset answer fails both tests.
    if (answer && kind == kBool) {
      if (op == 0) return answerText == "false";
      if (op == 1) return answerText == "true";
      return false;
    }
    // Data or a date makes an answer without text count as filled. Insert properties do not count:
    // "OS" with the value "IOS" still passes operator 0.
    const bool hasValue =
        answer && (hasComparableText(answerText) || answer->inputAnswerValueAsData() || answer->inputAnswerValueAsDate());
    if (op == 0) return !hasValue;
    if (op == 1) return hasValue;
    return false;
  }

  // The expected side as text: the constant, or the second answer's text
  // (none when that answer is missing or has none).
  const std::optional<std::string> expectedText =
      op < kSecondAnswer ? std::optional<std::string>(constant) : second ? second->getValueAsString() : std::nullopt;
  const std::string answerValue = answerText.value_or("");

  switch (kind) {
    case kInteger: {
      // An empty answer parses as 0 and would pass as less than 1; equality does read it as 0.
      if (isOrdering(op) && answerValue.empty()) return false;
      const auto expected = static_cast<float>(NSString::intValue(expectedText.value_or("")));
      return compareByOperator(static_cast<float>(NSString::intValue(answerValue)), expected, op);
    }
    case kMultipleSelect: {
      // An empty selection matches nothing, not even with "not equal".
      if (answerValue.empty()) return false;
      const std::int32_t expected = NSString::intValue(expectedText.value_or(""));
      if (expected < 0) return false;
      // One fitting piece is enough: "3,7" satisfies greater than 5 through the 7.
      for (std::string_view piece : ZuDocumentText::split(answerValue, ',')) {
        if (compareByOperator(NSString::intValue(piece), expected, op)) return true;
      }
      return false;
    }
    case kRange:
      // There is no check for an empty answer here, so it reads as 0 and orders below 1.
      return compareByOperator(NSString::floatValue(answerValue), NSString::floatValue(expectedText.value_or("")), op);
    case kCompareFloat: {
      if (isOrdering(op) && answerValue.empty()) return false;
      return compareByOperator(NSString::floatValue(withDecimalPoint(answerValue)),
                               NSString::floatValue(withDecimalPoint(expectedText.value_or(""))), op);
    }
    case kString:
    case kText: {
      const std::string tested = NSString::lowercaseString(hasComparableText(insertText) ? *insertText : answerValue);
      if (!expectedText) {
        // A missing second answer equals nothing and orders as neither side.
        const std::int32_t base = op % 10;
        // Gives true for 11, 14 and 15 and false for 10, 12 and 13; the upper bound keeps numbers
        // such as 21 out.
        return op >= kSecondAnswer && op <= 15 && (base == 1 || base == 4 || base == 5);
      }
      return compareByOperator(tested, NSString::lowercaseString(*expectedText), op);
    }
    case kBool: {
      if (op % 10 > 1 || op < 0 || op > 11) return false;
      // The expected side is true only for the text "true" in any case, while the answer side also
      // accepts forms such as "Y".
      const bool expected = NSString::lowercaseString(expectedText.value_or("")) == "true";
      return compareByOperator(NSString::boolValue(answerValue), expected, op);
    }
    case kCompareDateTime: {
      if (!insertDate) return false;
      auto expected = NSString::toDateFromHourAndMinutes(expectedText.value_or(""));
      if (!expected) return false;
      // The calendar day of either side plays no part, only the minute within it.
      return compareByOperator(minuteOfDay(*insertDate), minuteOfDay(*expected), op);
    }
    default:
      return false;
  }
}
