#include "records/ZuFolderDocumentObjectPropertyValue.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuFolderDocumentObjectPropertyValue(
    "ZuFolderDocumentObjectPropertyValue", &ZuFolderDocumentObjectPropertyValue::initWithCoder);

}  // namespace

std::shared_ptr<ZuFolderDocumentObjectPropertyValue>
ZuFolderDocumentObjectPropertyValue::documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValue(
    std::string documentPropertyCode, std::optional<std::string> documentPropertyValue) {
  return std::make_shared<ZuFolderDocumentObjectPropertyValue>(std::move(documentPropertyCode),
                                                               std::move(documentPropertyValue));
}

std::shared_ptr<ZuFolderDocumentObjectPropertyValue> ZuFolderDocumentObjectPropertyValue::
    documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValueDocumentPropertyValues(
        std::string documentPropertyCode, std::optional<std::string> documentPropertyValue,
        Values documentPropertyValues) {
  return std::make_shared<ZuFolderDocumentObjectPropertyValue>(
      std::move(documentPropertyCode), std::move(documentPropertyValue), std::move(documentPropertyValues));
}

void ZuFolderDocumentObjectPropertyValue::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(documentPropertyCode_, "_documentPropertyCode");
  coder.encodeObjectForKey(documentPropertyValue_, "_documentPropertyValue");
  coder.encodeObjectForKey(documentPropertyValues_, "_documentPropertyValues");
}

std::shared_ptr<ZuFolderDocumentObjectPropertyValue> ZuFolderDocumentObjectPropertyValue::initWithCoder(
    NSKeyedUnarchiver& coder) {
  return std::make_shared<ZuFolderDocumentObjectPropertyValue>(
      coder.decodeObjectOfClassForKey<std::string>("_documentPropertyCode").value_or(""),
      coder.decodeObjectOfClassForKey<std::string>("_documentPropertyValue"),
      coder.decodeArrayOfObjectsOfClassForKey<ZuFolderDocumentObjectPropertyValue>("_documentPropertyValues"));
}
