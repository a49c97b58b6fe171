/*
 * Conversion runs from the top down: a document record hands its topics on, each topic its
 * elements and links, each element its properties, and rule lists recurse into themselves.
 * Required fields go through plain getters that raise on null, while optional ones are tested for
 * null before they are read. Nothing here catches, so a failure deep in a topic unwinds through
 * every level and the caller gets no partial document. The last two methods work on the finished
 * model instead of the records and gather the codes its visibility rules use.
 */
#include "documents/ZuDocumentConverter.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>

#include "api/data/DocumentGenericDocumentClass.h"
#include "api/data/DocumentGenericDocumentElementClass.h"
#include "api/data/DocumentGenericDocumentLinkClass.h"
#include "api/data/DocumentGenericDocumentPropertyClass.h"
#include "api/data/DocumentGenericDocumentTopicClass.h"
#include "api/data/DocumentGenericDocumentTypeClass.h"
#include "api/data/DocumentGenericExpressionClass.h"
#include "api/data/DocumentGenericFolderDocumentVersionClass.h"
#include "content/ZuFolderDocumentVersion.h"
#include "documents/ZuDocument.h"
#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentLink.h"
#include "documents/ZuDocumentManager.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/ZuDocumentType.h"
#include "documents/ZuDocumentVisibilityExpression.h"
#include "platform/foundation/ZuException.h"
#include "runtime/NSString.h"

namespace {

// The operator of a rule node for which the server gives none: never true.
constexpr std::int32_t kNoOperator = 999;
// What a property's completion mode is when the server gives none: not counted.
constexpr std::int32_t kNoCompletionMode = 3;

// The field, or `fallback` when it is null.
template <typename Record, typename T>
T orDefault(const Record& record, bool (Record::*isNull)() const, T (Record::*value)() const, T fallback) {
  // The value getter runs only when the null test says no, so a null optional field never reaches
  // a getter that would raise. T is deduced from both the getter and the fallback, and the two
  // must agree exactly; callers therefore pass std::string() and not a bare "".
  return (record.*isNull)() ? std::move(fallback) : (record.*value)();
}

// A required date: a null field, or a text that is no date, raises as a null field does.
std::chrono::system_clock::time_point requiredDate(const std::optional<std::chrono::system_clock::time_point>& date) {
  // The dereference below relies on this call throwing; it must not be turned into a logged
  // warning.
  if (!date) ZuException::throwExceptionWithNameReason("ElementIsNull", "Trying to read from a null value");
  return *date;
}

// The wire's 64-bit version keeps its low 32 bits, read as a signed number.
std::int32_t narrowed(std::int64_t version) { return static_cast<std::int32_t>(version); }

// Shared by the full and the short conversion, so both give the same topics. A topic that raises
// ends the loop and the whole conversion.
ZuDocument::Topics topicsOf(const DocumentGenericDocumentClass& record) {
  ZuDocument::Topics topics;
  for (DocumentGenericDocumentTopicClass topic : record.Topics()) topics.push_back(ZuDocumentConverter::topicOf(topic));
  return topics;
}

}  // namespace

// The folder and organisation come from the caller and are stored unchecked; empty strings are
// accepted.
std::shared_ptr<ZuDocument> ZuDocumentConverter::documentOf(const DocumentGenericDocumentClass& record,
                                                            std::string folderId, std::string organisationCode) {
  using R = DocumentGenericDocumentClass;
  // Fields are read into locals before the constructor call because C++ leaves the evaluation
  // order of arguments open. This way the reads follow the order written here, and the first null
  // required field is the one that raises.
  std::string folderDocumentId = record.FolderDocumentId();
  std::string code = record.DocumentCode();
  std::string name = record.DocumentName();
  std::string typeCode = record.DocumentTypeCode();
  std::int32_t version = narrowed(record.DocumentVersionNumber());
  auto published = requiredDate(record.DocumentVersionPublishTime());
  auto topics = topicsOf(record);
  std::int32_t completionMode = record.DocumentTypeCompletionMode();
  // Only 1 stays 1; every other wire value becomes 2, so 0 and 3 both give 2. A null direction
  // still raises, as the getter is called without a null test.
  std::int32_t direction = record.DocumentTypeDirection() == 1 ? 1 : 2;
  std::int32_t language =
      orDefault(record, &R::isNullDocumentLanguage, &R::DocumentLanguage, ZuDocument::kNoLanguage);
  // The colour is kept as signed decimal text: 255 gives "255" and 4294967295 gives "-1". Null
  // gives an empty string, which stays distinct from a real colour 0, stored as "0".
  std::string labelColor = record.isNullDocumentTypeLabelBackgroundColor()
                               ? std::string()
                               : std::to_string(narrowed(record.DocumentTypeLabelBackgroundColor()));
  std::string labelCode = orDefault(record, &R::isNullDocumentTypeLabelCode, &R::DocumentTypeLabelCode, std::string());
  std::int32_t headerViewMode = record.DocumentTypeTopicHeaderViewMode();
  std::string markerCode =
      orDefault(record, &R::isNullDocumentTypeMapMarkerCode, &R::DocumentTypeMapMarkerCode, std::string());
  // The arguments are positional and many neighbours share a type, so two swapped strings or
  // numbers would still compile. Check the order against the constructor when adding a field.
  return std::make_shared<ZuDocument>(std::move(folderDocumentId), std::move(code), std::move(folderId),
                                      std::move(organisationCode), std::move(name), std::move(typeCode), version,
                                      published, std::move(topics), completionMode, direction, language,
                                      std::move(labelColor), std::move(labelCode), headerViewMode,
                                      std::move(markerCode));
}

// Fields outside this short set are not read at all, so a null folder document id or direction
// does not make it fail. The result keeps the model's own defaults for them, even when the record
// has values.
std::shared_ptr<ZuDocument> ZuDocumentConverter::shortDocumentOf(const DocumentGenericDocumentClass& record,
                                                                 bool withTopics) {
  std::string code = record.DocumentCode();
  std::string name = record.DocumentName();
  std::string typeCode = record.DocumentTypeCode();
  std::int32_t version = narrowed(record.DocumentVersionNumber());
  auto published = requiredDate(record.DocumentVersionPublishTime());
  // Without topics the record's topic list is left untouched, so a broken topic cannot raise here;
  // with them, one broken topic fails the short document too.
  return std::make_shared<ZuDocument>(std::move(code), std::move(name), std::move(typeCode), version, published,
                                      withTopics ? topicsOf(record) : ZuDocument::Topics{});
}

// Only the background image id may be null here; name, type code and both display modes are
// required. Elements are converted before links, so if both hold a bad record the element's
// failure is the one raised.
std::shared_ptr<ZuDocumentTopic> ZuDocumentConverter::topicOf(const DocumentGenericDocumentTopicClass& record) {
  using R = DocumentGenericDocumentTopicClass;
  std::string name = record.DocumentTopicName();
  std::string typeCode = record.DocumentTopicTypeCode();
  std::int32_t backgroundDisplayMode = record.DocumentTopicBackgroundDisplayMode();
  std::string backgroundImageId =
      orDefault(record, &R::isNullDocumentTopicBackgroundImageId, &R::DocumentTopicBackgroundImageId, std::string());
  ZuDocumentTopic::Elements elements;
  for (DocumentGenericDocumentElementClass element : record.Elements()) elements.push_back(elementOf(element));
  ZuDocumentTopic::Links links;
  for (DocumentGenericDocumentLinkClass link : record.Links()) links.push_back(linkOf(link));
  std::int32_t linkDisplayMode = record.DocumentTopicLinksDisplayMode();
  return std::make_shared<ZuDocumentTopic>(std::move(name), std::move(typeCode), backgroundDisplayMode,
                                           std::move(backgroundImageId), std::move(elements), std::move(links),
                                           linkDisplayMode,
                                           expressionsOf(record.DocumentTopicVisibilityExpressions()));
}

// The wire's type and location numbers pass through the manager's mappings before they reach the
// model, so a new wire value has to be handled there. The nullopt is the element's data, which the
// record does not supply.
std::shared_ptr<ZuDocumentElement> ZuDocumentConverter::elementOf(const DocumentGenericDocumentElementClass& record) {
  ZuDocumentElement::Properties properties;
  for (DocumentGenericDocumentPropertyClass property : record.Properties()) properties.push_back(propertyOf(property));
  std::int32_t type = ZuDocumentManager::getDocumentElementTypeForElementType(record.DocumentElementType());
  std::int32_t location =
      ZuDocumentManager::getDocumentElementLocationForElementLocation(record.DocumentElementLocation());
  return std::make_shared<ZuDocumentElement>(type, location, std::move(properties), std::nullopt,
                                             expressionsOf(record.DocumentElementVisibilityExpressions()));
}

// Code and type are the only required fields, and both are read before the object is built. Null
// texts become empty strings and null numbers 0, except the completion mode, which falls back to 3
// because 0 would be taken for a mode the server sent.
std::shared_ptr<ZuDocumentProperty> ZuDocumentConverter::propertyOf(const DocumentGenericDocumentPropertyClass& record) {
  using R = DocumentGenericDocumentPropertyClass;
  // These two lambdas bind the record and fix the field type, so a literal 0 can serve as fallback
  // without a deduction conflict.
  auto text = [&record](bool (R::*isNull)() const, std::string (R::*value)() const) {
    return orDefault(record, isNull, value, std::string());
  };
  auto number = [&record](bool (R::*isNull)() const, std::int32_t (R::*value)() const, std::int32_t fallback) {
    return orDefault(record, isNull, value, fallback);
  };
  std::string code = record.DocumentPropertyCode();
  std::int32_t type = ZuDocumentManager::getDocumentPropertyTypeForDocumentPropertyType(record.DocumentPropertyType());
  return std::make_shared<ZuDocumentProperty>(
      std::move(code),
      number(&R::isNullDocumentPropertyCompletionMode, &R::DocumentPropertyCompletionMode, kNoCompletionMode),
      text(&R::isNullDocumentPropertyHint, &R::DocumentPropertyHint),
      text(&R::isNullDocumentPropertyInfoText, &R::DocumentPropertyInfoText),
      text(&R::isNullDocumentPropertyErrorText, &R::DocumentPropertyErrorText),
      number(&R::isNullDocumentPropertyLabelPosition, &R::DocumentPropertyLabelPosition, 0),
      text(&R::isNullDocumentPropertyName, &R::DocumentPropertyName),
      ZuDocumentManager::getDocumentPropertyRequirementTypeForPropertyRequirementType(
          number(&R::isNullDocumentPropertyRequirementType, &R::DocumentPropertyRequirementType, 0)),
      type, text(&R::isNullDocumentPropertyValue, &R::DocumentPropertyValue),
      text(&R::isNullDocumentPropertyDefaultValue, &R::DocumentPropertyDefaultValue),
      number(&R::isNullDocumentPropertyDisplayMode, &R::DocumentPropertyDisplayMode, 0),
      text(&R::isNullDocumentPropertyRefreshRuleCode, &R::DocumentPropertyRefreshRuleCode));
}

// A link may lack a document code and type code, but its name, direction and both ids are
// required. The direction is passed on as it came, so 3 stays 3 here while documentOf would make
// it 2.
std::shared_ptr<ZuDocumentLink> ZuDocumentConverter::linkOf(const DocumentGenericDocumentLinkClass& record) {
  using R = DocumentGenericDocumentLinkClass;
  std::string code = orDefault(record, &R::isNullDocumentCode, &R::DocumentCode, std::string());
  std::string name = record.DocumentLinkName();
  std::string typeCode = orDefault(record, &R::isNullDocumentTypeCode, &R::DocumentTypeCode, std::string());
  std::int32_t direction = record.DocumentTypeDirection();
  std::string folderDocumentId = record.FolderDocumentId();
  std::string folderId = record.FolderId();
  return std::make_shared<ZuDocumentLink>(std::move(code), std::move(name), std::move(typeCode), direction,
                                          std::move(folderDocumentId), std::move(folderId));
}

// Recursion ends at a node with an empty child list. A group record of type 1 without operator or
// code, holding A=1 and B=2, becomes a node with operator 999, empty code and value, and two
// children. Only the expression type is required, at every depth.
ZuDocumentConverter::Expressions ZuDocumentConverter::expressionsOf(const DocumentGenericExpressionClassList& records) {
  using R = DocumentGenericExpressionClass;
  Expressions expressions;
  for (DocumentGenericExpressionClass record : records) {
    Expressions children = expressionsOf(record.Expressions());
    std::int32_t op = orDefault(record, &R::isNullExpressionOperator, &R::ExpressionOperator, kNoOperator);
    std::string code = orDefault(record, &R::isNullExpressionPropertyCode, &R::ExpressionPropertyCode, std::string());
    std::string value =
        orDefault(record, &R::isNullExpressionPropertyValue, &R::ExpressionPropertyValue, std::string());
    std::int32_t type = record.ExpressionType();
    expressions.push_back(std::make_shared<ZuDocumentVisibilityExpression>(op, std::move(code), std::move(value), type,
                                                                          std::move(children)));
  }
  return expressions;
}

// More lenient than documentOf: a null version gives 0 and a null publish time gives the clock's
// epoch, so callers cannot tell these from a real 0 or epoch. The folder document id is still
// required.
std::shared_ptr<ZuFolderDocumentVersion> ZuDocumentConverter::versionOf(
    const DocumentGenericFolderDocumentVersionClass& record) {
  std::int32_t version = record.isNullDocumentVersionNumber() ? 0 : narrowed(record.DocumentVersionNumber());
  std::optional<std::chrono::system_clock::time_point> published;
  if (!record.isNullDocumentVersionPublishTime()) published = record.DocumentVersionPublishTime();
  return std::make_shared<ZuFolderDocumentVersion>(version, published.value_or(std::chrono::system_clock::time_point{}),
                                                   record.FolderDocumentId());
}

// Callers must test the result for null before using it. Code and name are both read before the
// filter, so a null name raises even for a type that would have been dropped.
std::shared_ptr<ZuDocumentType> ZuDocumentConverter::documentTypeOf(const DocumentGenericDocumentTypeClass& record) {
  std::string code = record.DocumentTypeCode();
  std::string name = record.DocumentTypeName();
  if (NSString::lowercaseString(code).find("android") != std::string::npos) return nullptr;
  return std::make_shared<ZuDocumentType>(std::move(code), std::move(name));
}

// The map sorts the codes and merges repeats, so a code used by a topic and by three elements
// appears once. Topics, elements and nodes are dereferenced without a null test.
ZuDocumentConverter::ExpressionCodes ZuDocumentConverter::availableVisibilityExpressionsOf(const ZuDocument& document) {
  ExpressionCodes codes;
  for (const auto& topic : document.documentTopics()) {
    addVisibilityExpressionCodes(topic->visibilityExpressions(), codes);
    for (const auto& element : topic->documentElements()) {
      addVisibilityExpressionCodes(element->visibilityExpressions(), codes);
    }
  }
  return codes;
}

ZuDocumentConverter::ExpressionCodes& ZuDocumentConverter::addVisibilityExpressionCodes(const Expressions& expressions,
                                                                                       ExpressionCodes& codes) {
  for (const auto& node : expressions) {
    // A group node has an empty code and so adds the key "". Storing the same pair again for a
    // repeated code changes nothing.
    codes[node->expressionPropertyCode()] = node->expressionPropertyCode();
    addVisibilityExpressionCodes(node->expressions(), codes);
  }
  return codes;
}
