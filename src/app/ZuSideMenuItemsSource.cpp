/*
 * Finds the side menu's rows by casting the registered screen to this interface, and turns to the
 * bundle's Info dictionary when that yields nothing.
 */
#include "app/ZuSideMenuItemsSource.h"

#include <memory>

#include "app/ZuStatic.h"
#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIViewController.h"

std::optional<ZuValue::Array> ZuSideMenuItemsSource::registeredSideMenuItems() {
  auto menu = std::dynamic_pointer_cast<ZuSideMenuItemsSource>(ZuStatic::getSideMenu());
  return menu ? menu->getSideMenuItems() : std::nullopt;
}

std::optional<ZuValue::Array> ZuSideMenuItemsSource::configuredSideMenuItems() {
  if (auto items = registeredSideMenuItems()) return items;
  auto configured = NSBundle::mainBundle()->objectForInfoDictionaryKey("SideMenuItems");
  // A value that is not an array counts as no configuration.
  const auto* sections = configured ? configured->getIf<ZuValue::Array>() : nullptr;
  return sections ? std::optional<ZuValue::Array>(*sections) : std::nullopt;
}
