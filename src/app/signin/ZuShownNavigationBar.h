#pragma once
// ZuShownNavigationBar: the navigation bar that a screen of the sign-in
// flow needs (for its title and bar buttons) on a navigation that hides
// it. The screen shows the bar as it appears and gives the navigation its
// former state back once it has left the stack.
//
//   void Screen::viewWillAppear(bool animated) { ...; bar_.showFor(*this); }
//   void Screen::viewWillDisappear(bool animated) { ...; bar_.restoreAfter(*this); }
//
// Main loop only.

#include <memory>

class UINavigationController;
class UIViewController;

class ZuShownNavigationBar {
 public:
  // Shows the bar of the screen's navigation, with the status bar's style
  // for bars (ZuStatusBarStyle); remembers whether it was
  // hidden the first time, so that appearing again changes nothing.
  void showFor(UIViewController& screen);
  // Once the screen is off the stack, hides the bar again when it was.
  // Returns YES when the screen has left.
  bool restoreAfter(UIViewController& screen);

 private:
  std::weak_ptr<UINavigationController> shownIn_;
  bool wasHidden_ = false;
};
