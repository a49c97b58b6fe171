/*
 * Holds one item id with the time it was read and its type, and moves the three to and from a
 * keyed archive. The fields are fixed at construction, so decoding gathers them before it builds
 * the item.
 */
#include "content/ZuFolderItem.h"

#include <utility>

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

namespace {

const NSKeyedUnarchiver::Registration kZuFolderItem("ZuFolderItem", &ZuFolderItem::initWithCoder);

}  // namespace

ZuFolderItem::ZuFolderItem(std::string folderItemId, time_point folderItemReadTimestamp, std::int32_t folderItemType)
    : folderItemId_(std::move(folderItemId)),
      folderItemReadTimestamp_(folderItemReadTimestamp),
      folderItemType_(folderItemType) {}

void ZuFolderItem::encodeWithCoder(NSKeyedArchiver& coder) const {
  // These keys have no leading underscore and must stay equal to those in initWithCoder.
  coder.encodeObjectForKey(folderItemId_, "folderItemId");
  coder.encodeObjectForKey(folderItemReadTimestamp_, "folderItemReadTimestamp");
  coder.encodeInt32ForKey(folderItemType_, "folderItemType");
}

// A missing id becomes an empty text and a missing time the clock's epoch, so decoding does not
// fail on them.
std::shared_ptr<ZuFolderItem> ZuFolderItem::initWithCoder(NSKeyedUnarchiver& coder) {
  return std::make_shared<ZuFolderItem>(
      coder.decodeObjectOfClassForKey<std::string>("folderItemId").value_or(""),
      coder.decodeObjectOfClassForKey<ZuValue::Date>("folderItemReadTimestamp").value_or(time_point{}),
      coder.decodeInt32ForKey("folderItemType"));
}
