#pragma once
// ZuNotificationCard: the app's notification card that both the drop-down
// banner's information kind and the in-app top banner's style 5 show: a bar
// of the main screen's width, 64 points high, with the notification icon, the
// caption "JustNow" and a title of at most two lines. Main thread only.

#include <memory>
#include <string>

class UIColor;
class UIView;

class ZuNotificationCard {
 public:
  ZuNotificationCard() = delete;

  static constexpr double kHeight = 64;

  // The card's content view, at 0, 0, with that background.
  static std::shared_ptr<UIView> make(const std::string& title, std::shared_ptr<UIColor> background);
};
