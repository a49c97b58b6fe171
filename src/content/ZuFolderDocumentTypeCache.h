#pragma once
// ZuFolderDocumentTypeCache: the folder document ids of one document type in
// one folder, in the server's order, so that record screens need not ask the
// server each time. Archived under "folderDocumentTypeCode",
// "folderDocumentIds" and "shouldUpdate".

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuFolderDocumentTypeCache : public NSCoding {
 public:
  // shouldUpdate starts NO.
  ZuFolderDocumentTypeCache(std::string folderDocumentTypeCode, std::vector<std::string> folderDocumentIds)
      : folderDocumentTypeCode(std::move(folderDocumentTypeCode)), folderDocumentIds(std::move(folderDocumentIds)) {}

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuFolderDocumentTypeCache"; }
  static std::shared_ptr<ZuFolderDocumentTypeCache> initWithCoder(NSKeyedUnarchiver& coder);

  std::string folderDocumentTypeCode;
  std::vector<std::string> folderDocumentIds;
  // The cache is stale: readers query the documents again before using it.
  bool shouldUpdate = false;
};
