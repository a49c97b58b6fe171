#pragma once
// UITabBarItem: what one tab of a tab bar shows: its title, its image and
// the image while selected, and a badge text in a colour.
//
//   auto item = std::make_shared<UITabBarItem>();
//   item->title = "News";
//   item->badgeValue = "3";

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIImage.h"

struct UITabBarItem {
  std::optional<std::string> title;
  std::shared_ptr<UIImage> image;
  std::shared_ptr<UIImage> selectedImage;
  // No badge when empty.
  std::optional<std::string> badgeValue;
  // Empty means the platform's red.
  std::shared_ptr<UIColor> badgeColor;
};
