#pragma once
// ZuExpressionAnd: true when every child is true (and without children);
// stops at the first false child.

#include "documents/ZuExpressionList.h"

class ZuExpressionAnd : public ZuExpressionList {
 public:
  using ZuExpressionList::ZuExpressionList;

  static std::shared_ptr<ZuExpressionAnd> expressionWithExpressionList(const StoredExpressions& expressionList);

  bool executeWithInsertPropertiesDocumentElementInputAnswers(const InsertProperties& insertProperties,
                                                             const Answers& answers) const override;
};
