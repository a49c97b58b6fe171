#pragma once
// ZuVapraTabBar: the configured tab bar, one item per dictionary of
// "TabBarItems", in the configuration's order.
//
//   if (auto tabBar = ZuVapraSettings::getTabBar()) {
//     for (const auto& item : tabBar->tabBarItems) ...
//   }
//
// Plain object; no failure.

#include <memory>
#include <vector>

#include "platform/foundation/ZuValue.h"
#include "settings/ZuVapraTabBarItem.h"

struct ZuVapraTabBar {
  // A new tab bar with one item per element of the list (none when the
  // value is no list).
  static std::shared_ptr<ZuVapraTabBar> tabBarWithTabBarItemsConfig(const ZuValue& config);

  std::vector<std::shared_ptr<ZuVapraTabBarItem>> tabBarItems;
};
