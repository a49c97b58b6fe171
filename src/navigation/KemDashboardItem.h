#pragma once
// KemDashboardItem: one entry of an edition menu drawn as a tile: the menu's
// own key and kind of entry (which the tiles never read; the menu chooses
// what to open by them), the title, the bundle image's name, whether the
// list-style tile tints the image and whether a tile that counts unread
// items shows its count.
//
//   auto item = KemDashboardItem::dashboardItemDashboardItemIdDashboardItemTitleDashboardItemImageNameDashboardItemType(
//       "schedule", "Schedule", "IconMenuSchedule", 3);   // tinted, no unread indicator

#include <cstdint>
#include <memory>
#include <string>

struct KemDashboardItem {
  static std::shared_ptr<KemDashboardItem> dashboardItemDashboardItemIdDashboardItemTitleDashboardItemImageNameDashboardItemType(
      std::string dashboardItemId, std::string dashboardItemTitle, std::string dashboardItemImageName,
      std::int64_t dashboardItemType) {
    return dashboardItemDashboardItemIdDashboardItemTitleDashboardItemImageNameDashboardItemTypeShouldUpdateImageColor(
        std::move(dashboardItemId), std::move(dashboardItemTitle), std::move(dashboardItemImageName),
        dashboardItemType, true);
  }
  static std::shared_ptr<KemDashboardItem>
  dashboardItemDashboardItemIdDashboardItemTitleDashboardItemImageNameDashboardItemTypeShouldUpdateImageColor(
      std::string dashboardItemId, std::string dashboardItemTitle, std::string dashboardItemImageName,
      std::int64_t dashboardItemType, bool shouldUpdateImageColor) {
    return dashboardItemDashboardItemIdDashboardItemTitleDashboardItemImageNameDashboardItemTypeShouldUpdateImageColorShowUnreadItemIndicator(
        std::move(dashboardItemId), std::move(dashboardItemTitle), std::move(dashboardItemImageName),
        dashboardItemType, shouldUpdateImageColor, false);
  }
  static std::shared_ptr<KemDashboardItem>
  dashboardItemDashboardItemIdDashboardItemTitleDashboardItemImageNameDashboardItemTypeShouldUpdateImageColorShowUnreadItemIndicator(
      std::string dashboardItemId, std::string dashboardItemTitle, std::string dashboardItemImageName,
      std::int64_t dashboardItemType, bool shouldUpdateImageColor, bool showUnreadItemIndicator) {
    return std::make_shared<KemDashboardItem>(KemDashboardItem{std::move(dashboardItemId), std::move(dashboardItemTitle),
                                                               std::move(dashboardItemImageName), dashboardItemType,
                                                               shouldUpdateImageColor, showUnreadItemIndicator});
  }

  std::string dashboardItemId;
  std::string dashboardItemTitle;
  // The bundle image's name; "" for none.
  std::string dashboardItemImageName;
  std::int64_t dashboardItemType = 0;
  // Whether KemDashboardView draws the image in its grey text colour.
  bool shouldUpdateImageColor = true;
  bool showUnreadItemIndicator = false;
};
