#pragma once
// ZuFolderDocumentObject: a record (folder-document object): the folder
// document it belongs to, its id, when the server made it, its property
// values in the server's order, its place in the rule query that delivered
// it and whether the user may change it.
//
//   auto record = std::make_shared<ZuFolderDocumentObject>("{D1}", "{R1}", now, values);
//   auto title = record->getDocumentPropertyValueWithPropertyCode("Title");
//   if (record->containsValue("window")) ...
//   auto file = ZuFolderDocumentObject::getBinaryValueDictWithPropertyValue(
//       "binaryid:{B1},binarysize:12,filename:photo.jpg");   // {"binaryid": "{B1}", ...}
//
// Archived under "_folderDocumentId", "_folderDocumentObjectSequenceNumber",
// "_folderDocumentObjectId", "_folderDocumentObjectCreateTime",
// "_documentPropertyValues" and "_isReadOnly", one record a file in the
// record manager's stores.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NSCoding.h"
#include "records/ZuFolderDocumentObjectPropertyValue.h"

class NSKeyedUnarchiver;

class ZuFolderDocumentObject : public NSCoding {
 public:
  using Values = ZuFolderDocumentObjectPropertyValue::Values;
  using time_point = std::chrono::system_clock::time_point;

  // Sequence number 0, not read-only.
  ZuFolderDocumentObject(std::string folderDocumentId, std::string folderDocumentObjectId,
                         time_point folderDocumentObjectCreateTime, Values documentPropertyValues);
  static std::shared_ptr<ZuFolderDocumentObject>
  documentObjectWithFolderDocumentIdFolderDocumentObjectIdFolderDocumentObjectCreateTimeDocumentPropertyValues(
      std::string folderDocumentId, std::string folderDocumentObjectId, time_point folderDocumentObjectCreateTime,
      Values documentPropertyValues);

  const std::string& folderDocumentId() const { return folderDocumentId_; }
  const std::string& folderDocumentObjectId() const { return folderDocumentObjectId_; }
  time_point folderDocumentObjectCreateTime() const { return folderDocumentObjectCreateTime_; }
  // The place in the rule query that delivered the record (skip count + 1
  // for the first of a page); 0 for records from elsewhere.
  std::int64_t folderDocumentObjectSequenceNumber() const { return folderDocumentObjectSequenceNumber_; }
  void setFolderDocumentObjectSequenceNumber(std::int64_t number) { folderDocumentObjectSequenceNumber_ = number; }
  const Values& documentPropertyValues() const { return documentPropertyValues_; }
  void setDocumentPropertyValues(Values values) { documentPropertyValues_ = std::move(values); }
  bool isReadOnly() const { return isReadOnly_; }
  void setIsReadOnly(bool readOnly) { isReadOnly_ = readOnly; }

  // The text of the first top-level value with exactly that code; "" when
  // none has it or it has no text.
  std::string getDocumentPropertyValueWithPropertyCode(const std::string& code) const;
  // Each code to getDocumentPropertyValueWithPropertyCode's answer.
  std::map<std::string, std::string> getDocumentPropertyValuesWithPropertyCodes(
      const std::vector<std::string>& codes) const;
  // Code to value; of values sharing a code, the last wins.
  std::map<std::string, std::shared_ptr<ZuFolderDocumentObjectPropertyValue>> getDocumentPropertyValuesAsDictionary()
      const;
  // Whether a value, or one nested in it, holds the text (see the value's containsValue).
  bool containsValue(const std::string& searchText) const;

  // The pairs of a binary value text ("key:value" pieces between commas):
  // empty when the text lacks "binaryid"; a value ends at its first colon;
  // a later key replaces an earlier one; nothing is trimmed.
  static std::map<std::string, std::string> getBinaryValueDictWithPropertyValue(const std::string& propertyValue);

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuFolderDocumentObject"; }
  // A missing or mistyped key reads as "", 0, the epoch, no values or NO.
  static std::shared_ptr<ZuFolderDocumentObject> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string folderDocumentId_;
  std::int64_t folderDocumentObjectSequenceNumber_ = 0;
  std::string folderDocumentObjectId_;
  time_point folderDocumentObjectCreateTime_;
  Values documentPropertyValues_;
  bool isReadOnly_ = false;
};
