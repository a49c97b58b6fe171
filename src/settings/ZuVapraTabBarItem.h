#pragma once
// ZuVapraTabBarItem: one tab of the configured tab bar, read from one
// dictionary of "TabBarItems". The tab bar screen fills the folder document
// and record ids of a document tab while it loads.
//
//   auto item = ZuVapraTabBarItem::tabBarItemWithTabBarItemConfig(
//       ZuValue::Dictionary{{"TabBarItemAction", 1}, {"FolderTypeCode", "NEWS"}});
//   item->action;           // 1: the folder of type "NEWS"
//
// Plain object; no failure: a key that is absent, or holds a value of
// another kind, leaves its field empty.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ZuValue.h"

class UIImage;

struct ZuVapraTabBarItem {
  // A new item from "TabBarItemAction" (number or numeric text, 0 when
  // absent), "TabBarItemTitle", "TabBarItemIcon" (the bundle's image of that
  // name), "FolderTypeCodes" (the texts of the list), "FolderTypeCode" and
  // "DocumentCode"; other keys are ignored.
  static std::shared_ptr<ZuVapraTabBarItem> tabBarItemWithTabBarItemConfig(const ZuValue& config);

  // 0 the folders of the types in folderTypeCodes, 1 the folder of type
  // folderTypeCode, 2 the document documentCode in that folder, 3 the
  // search toggle; any other value gives no tab.
  std::int32_t action = 0;
  // The key of the tab's title in the localised strings.
  std::optional<std::string> title;
  std::shared_ptr<UIImage> icon;
  std::vector<std::string> folderTypeCodes;
  std::optional<std::string> folderTypeCode;
  std::optional<std::string> documentCode;
  // Filled while the tab bar loads, for a document tab.
  std::optional<std::string> folderDocumentId;
  std::optional<std::string> folderDocumentObjectId;
};
