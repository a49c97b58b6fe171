/*
 * Turns plain slot values into the configuration of a record cell, with one new item per slot, in
 * the order of the list.
 */
#include "editions/dashboard/KemRecordRowSlots.h"

#include "platform/uikit/UIFont.h"
#include "records/list/ZuFolderDocumentObjectDynamicTableViewCellConfig.h"

std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfigItem> KemRecordRowSlots::configItem(const Slot& slot) {
  auto item = ZuFolderDocumentObjectDynamicTableViewCellConfigItem::configItem();
  item->item = static_cast<ZuFolderDocumentObjectDynamicTableViewCellItem>(slot.slot);
  item->itemType = static_cast<ZuFolderDocumentObjectDynamicTableViewCellItemType>(slot.type);
  // A single code and several go to different fields: {"TimeBookingDate"} sets
  // documentPropertyCode, {"ProjectCode", "ProjectName"} sets documentPropertyCodes. Without codes
  // neither is touched.
  if (slot.codes.size() == 1) {
    item->documentPropertyCode = slot.codes.front();
  } else if (!slot.codes.empty()) {
    item->documentPropertyCodes = slot.codes;
  }
  item->documentPropertyValueFormat = slot.format;
  item->numberOfLines = slot.lines;
  // The font is assigned only for a positive size; at 0 the item keeps the one it was created
  // with.
  if (slot.fontSize > 0) item->font = UIFont::systemFontOfSize(slot.fontSize);
  item->foregroundColor = slot.colour;
  item->backgroundColor = slot.background;
  item->defaultValue = slot.placeholder;
  item->documentPropertyValueImageNames = slot.imageNames;
  item->cornerRadius = slot.cornerRadius;
  item->itemSize = slot.size;
  item->imageContentMode = slot.imageContentMode;
  return item;
}

std::shared_ptr<ZuFolderDocumentObjectDynamicTableViewCellConfig> KemRecordRowSlots::cellConfig(
    std::initializer_list<Slot> slots) {
  ZuFolderDocumentObjectDynamicTableViewCellConfig::ConfigItems items;
  for (const auto& slot : slots) items.push_back(configItem(slot));
  return ZuFolderDocumentObjectDynamicTableViewCellConfig::configWithConfigItems(std::move(items));
}
