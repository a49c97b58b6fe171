#pragma once
// ZuFolderDocumentObject: a record (folder-document object) as a rule lists
// it: the folder document it belongs to, its id and its property values in
// the server's order.
//
//   auto title = record->getDocumentPropertyValueWithPropertyCode("Title");

#include <optional>
#include <string>
#include <vector>

#include "records/ZuFolderDocumentObjectPropertyValue.h"

class ZuFolderDocumentObject {
 public:
  ZuFolderDocumentObject(std::string folderDocumentId, std::optional<std::string> folderDocumentObjectId,
                         std::vector<ZuFolderDocumentObjectPropertyValue> documentPropertyValues);

  const std::string& folderDocumentId() const { return folderDocumentId_; }
  // Absent or empty for a record not created yet.
  const std::optional<std::string>& folderDocumentObjectId() const { return folderDocumentObjectId_; }
  const std::vector<ZuFolderDocumentObjectPropertyValue>& documentPropertyValues() const {
    return documentPropertyValues_;
  }
  // The value of the first property value with the code; "" when none.
  std::string getDocumentPropertyValueWithPropertyCode(const std::string& code) const;

 private:
  std::string folderDocumentId_;
  std::optional<std::string> folderDocumentObjectId_;
  std::vector<ZuFolderDocumentObjectPropertyValue> documentPropertyValues_;
};
