/*
 * Builds a sheet by adding its buttons in a fixed order and noting which index the destructive and
 * cancel ones received. Each show method first goes through takeBlock, which makes the sheet its
 * own delegate and stores the block, and then calls the inherited show of the same kind. A tap
 * comes back through actionSheetClickedButtonAtIndex, which passes it to the stored block. One
 * block is held at a time, so showing again replaces the earlier one.
 */
#include "ui/ZuActionSheet.h"

std::shared_ptr<ZuActionSheet> ZuActionSheet::initWithTitleCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
    std::optional<std::string> title, std::optional<std::string> cancelButtonTitle,
    std::optional<std::string> destructiveButtonTitle, const std::vector<std::string>& otherButtonTitles) {
  auto sheet = std::make_shared<ZuActionSheet>(std::move(title));
  // The indexes are whatever addButtonWithTitle answers, so the order of these three steps is the
  // numbering. "Remove", {"Camera", "Library"} and "Cancel" give 0, 1, 2 and 3; without "Remove"
  // the others start at 0 and cancel is 2.
  if (destructiveButtonTitle) sheet->setDestructiveButtonIndex(sheet->addButtonWithTitle(*destructiveButtonTitle));
  for (const auto& other : otherButtonTitles) sheet->addButtonWithTitle(other);
  if (cancelButtonTitle) sheet->setCancelButtonIndex(sheet->addButtonWithTitle(*cancelButtonTitle));
  return sheet;
}

std::shared_ptr<ZuActionSheet> ZuActionSheet::initWithCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
    std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
    const std::vector<std::string>& otherButtonTitles) {
  return initWithTitleCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
      std::nullopt, std::move(cancelButtonTitle), std::move(destructiveButtonTitle), otherButtonTitles);
}

std::shared_ptr<ZuActionSheet> ZuActionSheet::initWithTitleOtherButtonTitles(
    std::optional<std::string> title, const std::vector<std::string>& otherButtonTitles) {
  return initWithTitleCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(std::move(title), std::nullopt,
                                                                               std::nullopt, otherButtonTitles);
}

std::shared_ptr<ZuActionSheet> ZuActionSheet::initWithOtherButtonTitles(
    const std::vector<std::string>& otherButtonTitles) {
  return initWithTitleOtherButtonTitles(std::nullopt, otherButtonTitles);
}

void ZuActionSheet::showInViewUsingBlock(const std::shared_ptr<UIView>& view, Block block) {
  takeBlock(std::move(block));
  showInView(view);
}

void ZuActionSheet::showFromRectInViewAnimatedUsingBlock(CGRect rect, const std::shared_ptr<UIView>& view,
                                                         bool animated, Block block) {
  takeBlock(std::move(block));
  showFromRectInViewAnimated(rect, view, animated);
}

void ZuActionSheet::showFromBarButtonItemAnimatedUsingBlock(const std::shared_ptr<UIBarButtonItem>& item, bool animated,
                                                            Block block) {
  takeBlock(std::move(block));
  showFromBarButtonItemAnimated(item, animated);
}

void ZuActionSheet::showFromTabBarUsingBlock(const std::shared_ptr<UITabBar>& tabBar, Block block) {
  takeBlock(std::move(block));
  showFromTabBar(tabBar);
}

void ZuActionSheet::showFromToolbarUsingBlock(const std::shared_ptr<UIToolbar>& toolbar, Block block) {
  takeBlock(std::move(block));
  showFromToolbar(toolbar);
}

void ZuActionSheet::takeBlock(Block block) {
  // shared_from_this needs a sheet already owned by a shared_ptr, as the init functions make it;
  // on any other sheet it throws std::bad_weak_ptr.
  setDelegate(std::static_pointer_cast<ZuActionSheet>(shared_from_this()));
  block_ = std::move(block);
}

void ZuActionSheet::actionSheetClickedButtonAtIndex(UIActionSheet& actionSheet, int buttonIndex) {
  // Calling an empty std::function would throw, so a sheet shown with a null block ignores the tap
  // here.
  if (block_) block_(actionSheet, buttonIndex);
}
