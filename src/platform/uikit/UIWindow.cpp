/*
 * Swaps a window's root screen, shows the window and moves the keyboard focus between responders.
 * Taking the focus first asks the present holder to resign; movingFocus_ is set meanwhile, so that
 * a release during that call leaves the keyboard up. Keyboard notifications come in pairs around
 * showInputAccessoryView(), which changes the view riding on the keyboard.
 */
#include "platform/uikit/UIWindow.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIViewController.h"

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
  auto old = rootViewController_;
  if (old == controller) return;
  rootViewController_ = controller;
  if (old) {
    if (visible_) old->beginAppearanceTransition(false, false);
    // A view that was never loaded cannot be in the window, so view() is not asked for it.
    if (old->isViewLoaded()) old->view()->removeFromSuperview();
    if (visible_) old->endAppearanceTransition();
  }
  if (!controller) return;
  // The status bar lies over the screen.
  controller->placeViewBelowBars(bounds(), UINavigationController::kStatusBarHeight, false);
  // Index 0 keeps the screen behind whatever else is in the window, such as a shown accessory
  // view.
  insertSubviewAtIndex(controller->view(), 0);
  if (visible_) {
    controller->beginAppearanceTransition(true, false);
    controller->endAppearanceTransition();
  }
}

void UIWindow::makeKeyAndVisible() {
  UIApplication::sharedApplication()->setKeyWindow(std::static_pointer_cast<UIWindow>(shared_from_this()));
  // A repeated call only takes the key status again. The root's appearance runs once here, because
  // setRootViewController() leaves it out while the window is not visible.
  if (visible_) return;
  visible_ = true;
  setHidden(false);
  if (rootViewController_) {
    rootViewController_->beginAppearanceTransition(true, false);
    rootViewController_->endAppearanceTransition();
  }
}

bool UIWindow::isKeyWindow() const { return UIApplication::sharedApplication()->keyWindow().get() == this; }

std::shared_ptr<UIResponder> UIWindow::nextResponder() { return UIApplication::sharedApplication(); }

bool UIWindow::takeFocusFor(const std::shared_ptr<UIResponder>& responder) {
  auto current = firstResponder();
  if (current && current != responder) {
    movingFocus_ = true;
    const bool resigned = current->resignFirstResponder();
    movingFocus_ = false;
    // After a refusal the old holder keeps the focus, and neither the keyboard nor its accessory
    // changes.
    if (!resigned) return false;
  }
  firstResponder_ = responder;
  auto accessory = responder ? responder->inputAccessoryView() : nullptr;
  // Two responders without an accessory also compare equal, so moving between plain inputs posts
  // nothing.
  if (keyboardShown_ && accessory == shownAccessory_) return true;
  keyboardShown_ = true;
  const CGFloat accessoryHeight = accessory ? accessory->height() : 0;
  UIKeyboard::postNotificationNamed(UIKeyboard::kWillShowNotification, accessoryHeight);
  showInputAccessoryView(std::move(accessory));
  UIKeyboard::postNotificationNamed(UIKeyboard::kDidShowNotification, accessoryHeight);
  return true;
}

void UIWindow::releaseFocusOf(const UIResponder* responder) {
  if (firstResponder().get() != responder) return;
  firstResponder_.reset();
  if (keyboardShown_ && !movingFocus_) {
    keyboardShown_ = false;
    // Read before the accessory is taken down, so that both hide notifications carry the same
    // height.
    const CGFloat accessoryHeight = shownAccessory_ ? shownAccessory_->height() : 0;
    UIKeyboard::postNotificationNamed(UIKeyboard::kWillHideNotification, accessoryHeight);
    showInputAccessoryView(nullptr);
    UIKeyboard::postNotificationNamed(UIKeyboard::kDidHideNotification, accessoryHeight);
  }
}

void UIWindow::releaseFocusWithin(const UIView& leaving) {
  // A first responder that is not a view gives null here and keeps the focus.
  auto responder = std::dynamic_pointer_cast<UIView>(firstResponder());
  if (!responder || !responder->isDescendantOfView(&leaving)) return;
  if (!responder->resignFirstResponder()) releaseFocusOf(responder.get());
}

void UIWindow::showInputAccessoryView(std::shared_ptr<UIView> accessory) {
  if (shownAccessory_) shownAccessory_->removeFromSuperview();
  shownAccessory_ = std::move(accessory);
  if (!shownAccessory_) return;
  // The frame is asked for with the accessory's height, and its top edge becomes the accessory's
  // top edge.
  const CGRect keyboard = UIKeyboard::frameOnMainScreen(shownAccessory_->height());
  shownAccessory_->setFrame({keyboard.minX(), keyboard.minY(), keyboard.width(), shownAccessory_->height()});
  addSubview(shownAccessory_);
}
