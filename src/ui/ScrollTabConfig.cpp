/*
 * Sets the default look and derives the plain titles from the attributed ones.
 */
#include "ui/ScrollTabConfig.h"

// The underline shares the blue colour object; setting another selectedTextColor later leaves it
// blue.
ScrollTabConfig::ScrollTabConfig()
    : font(UIFont::systemFontOfSize(16)),
      selectedTextColor(UIColor::blueColor()),
      unselectedTextColor(UIColor::darkGrayColor()),
      selectedBackgroundColor(UIColor::lightGrayColor()),
      unselectedBackgroundColor(UIColor::grayColor()),
      underlineIndicatorColor(selectedTextColor) {}

void ScrollTabConfig::setAttributedItems(std::vector<ScrollTabAttributedItem> attributedItems) {
  attributedItems_ = std::move(attributedItems);
  items.clear();
  for (const auto& item : attributedItems_) items.push_back(item.selected().string());
}
