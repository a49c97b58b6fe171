#pragma once
// ZuExpressionCompare: compares the answer or insert property named by
// `expressionPropertyCode` with the constant `expressionPropertyValue`, or,
// for operators 10 to 15, with the answer that the constant names. An answer
// takes precedence over an insert property of the same code; the answer's
// kind decides how the two are read.
//
// Operators: 0 equal, 1 not equal, 2 less, 3 greater, 4 less or equal, 5
// greater or equal; 10 to 15 the same against a second answer; 999 (none
// given) and every other value false.

#include <cstdint>
#include <memory>
#include <string>

#include "documents/ZuExpression.h"

class ZuDocumentVisibilityExpression;

class ZuExpressionCompare : public ZuExpression {
 public:
  // Copies the stored node's code, constant and operator.
  explicit ZuExpressionCompare(const ZuDocumentVisibilityExpression& expression);

  static std::shared_ptr<ZuExpressionCompare> expressionWithExpression(const ZuDocumentVisibilityExpression& expression);

  const std::string& expressionPropertyCode() const { return expressionPropertyCode_; }
  const std::string& expressionPropertyValue() const { return expressionPropertyValue_; }
  std::int32_t expressionOperator() const { return expressionOperator_; }

  bool executeWithInsertPropertiesDocumentElementInputAnswers(const InsertProperties& insertProperties,
                                                             const Answers& answers) const override;

 private:
  std::string expressionPropertyCode_;
  std::string expressionPropertyValue_;
  std::int32_t expressionOperator_;
};
