/*
 * Builds a topic element from its parts or from an archive, and answers questions about it by
 * searching its property list. The lookups share one first-match scan, which also supplies the id
 * on construction, so the order of the properties decides which duplicate counts. Archiving writes
 * each field under a fixed key and reading takes the same keys back. Input-list elements nest
 * further elements, which are held by shared pointer, so a change made through one holder is seen
 * by the others.
 */
#include "documents/ZuDocumentElement.h"

#include <cstdio>

#include "documents/ZuDocumentProperty.h"
#include "library/ZuDocumentServices.h"
#include "documents/ZuDocumentVisibilityExpression.h"
#include "documents/internal/model/ZuDocumentCoding.h"
#include "documents/internal/model/ZuDocumentReset.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "runtime/NSString.h"

namespace {

// A namespace-scope object, so the registration happens during static initialisation. The name has
// to stay equal to what className() returns, or the written and registered names part ways.
const NSKeyedUnarchiver::Registration kZuDocumentElement("ZuDocumentElement", &ZuDocumentElement::initWithCoder);

constexpr std::string_view kElementId = "ElementId";

}  // namespace

ZuDocumentElement::ZuDocumentElement(std::int32_t documentElementType, std::int32_t documentElementLocation,
                                     Properties documentProperties, std::optional<Bytes> documentElementData,
                                     Expressions visibilityExpressions)
    : documentElementType_(documentElementType),
      documentElementLocation_(documentElementLocation),
      documentElementData_(std::move(documentElementData)),
      documentProperties_(std::move(documentProperties)),
      visibilityExpressions_(std::move(visibilityExpressions)) {
  // The scan reads the member list, since the constructor's parameter was moved from above. A
  // property that is present with an empty value still supplies the id, so a GUID is made only
  // when no such property exists.
  const ZuDocumentProperty* id = propertyWithCode(kElementId);
  documentElementId_ = id ? id->documentPropertyValue() : NSString::createGUID();
}

// Replaces code and list together, so a second call drops the earlier item elements instead of
// adding to them.
void ZuDocumentElement::setDocumentElementCodeElements(std::string code, Elements elements) {
  documentElementCode_ = std::move(code);
  documentElements_ = std::move(elements);
}

// Null entries are skipped and the first match wins. The pointer is borrowed from
// documentProperties_ and is good only while that list keeps the property, so not past reset().
const ZuDocumentProperty* ZuDocumentElement::propertyWithCode(std::string_view code) const {
  for (const auto& property : documentProperties_) {
    if (property && property->documentPropertyCode() == code) return property.get();
  }
  return nullptr;
}

// The size is doubled and rounded to whole numbers: 100 by 50 asks for 200 and 100, and a width of
// 33.3 becomes "67". If either side is 0 or less both size parameters are left out, and the same
// happens without an id, where the id parameter is sent empty.
std::string ZuDocumentElement::getImageUrlWithWidthHeight(double width, double height) const {
  if (documentElementType_ != kImage) return "";
  const ZuDocumentProperty* id = propertyWithCode(kElementId);
  ZuDocumentServices::Parameters parameters = {
      {"DocumentElementImageId", id ? NSString::stringByStrippingBrackets(id->documentPropertyValue()) : ""}};
  if (id && width > 0 && height > 0) {
    char size[64];
    std::snprintf(size, sizeof size, "%.0f", width * 2);
    parameters.emplace_back("ImageWidth", size);
    std::snprintf(size, sizeof size, "%.0f", height * 2);
    parameters.emplace_back("ImageHeight", size);
  }
  return ZuDocumentServices::urlWithServiceParameters("Documents", parameters);
}

// Looks at the front property alone, so for an input element the list order carries meaning: the
// property that names the input has to come first.
std::string ZuDocumentElement::getPropertyTypeCode() const {
  if (documentElementType_ != kInputProperty || documentProperties_.empty() || !documentProperties_.front()) return "";
  return documentProperties_.front()->documentPropertyCode();
}

// A caller cannot tell a missing property from one whose value is empty, as both give "".
std::string ZuDocumentElement::getDocumentPropertyValueWithDocumentPropertyCode(std::string_view code) const {
  const ZuDocumentProperty* property = propertyWithCode(code);
  return property ? property->documentPropertyValue() : "";
}

// The children are reset before the lists let go of them, because other holders may keep the same
// objects; a topic that shares the item elements sees them emptied too. Type, location, data
// version and loaded flag keep their values, and the id becomes "" with no new GUID.
void ZuDocumentElement::reset() {
  documentElementId_.clear();
  documentElementData_.reset();
  documentElementCode_.clear();
  ZuDocumentReset::resetEach(documentElements_);
  ZuDocumentReset::resetEach(documentProperties_);
  ZuDocumentReset::resetEach(visibilityExpressions_);
  documentElements_.clear();
  documentProperties_.clear();
  visibilityExpressions_.clear();
}

// Each key must match its twin in initWithCoder letter for letter; a key changed on one side makes
// that field read back as its default. A new field needs a line in both methods.
void ZuDocumentElement::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(documentElementId_, "documentElementId");
  coder.encodeInt32ForKey(documentElementType_, "documentElementType");
  coder.encodeInt32ForKey(documentElementLocation_, "documentElementLocation");
  coder.encodeObjectForKey(documentElementData_, "documentElementData");
  coder.encodeInt32ForKey(documentElementDataVersionNumber_, "documentElementDataVersionNumber");
  coder.encodeBoolForKey(documentElementLoaded_, "documentElementLoaded");
  coder.encodeObjectForKey(documentProperties_, "documentProperties");
  coder.encodeObjectForKey(visibilityExpressions_, "visibilityExpressions");
  coder.encodeObjectForKey(documentElements_, "documentElements");
  coder.encodeObjectForKey(documentElementCode_, "documentElementCode");
}

// Starts from the tag constructor, which neither scans the properties nor makes a GUID, so the id
// is the archived one, or "" when the key is missing. Item elements are decoded as this same
// class, so nesting is restored level by level.
std::shared_ptr<ZuDocumentElement> ZuDocumentElement::initWithCoder(NSKeyedUnarchiver& coder) {
  auto element = std::make_shared<ZuDocumentElement>(ArchivedTag());
  element->documentElementId_ = ZuDocumentCoding::decodeText(coder, "documentElementId");
  element->documentElementType_ = coder.decodeInt32ForKey("documentElementType");
  element->documentElementLocation_ = coder.decodeInt32ForKey("documentElementLocation");
  element->documentElementData_ = coder.decodeObjectOfClassForKey<Bytes>("documentElementData");
  element->documentElementDataVersionNumber_ = coder.decodeInt32ForKey("documentElementDataVersionNumber");
  element->documentElementLoaded_ = coder.decodeBoolForKey("documentElementLoaded");
  element->documentProperties_ = coder.decodeArrayOfObjectsOfClassForKey<ZuDocumentProperty>("documentProperties");
  element->visibilityExpressions_ =
      coder.decodeArrayOfObjectsOfClassForKey<ZuDocumentVisibilityExpression>("visibilityExpressions");
  element->documentElements_ = coder.decodeArrayOfObjectsOfClassForKey<ZuDocumentElement>("documentElements");
  element->documentElementCode_ = ZuDocumentCoding::decodeText(coder, "documentElementCode");
  return element;
}
