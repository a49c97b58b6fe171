#pragma once
// ZuFolderDocumentObjectsTableViewSwipeConfig: the swipe actions of a record
// list's rows: of the valid items (a name and a rule code), the first of
// each direction is that side's action; the others are not offered.
//
//   auto swipes = ZuFolderDocumentObjectsTableViewSwipeConfig::configWithConfigItems({done});
//   if (auto right = swipes->getSwipeRightConfigItem()) ...

#include <memory>
#include <vector>

#include "records/list/ZuFolderDocumentObjectsTableViewSwipeConfigItem.h"

class ZuFolderDocumentObjectsTableViewSwipeConfig {
 public:
  using ConfigItems = std::vector<std::shared_ptr<ZuFolderDocumentObjectsTableViewSwipeConfigItem>>;

  explicit ZuFolderDocumentObjectsTableViewSwipeConfig(ConfigItems configItems = {})
      : configItems(std::move(configItems)) {}
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewSwipeConfig> config() {
    return std::make_shared<ZuFolderDocumentObjectsTableViewSwipeConfig>();
  }
  static std::shared_ptr<ZuFolderDocumentObjectsTableViewSwipeConfig> configWithConfigItems(ConfigItems items) {
    return std::make_shared<ZuFolderDocumentObjectsTableViewSwipeConfig>(std::move(items));
  }

  void addConfigItem(std::shared_ptr<ZuFolderDocumentObjectsTableViewSwipeConfigItem> item) {
    configItems.push_back(std::move(item));
  }

  bool hasValidSwipeLeft() const { return getSwipeLeftConfigItem() != nullptr; }
  bool hasValidSwipeRight() const { return getSwipeRightConfigItem() != nullptr; }
  bool hasValidSwipe() const { return hasValidSwipeLeft() || hasValidSwipeRight(); }
  // None when the side has no valid item.
  std::shared_ptr<ZuFolderDocumentObjectsTableViewSwipeConfigItem> getSwipeLeftConfigItem() const {
    return firstValidWithDirection(ZuFolderDocumentObjectsTableViewSwipeConfigItem::kLeft);
  }
  std::shared_ptr<ZuFolderDocumentObjectsTableViewSwipeConfigItem> getSwipeRightConfigItem() const {
    return firstValidWithDirection(ZuFolderDocumentObjectsTableViewSwipeConfigItem::kRight);
  }

  ConfigItems configItems;

 private:
  std::shared_ptr<ZuFolderDocumentObjectsTableViewSwipeConfigItem> firstValidWithDirection(std::int32_t direction) const {
    for (const auto& item : configItems) {
      if (item && item->swipeDirection() == direction && item->isValid()) return item;
    }
    return nullptr;
  }
};
