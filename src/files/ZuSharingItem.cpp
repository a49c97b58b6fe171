/*
 * Links a listed share item to its copy on the device and moves the item in and out of a keyed
 * archive. The copy is found by a name computed from the update time and the item name, so path,
 * availability and deletion all start from localFileName(). Whether the copy exists is not kept in
 * the item; the directory is asked on each call.
 */
#include "files/ZuSharingItem.h"

#include <charconv>
#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/ZuSystemLog.h"
#include "platform/foundation/ZuValue.h"
#include "runtime/ZuFiles.h"

namespace {

// The name has to stay the text className() returns, so that archived items find this decoder.
const NSKeyedUnarchiver::Registration kZuSharingItem("ZuSharingItem", &ZuSharingItem::initWithCoder);

// The copies lie in the documents directory itself.
ZuFiles sharedCopies() { return ZuFiles("", 0, ZuFiles::Keeping::kCache); }

// Seconds since 1970 as the shortest decimal text: whole seconds without a
// fraction.
std::string secondsText(ZuSharingItem::time_point time) {
  const double seconds = std::chrono::duration<double>(time.time_since_epoch()).count();
  char text[32];
  // The shortest text that reads back as the same double, so different times never share a prefix:
  // half a second past 1767693600 gives "1767693600.5". A double needs at most 24 characters this
  // way, so the buffer suffices and the error code goes unread. No terminator is written, hence
  // the end pointer.
  const auto written = std::to_chars(text, text + sizeof text, seconds);
  return std::string(text, written.ptr);
}

}  // namespace

ZuSharingItem::ZuSharingItem(time_point itemCreateTime, std::string itemExtension, std::string itemName,
                             std::int64_t itemSize, std::int32_t itemType, time_point itemUpdateTime)
    : itemCreateTime_(itemCreateTime),
      itemExtension_(std::move(itemExtension)),
      itemName_(std::move(itemName)),
      itemSize_(itemSize),
      itemType_(itemType),
      itemUpdateTime_(itemUpdateTime) {}

std::shared_ptr<ZuSharingItem>
ZuSharingItem::sharingItemWithItemCreateTimeItemExtensionItemNameItemSizeItemTypeItemUpdateTime(
    time_point itemCreateTime, std::string itemExtension, std::string itemName, std::int64_t itemSize,
    std::int32_t itemType, time_point itemUpdateTime) {
  return std::make_shared<ZuSharingItem>(itemCreateTime, std::move(itemExtension), std::move(itemName), itemSize,
                                         itemType, itemUpdateTime);
}

std::optional<std::string> ZuSharingItem::localFileName() const {
  // Tested alone first, because the prefix could turn an unusable name into a usable one.
  if (!ZuFiles::isUsableName(itemName_)) return std::nullopt;
  std::string name = secondsText(itemUpdateTime_) + "_" + itemName_;
  // Tested again as a whole, since the prefix makes the name longer.
  if (!ZuFiles::isUsableName(name)) return std::nullopt;
  return name;
}

std::string ZuSharingItem::getLocalFilePath() const {
  const auto name = localFileName();
  return name ? sharedCopies().fullPathForFile(*name) : "";
}

bool ZuSharingItem::hasDownloadAvailable() const {
  if (itemType_ != kFile) return false;
  const auto name = localFileName();
  // An unusable name counts as still to download; a download run then tries the item and records
  // the failure as its reason.
  return !name || !sharedCopies().hasFile(*name);
}

void ZuSharingItem::deleteFile() {
  const auto name = localFileName();
  const ZuFiles copies = sharedCopies();
  // Without a copy nothing is touched, not even an old download time.
  if (!name || !copies.hasFile(*name)) return;
  // A failed removal keeps the download time, so a later expiry pass tries this copy again.
  if (!copies.removeFile(*name)) {
    ZuSystemLog::write("[ZuSharingItem] Error removing file at path: " + copies.fullPathForFile(*name));
    return;
  }
  itemDownloadTime_.reset();
  itemDownloadFailedReason_.reset();
}

void ZuSharingItem::encodeWithCoder(NSKeyedArchiver& coder) const {
  coder.encodeObjectForKey(ZuValue::Date{itemCreateTime_}, "itemCreateTime");
  coder.encodeObjectForKey(itemExtension_, "itemExtension");
  coder.encodeObjectForKey(itemName_, "itemName");
  coder.encodeInt64ForKey(itemSize_, "itemSize");
  coder.encodeInt32ForKey(itemType_, "itemType");
  coder.encodeObjectForKey(ZuValue::Date{itemUpdateTime_}, "itemUpdateTime");
  // An unset value writes no key at all, which initWithCoder reads back as none.
  if (itemDownloadTime_) coder.encodeObjectForKey(ZuValue::Date{*itemDownloadTime_}, "itemDownloadTime");
  if (itemDownloadFailedReason_) coder.encodeObjectForKey(*itemDownloadFailedReason_, "itemDownloadFailedReason");
}

std::shared_ptr<ZuSharingItem> ZuSharingItem::initWithCoder(NSKeyedUnarchiver& coder) {
  auto item = std::make_shared<ZuSharingItem>(
      coder.decodeObjectOfClassForKey<ZuValue::Date>("itemCreateTime").value_or(time_point{}),
      coder.decodeObjectOfClassForKey<std::string>("itemExtension").value_or(""),
      coder.decodeObjectOfClassForKey<std::string>("itemName").value_or(""), coder.decodeInt64ForKey("itemSize"),
      coder.decodeInt32ForKey("itemType"),
      coder.decodeObjectOfClassForKey<ZuValue::Date>("itemUpdateTime").value_or(time_point{}));
  item->itemDownloadTime_ = coder.decodeObjectOfClassForKey<ZuValue::Date>("itemDownloadTime");
  item->itemDownloadFailedReason_ = coder.decodeObjectOfClassForKey<std::string>("itemDownloadFailedReason");
  return item;
}
