/*
 * Builds a shared Or node through the inherited list constructor and evaluates its children in
 * stored order.
 */
#include "documents/ZuExpressionOr.h"

std::shared_ptr<ZuExpressionOr> ZuExpressionOr::expressionWithExpressionList(const StoredExpressions& expressionList) {
  return std::make_shared<ZuExpressionOr>(expressionList);
}

bool ZuExpressionOr::executeWithInsertPropertiesDocumentElementInputAnswers(const InsertProperties& insertProperties,
                                                                           const Answers& answers) const {
  // Without this check an empty node would skip the loop and reach the false below.
  if (expressions().empty()) return true;
  for (const auto& expression : expressions()) {
    if (expression->executeWithInsertPropertiesDocumentElementInputAnswers(insertProperties, answers)) return true;
  }
  return false;
}
