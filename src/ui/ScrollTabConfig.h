#pragma once
// ScrollTabConfig: everything a ScrollTab draws: the tab titles, the
// direction, the font, spacing and the colours of selected and other tabs.
//
//   auto config = std::make_shared<ScrollTabConfig>();
//   config->items = {"North", "South"};
//   config->itemPad = 5;
//   config->showUnderlineIndicator = true;
//   strip->setConfig(config);

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "ui/ScrollTabAttributedItem.h"

class ScrollTabConfig {
 public:
  ScrollTabConfig();

  // The tab titles, in order; their count is the number of tabs.
  std::vector<std::string> items;
  // Shown instead of items when not empty.
  const std::vector<ScrollTabAttributedItem>& attributedItems() const { return attributedItems_; }
  // Also makes items the plain texts of the selected titles, so that the
  // number of tabs and the titles handed to the selection block follow.
  void setAttributedItems(std::vector<ScrollTabAttributedItem> attributedItems);
  // Tabs stacked top to bottom instead of left to right.
  bool layoutIsVertical = false;
  bool showScrollIndicator = false;
  std::shared_ptr<UIFont> font;
  // Spacing between tabs, and extra width on each side of a title in a
  // horizontal strip.
  CGFloat itemPad = 0;
  // The height of every tab in a vertical strip.
  CGFloat itemWidth = 80;
  std::shared_ptr<UIColor> selectedTextColor;
  std::shared_ptr<UIColor> unselectedTextColor;
  std::shared_ptr<UIColor> selectedBackgroundColor;
  // Also the strip's background.
  std::shared_ptr<UIColor> unselectedBackgroundColor;
  bool showUnderlineIndicator = false;
  std::shared_ptr<UIColor> underlineIndicatorColor;

 private:
  std::vector<ScrollTabAttributedItem> attributedItems_;
};
