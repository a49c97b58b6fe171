#pragma once
// ZuFolderDocument: one document entry of a folder as the folder-document
// interface lists it; read-only after creation. Stored in "FolderDocuments"
// under its folder document id; each field is archived under its name with a
// leading underscore.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuFolderDocument : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;

  // The language the server gives no language as.
  static constexpr std::int32_t kNoLanguage = 99999;

  struct Fields {
    std::string documentCode;
    std::int32_t documentLanguage = kNoLanguage;
    std::string documentName;
    std::string documentTypeCode;
    std::int32_t documentTypeCompletionMode = 0;
    std::int32_t documentTypeDirection = 0;
    // Decimal text of the label's colour value; "" when none.
    std::string documentTypeLabelBackgroundColor;
    std::string documentTypeLabelCode;
    std::int32_t documentTypeViewMode = 0;
    std::int32_t documentVersionNumber = 0;
    time_point documentVersionPublishTime{};
    std::string folderDocumentId;
    bool folderDocumentIsRead = false;
    std::string folderId;
  };

  explicit ZuFolderDocument(Fields fields) : fields_(std::move(fields)) {}

  const std::string& documentCode() const { return fields_.documentCode; }
  std::int32_t documentLanguage() const { return fields_.documentLanguage; }
  const std::string& documentName() const { return fields_.documentName; }
  const std::string& documentTypeCode() const { return fields_.documentTypeCode; }
  std::int32_t documentTypeCompletionMode() const { return fields_.documentTypeCompletionMode; }
  std::int32_t documentTypeDirection() const { return fields_.documentTypeDirection; }
  const std::string& documentTypeLabelBackgroundColor() const { return fields_.documentTypeLabelBackgroundColor; }
  const std::string& documentTypeLabelCode() const { return fields_.documentTypeLabelCode; }
  std::int32_t documentTypeViewMode() const { return fields_.documentTypeViewMode; }
  std::int32_t documentVersionNumber() const { return fields_.documentVersionNumber; }
  time_point documentVersionPublishTime() const { return fields_.documentVersionPublishTime; }
  const std::string& folderDocumentId() const { return fields_.folderDocumentId; }
  bool folderDocumentIsRead() const { return fields_.folderDocumentIsRead; }
  const std::string& folderId() const { return fields_.folderId; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuFolderDocument"; }
  // A missing or mistyped key reads as "", 0, NO or the zero date.
  static std::shared_ptr<ZuFolderDocument> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  Fields fields_;
};
