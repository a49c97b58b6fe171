/*
 * Shows an action sheet by building a UIAlertController from its title and buttons. The public
 * show methods each find a window and meet in showInWindow, which presents over the frontmost
 * screen. Every action carries its button's index back to clicked, which passes it to the
 * delegate. visible_ is set on showing and cleared by a tap; while it is set, another show does
 * nothing.
 */
#include "platform/uikit/UIActionSheet.h"

#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

int UIActionSheet::addButtonWithTitle(std::string title) {
  titles_.push_back(std::move(title));
  return numberOfButtons() - 1;
}

std::optional<std::string> UIActionSheet::buttonTitleAtIndex(int buttonIndex) const {
  // This also turns away -1, the value that stands for no cancel or destructive button.
  if (buttonIndex < 0 || buttonIndex >= numberOfButtons()) return std::nullopt;
  return titles_[static_cast<size_t>(buttonIndex)];
}

void UIActionSheet::showInView(const std::shared_ptr<UIView>& view) {
  if (view) showInWindow(view->window(), true);
}

void UIActionSheet::showFromRectInViewAnimated(CGRect /*rect*/, const std::shared_ptr<UIView>& view, bool animated) {
  if (view) showInWindow(view->window(), animated);
}

void UIActionSheet::showFromBarButtonItemAnimated(const std::shared_ptr<UIBarButtonItem>& item, bool animated) {
  // The item serves only as a null check; its position plays no part.
  if (item) showInWindow(UIApplication::sharedApplication()->keyWindow(), animated);
}

void UIActionSheet::showFromTabBar(const std::shared_ptr<UITabBar>& tabBar) { showInView(tabBar); }

void UIActionSheet::showFromToolbar(const std::shared_ptr<UIToolbar>& toolbar) { showInView(toolbar); }

void UIActionSheet::showInWindow(const std::shared_ptr<UIWindow>& window, bool animated) {
  auto screen = window ? window->rootViewController() : nullptr;
  if (!screen || visible_) return;
  while (auto presented = screen->presentedViewController()) screen = presented;
  auto sheet = UIAlertController::alertControllerWithTitleMessagePreferredStyle(title_, std::nullopt,
                                                                                UIAlertControllerStyle::ActionSheet);
  for (int index = 0; index < numberOfButtons(); ++index) {
    // Cancel is tested first, so a button set as both cancel and destructive becomes Cancel. An
    // index of -1 matches no button.
    const auto style = index == cancelButtonIndex_        ? UIAlertActionStyle::Cancel
                       : index == destructiveButtonIndex_ ? UIAlertActionStyle::Destructive
                                                          : UIAlertActionStyle::Default;
    // The action holds the sheet so that it outlives its presentation.
    sheet->addAction(UIAlertAction::actionWithTitleStyleHandler(
        titles_[static_cast<size_t>(index)], style,
        [self = shared_from_this(), index](UIAlertAction&) { self->clicked(index); }));
  }
  visible_ = true;
  screen->presentViewControllerAnimatedCompletion(sheet, animated, nullptr);
}

void UIActionSheet::clicked(int buttonIndex) {
  // Cleared before the delegate is called, so the delegate may show this sheet again from its
  // callback.
  visible_ = false;
  if (auto delegate = delegate_.lock()) delegate->actionSheetClickedButtonAtIndex(*this, buttonIndex);
}
