/*
 * Holds one document: its topics of elements and properties, the record values that belong to it,
 * and what is known about opening and sending it. Most lookups walk the topics through one shared
 * helper and differ in element type, in whether only config topics count, and in which duplicate
 * wins. Record values are compared with or updated from either input answers or other record
 * values through a common lookup function. The archive code stores the state field by field, so a
 * new field needs a line in both the encoder and the decoder under the same key.
 */
#include "documents/ZuDocument.h"

#include <charconv>
#include <functional>

#include "documents/ZuDocumentElement.h"
#include "documents/ZuDocumentElementInputAnswer.h"
#include "documents/ZuDocumentProperty.h"
#include "documents/ZuDocumentTopic.h"
#include "documents/internal/model/ZuDocumentCoding.h"
#include "documents/internal/model/ZuDocumentReset.h"
#include "documents/internal/model/ZuDocumentText.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/NSRunLoop.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"
#include "runtime/NSString.h"
#include "runtime/ZuXMLElement.h"

namespace {

// Constructed at program start, so that the unarchiver can find initWithCoder by this class name.
// The name must stay equal to the one that archives carry.
const NSKeyedUnarchiver::Registration kZuDocument("ZuDocument", &ZuDocument::initWithCoder);

using PropertyValues = ZuDocument::PropertyValues;

// The text another source gives a record value's code: none when the source
// has no entry of that code, else the entry's text (which may be absent).
using TextForCode = std::function<std::optional<std::optional<std::string>>(const std::string& code)>;

// Absent texts equal nothing, not even each other.
bool sameText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  return a && b && *a == *b;
}

// Looks only at codes both sides have: a value whose code the source lacks is not a difference,
// and neither is a code that exists only in the source. Stops at the first difference.
bool anyDiffers(const PropertyValues& own, const TextForCode& textForCode) {
  for (const auto& value : own) {
    if (!value) continue;
    auto other = textForCode(value->documentPropertyCode());
    if (other && !sameText(value->documentPropertyValue(), *other)) return true;
  }
  return false;
}

// Returns a new list that holds the same value objects, changed in place. Anyone else who holds
// one of these pointers sees the new text too.
PropertyValues updated(const PropertyValues& own, const TextForCode& textForCode) {
  PropertyValues values;
  values.reserve(own.size());
  for (const auto& value : own) {
    if (value) {
      auto other = textForCode(value->documentPropertyCode());
      // The source's text may be absent, and it is then copied as absent. A code the source does
      // not have leaves the value alone.
      if (other && !sameText(value->documentPropertyValue(), *other)) value->setDocumentPropertyValue(*other);
    }
    // Null entries are carried over as well, so the list keeps its length and order.
    values.push_back(value);
  }
  return values;
}

// The returned function keeps a reference to the list, so it must not outlive it; the callers here
// use it within one expression. With duplicate codes the first entry answers. An entry without a
// text gives a filled outer optional with an empty one inside, which differs from no entry at all.
TextForCode textInValues(const PropertyValues& values) {
  return [&values](const std::string& code) -> std::optional<std::optional<std::string>> {
    for (const auto& value : values) {
      if (value && value->documentPropertyCode() == code) return value->documentPropertyValue();
    }
    return std::nullopt;
  };
}

// The counterpart for input answers, matched on the answer's type code. The same rules hold: a
// reference to the list, and the first match wins.
TextForCode textInAnswers(const ZuDocument::InputAnswers& answers) {
  return [&answers](const std::string& code) -> std::optional<std::optional<std::string>> {
    for (const auto& answer : answers) {
      if (answer && answer->inputAnswerTypeCode() == code) return answer->inputAnswerValue();
    }
    return std::nullopt;
  };
}

// Calls `visit` with every property of every element of `type`, topics and
// elements in order; only "config" topics when `configOnly`.
void forEachProperty(const ZuDocument::Topics& topics, std::int32_t type, bool configOnly,
                     const std::function<void(const ZuDocumentProperty&)>& visit) {
  // There is no way for `visit` to stop the walk. A caller that wants the first match must
  // remember that it has one and ignore the rest; a caller that simply assigns ends up with the
  // last.
  for (const auto& topic : topics) {
    if (!topic || (configOnly && !topic->isConfigTopic())) continue;
    for (const auto& element : topic->documentElements()) {
      if (!element || element->documentElementType() != type) continue;
      for (const auto& property : element->documentProperties()) {
        if (property) visit(*property);
      }
    }
  }
}

// The URL-loading codes of a missing connection.
bool isConnectionErrorCode(int code) {
  switch (code) {
    case -1001:  // timed out
    case -1003:  // host not found
    case -1004:  // cannot connect to host
    case -1005:  // connection lost
    case -1006:  // name look-up failed
    case -1009:  // not connected to the internet
      return true;
    default:
      return false;
  }
}

// The code of an error held as its description text
// (`Error Domain=<domain> Code=<code> "<description>"`).
std::optional<int> errorCodeOfDescription(std::string_view description) {
  constexpr std::string_view kCode = " Code=";
  // The leading space in the marker keeps a word that merely ends in "Code=" from matching. The
  // first occurrence is the one used.
  const std::size_t at = description.find(kCode);
  if (at == std::string_view::npos) return std::nullopt;
  const char* first = description.data() + at + kCode.size();
  const char* last = description.data() + description.size();
  int code = 0;
  // Reads an optional minus sign and digits and stops at the first other character, so "
  // Code=-1009 \"Offline\"" gives -1009. A number too large for int is reported as an error and
  // gives no code.
  auto [end, error] = std::from_chars(first, last, code);
  if (error != std::errc() || end == first) return std::nullopt;
  return code;
}

// Flattens the exception into a dictionary with name, reason and userInfo. The keys must match
// those that unarchivedException looks up.
ZuValue::Dictionary archivedException(const ZuException& exception) {
  ZuValue::Dictionary userInfo;
  for (const auto& [key, value] : exception.userInfo()) userInfo.emplace(key, value);
  return {{"name", exception.name()}, {"reason", exception.reason()}, {"userInfo", std::move(userInfo)}};
}

// Tolerates incomplete data: anything but a dictionary gives no exception, a missing or non-text
// name or reason becomes empty, and userInfo entries that are not texts are dropped.
std::optional<ZuException> unarchivedException(const ZuValue& value) {
  const auto* fields = value.getIf<ZuValue::Dictionary>();
  if (!fields) return std::nullopt;
  auto text = [&](const char* key) -> std::string {
    auto found = fields->find(key);
    const std::string* text = found == fields->end() ? nullptr : found->second.getIf<std::string>();
    return text ? *text : "";
  };
  std::map<std::string, std::string> userInfo;
  if (auto found = fields->find("userInfo"); found != fields->end()) {
    if (const auto* entries = found->second.getIf<ZuValue::Dictionary>()) {
      for (const auto& [key, entry] : *entries) {
        if (const auto* text = entry.getIf<std::string>()) userInfo.emplace(key, *text);
      }
    }
  }
  return ZuException(text("name"), text("reason"), std::move(userInfo));
}

}  // namespace

// The constructor the two shorter ones end up in. It gives the document a fresh GUID as
// documentId_, so two documents made from the same arguments still have different ids;
// folderDocumentId_ is the caller's.
ZuDocument::ZuDocument(std::string folderDocumentId, std::string documentCode, std::string documentFolderId,
                       std::string documentOrganisationCode, std::string documentName, std::string documentTypeCode,
                       std::int32_t documentVersionNumber, time_point documentVersionPublishTime,
                       Topics documentTopics, std::int32_t documentTypeCompletionMode,
                       std::int32_t documentTypeDirection, std::int32_t documentLanguage,
                       std::string documentTypeLabelBackgroundColor, std::string documentTypeLabelCode,
                       std::int32_t documentTypeTopicHeaderViewMode, std::string documentTypeMapMarkerCode)
    : folderDocumentId_(std::move(folderDocumentId)),
      documentId_(NSString::createGUID()),
      documentCode_(std::move(documentCode)),
      documentFolderId_(std::move(documentFolderId)),
      documentOrganisationCode_(std::move(documentOrganisationCode)),
      documentName_(std::move(documentName)),
      documentTypeCode_(std::move(documentTypeCode)),
      documentVersionNumber_(documentVersionNumber),
      documentVersionPublishTime_(documentVersionPublishTime),
      documentTopics_(std::move(documentTopics)),
      documentTypeCompletionMode_(documentTypeCompletionMode),
      documentTypeDirection_(documentTypeDirection),
      documentLanguage_(documentLanguage),
      documentTypeLabelBackgroundColor_(std::move(documentTypeLabelBackgroundColor)),
      documentTypeLabelCode_(std::move(documentTypeLabelCode)),
      documentTypeTopicHeaderViewMode_(documentTypeTopicHeaderViewMode),
      documentTypeMapMarkerCode_(std::move(documentTypeMapMarkerCode)) {}

// Leaves completion mode, language and topic header view mode at 0 and the label and map marker
// texts empty.
ZuDocument::ZuDocument(std::string folderDocumentId, std::string documentCode, std::string documentFolderId,
                       std::string documentOrganisationCode, std::string documentName, std::string documentTypeCode,
                       std::int32_t documentVersionNumber, time_point documentVersionPublishTime,
                       Topics documentTopics, std::int32_t documentTypeDirection)
    : ZuDocument(std::move(folderDocumentId), std::move(documentCode), std::move(documentFolderId),
                 std::move(documentOrganisationCode), std::move(documentName), std::move(documentTypeCode),
                 documentVersionNumber, documentVersionPublishTime, std::move(documentTopics), 0,
                 documentTypeDirection, 0, "", "", 0, "") {}

// For a document without a folder: the folder document id, folder id and organisation code are
// empty, and the direction is set to 2.
ZuDocument::ZuDocument(std::string documentCode, std::string documentName, std::string documentTypeCode,
                       std::int32_t documentVersionNumber, time_point documentVersionPublishTime,
                       Topics documentTopics)
    : ZuDocument("", std::move(documentCode), "", "", std::move(documentName), std::move(documentTypeCode),
                 documentVersionNumber, documentVersionPublishTime, std::move(documentTopics), 2) {}

// Makes a new record value for each input property, in document order, filled with the property's
// default value. The property's own value is not usable here: for a select it holds the XML that
// describes the choices. The result is returned only; the document's own record values do not
// change.
PropertyValues ZuDocument::getDocumentInputPropertiesAsFolderDocumentObjectPropertyValues() const {
  PropertyValues values;
  forEachProperty(documentTopics_, ZuDocumentElement::kInputProperty, false, [&](const ZuDocumentProperty& property) {
    values.push_back(
        ZuFolderDocumentObjectPropertyValue::documentObjectPropertyValueWithDocumentPropertyCodeDocumentPropertyValue(
            property.documentPropertyCode(), property.documentPropertyDefaultValue()));
  });
  return values;
}

// The first value with the code decides. No such value and a value without a text both give
// nullopt, so the caller can't tell them apart.
std::optional<std::string> ZuDocument::getFolderDocumentObjectPropertyValueWithPropertyCode(
    std::string_view code) const {
  for (const auto& value : folderDocumentObjectPropertyValues_) {
    if (value && value->documentPropertyCode() == code) return value->documentPropertyValue();
  }
  return std::nullopt;
}

// Covers the configuration elements of all topics, not just the config ones. When a code occurs
// more than once the last property wins, the reverse of
// getConfigDocumentPropertyValueWithDocumentPropertyCode.
std::map<std::string, std::string> ZuDocument::getOutputPropertiesAsDictionary() const {
  std::map<std::string, std::string> properties;
  forEachProperty(documentTopics_, ZuDocumentElement::kConfiguration, false, [&](const ZuDocumentProperty& property) {
    properties.insert_or_assign(property.documentPropertyCode(), property.documentPropertyValue());
  });
  return properties;
}

// Asks whether the update below would have something to change; the document stays as it is.
bool ZuDocument::hasDifferentFolderDocumentObjectPropertyValuesThanInputAnswers(const InputAnswers& answers) const {
  return anyDiffers(folderDocumentObjectPropertyValues_, textInAnswers(answers));
}

// Only the texts of existing record values change. An answer whose code has no record value is
// ignored, so this never adds one.
void ZuDocument::updateFolderDocumentObjectPropertyValuesWithInputAnswers(const InputAnswers& answers) {
  folderDocumentObjectPropertyValues_ = updated(folderDocumentObjectPropertyValues_, textInAnswers(answers));
}

bool ZuDocument::hasDifferentFolderDocumentObjectPropertyValuesThanFolderDocumentObjectPropertyValues(
    const PropertyValues& values) const {
  return anyDiffers(folderDocumentObjectPropertyValues_, textInValues(values));
}

// Works like the update from answers, with another list of record values as the source. The texts
// are copied into this document's own value objects; the objects of `values` are not taken over.
void ZuDocument::updateFolderDocumentObjectPropertyValuesWithFolderDocumentObjectPropertyValues(
    const PropertyValues& values) {
  folderDocumentObjectPropertyValues_ = updated(folderDocumentObjectPropertyValues_, textInValues(values));
}

// Turns the stored choice values of a multiple select into their names. With the value "2,5" and
// choices 2 = Oak and 5 = Pine the result is "Oak, Pine". The result is empty when no input
// property has the code or its value is not the expected XML.
std::string ZuDocument::getMultipleSelectDisplayValueForDocumentPropertyCodeDocumentPropertyValue(
    std::string_view code, std::string_view value) const {
  const ZuDocumentProperty* input = nullptr;
  forEachProperty(documentTopics_, ZuDocumentElement::kInputProperty, false, [&](const ZuDocumentProperty& property) {
    // Keeps the first match while the walk goes on. The pointer stays valid after the walk because
    // documentTopics_ still owns the property.
    if (!input && property.documentPropertyCode() == code) input = &property;
  });
  if (!input) return "";
  // The tree is owned by `root`; the element pointers below point into it and are good only while
  // it lives.
  auto root = ZuXMLElement::elementWithXMLString(input->documentPropertyValue());
  if (!root || root->name() != "Class") return "";
  const ZuXMLElement* selectType = root->child("SelectType");
  if (!selectType) return "";
  const ZuXMLElement* choices = selectType->child("SelectTypeValues");
  if (!choices) return "";
  std::string names;
  // The outer loop runs over the selected values, so the names come out in the order of `value`
  // and not in that of the choices. A selected value without a matching choice is skipped.
  for (std::string_view selected : ZuDocumentText::split(value, ',')) {
    for (const ZuXMLElement* choice : choices->childrenNamed("SelectTypeValue")) {
      // The XML uses the name SelectTypeValue twice: for the choice itself and for the child that
      // holds its value, beside SelectTypeName.
      const ZuXMLElement* choiceValue = choice->child("SelectTypeValue");
      if (!choiceValue || choiceValue->text() != selected) continue;
      if (!names.empty()) names += ", ";
      if (const ZuXMLElement* name = choice->child("SelectTypeName")) names += name->text();
    }
  }
  return names;
}

// Searches the topics of type "list", in any letter case, for the first "Text" property of a text
// element. An empty text found there is returned as it is; nullopt means that no such property
// exists.
std::optional<std::string> ZuDocument::getListText() const {
  constexpr std::int32_t kTextElement = 1;
  for (const auto& topic : documentTopics_) {
    if (!topic || NSString::lowercaseString(topic->documentTopicTypeCode()) != "list") continue;
    for (const auto& element : topic->documentElements()) {
      if (!element || element->documentElementType() != kTextElement) continue;
      for (const auto& property : element->documentProperties()) {
        if (property && property->documentPropertyCode() == "Text") return property->documentPropertyValue();
      }
    }
  }
  return std::nullopt;
}

// Collects from all "list" topics, in document order, and gives an empty list when they hold no
// image elements.
std::vector<std::string> ZuDocument::getListImageElementIds() const {
  std::vector<std::string> ids;
  for (const auto& topic : documentTopics_) {
    if (!topic || NSString::lowercaseString(topic->documentTopicTypeCode()) != "list") continue;
    for (const auto& element : topic->documentElements()) {
      if (element && element->documentElementType() == ZuDocumentElement::kImage) {
        ids.push_back(element->documentElementId());
      }
    }
  }
  return ids;
}

// Limited to config topics, where the first property with the code wins. A missing property and
// one with an empty value both give an empty string.
std::string ZuDocument::getConfigDocumentPropertyValueWithDocumentPropertyCode(std::string_view code) const {
  std::optional<std::string> found;
  forEachProperty(documentTopics_, ZuDocumentElement::kConfiguration, true, [&](const ZuDocumentProperty& property) {
    // The check on `found` is what makes the first match win, as the walk visits the later ones
    // too. It tests the optional and not the text, so an empty first value also blocks later ones.
    if (!found && property.documentPropertyCode() == code) found = property.documentPropertyValue();
  });
  return found.value_or("");
}

// An empty object id means the record is still to be created, which selects the create rule;
// otherwise the modify rule applies. If a code occurs more than once in the config topics, its
// last value counts.
std::string ZuDocument::getConfigRefreshRuleCodeWithFolderDocumentObjectId(
    std::string_view folderDocumentObjectId) const {
  std::string refresh, create, modify;
  forEachProperty(documentTopics_, ZuDocumentElement::kConfiguration, true, [&](const ZuDocumentProperty& property) {
    const std::string& code = property.documentPropertyCode();
    if (code == "RefreshRuleCode") {
      refresh = property.documentPropertyValue();
    } else if (code == "CreateRefreshRuleCode") {
      create = property.documentPropertyValue();
    } else if (code == "ModifyRefreshRuleCode") {
      modify = property.documentPropertyValue();
    }
  });
  const std::string& specific = folderDocumentObjectId.empty() ? create : modify;
  // The general rule is the fallback for an empty specific one. With RefreshRuleCode "R1" and
  // ModifyRefreshRuleCode "R2", an existing record gives "R2" and a new one "R1".
  return specific.empty() ? refresh : specific;
}

// A repeated call moves the date to the latest opening. The time is taken from the main run loop's
// clock.
void ZuDocument::setUserOpened() {
  documentUserOpened_ = true;
  documentUserOpenedDate_ = NSRunLoop::mainRunLoop()->wallNow();
}

bool ZuDocument::isSendExceptionRelatedToConnectionIssues() const {
  return sendException_ && isConnectionException(*sendException_);
}

// Decides by the error code in the text held under "NSError", not by the exception's name or
// reason. Without that entry, or without a readable code in it, the answer is false.
bool ZuDocument::isConnectionException(const ZuException& exception) {
  auto error = exception.userInfo().find("NSError");
  if (error == exception.userInfo().end()) return false;
  auto code = errorCodeOfDescription(error->second);
  return code && isConnectionErrorCode(*code);
}

// Picks the text to show for a failed send: the quoted description of the held error if there is
// one, else the whole held text, and the exception's reason when no error is held.
std::string ZuDocument::sendFailureText(const ZuException& exception) {
  auto error = exception.userInfo().find("NSError");
  if (error == exception.userInfo().end()) return exception.reason();
  // `Error Domain=<domain> Code=<code> "<description>"`: the quoted part.
  const std::string& held = error->second;
  const std::size_t code = held.find(" Code=");
  // The search for the quote starts at the code, so a quote earlier in the text is passed over.
  // Without a code there is no search and `open` becomes npos too.
  const std::size_t open = code == std::string::npos ? code : held.find('"', code);
  // The size check catches a text whose only quote is its last character: opening and closing
  // quote would be the same one. Such a text, or one that does not end in a quote, is returned
  // whole.
  if (open == std::string::npos || held.size() < open + 2 || held.back() != '"') return held;
  // Drops one quote at each end. For `E Code=5 "No"` the size is 13 and `open` is 9, which leaves
  // 13 - 9 - 2 = 2 characters: No. Quotes inside the description are kept.
  return held.substr(open + 1, held.size() - open - 2);
}

// Empties the topics, the listed texts, the dates and the send exception. Fields not named here,
// such as the version number, the flags and the record values, keep what they had. documentId_
// becomes empty and is not replaced by a new GUID.
void ZuDocument::reset() {
  // Must come before the clear, which drops the pointers through which the topics are reached.
  ZuDocumentReset::resetEach(documentTopics_);
  documentTopics_.clear();
  for (std::string* text : {&folderDocumentId_, &documentId_, &documentCode_, &documentFolderId_,
                            &documentOrganisationCode_, &documentName_, &documentTypeCode_,
                            &documentTypeLabelBackgroundColor_, &documentTypeLabelCode_, &documentTypeMapMarkerCode_,
                            &folderDocumentObjectId_, &ruleCode_, &answerStoreIdentifier_}) {
    text->clear();
  }
  documentVersionPublishTime_.reset();
  documentUserOpenedDate_.reset();
  documentCreateDate_.reset();
  documentVisibleFromDate_.reset();
  sendException_.reset();
}

// The keys are the stored format: initWithCoder reads the same strings, and changing one loses
// that field for archives already written.
void ZuDocument::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(folderDocumentId_, "folderDocumentId");
  coder.encodeObjectForKey(documentId_, "documentId");
  coder.encodeObjectForKey(documentCode_, "documentCode");
  coder.encodeObjectForKey(documentFolderId_, "documentFolderId");
  coder.encodeObjectForKey(documentOrganisationCode_, "documentOrganisationCode");
  coder.encodeObjectForKey(documentName_, "documentName");
  coder.encodeObjectForKey(documentTypeCode_, "documentTypeCode");
  coder.encodeInt32ForKey(documentVersionNumber_, "documentVersionNumber");
  coder.encodeObjectForKey(documentVersionPublishTime_, "documentVersionPublishTime");
  coder.encodeObjectForKey(documentTopics_, "documentTopics");
  coder.encodeBoolForKey(documentUserOpened_, "documentUserOpened");
  coder.encodeObjectForKey(documentUserOpenedDate_, "documentUserOpenedDate");
  coder.encodeObjectForKey(documentCreateDate_, "documentCreateDate");
  coder.encodeObjectForKey(documentVisibleFromDate_, "documentVisibleFromDate");
  coder.encodeInt32ForKey(documentTypeCompletionMode_, "documentTypeCompletionMode");
  coder.encodeInt32ForKey(documentTypeDirection_, "documentTypeDirection");
  coder.encodeInt32ForKey(documentLanguage_, "documentLanguage");
  coder.encodeObjectForKey(documentTypeLabelBackgroundColor_, "documentTypeLabelBackgroundColor");
  coder.encodeObjectForKey(documentTypeLabelCode_, "documentTypeLabelCode");
  coder.encodeInt32ForKey(documentTypeTopicHeaderViewMode_, "documentTypeTopicHeaderViewMode");
  coder.encodeObjectForKey(documentTypeMapMarkerCode_, "documentTypeMapMarkerCode");
  coder.encodeBoolForKey(documentIsAdvertisement_, "documentIsAdvertisement");
  coder.encodeBoolForKey(documentIsExpired_, "documentIsExpired");
  coder.encodeObjectForKey(folderDocumentObjectId_, "folderDocumentObjectId");
  // Each record value is an archive of its own.
  ZuValue::Array values;
  for (const auto& value : folderDocumentObjectPropertyValues_) {
    // Null entries are not written, so a list can come back shorter than it was. Wrapping each
    // value separately is what lets the decoder drop a single damaged one and keep the others.
    if (value) values.emplace_back(NSKeyedArchiver::archivedDataWithRootObject(value));
  }
  coder.encodeObjectForKey(std::move(values), "folderDocumentObjectPropertyValues");
  coder.encodeObjectForKey(ruleCode_, "ruleCode");
  coder.encodeObjectForKey(answerStoreIdentifier_, "answerStoreIdentifier");
  // Written only when there is an exception; the decoder tests for the key before it reads.
  if (sendException_) coder.encodeObjectForKey(archivedException(*sendException_), "sendException");
  coder.encodeObjectForKey(historicDocumentId_, "historicDocumentId");
  coder.encodeObjectForKey(fileSharingObjectId_, "fileSharingObjectId");
  coder.encodeObjectForKey(outboxSignature_, "outboxSignature");
  coder.encodeBoolForKey(outboxDelivered_, "outboxDelivered");
  coder.encodeObjectForKey(outboxDeliveredObjectId_, "outboxDeliveredObjectId");
  coder.encodeObjectForKey(outboxHistoricDocumentId_, "outboxHistoricDocumentId");
  coder.encodeObjectForKey(replacedOutboxIdentifier_, "replacedOutboxIdentifier");
}

// Rebuilds a document from the keys of encodeWithCoder. The archived documentId is put back, so a
// document keeps its identity across saving and loading.
std::shared_ptr<ZuDocument> ZuDocument::initWithCoder(NSKeyedUnarchiver& coder) {
  using ZuDocumentCoding::decodeDate;
  auto text = [&](std::string_view key) { return ZuDocumentCoding::decodeText(coder, key); };
  auto document = std::make_shared<ZuDocument>(ArchivedTag());
  document->folderDocumentId_ = text("folderDocumentId");
  document->documentId_ = text("documentId");
  document->documentCode_ = text("documentCode");
  document->documentFolderId_ = text("documentFolderId");
  document->documentOrganisationCode_ = text("documentOrganisationCode");
  document->documentName_ = text("documentName");
  document->documentTypeCode_ = text("documentTypeCode");
  document->documentVersionNumber_ = coder.decodeInt32ForKey("documentVersionNumber");
  document->documentVersionPublishTime_ = decodeDate(coder, "documentVersionPublishTime");
  document->documentTopics_ = coder.decodeArrayOfObjectsOfClassForKey<ZuDocumentTopic>("documentTopics");
  document->documentUserOpened_ = coder.decodeBoolForKey("documentUserOpened");
  document->documentUserOpenedDate_ = decodeDate(coder, "documentUserOpenedDate");
  document->documentCreateDate_ = decodeDate(coder, "documentCreateDate");
  document->documentVisibleFromDate_ = decodeDate(coder, "documentVisibleFromDate");
  document->documentTypeCompletionMode_ = coder.decodeInt32ForKey("documentTypeCompletionMode");
  document->documentTypeDirection_ = coder.decodeInt32ForKey("documentTypeDirection");
  document->documentLanguage_ = coder.decodeInt32ForKey("documentLanguage");
  document->documentTypeLabelBackgroundColor_ = text("documentTypeLabelBackgroundColor");
  document->documentTypeLabelCode_ = text("documentTypeLabelCode");
  document->documentTypeTopicHeaderViewMode_ = coder.decodeInt32ForKey("documentTypeTopicHeaderViewMode");
  document->documentTypeMapMarkerCode_ = text("documentTypeMapMarkerCode");
  document->documentIsAdvertisement_ = coder.decodeBoolForKey("documentIsAdvertisement");
  document->documentIsExpired_ = coder.decodeBoolForKey("documentIsExpired");
  document->folderDocumentObjectId_ = text("folderDocumentObjectId");
  // If the key holds no array, the document simply has no record values. Within the array, blocks
  // that are not bytes or that unpack to another class are skipped.
  if (auto blocks = coder.decodeObjectOfClassForKey<ZuValue::Array>("folderDocumentObjectPropertyValues")) {
    for (const ZuValue& block : *blocks) {
      const Bytes* data = block.getIf<Bytes>();
      if (!data) continue;
      // The try is inside the loop so that an exception ends the work on one block only; around
      // the loop it would cost all the values after the damaged one.
      try {
        auto value =
            NSKeyedUnarchiver::unarchiveObjectWithData(*data).objectOfClass<ZuFolderDocumentObjectPropertyValue>();
        if (value) document->folderDocumentObjectPropertyValues_.push_back(std::move(value));
      } catch (const ZuException&) {
        // A damaged value is left out; the document stays readable.
      }
    }
  }
  document->ruleCode_ = text("ruleCode");
  document->answerStoreIdentifier_ = text("answerStoreIdentifier");
  // Without the key the document has no send exception. A stored value of the wrong shape ends the
  // same way, since unarchivedException then gives nullopt.
  if (coder.containsValueForKey("sendException")) {
    document->sendException_ = unarchivedException(coder.decodeObjectForKey("sendException"));
  }
  document->historicDocumentId_ = text("historicDocumentId");
  document->fileSharingObjectId_ = text("fileSharingObjectId");
  document->outboxSignature_ = text("outboxSignature");
  document->outboxDelivered_ = coder.decodeBoolForKey("outboxDelivered");
  document->outboxDeliveredObjectId_ = coder.decodeObjectOfClassForKey<std::string>("outboxDeliveredObjectId");
  document->outboxHistoricDocumentId_ = text("outboxHistoricDocumentId");
  document->replacedOutboxIdentifier_ = text("replacedOutboxIdentifier");
  return document;
}
