#pragma once
// UITabBar: the bar of tabs along a screen's bottom edge: one button per
// item, side by side, its icon above its title and the titles on one line
// whichever tabs have icons, the selected one in the bar's tint colour and
// the others in its unselected item tint, each with its badge text on its
// icon's top right corner. A translucent bar (the default) lets a little of
// what lies below show through its bar tint. A tap on a tab's button
// reports its index through onSelectItem; the bar itself does not change its
// selection.
//
//   tabBar->setItems({news, files});
//   tabBar->onSelectItem = [](std::size_t index) { ... };
//   tabBar->setSelectedIndex(1);
//
// Main loop only.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/UITabBarItem.h"
#include "platform/uikit/UIView.h"

class UIButton;
class UILabel;

class UITabBar : public UIView {
 public:
  static constexpr CGFloat kHeight = 49;

  using UIView::UIView;

  const std::vector<std::shared_ptr<UITabBarItem>>& items() const { return items_; }
  // Builds one button per item; texts and badges are read again by updateItems().
  void setItems(std::vector<std::shared_ptr<UITabBarItem>> items);
  // Shows the items' titles, images and badges as they are now.
  void updateItems();
  std::size_t selectedIndex() const { return selectedIndex_; }
  void setSelectedIndex(std::size_t index);
  // The background colour of the bar.
  const std::shared_ptr<UIColor>& barTintColor() const { return barTintColor_; }
  void setBarTintColor(std::shared_ptr<UIColor> color);
  // The colour of the tabs not selected; empty means the platform's grey.
  const std::shared_ptr<UIColor>& unselectedItemTintColor() const { return unselectedItemTintColor_; }
  void setUnselectedItemTintColor(std::shared_ptr<UIColor> color);
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool translucent);

  std::function<void(std::size_t index)> onSelectItem;

  void layoutSubviews() override;

 protected:
  // A new tint shows on the selected tab at once.
  void tintColorDidChange() override { updateItems(); }

 private:
  void buttonTapped(UIButton& button);
  void showBarTint();

  std::vector<std::shared_ptr<UITabBarItem>> items_;
  std::vector<std::shared_ptr<UIButton>> buttons_;
  std::vector<std::shared_ptr<UILabel>> badges_;
  std::size_t selectedIndex_ = 0;
  std::shared_ptr<UIColor> barTintColor_;
  std::shared_ptr<UIColor> unselectedItemTintColor_;
  bool translucent_ = true;
};
