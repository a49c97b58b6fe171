#include "app/ZuSideMenuItemsSource.h"

#include <memory>

#include "app/ZuStatic.h"
#include "platform/uikit/UIViewController.h"

std::optional<ZuValue::Array> ZuSideMenuItemsSource::registeredSideMenuItems() {
  auto menu = std::dynamic_pointer_cast<ZuSideMenuItemsSource>(ZuStatic::getSideMenu());
  return menu ? menu->getSideMenuItems() : std::nullopt;
}
