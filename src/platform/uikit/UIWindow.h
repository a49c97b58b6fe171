#pragma once
// UIWindow: the root of a view tree that the person sees. Its root screen's
// view fills it; the key window takes keyboard input and is the one the
// application reports.
//
//   auto window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
//   window->setRootViewController(navigation);
//   window->makeKeyAndVisible();      // the root screen appears

#include <memory>

#include "platform/uikit/UIView.h"

class UIViewController;

class UIWindow : public UIView {
 public:
  using UIView::UIView;

  const std::shared_ptr<UIViewController>& rootViewController() const { return rootViewController_; }
  // Puts the screen's view in place of the old root's; while the window is
  // visible the old root disappears and the new one appears.
  void setRootViewController(std::shared_ptr<UIViewController> controller);

  // Shows the window and makes it the application's key window.
  void makeKeyAndVisible();
  bool isKeyWindow() const;
  bool isVisible() const { return visible_; }

  // The responder that takes keyboard input, or empty.
  std::shared_ptr<UIResponder> firstResponder() const { return firstResponder_.lock(); }
  // Gives the focus to the responder, after the one that has it gave it up;
  // NO when that one refuses. The keyboard comes up (UIKeyboard) unless it
  // is up already; the responder's accessory view rides on top of it, and
  // a change of accessory announces the keyboard's new frame.
  bool takeFocusFor(const std::shared_ptr<UIResponder>& responder);
  // Forgets the responder when it has the focus; the keyboard goes down
  // unless the focus is moving to another responder.
  void releaseFocusOf(const UIResponder* responder);
  // Called as the view leaves the window: a responder inside it is asked to
  // give up the focus, and loses it even when it refuses, so that the
  // keyboard never stays up for an input no one can see.
  void releaseFocusWithin(const UIView& leaving);
  bool isKeyboardShown() const { return keyboardShown_; }
  // The accessory view shown on top of the keyboard, or empty.
  const std::shared_ptr<UIView>& shownInputAccessoryView() const { return shownAccessory_; }

  // The application.
  std::shared_ptr<UIResponder> nextResponder() override;

 private:
  std::shared_ptr<UIViewController> rootViewController_;
  bool visible_ = false;
  std::weak_ptr<UIResponder> firstResponder_;
  bool keyboardShown_ = false;
  bool movingFocus_ = false;
  std::shared_ptr<UIView> shownAccessory_;

  // Puts the accessory on top of the keyboard in place of the one shown.
  void showInputAccessoryView(std::shared_ptr<UIView> accessory);
};
