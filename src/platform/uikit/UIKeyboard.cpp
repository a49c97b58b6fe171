/*
 * Works out where the keyboard rests and carries that frame through notifications.
 * postNotificationNamed packs it as an array of x, y, width and height, and frameEndOfNotification
 * unpacks it in the same order, so the two must change together. Details that are absent or of
 * another type read as zero.
 */
#include "platform/uikit/UIKeyboard.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIScreen.h"

CGRect UIKeyboard::frameOnMainScreen(CGFloat accessoryHeight) {
  const CGRect screen = UIScreen::mainScreen()->bounds();
  // On a 320 x 480 screen the frame is {0, 264, 320, 216}; an accessory of 44 makes it {0, 220,
  // 320, 260}.
  const CGFloat height = kHeight + accessoryHeight;
  return {0, screen.height() - height, screen.width(), height};
}

CGRect UIKeyboard::frameEndOfNotification(const NSNotification& notification) {
  auto it = notification.userInfo.find(kFrameEndUserInfoKey);
  if (it == notification.userInfo.end()) return CGRectZero;
  const auto* parts = it->second.getIf<ZuValue::Array>();
  if (!parts || parts->size() != 4) return CGRectZero;
  CGFloat v[4] = {};
  for (std::size_t i = 0; i < 4; ++i) {
    // A part that is not a double stays 0 while the others are kept.
    if (const auto* number = (*parts)[i].getIf<double>()) v[i] = *number;
  }
  return {v[0], v[1], v[2], v[3]};
}

double UIKeyboard::animationDurationOfNotification(const NSNotification& notification) {
  auto it = notification.userInfo.find(kAnimationDurationUserInfoKey);
  const double* seconds = it == notification.userInfo.end() ? nullptr : it->second.getIf<double>();
  return seconds ? *seconds : 0;
}

void UIKeyboard::postNotificationNamed(const std::string& name, CGFloat accessoryHeight) {
  const CGRect frame = frameOnMainScreen(accessoryHeight);
  NSNotificationCenter::defaultCenter()->postNotificationNameObjectUserInfo(
      name, nullptr,
      {{kFrameEndUserInfoKey, ZuValue::Array{frame.minX(), frame.minY(), frame.width(), frame.height()}},
       {kAnimationDurationUserInfoKey, kAnimationDuration}});
}
