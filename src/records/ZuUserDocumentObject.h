#pragma once
// ZuUserDocumentObject: the signed-in user's own record of a folder
// document, as the server names it; the record id is "" when the user has
// none yet.
//
//   auto mine = ZuUserDocumentObject::userDocumentObjectWithFolderDocumentIdFolderDocumentObjectId("{FD1}", "{R1}");
//
// Archived under "_folderDocumentId" and "_folderDocumentObjectId".

#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuUserDocumentObject : public NSCoding {
 public:
  ZuUserDocumentObject(std::string folderDocumentId, std::string folderDocumentObjectId)
      : folderDocumentId_(std::move(folderDocumentId)), folderDocumentObjectId_(std::move(folderDocumentObjectId)) {}

  static std::shared_ptr<ZuUserDocumentObject> userDocumentObjectWithFolderDocumentIdFolderDocumentObjectId(
      std::string folderDocumentId, std::string folderDocumentObjectId);

  const std::string& folderDocumentId() const { return folderDocumentId_; }
  const std::string& folderDocumentObjectId() const { return folderDocumentObjectId_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuUserDocumentObject"; }
  // A missing or mistyped key reads as "".
  static std::shared_ptr<ZuUserDocumentObject> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string folderDocumentId_;
  std::string folderDocumentObjectId_;
};
