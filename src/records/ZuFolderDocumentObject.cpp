#include "records/ZuFolderDocumentObject.h"

#include <utility>

ZuFolderDocumentObject::ZuFolderDocumentObject(std::string folderDocumentId,
                                               std::optional<std::string> folderDocumentObjectId,
                                               std::vector<ZuFolderDocumentObjectPropertyValue> documentPropertyValues)
    : folderDocumentId_(std::move(folderDocumentId)),
      folderDocumentObjectId_(std::move(folderDocumentObjectId)),
      documentPropertyValues_(std::move(documentPropertyValues)) {}

std::string ZuFolderDocumentObject::getDocumentPropertyValueWithPropertyCode(const std::string& code) const {
  for (const auto& value : documentPropertyValues_) {
    if (value.documentPropertyCode() == code) return value.documentPropertyValue().value_or("");
  }
  return "";
}
