#pragma once
// ZuSideMenuItemsSource: what the loader and the organisation-loading
// screen, which sit below the side menu, read of the menu registered with
// ZuStatic: its configured rows.
//
//   if (auto items = ZuSideMenuItemsSource::registeredSideMenuItems()) { ... }

#include <optional>

#include "platform/foundation/ZuValue.h"

class ZuSideMenuItemsSource {
 public:
  virtual ~ZuSideMenuItemsSource() = default;
  // The configured sections of rows, or none.
  virtual std::optional<ZuValue::Array> getSideMenuItems() const = 0;

  // The items of the registered side menu; none without one.
  static std::optional<ZuValue::Array> registeredSideMenuItems();
  // Those of the registered side menu, else the bundle's configured
  // "SideMenuItems": an edition without a side menu still names its custom
  // folders there.
  static std::optional<ZuValue::Array> configuredSideMenuItems();
};
