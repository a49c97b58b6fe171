#pragma once
// KemLumoCompanyFilterTabItem: one entry of the workforce company filter:
// a settings document (type 1, with its folder document id and code) or a
// company row (type 0, id and code empty).
//
//   auto general = KemLumoCompanyFilterTabItem::tabItemWithTabItemIdTabItemCodeTabItemNameTabItemType(
//       "{D1}", "GeneralSettings", "General", 1);

#include <cstdint>
#include <memory>
#include <string>

struct KemLumoCompanyFilterTabItem {
  static std::shared_ptr<KemLumoCompanyFilterTabItem> tabItemWithTabItemIdTabItemCodeTabItemNameTabItemType(
      std::string tabItemId, std::string tabItemCode, std::string tabItemName, std::int32_t tabItemType) {
    return std::make_shared<KemLumoCompanyFilterTabItem>(
        KemLumoCompanyFilterTabItem{tabItemType, std::move(tabItemId), std::move(tabItemCode), std::move(tabItemName)});
  }

  std::int32_t tabItemType = 0;
  std::string tabItemId;
  std::string tabItemCode;
  std::string tabItemName;
};
