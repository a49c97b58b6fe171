#pragma once
// ZuActionSheet: an action sheet made from its titles in one call, which
// tells a block instead of a delegate which button was tapped. Buttons are
// numbered destructive first, then the others in order, then cancel last:
//
//   auto sheet = ZuActionSheet::initWithTitleCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
//       "Photo", "Cancel", "Remove", {"Take picture", "Choose picture"});
//   sheet->showInViewUsingBlock(view, [](UIActionSheet& sheet, int buttonIndex) { ... });

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UIActionSheet.h"

class ZuActionSheet : public UIActionSheet, public UIActionSheetDelegate {
 public:
  using Block = std::function<void(UIActionSheet&, int)>;

  explicit ZuActionSheet(std::optional<std::string> title) : UIActionSheet(std::move(title)) {}

  // Each title may be missing; a missing part adds no button.
  static std::shared_ptr<ZuActionSheet> initWithTitleCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
      std::optional<std::string> title, std::optional<std::string> cancelButtonTitle,
      std::optional<std::string> destructiveButtonTitle, const std::vector<std::string>& otherButtonTitles);
  static std::shared_ptr<ZuActionSheet> initWithCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
      std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
      const std::vector<std::string>& otherButtonTitles);
  static std::shared_ptr<ZuActionSheet> initWithTitleOtherButtonTitles(
      std::optional<std::string> title, const std::vector<std::string>& otherButtonTitles);
  static std::shared_ptr<ZuActionSheet> initWithOtherButtonTitles(const std::vector<std::string>& otherButtonTitles);

  // Make the sheet its own delegate, keep the block and show the sheet.
  void showInViewUsingBlock(const std::shared_ptr<UIView>& view, Block block);
  void showFromRectInViewAnimatedUsingBlock(CGRect rect, const std::shared_ptr<UIView>& view, bool animated,
                                            Block block);
  void showFromTabBarUsingBlock(const std::shared_ptr<UITabBar>& tabBar, Block block);
  void showFromToolbarUsingBlock(const std::shared_ptr<UIToolbar>& toolbar, Block block);
  void showFromBarButtonItemAnimatedUsingBlock(const std::shared_ptr<UIBarButtonItem>& item, bool animated,
                                               Block block);

  const Block& block() const { return block_; }
  void setBlock(Block block) { block_ = std::move(block); }

  void actionSheetClickedButtonAtIndex(UIActionSheet& actionSheet, int buttonIndex) override;

 private:
  void takeBlock(Block block);

  Block block_;
};
