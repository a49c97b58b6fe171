#pragma once
// ZuJovRouteRecordCodes: how the property codes of a rally record fill the
// route's nodes and questions, and the conversions of their texts. Codes
// are compared exactly; a code of no table is skipped; a code given twice
// sets its field twice, the later value winning.
//
//   ZuJovRouteRecordCodes::applyToNode(*node, *value);        // "RouteNodeScore" = "20"
//   ZuJovRouteRecordCodes::integerOf("-12abc");                // -12
//
// Nested "RouteQuestions" items are the rally builder's (ZuJovRally).

#include <cstdint>
#include <string_view>

class ZuFolderDocumentObjectPropertyValue;
class ZuJovRouteNode;
class ZuJovRouteQuestion;

class ZuJovRouteRecordCodes {
 public:
  ZuJovRouteRecordCodes() = delete;

  // Leading decimal digits after an optional sign, clamped to 64 bits; 0
  // without digits.
  static std::int64_t integerOf(std::string_view text);
  static std::int32_t integer32Of(std::string_view text);

  // False when the code is none of the node's (or the question's) own.
  static bool applyToNode(ZuJovRouteNode& node, const ZuFolderDocumentObjectPropertyValue& value);
  static bool applyToQuestion(ZuJovRouteQuestion& question, const ZuFolderDocumentObjectPropertyValue& value);
};
