/*
 * Turns stored rule nodes into evaluable ones, recursing through the And and Or factories, which
 * run this constructor again on the nested lists.
 */
#include "documents/ZuExpressionList.h"

#include "documents/ZuDocumentVisibilityExpression.h"
#include "documents/ZuExpressionAnd.h"
#include "documents/ZuExpressionCompare.h"
#include "documents/ZuExpressionOr.h"

ZuExpressionList::ZuExpressionList(const StoredExpressions& expressionList) {
  for (const auto& stored : expressionList) {
    // Skipped nodes leave no placeholder, so evaluators can call the children without null checks.
    if (!stored) continue;
    switch (stored->expressionType()) {
      case 0:
        expressions_.push_back(ZuExpressionAnd::expressionWithExpressionList(stored->expressions()));
        break;
      case 1:
        expressions_.push_back(ZuExpressionOr::expressionWithExpressionList(stored->expressions()));
        break;
      case 2:
        expressions_.push_back(ZuExpressionCompare::expressionWithExpression(*stored));
        break;
      default:
        break;
    }
  }
}
