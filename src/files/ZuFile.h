#pragma once
// ZuFile: one entry of a folder as the file interface lists it: a sub-folder
// (type 0, its code is the folder id), a downloadable file (1) or a document
// (2, its code is the document code). Stored only inside its folder's entry
// list; each field is archived under its own name. Read-only but for
// `fileData` and the run-time `fileFolderId`.
//
//   ZuFile::Fields fields;
//   fields.fileCode = "{F2}";
//   fields.fileType = ZuFile::kSubFolder;
//   auto entry = std::make_shared<ZuFile>(std::move(fields));

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSCoding.h"
#include "platform/foundation/ZuValue.h"

class NSKeyedUnarchiver;

class ZuFile : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;

  static constexpr std::int32_t kSubFolder = 0;
  static constexpr std::int32_t kDownloadableFile = 1;
  static constexpr std::int32_t kDocument = 2;
  // The language of an entry the server gives none for.
  static constexpr std::int32_t kNoLanguage = 99999;

  // Every archived field, as the full initialiser takes them.
  struct Fields {
    std::string fileCode;
    std::optional<time_point> fileCreateTime;
    bool fileIsHidden = false;
    std::int32_t fileLanguage = kNoLanguage;
    std::string fileName;
    std::int32_t fileSize = 0;
    std::int32_t fileType = 0;
    std::string fileTypeCode;
    std::int32_t fileVersionNumber = 0;
    std::optional<Bytes> fileData;
    std::string fileHeaderDocumentCode;
    std::int32_t fileHeaderDocumentVersionNumber = 0;
    bool folderTypeListAdvertisementsVisible = false;
    std::int32_t folderTypeListImageFormat = 1;
    bool folderTypePreloadDocuments = false;
    bool folderTypePreloadMediaData = false;
  };

  explicit ZuFile(Fields fields);

  const std::string& fileCode() const { return fields_.fileCode; }
  const std::optional<time_point>& fileCreateTime() const { return fields_.fileCreateTime; }
  bool fileIsHidden() const { return fields_.fileIsHidden; }
  std::int32_t fileLanguage() const { return fields_.fileLanguage; }
  const std::string& fileName() const { return fields_.fileName; }
  std::int32_t fileSize() const { return fields_.fileSize; }
  std::int32_t fileType() const { return fields_.fileType; }
  const std::string& fileTypeCode() const { return fields_.fileTypeCode; }
  std::int32_t fileVersionNumber() const { return fields_.fileVersionNumber; }
  const std::optional<Bytes>& fileData() const { return fields_.fileData; }
  void setFileData(std::optional<Bytes> fileData) { fields_.fileData = std::move(fileData); }
  const std::string& fileHeaderDocumentCode() const { return fields_.fileHeaderDocumentCode; }
  std::int32_t fileHeaderDocumentVersionNumber() const { return fields_.fileHeaderDocumentVersionNumber; }
  bool folderTypeListAdvertisementsVisible() const { return fields_.folderTypeListAdvertisementsVisible; }
  std::int32_t folderTypeListImageFormat() const { return fields_.folderTypeListImageFormat; }
  bool folderTypePreloadDocuments() const { return fields_.folderTypePreloadDocuments; }
  bool folderTypePreloadMediaData() const { return fields_.folderTypePreloadMediaData; }
  // The folder that lists the entry; set at run time, never archived.
  const std::string& fileFolderId() const { return fileFolderId_; }
  void setFileFolderId(std::string fileFolderId) { fileFolderId_ = std::move(fileFolderId); }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuFile"; }
  // A missing or mistyped key reads as nothing, "", 0 or NO.
  static std::shared_ptr<ZuFile> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  Fields fields_;
  std::string fileFolderId_;
};
