#pragma once
// ZuFolderItem: one read mark waiting to be sent to the server. Read-only;
// archived under "folderItemId", "folderItemReadTimestamp" and
// "folderItemType", in a file named by the item id.
//
//   store.addRegisterItemReadToQueue(
//       std::make_shared<ZuFolderItem>(folderDocumentId, env.wallNow(), ZuFolderItem::kDocument));

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuFolderItem : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;

  // The only kind of item the app reads.
  static constexpr std::int32_t kDocument = 0;

  ZuFolderItem(std::string folderItemId, time_point folderItemReadTimestamp, std::int32_t folderItemType);

  const std::string& folderItemId() const { return folderItemId_; }
  time_point folderItemReadTimestamp() const { return folderItemReadTimestamp_; }
  std::int32_t folderItemType() const { return folderItemType_; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuFolderItem"; }
  static std::shared_ptr<ZuFolderItem> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  std::string folderItemId_;
  time_point folderItemReadTimestamp_;
  std::int32_t folderItemType_;
};
