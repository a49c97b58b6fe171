/*
 * Writes a rule node with its children to a keyed archive and reads it back, under five keys that
 * both directions must spell alike. The registration ties the class name to the decoder, so nodes
 * nested in other objects can be rebuilt. Resetting empties the texts and the child list but
 * leaves operator and type.
 */
#include "documents/ZuDocumentVisibilityExpression.h"

#include "documents/internal/model/ZuDocumentCoding.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuDocumentVisibilityExpression("ZuDocumentVisibilityExpression",
                                                                      &ZuDocumentVisibilityExpression::initWithCoder);

}  // namespace

void ZuDocumentVisibilityExpression::reset() {
  expressionPropertyCode_.clear();
  expressionPropertyValue_.clear();
  expressions_.clear();
}

void ZuDocumentVisibilityExpression::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeInt32ForKey(expressionOperator_, "_expressionOperator");
  coder.encodeObjectForKey(expressionPropertyCode_, "_expressionPropertyCode");
  coder.encodeObjectForKey(expressionPropertyValue_, "_expressionPropertyValue");
  coder.encodeInt32ForKey(expressionType_, "_expressionType");
  coder.encodeObjectForKey(expressions_, "_expressions");
}

std::shared_ptr<ZuDocumentVisibilityExpression> ZuDocumentVisibilityExpression::initWithCoder(
    NSKeyedUnarchiver& coder) {
  // Operator comes first and type fourth, both integers, with two texts between them: a swapped
  // pair would still compile.
  return std::make_shared<ZuDocumentVisibilityExpression>(
      coder.decodeInt32ForKey("_expressionOperator"),
      ZuDocumentCoding::decodeText(coder, "_expressionPropertyCode"),
      ZuDocumentCoding::decodeText(coder, "_expressionPropertyValue"),
      coder.decodeInt32ForKey("_expressionType"),
      coder.decodeArrayOfObjectsOfClassForKey<ZuDocumentVisibilityExpression>("_expressions"));
}
