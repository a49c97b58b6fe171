#pragma once
// ZuDocumentTag: one tag by which a list of documents is filtered. Read-only;
// archived under "documentTagId", "documentTagName" and "documentTypeCode".
//
//   auto tag = std::make_shared<ZuDocumentTag>("{T1}", "Events", "");
//   store.archiveObjectToFile(tag, tag->documentTagId());

#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuDocumentTag : public NSCoding {
 public:
  ZuDocumentTag(std::string documentTagId, std::string documentTagName, std::string documentTypeCode);

  const std::string& documentTagId() const { return documentTagId_; }
  const std::string& documentTagName() const { return documentTagName_; }
  const std::string& documentTypeCode() const { return documentTypeCode_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuDocumentTag"; }
  // A missing or mistyped key reads as "".
  static std::shared_ptr<ZuDocumentTag> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string documentTagId_;
  std::string documentTagName_;
  std::string documentTypeCode_;
};
