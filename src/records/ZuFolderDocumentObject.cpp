/*
 * Holds one record's ids, creation time and ordered property values, answers lookups by property
 * code, and writes itself to and reads itself from a keyed archive. The values are shared pointers
 * that may be null, so the lookups test an entry before using it. Encoding and decoding meet only
 * through their key strings, which both methods must spell alike.
 */
#include "records/ZuFolderDocumentObject.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "runtime/NSString.h"

namespace {

// Constructed during static initialization, it ties the class name to initWithCoder; the string
// has to stay the one className() answers.
const NSKeyedUnarchiver::Registration kZuFolderDocumentObject("ZuFolderDocumentObject",
                                                              &ZuFolderDocumentObject::initWithCoder);

}  // namespace

ZuFolderDocumentObject::ZuFolderDocumentObject(std::string folderDocumentId, std::string folderDocumentObjectId,
                                               time_point folderDocumentObjectCreateTime,
                                               Values documentPropertyValues)
    : folderDocumentId_(std::move(folderDocumentId)),
      folderDocumentObjectId_(std::move(folderDocumentObjectId)),
      folderDocumentObjectCreateTime_(folderDocumentObjectCreateTime),
      documentPropertyValues_(std::move(documentPropertyValues)) {}

std::shared_ptr<ZuFolderDocumentObject> ZuFolderDocumentObject::
    documentObjectWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentObjectCreateTimeDocumentPropertyValues(
        std::string folderDocumentId, std::string folderDocumentObjectId, time_point folderDocumentObjectCreateTime,
        Values documentPropertyValues) {
  return std::make_shared<ZuFolderDocumentObject>(std::move(folderDocumentId), std::move(folderDocumentObjectId),
                                                  folderDocumentObjectCreateTime, std::move(documentPropertyValues));
}

std::string ZuFolderDocumentObject::getDocumentPropertyValueWithPropertyCode(const std::string& code) const {
  for (const auto& value : documentPropertyValues_) {
    // The first match ends the search even when it has no text; a later value with the same code
    // is not tried.
    if (value && value->documentPropertyCode() == code) return value->documentPropertyValue().value_or("");
  }
  return "";
}

std::map<std::string, std::string> ZuFolderDocumentObject::getDocumentPropertyValuesWithPropertyCodes(
    const std::vector<std::string>& codes) const {
  std::map<std::string, std::string> found;
  // A code the record lacks still gets an entry, with "", so callers cannot tell missing from
  // empty here.
  for (const auto& code : codes) found[code] = getDocumentPropertyValueWithPropertyCode(code);
  return found;
}

std::map<std::string, std::shared_ptr<ZuFolderDocumentObjectPropertyValue>>
ZuFolderDocumentObject::getDocumentPropertyValuesAsDictionary() const {
  std::map<std::string, std::shared_ptr<ZuFolderDocumentObjectPropertyValue>> byCode;
  for (const auto& value : documentPropertyValues_) {
    // Overwriting makes the last duplicate win, where the lookup by a single code takes the first.
    // The pointers are shared with the record, not copies of the values.
    if (value) byCode[value->documentPropertyCode()] = value;
  }
  return byCode;
}

bool ZuFolderDocumentObject::containsValue(const std::string& searchText) const {
  return std::any_of(documentPropertyValues_.begin(), documentPropertyValues_.end(),
                     [&](const auto& value) { return value && value->containsValue(searchText); });
}

std::map<std::string, std::string> ZuFolderDocumentObject::getBinaryValueDictWithPropertyValue(
    const std::string& propertyValue) {
  std::map<std::string, std::string> pairs;
  if (propertyValue.find("binaryid") == std::string::npos) return pairs;
  for (const auto piece : NSString::componentsSeparatedByCharacter(propertyValue, ',')) {
    auto parts = NSString::componentsSeparatedByCharacter(piece, ':');
    // A piece such as "time:10:30" splits into three parts and stores "10" under "time"; a piece
    // without a colon has one part and is dropped.
    if (parts.size() >= 2) pairs[std::string(parts[0])] = std::string(parts[1]);
  }
  return pairs;
}

void ZuFolderDocumentObject::encodeWithCoder(NSKeyedArchiver& coder) const {
  // Files already archived hold these keys, so renaming one here and in initWithCoder makes older
  // files read as the default for that field.
  coder.encodeObjectForKey(folderDocumentId_, "_folderDocumentId");
  coder.encodeInt64ForKey(folderDocumentObjectSequenceNumber_, "_folderDocumentObjectSequenceNumber");
  coder.encodeObjectForKey(folderDocumentObjectId_, "_folderDocumentObjectId");
  coder.encodeObjectForKey(folderDocumentObjectCreateTime_, "_folderDocumentObjectCreateTime");
  coder.encodeObjectForKey(documentPropertyValues_, "_documentPropertyValues");
  coder.encodeBoolForKey(isReadOnly_, "_isReadOnly");
}

std::shared_ptr<ZuFolderDocumentObject> ZuFolderDocumentObject::initWithCoder(NSKeyedUnarchiver& coder) {
  auto record = std::make_shared<ZuFolderDocumentObject>(
      coder.decodeObjectOfClassForKey<std::string>("_folderDocumentId").value_or(""),
      coder.decodeObjectOfClassForKey<std::string>("_folderDocumentObjectId").value_or(""),
      coder.decodeObjectOfClassForKey<ZuValue::Date>("_folderDocumentObjectCreateTime").value_or(time_point()),
      coder.decodeArrayOfObjectsOfClassForKey<ZuFolderDocumentObjectPropertyValue>("_documentPropertyValues"));
  // The constructor takes four of the six fields and leaves number and read-only flag at their
  // defaults, so these two are set afterwards.
  record->setFolderDocumentObjectSequenceNumber(coder.decodeInt64ForKey("_folderDocumentObjectSequenceNumber"));
  record->setIsReadOnly(coder.decodeBoolForKey("_isReadOnly"));
  return record;
}
