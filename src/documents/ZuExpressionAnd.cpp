/*
 * Builds a shared And node, whose children the inherited list constructor converts, and combines
 * their results in stored order.
 */
#include "documents/ZuExpressionAnd.h"

std::shared_ptr<ZuExpressionAnd> ZuExpressionAnd::expressionWithExpressionList(
    const StoredExpressions& expressionList) {
  return std::make_shared<ZuExpressionAnd>(expressionList);
}

bool ZuExpressionAnd::executeWithInsertPropertiesDocumentElementInputAnswers(const InsertProperties& insertProperties,
                                                                            const Answers& answers) const {
  for (const auto& expression : expressions()) {
    if (!expression->executeWithInsertPropertiesDocumentElementInputAnswers(insertProperties, answers)) return false;
  }
  // Also reached without children, so a topic with no rules stays visible.
  return true;
}
