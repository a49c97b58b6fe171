/*
 * Builds the tab bar by passing each list element to the item factory; even an element of another
 * kind yields an item.
 */
#include "settings/ZuVapraTabBar.h"

std::shared_ptr<ZuVapraTabBar> ZuVapraTabBar::tabBarWithTabBarItemsConfig(const ZuValue& config) {
  auto tabBar = std::make_shared<ZuVapraTabBar>();
  if (const auto* items = config.getIf<ZuValue::Array>()) {
    for (const auto& item : *items) tabBar->tabBarItems.push_back(ZuVapraTabBarItem::tabBarItemWithTabBarItemConfig(item));
  }
  return tabBar;
}
