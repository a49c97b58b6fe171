#pragma once
// ZuDocumentType: one document type of the organisation, as the document
// store lists them. Read-only; archived under "documentTypeCode" and
// "documentTypeName".
//
//   auto type = std::make_shared<ZuDocumentType>("Form", "Forms");
//   documentTypes.archiveObjectToFile(type, type->documentTypeCode());

#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuDocumentType : public NSCoding {
 public:
  ZuDocumentType(std::string documentTypeCode, std::string documentTypeName);

  const std::string& documentTypeCode() const { return documentTypeCode_; }
  const std::string& documentTypeName() const { return documentTypeName_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuDocumentType"; }
  // A missing or mistyped key reads as "".
  static std::shared_ptr<ZuDocumentType> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string documentTypeCode_;
  std::string documentTypeName_;
};
