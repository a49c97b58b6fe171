#pragma once
// ZuExpressionList: a node with child nodes built from stored rule nodes:
// type 0 an And node, 1 an Or node, 2 a Compare node; other types are left
// out. The base of ZuExpressionAnd and ZuExpressionOr.

#include <memory>
#include <vector>

#include "documents/ZuExpression.h"

class ZuDocumentVisibilityExpression;

class ZuExpressionList : public ZuExpression {
 public:
  using StoredExpressions = std::vector<std::shared_ptr<ZuDocumentVisibilityExpression>>;

  explicit ZuExpressionList(const StoredExpressions& expressionList);

  const std::vector<std::shared_ptr<ZuExpression>>& expressions() const { return expressions_; }

 private:
  std::vector<std::shared_ptr<ZuExpression>> expressions_;
};
