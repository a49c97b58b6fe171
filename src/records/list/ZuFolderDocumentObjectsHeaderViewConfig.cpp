/*
 * Filters and orders the header's lines whenever the list changes, so hasImage can dereference
 * each stored item without a null check.
 */
#include "records/list/ZuFolderDocumentObjectsHeaderViewConfig.h"

#include <algorithm>

void ZuFolderDocumentObjectsHeaderViewConfig::setConfigItems(ConfigItems items) {
  std::erase(items, nullptr);
  // Stable, so lines with equal sequence numbers keep their given order.
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a->sequenceNumber < b->sequenceNumber; });
  configItems_ = std::move(items);
}

void ZuFolderDocumentObjectsHeaderViewConfig::addConfigItem(
    std::shared_ptr<ZuFolderDocumentObjectsHeaderViewConfigItem> item) {
  // Going through setConfigItems drops a null item and places the new line: adding 1 to {3} gives
  // {1, 3}.
  ConfigItems items = configItems_;
  items.push_back(std::move(item));
  setConfigItems(std::move(items));
}

bool ZuFolderDocumentObjectsHeaderViewConfig::hasImage() const {
  if (defaultImageName && !defaultImageName->empty()) return true;
  return std::any_of(configItems_.begin(), configItems_.end(), [](const auto& item) {
    return item->type == ZuFolderDocumentObjectsHeaderViewConfigItemType::Image;
  });
}
