#pragma once
// ZuExpression: a node of a visibility rule, evaluated against the insert
// properties of the shown document and the answers. Callers wrap the stored
// nodes of one topic or element in an And node:
//
//   auto rule = ZuExpressionAnd::expressionWithExpressionList(topic->visibilityExpressions());
//   bool visible = rule->executeWithInsertPropertiesDocumentElementInputAnswers(insertProperties, answers);
//
// Nodes are built for one evaluation and hold nothing but their copied
// fields; evaluation has no side effects.

#include <memory>
#include <vector>

#include "platform/foundation/ZuValue.h"

class ZuDocumentElementInputAnswer;

class ZuExpression {
 public:
  // Pairs of a property code (text) and its value: a text, except for
  // "Time", whose value is a date.
  using InsertProperties = std::vector<ZuValue::Array>;
  using Answers = std::vector<std::shared_ptr<ZuDocumentElementInputAnswer>>;

  virtual ~ZuExpression() = default;

  // False for a node of no known kind.
  virtual bool executeWithInsertPropertiesDocumentElementInputAnswers(const InsertProperties& insertProperties,
                                                                     const Answers& answers) const;
};
