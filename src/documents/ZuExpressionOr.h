#pragma once
// ZuExpressionOr: true when some child is true, and without children;
// stops at the first true child.

#include "documents/ZuExpressionList.h"

class ZuExpressionOr : public ZuExpressionList {
 public:
  using ZuExpressionList::ZuExpressionList;

  static std::shared_ptr<ZuExpressionOr> expressionWithExpressionList(const StoredExpressions& expressionList);

  bool executeWithInsertPropertiesDocumentElementInputAnswers(const InsertProperties& insertProperties,
                                                             const Answers& answers) const override;
};
