#pragma once
// ZuDocumentVisibilityExpression: one stored node of a visibility rule of a
// topic or element, as the server sends it: an And (type 0) or Or (type 1)
// node over child nodes, or a Compare (type 2) of the answer or insert
// property `expressionPropertyCode` with `expressionPropertyValue` by
// `expressionOperator`. The rule evaluator builds its tree from these nodes.
//
//   auto visible = std::make_shared<ZuDocumentVisibilityExpression>(0, "Country", "NL", 2, {});

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuDocumentVisibilityExpression : public NSCoding {
 public:
  using Expressions = std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>;

  // The operator of a node for which the server gave none.
  static constexpr std::int32_t kNoOperator = 999;

  ZuDocumentVisibilityExpression(std::int32_t expressionOperator, std::string expressionPropertyCode,
                                 std::string expressionPropertyValue, std::int32_t expressionType,
                                 Expressions expressions)
      : expressionOperator_(expressionOperator),
        expressionPropertyCode_(std::move(expressionPropertyCode)),
        expressionPropertyValue_(std::move(expressionPropertyValue)),
        expressionType_(expressionType),
        expressions_(std::move(expressions)) {}

  std::int32_t expressionOperator() const { return expressionOperator_; }
  const std::string& expressionPropertyCode() const { return expressionPropertyCode_; }
  const std::string& expressionPropertyValue() const { return expressionPropertyValue_; }
  std::int32_t expressionType() const { return expressionType_; }
  const Expressions& expressions() const { return expressions_; }

  // Clears code, constant and children; the children themselves stay as they are.
  void reset();

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuDocumentVisibilityExpression"; }
  // A missing or mistyped key reads as "", 0 or no children.
  static std::shared_ptr<ZuDocumentVisibilityExpression> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::int32_t expressionOperator_;
  std::string expressionPropertyCode_;
  std::string expressionPropertyValue_;
  std::int32_t expressionType_;
  Expressions expressions_;
};
