/*
 * Turns the code and text pairs of a rally record into fields of a route node or a quiz question.
 * Each apply function reads the pair once, tries the code against its own table and answers
 * whether it found a field. Integers pass through one clamping reader, numbered codes through a
 * band check, and language variants through the suffix lookup of the text group. Text fields take
 * the optional value as it is, so an absent value clears them, while integer fields read it as
 * empty text and become 0.
 */
#include "editions/rally/ZuJovRouteRecordCodes.h"

#include <limits>
#include <optional>
#include <string>

#include "editions/rally/ZuJovRouteNode.h"
#include "editions/rally/ZuJovRouteQuestion.h"
#include "platform/foundation/NSString.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSString.h"

namespace {

// The band 1 to `count` that a code names after `prefix` ("RouteNodeDelayBonus3" -> 3); 0 for none.
std::size_t bandOf(std::string_view code, std::string_view prefix, std::size_t count) {
  // Exactly one digit may follow the prefix, so "RouteNodeDelayBonus12" gives 0. That 0 also reads
  // as false in the callers' if conditions. The upper bound is built as a single character, so
  // `count` has to stay at 9 or below.
  if (!code.starts_with(prefix) || code.size() != prefix.size() + 1) return 0;
  const char digit = code.back();
  if (digit < '1' || digit > static_cast<char>('0' + count)) return 0;
  return static_cast<std::size_t>(digit - '0');
}

// The language variant a code names after `prefix` ("RouteNodeTextNL"); null for none.
std::optional<std::string>* variantOf(ZuJovTexts& texts, std::string_view code, std::string_view prefix) {
  if (!code.starts_with(prefix)) return nullptr;
  return texts.withSuffix(code.substr(prefix.size()));
}

}  // namespace

std::int64_t ZuJovRouteRecordCodes::integerOf(std::string_view text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  // Accumulated negatively, so the smallest value fits.
  std::int64_t value = 0;
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    const int digit = text[at] - '0';
    // Tests before multiplying, because signed overflow is undefined. The division rounds towards
    // zero, which makes the limit exact: with value -922337203685477580 the digit 8 still fits and
    // gives the smallest value, while the digit 9 clamps.
    if (value < (kMin + digit) / 10) {
      value = kMin;
      break;
    }
    value = value * 10 - digit;
  }
  if (negative) return value;
  // The smallest value has no positive counterpart, so negating it would overflow.
  // "9223372036854775808" arrives here as kMin and becomes the largest value instead.
  return value == kMin ? std::numeric_limits<std::int64_t>::max() : -value;
}

// Clamps where a plain cast would wrap: "4294967298" gives 2147483647, not 2.
std::int32_t ZuJovRouteRecordCodes::integer32Of(std::string_view text) {
  const std::int64_t value = integerOf(text);
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

bool ZuJovRouteRecordCodes::applyToNode(ZuJovRouteNode& node, const ZuFolderDocumentObjectPropertyValue& value) {
  const std::string& code = value.documentPropertyCode();
  const std::optional<std::string>& text = value.documentPropertyValue();
  // A view into the value's text, empty when there is none, so the conversions below need no null
  // check of their own.
  const std::string_view plain = text ? std::string_view(*text) : std::string_view();
  if (code == "RouteNodeAssistAddress") {
    node.routeNodeAssistAddress = text;
  } else if (code == "RouteNodeAssistLatitude") {
    node.routeNodeAssistLatitude = NSString::floatValue(plain);
  } else if (code == "RouteNodeAssistLongitude") {
    node.routeNodeAssistLongitude = NSString::floatValue(plain);
  } else if (code == "RouteNodeAssistText") {
    node.routeNodeAssistText = text;
  } else if (code == "RouteNodeBonus") {
    node.routeNodeBonus = integerOf(plain);
  } else if (code == "RouteNodeCode") {
    node.routeNodeCode = text;
  } else if (const std::size_t band = bandOf(code, "RouteNodeDelayBonus", ZuJovRouteNode::kDelayBandCount)) {
    // Bands count from 1 in the codes and from 0 in the array: "RouteNodeDelayBonus3" sets index
    // 2.
    node.routeNodeDelayBonus[band - 1] = integerOf(plain);
  } else if (const std::size_t delay = bandOf(code, "RouteNodeDelayInterval", ZuJovRouteNode::kDelayBandCount)) {
    node.routeNodeDelayInterval[delay - 1] = NSString::toTime(plain);
  } else if (code == "RouteNodeImage") {
    node.saveImageWithHexString(plain);
  } else if (code == "RouteNodeId") {
    node.routeNodeId = text;
  } else if (code == "RouteNodeInterval") {
    node.routeNodeInterval = NSString::toTime(plain);
  } else if (code == "RouteNodeQuizDuration") {
    node.routeNodeQuizDuration = integerOf(plain);
  } else if (code == "RouteNodeScore") {
    node.routeNodeScore = integerOf(plain);
  } else if (code == "RouteNodeSequenceNumber") {
    node.routeNodeSequenceNumber = integerOf(plain);
  } else if (code == "RouteNodeType") {
    node.routeNodeType = integer32Of(plain);
  } else if (auto* variant = variantOf(node.routeNodeText, code, "RouteNodeText")) {
    *variant = text;
  } else {
    return false;
  }
  return true;
}

bool ZuJovRouteRecordCodes::applyToQuestion(ZuJovRouteQuestion& question,
                                            const ZuFolderDocumentObjectPropertyValue& value) {
  const std::string& code = value.documentPropertyCode();
  const std::optional<std::string>& text = value.documentPropertyValue();
  const std::string_view plain = text ? std::string_view(*text) : std::string_view();
  if (code == "RouteQuestionId") {
    question.routeQuestionId = text;
    return true;
  }
  if (code == "RouteQuestionName") {
    question.routeQuestionName = text;
    return true;
  }
  if (code == "RouteQuestionImage") {
    question.saveImageWithHexString(plain);
    return true;
  }
  if (const std::size_t answer = bandOf(code, "RouteQuestionAnswerScore", 4)) {
    question.routeQuestionAnswerScore[answer - 1] = integerOf(plain);
    return true;
  }
  // "RouteQuestionAnswerText" + answer number + language suffix.
  constexpr std::string_view kAnswerText = "RouteQuestionAnswerText";
  // The size check comes first because the next line reads the character after the prefix.
  if (code.starts_with(kAnswerText) && code.size() > kAnswerText.size()) {
    const char digit = code[kAnswerText.size()];
    if (digit < '1' || digit > '4') return false;
    auto* variant = question.routeQuestionAnswerText[static_cast<std::size_t>(digit - '1')].withSuffix(
        std::string_view(code).substr(kAnswerText.size() + 1));
    // An unknown language suffix refuses the whole code, and no answer text is touched.
    if (!variant) return false;
    *variant = text;
    return true;
  }
  if (auto* variant = variantOf(question.routeQuestionText, code, "RouteQuestionText")) {
    *variant = text;
    return true;
  }
  return false;
}
