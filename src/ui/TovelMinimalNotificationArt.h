#pragma once
// TovelMinimalNotificationArt: the coloured top banner's four icons, drawn in
// a colour on a transparent ground at the screen's scale. The banner puts
// each into a circle of its text colour, so the icon's colour is the
// banner's own background.
//
//   auto tick = TovelMinimalNotificationArt::imageOfCheckmarkWithColor(UIColor::notificationGreenColor());
//
// Main thread only.

#include <memory>

class UIColor;
class UIImage;

class TovelMinimalNotificationArt {
 public:
  TovelMinimalNotificationArt() = delete;

  // 85 x 63 points.
  static std::shared_ptr<UIImage> imageOfCheckmarkWithColor(const std::shared_ptr<UIColor>& color);
  // 63 x 63 points.
  static std::shared_ptr<UIImage> imageOfCrossWithColor(const std::shared_ptr<UIColor>& color);
  // 80 x 80 points: a dot over a bar.
  static std::shared_ptr<UIImage> imageOfInfoWithColor(const std::shared_ptr<UIColor>& color);
  // 108 x 92 points: a triangle in the ground colour with an exclamation
  // mark in the foreground colour.
  static std::shared_ptr<UIImage> imageOfWarningWithBGColorForgroundColor(const std::shared_ptr<UIColor>& bgColor,
                                                                        const std::shared_ptr<UIColor>& fgColor);
};
