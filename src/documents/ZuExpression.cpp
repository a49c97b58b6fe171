/*
 * Gives nodes without their own evaluation a fixed false, whatever properties and answers are
 * passed.
 */
#include "documents/ZuExpression.h"

bool ZuExpression::executeWithInsertPropertiesDocumentElementInputAnswers(const InsertProperties& /*insertProperties*/,
                                                                         const Answers& /*answers*/) const {
  return false;
}
