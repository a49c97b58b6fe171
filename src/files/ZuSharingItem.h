#pragma once
// ZuSharingItem: one item of a share path as the server's folder interface
// lists it: a folder (type 0) or a file (type 1), with its times, size and
// extension, and what the device knows of its local copy: when a download
// run last ended for it and why the latest download failed. Kept by name in
// its path's folder of the sharing store; each field is archived under its
// own name.
//
//   auto item = ZuSharingItem::sharingItemWithItemCreateTimeItemExtensionItemNameItemSizeItemTypeItemUpdateTime(
//       created, "pdf", "plan.pdf", 2048, ZuSharingItem::kFile, updated);
//   item->getLocalFilePath();       // <documents>/1767693600_plan.pdf
//   item->hasDownloadAvailable();   // YES until that copy exists
//
// The copy's name is the update time in seconds since 1970, "_" and the
// item name: a new update time is a new copy. A name that is not usable as
// a file name (ZuFiles::isUsableName) has no copy: its path is empty and it
// never counts as downloaded.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSCoding.h"

class NSKeyedUnarchiver;

class ZuSharingItem : public NSCoding {
 public:
  using time_point = std::chrono::system_clock::time_point;

  static constexpr std::int32_t kFolder = 0;
  static constexpr std::int32_t kFile = 1;

  ZuSharingItem(time_point itemCreateTime, std::string itemExtension, std::string itemName, std::int64_t itemSize,
                std::int32_t itemType, time_point itemUpdateTime);
  static std::shared_ptr<ZuSharingItem> sharingItemWithItemCreateTimeItemExtensionItemNameItemSizeItemTypeItemUpdateTime(
      time_point itemCreateTime, std::string itemExtension, std::string itemName, std::int64_t itemSize,
      std::int32_t itemType, time_point itemUpdateTime);

  time_point itemCreateTime() const { return itemCreateTime_; }
  // Without the dot; empty when the server gave none.
  const std::string& itemExtension() const { return itemExtension_; }
  const std::string& itemName() const { return itemName_; }
  // In bytes.
  std::int64_t itemSize() const { return itemSize_; }
  std::int32_t itemType() const { return itemType_; }
  time_point itemUpdateTime() const { return itemUpdateTime_; }
  // When the latest download of a download-all run ended; none when never,
  // or since its copy was deleted.
  const std::optional<time_point>& itemDownloadTime() const { return itemDownloadTime_; }
  void setItemDownloadTime(std::optional<time_point> time) { itemDownloadTime_ = time; }
  // Why the latest download failed; none or empty when it did not.
  const std::optional<std::string>& itemDownloadFailedReason() const { return itemDownloadFailedReason_; }
  void setItemDownloadFailedReason(std::optional<std::string> reason) { itemDownloadFailedReason_ = std::move(reason); }

  // YES for a file without its copy.
  bool hasDownloadAvailable() const;
  // NO: a newer version is a new copy, never an update of an older one.
  bool hasUpdateAvailable() const { return false; }
  // The copy's path in the documents directory; "" for an unusable name.
  std::string getLocalFilePath() const;
  // The copy's name; none for an unusable name.
  std::optional<std::string> localFileName() const;
  // Deletes the copy; when it went, the download time and failure reason
  // become none (the caller stores the item).
  void deleteFile();

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override { return "ZuSharingItem"; }
  // A missing or mistyped key reads as "", 0, the epoch or none.
  static std::shared_ptr<ZuSharingItem> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  time_point itemCreateTime_;
  std::string itemExtension_;
  std::string itemName_;
  std::int64_t itemSize_;
  std::int32_t itemType_;
  time_point itemUpdateTime_;
  std::optional<time_point> itemDownloadTime_;
  std::optional<std::string> itemDownloadFailedReason_;
};
