#pragma once
// ZuDocumentLink: a topic's link to another document, by code and type and,
// when the server names them, its folder document and direction.
//
//   auto link = std::make_shared<ZuDocumentLink>("FAQ", "Questions", "Info", "{F1}");
//   link->folderDocumentId();   // "": not given

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuDocumentLink : public NSCoding {
 public:
  // Direction 0 and no folder document id.
  ZuDocumentLink(std::string documentCode, std::string documentLinkName, std::string documentTypeCode,
                 std::string documentLinkFolderId)
      : ZuDocumentLink(std::move(documentCode), std::move(documentLinkName), std::move(documentTypeCode), 0, "",
                       std::move(documentLinkFolderId)) {}
  ZuDocumentLink(std::string documentCode, std::string documentLinkName, std::string documentTypeCode,
                 std::int32_t documentTypeDirection, std::string folderDocumentId, std::string documentLinkFolderId)
      : documentCode_(std::move(documentCode)),
        documentLinkName_(std::move(documentLinkName)),
        documentTypeCode_(std::move(documentTypeCode)),
        documentTypeDirection_(documentTypeDirection),
        folderDocumentId_(std::move(folderDocumentId)),
        documentLinkFolderId_(std::move(documentLinkFolderId)) {}

  const std::string& documentCode() const { return documentCode_; }
  const std::string& documentLinkName() const { return documentLinkName_; }
  const std::string& documentTypeCode() const { return documentTypeCode_; }
  std::int32_t documentTypeDirection() const { return documentTypeDirection_; }
  // "" when the server named none.
  const std::string& folderDocumentId() const { return folderDocumentId_; }
  const std::string& documentLinkFolderId() const { return documentLinkFolderId_; }

  // Clears the five texts.
  void reset();

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuDocumentLink"; }
  // A missing or mistyped key reads as "" or 0.
  static std::shared_ptr<ZuDocumentLink> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string documentCode_;
  std::string documentLinkName_;
  std::string documentTypeCode_;
  std::int32_t documentTypeDirection_;
  std::string folderDocumentId_;
  std::string documentLinkFolderId_;
};
