/*
 * Makes an empty unit 8 points high, then applies each "Margin" property in turn, so the last one
 * wins. Passing no expressions to the base, whatever the element has, keeps it visible.
 */
#include "documents/screen/ZuDocumentSpacerUnit.h"

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentProperty.h"
#include "platform/foundation/NSString.h"

ZuDocumentSpacerUnit::ZuDocumentSpacerUnit(const ZuDocumentElement& element, CGFloat width)
    : ZuDocumentElementUnit(element, {0, 0, width, 8}, Expressions{}) {
  for (const auto& property : element.documentProperties()) {
    if (property && property->documentPropertyCode() == "Margin") {
      setHeight(property->documentPropertyValue().empty() ? 8
                                                          : NSString::floatValue(property->documentPropertyValue()));
    }
  }
}
