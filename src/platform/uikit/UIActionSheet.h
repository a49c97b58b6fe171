#pragma once
// UIActionSheet: the older action sheet: a title and buttons numbered in the
// order they were added, one of which may be the destructive button and one
// the cancel button. Showing it presents a sheet over the screen of the
// view's window, so a test taps its buttons like an alert's:
//
//   auto sheet = std::make_shared<UIActionSheet>("Photo");
//   sheet->setDestructiveButtonIndex(sheet->addButtonWithTitle("Remove"));
//   sheet->addButtonWithTitle("Take picture");
//   sheet->setCancelButtonIndex(sheet->addButtonWithTitle("Cancel"));
//   sheet->setDelegate(screen);
//   sheet->showInView(screen->view());
//   ...
//   ZuUIDriver::tapAlertButton("Take picture");  // delegate told index 1
//
// The delegate is held weakly; the sheet stays alive while it is shown.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIActionSheetDelegate.h"
#include "platform/uikit/UITabBar.h"
#include "platform/uikit/UIToolbar.h"

class UIBarButtonItem;
class UIView;
class UIWindow;

class UIActionSheet : public std::enable_shared_from_this<UIActionSheet> {
 public:
  explicit UIActionSheet(std::optional<std::string> title = std::nullopt) : title_(std::move(title)) {}
  virtual ~UIActionSheet() = default;

  const std::optional<std::string>& title() const { return title_; }
  // Answers the new button's index.
  int addButtonWithTitle(std::string title);
  int numberOfButtons() const { return static_cast<int>(titles_.size()); }
  // Empty for an index outside the buttons.
  std::optional<std::string> buttonTitleAtIndex(int buttonIndex) const;
  // -1 when there is none.
  int destructiveButtonIndex() const { return destructiveButtonIndex_; }
  void setDestructiveButtonIndex(int buttonIndex) { destructiveButtonIndex_ = buttonIndex; }
  int cancelButtonIndex() const { return cancelButtonIndex_; }
  void setCancelButtonIndex(int buttonIndex) { cancelButtonIndex_ = buttonIndex; }

  std::shared_ptr<UIActionSheetDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UIActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }

  // Each shows the sheet over the frontmost screen of the view's window (the
  // key window for a bar button item); nothing happens when there is no such
  // window or the sheet is already shown.
  void showInView(const std::shared_ptr<UIView>& view);
  void showFromRectInViewAnimated(CGRect rect, const std::shared_ptr<UIView>& view, bool animated);
  void showFromBarButtonItemAnimated(const std::shared_ptr<UIBarButtonItem>& item, bool animated);
  void showFromTabBar(const std::shared_ptr<UITabBar>& tabBar);
  void showFromToolbar(const std::shared_ptr<UIToolbar>& toolbar);
  bool isVisible() const { return visible_; }

 private:
  void showInWindow(const std::shared_ptr<UIWindow>& window, bool animated);
  void clicked(int buttonIndex);

  std::optional<std::string> title_;
  std::vector<std::string> titles_;
  int destructiveButtonIndex_ = -1;
  int cancelButtonIndex_ = -1;
  std::weak_ptr<UIActionSheetDelegate> delegate_;
  bool visible_ = false;
};
