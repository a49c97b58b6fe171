#pragma once
// UIKeyboard: the on-screen keyboard as screens hear of it. It comes up when
// a text input becomes the window's first responder and goes down when the
// focus leaves every input; moving the focus between inputs keeps it up.
// Each change posts a "will" notification before it and a "did" one after
// it, whose details carry the keyboard's frame in screen coordinates once it
// is in place. An input's accessory view rides on top of the keyboard and
// counts in its frame:
//
//   center->addObserverSelectorNameObject(scroll, &ZuScrollView::didShowKeyboard,
//                                         UIKeyboard::kDidShowNotification);
//   void ZuScrollView::didShowKeyboard(const NSNotification& n) {
//     const CGFloat height = UIKeyboard::frameEndOfNotification(n).height();
//   }

#include <string>

#include "platform/foundation/NSNotification.h"
#include "platform/uikit/CGGeometry.h"

class UIKeyboard {
 public:
  static constexpr const char* kWillShowNotification = "UIKeyboardWillShowNotification";
  static constexpr const char* kDidShowNotification = "UIKeyboardDidShowNotification";
  static constexpr const char* kWillHideNotification = "UIKeyboardWillHideNotification";
  static constexpr const char* kDidHideNotification = "UIKeyboardDidHideNotification";
  // The details' key of the end frame.
  static constexpr const char* kFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
  // The details' key of the seconds the keyboard takes to move.
  static constexpr const char* kAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
  static constexpr double kAnimationDuration = 0.25;
  // The keyboard's height on every screen, in points.
  static constexpr CGFloat kHeight = 216;

  // Where the keyboard rests on the main screen: along its bottom edge,
  // with an accessory view of that height on top.
  static CGRect frameOnMainScreen(CGFloat accessoryHeight = 0);
  // The end frame that a keyboard notification carries; zero when it
  // carries none.
  static CGRect frameEndOfNotification(const NSNotification& notification);
  // The seconds its move takes; 0 when it carries none.
  static double animationDurationOfNotification(const NSNotification& notification);
  // Posts a show or hide notification with the keyboard's frame.
  static void postNotificationNamed(const std::string& name, CGFloat accessoryHeight = 0);
};
