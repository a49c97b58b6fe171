#pragma once
// UINavigationItem: what a screen shows in the navigation bar while it is on
// top: a title or title view, and bar button items on the left and right.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIView.h"

class UINavigationItem {
 public:
  explicit UINavigationItem(std::optional<std::string> title = std::nullopt) : title_(std::move(title)) {}

  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title);
  const std::shared_ptr<UIView>& titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<UIView> view);

  // The first item of each side, or empty.
  std::shared_ptr<UIBarButtonItem> leftBarButtonItem() const;
  std::shared_ptr<UIBarButtonItem> rightBarButtonItem() const;
  // An empty pointer clears the side.
  void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
  void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
  const std::vector<std::shared_ptr<UIBarButtonItem>>& leftBarButtonItems() const { return leftItems_; }
  const std::vector<std::shared_ptr<UIBarButtonItem>>& rightBarButtonItems() const { return rightItems_; }
  void setLeftBarButtonItems(std::vector<std::shared_ptr<UIBarButtonItem>> items);
  void setRightBarButtonItems(std::vector<std::shared_ptr<UIBarButtonItem>> items);

  // The item that stands for this screen in the back button of the next.
  const std::shared_ptr<UIBarButtonItem>& backBarButtonItem() const { return backBarButtonItem_; }
  // A new bordered item titled with the localised "Back", without target or
  // action, for a screen to
  // set as its back item. (The instance getter above holds the plain name.)
  static std::shared_ptr<UIBarButtonItem> plainBackBarButtonItem();
  void setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
  bool hidesBackButton() const { return hidesBackButton_; }
  void setHidesBackButton(bool hides);

  // The bar that shows the item; it is laid out again after every change.
  void setBar(std::weak_ptr<UIView> bar) { bar_ = std::move(bar); }

 private:
  void changed();

  std::optional<std::string> title_;
  std::shared_ptr<UIView> titleView_;
  std::vector<std::shared_ptr<UIBarButtonItem>> leftItems_;
  std::vector<std::shared_ptr<UIBarButtonItem>> rightItems_;
  std::shared_ptr<UIBarButtonItem> backBarButtonItem_;
  bool hidesBackButton_ = false;
  std::weak_ptr<UIView> bar_;
};
