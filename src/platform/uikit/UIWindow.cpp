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
    if (old->isViewLoaded()) old->view()->removeFromSuperview();
    if (visible_) old->endAppearanceTransition();
  }
  if (!controller) return;
  // The status bar lies over the screen.
  controller->placeViewBelowBars(bounds(), UINavigationController::kStatusBarHeight, false);
  insertSubviewAtIndex(controller->view(), 0);
  if (visible_) {
    controller->beginAppearanceTransition(true, false);
    controller->endAppearanceTransition();
  }
}

void UIWindow::makeKeyAndVisible() {
  UIApplication::sharedApplication()->setKeyWindow(std::static_pointer_cast<UIWindow>(shared_from_this()));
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
    if (!resigned) return false;
  }
  firstResponder_ = responder;
  if (!keyboardShown_) {
    keyboardShown_ = true;
    UIKeyboard::postNotificationNamed(UIKeyboard::kDidShowNotification);
  }
  return true;
}

void UIWindow::releaseFocusOf(const UIResponder* responder) {
  if (firstResponder().get() != responder) return;
  firstResponder_.reset();
  if (keyboardShown_ && !movingFocus_) {
    keyboardShown_ = false;
    UIKeyboard::postNotificationNamed(UIKeyboard::kDidHideNotification);
  }
}
