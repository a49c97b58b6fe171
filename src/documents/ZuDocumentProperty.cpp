/*
 * Carries a document property's text and integer settings between memory and a keyed archive.
 * Encoding writes each field under its own key, and decoding reads the same keys into a local
 * Fields, from which it builds a new shared object. The registration ties the class name to that
 * decoding function. The two directions share no key table, so a key changed in one must be
 * changed in the other, and archives written earlier still hold the old key.
 */
#include "documents/ZuDocumentProperty.h"

#include "documents/internal/model/ZuDocumentCoding.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

// The string must stay equal to what className() returns. As a namespace-scope constant, it is set
// up by its constructor during static initialisation, with no call from this class.
const NSKeyedUnarchiver::Registration kZuDocumentProperty("ZuDocumentProperty", &ZuDocumentProperty::initWithCoder);

}  // namespace

// Fills Fields by position, so parameters, initialiser list and struct members must keep one
// order. Swapping neighbours of the same type, such as requirement type and type, still compiles:
// 1 and 5 would turn a mandatory string input into an optional integer one.
ZuDocumentProperty::ZuDocumentProperty(std::string documentPropertyCode, std::int32_t documentPropertyCompletionMode,
                                       std::string documentPropertyHint, std::string documentPropertyInfoText,
                                       std::string documentPropertyErrorText,
                                       std::int32_t documentPropertyLabelPosition, std::string documentPropertyName,
                                       std::int32_t documentPropertyRequirementType,
                                       std::int32_t documentPropertyType, std::string documentPropertyValue,
                                       std::string documentPropertyDefaultValue,
                                       std::int32_t documentPropertyDisplayMode,
                                       std::string documentPropertyRefreshRuleCode)
    : fields_{std::move(documentPropertyCode),    documentPropertyCompletionMode,
              std::move(documentPropertyHint),    std::move(documentPropertyInfoText),
              std::move(documentPropertyErrorText), documentPropertyLabelPosition,
              std::move(documentPropertyName),    documentPropertyRequirementType,
              documentPropertyType,               std::move(documentPropertyValue),
              std::move(documentPropertyDefaultValue), documentPropertyDisplayMode,
              std::move(documentPropertyRefreshRuleCode)} {}

// Empties the eight strings in place and leaves the five integers as they are, so a property with
// display mode 1 is still read-only afterwards. The string getters return references into fields_,
// so a reference a caller still holds reads as empty after this call.
void ZuDocumentProperty::reset() {
  fields_.documentPropertyCode.clear();
  fields_.documentPropertyHint.clear();
  fields_.documentPropertyInfoText.clear();
  fields_.documentPropertyErrorText.clear();
  fields_.documentPropertyName.clear();
  fields_.documentPropertyValue.clear();
  fields_.documentPropertyDefaultValue.clear();
  fields_.documentPropertyRefreshRuleCode.clear();
}

// Empty strings and zeros are written too, with no field skipped as a default.
void ZuDocumentProperty::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(fields_.documentPropertyCode, "documentPropertyCode");
  coder.encodeInt32ForKey(fields_.documentPropertyCompletionMode, "documentPropertyCompletionMode");
  coder.encodeObjectForKey(fields_.documentPropertyHint, "documentPropertyHint");
  coder.encodeObjectForKey(fields_.documentPropertyInfoText, "documentPropertyInfoText");
  coder.encodeObjectForKey(fields_.documentPropertyErrorText, "documentPropertyErrorText");
  coder.encodeInt32ForKey(fields_.documentPropertyLabelPosition, "documentPropertyLabelPosition");
  coder.encodeObjectForKey(fields_.documentPropertyName, "documentPropertyName");
  coder.encodeInt32ForKey(fields_.documentPropertyRequirementType, "documentPropertyRequirementType");
  coder.encodeInt32ForKey(fields_.documentPropertyType, "documentPropertyType");
  coder.encodeObjectForKey(fields_.documentPropertyValue, "documentPropertyValue");
  coder.encodeObjectForKey(fields_.documentPropertyDefaultValue, "documentPropertyDefaultValue");
  coder.encodeInt32ForKey(fields_.documentPropertyDisplayMode, "documentPropertyDisplayMode");
  coder.encodeObjectForKey(fields_.documentPropertyRefreshRuleCode, "documentPropertyRefreshRuleCode");
}

std::shared_ptr<ZuDocumentProperty> ZuDocumentProperty::initWithCoder(NSKeyedUnarchiver& coder) {
  // Captures the coder by reference, which is fine because the lambda is used only within this
  // call.
  auto text = [&](std::string_view key) { return ZuDocumentCoding::decodeText(coder, key); };
  Fields fields;
  fields.documentPropertyCode = text("documentPropertyCode");
  // Integers are kept as decoded, so 0 can mean either a stored 0 or a key that could not be read.
  fields.documentPropertyCompletionMode = coder.decodeInt32ForKey("documentPropertyCompletionMode");
  fields.documentPropertyHint = text("documentPropertyHint");
  fields.documentPropertyInfoText = text("documentPropertyInfoText");
  fields.documentPropertyErrorText = text("documentPropertyErrorText");
  fields.documentPropertyLabelPosition = coder.decodeInt32ForKey("documentPropertyLabelPosition");
  fields.documentPropertyName = text("documentPropertyName");
  fields.documentPropertyRequirementType = coder.decodeInt32ForKey("documentPropertyRequirementType");
  fields.documentPropertyType = coder.decodeInt32ForKey("documentPropertyType");
  fields.documentPropertyValue = text("documentPropertyValue");
  fields.documentPropertyDefaultValue = text("documentPropertyDefaultValue");
  fields.documentPropertyDisplayMode = coder.decodeInt32ForKey("documentPropertyDisplayMode");
  fields.documentPropertyRefreshRuleCode = text("documentPropertyRefreshRuleCode");
  // Moves the strings into the constructor that takes Fields, so the local must not be read after
  // this line.
  return std::make_shared<ZuDocumentProperty>(std::move(fields));
}
