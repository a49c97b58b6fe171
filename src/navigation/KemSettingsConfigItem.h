#pragma once
// KemSettingsConfigItem: one row of the settings screen: its title, the
// detail text at its right, its cell type (0 detail, 1 disclosure) and what
// a tap does (its action type, KemSettingsViewController.h).
//
//   auto version = KemSettingsConfigItem::configItemWithConfigItemNameConfigItemValueConfigItemCellTypeConfigItemActionType(
//       "Version", "2.3 (41)", 0, 0);

#include <cstdint>
#include <memory>
#include <string>

struct KemSettingsConfigItem {
  static std::shared_ptr<KemSettingsConfigItem> configItemWithConfigItemNameConfigItemValueConfigItemCellTypeConfigItemActionType(
      std::string name, std::string value, std::int32_t cellType, std::int32_t actionType) {
    return std::make_shared<KemSettingsConfigItem>(
        KemSettingsConfigItem{std::move(name), std::move(value), cellType, actionType});
  }

  std::string configItemName;
  // "" when the row shows no detail.
  std::string configItemValue;
  std::int32_t configItemCellType = 0;
  std::int32_t configItemActionType = 0;
};
