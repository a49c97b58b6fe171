#pragma once
// ZuFolderInfo: one folder of the organisation's tree as the folder-document
// interface lists it: its document and file counters, header document, type
// settings and child folders. Every field is settable; each is archived under
// its name with a leading underscore, children inside the parent's archive.
//
//   auto info = std::make_shared<ZuFolderInfo>();
//   info->folderId = "{F1}";
//   info->folderDocumentAggregatedCount = 3;
//   store.archiveObjectToFile(info, info->folderId);
//   int unread = info->aggregatedUnreadDocumentCount();

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuFolderInfo : public NSCoding {
 public:
  // Documents in the folder and its sub-folders that the user has not read.
  std::int32_t aggregatedUnreadDocumentCount() const;

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuFolderInfo"; }
  // A missing or mistyped key reads as "", 0, NO or no children.
  static std::shared_ptr<ZuFolderInfo> initWithCoder(NSKeyedUnarchiver& coder);

  // Position among the user's root folders as the server gave them; 0 for
  // every other folder.
  std::int32_t folderSequenceNumber = 0;
  std::int32_t folderDocumentAggregatedCount = 0;
  std::int32_t folderDocumentAggregatedReadCount = 0;
  std::int32_t folderDocumentCount = 0;
  std::int32_t folderDocumentReadCount = 0;
  std::int32_t folderFileAggregatedCount = 0;
  std::int32_t folderFileAggregatedReadCount = 0;
  std::int32_t folderFileCount = 0;
  std::int32_t folderFileReadCount = 0;
  std::string folderHeaderDocumentId;
  std::int32_t folderHeaderDocumentVersionNumber = 0;
  std::string folderId;
  std::string folderName;
  std::string folderTypeCode;
  bool folderTypeListAdvertisementsVisible = false;
  // 0 no image, 1 wide, 2 square, 3 circular.
  std::int32_t folderTypeListImageFormat = 0;
  // Server enumerations handed back unchanged in document queries.
  std::int32_t folderDocumentSortOrder = 0;
  std::int32_t folderDocumentSortDirection = 0;
  bool folderTypePreloadDocuments = false;
  bool folderTypePreloadMediaData = false;
  bool folderTypeDocumentThreadsAllowed = false;
  bool folderTypePrivateThreadsAllowed = false;
  bool folderTypePublicThreadsAllowed = false;
  // The child folders in the server's order, each with its own children.
  std::vector<std::shared_ptr<ZuFolderInfo>> folders;
};
