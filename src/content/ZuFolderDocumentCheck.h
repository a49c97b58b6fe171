#pragma once
// ZuFolderDocumentCheck: the server's answer, for one folder document id,
// whether the entry still exists. Archived under "folderDocumentId" and
// "isFound".

#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuFolderDocumentCheck : public NSCoding {
 public:
  ZuFolderDocumentCheck(std::string folderDocumentId, bool isFound)
      : folderDocumentId(std::move(folderDocumentId)), isFound(isFound) {}

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuFolderDocumentCheck"; }
  static std::shared_ptr<ZuFolderDocumentCheck> initWithCoder(NSKeyedUnarchiver& coder);

  std::string folderDocumentId;
  bool isFound;
};
