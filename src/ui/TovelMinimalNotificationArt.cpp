/*
 * Draws icons in code rather than loading them. The plain ones are lists of polylines passed to a
 * shared helper, which strokes them on a transparent picture; the warning sign opens a context of
 * its own because its strokes lie on a filled triangle.
 */
#include "ui/TovelMinimalNotificationArt.h"

#include <vector>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIGraphicsImageContext.h"
#include "platform/uikit/UIImage.h"

namespace {

// Round caps reach 6 points past a line's end, so the check mark and the cross, with end points 8
// from the edges, keep 2 points clear.
constexpr CGFloat kStrokeWidth = 12;

// Round-capped strokes in one colour on a transparent picture.
std::shared_ptr<UIImage> strokes(CGSize size, const std::shared_ptr<UIColor>& color,
                                 const std::vector<std::vector<CGPoint>>& lines) {
  UIGraphicsImageContext context(size, false, 0);
  context.setLineCap(UIGraphicsImageContext::LineCap::Round);
  context.setLineWidth(kStrokeWidth);
  context.setStrokeColor(color);
  for (const auto& line : lines) context.strokeLinesThroughPoints(line);
  return context.imageFromCurrentImageContext();
}

}  // namespace

std::shared_ptr<UIImage> TovelMinimalNotificationArt::imageOfCheckmarkWithColor(const std::shared_ptr<UIColor>& color) {
  return strokes({85, 63}, color, {{{8, 33}, {31, 55}, {77, 8}}});
}

std::shared_ptr<UIImage> TovelMinimalNotificationArt::imageOfCrossWithColor(const std::shared_ptr<UIColor>& color) {
  return strokes({63, 63}, color, {{{8, 8}, {55, 55}}, {{55, 8}, {8, 55}}});
}

// The dot is a 2-point line that its caps make 14 high, from y 7 to 21; the bar's cap begins at
// 26.
std::shared_ptr<UIImage> TovelMinimalNotificationArt::imageOfInfoWithColor(const std::shared_ptr<UIColor>& color) {
  return strokes({80, 80}, color, {{{40, 13}, {40, 15}}, {{40, 32}, {40, 70}}});
}

std::shared_ptr<UIImage> TovelMinimalNotificationArt::imageOfWarningWithBGColorForgroundColor(
    const std::shared_ptr<UIColor>& bgColor, const std::shared_ptr<UIColor>& fgColor) {
  constexpr CGSize kSize{108, 92};
  constexpr CGFloat kApex = 4;
  constexpr CGFloat kBase = 88;
  UIGraphicsImageContext context(kSize, false, 0);
  // The triangle filled a pixel row at a time, widening from the apex.
  if (bgColor) {
    const CGFloat row = 1 / context.scale();
    for (CGFloat y = kApex; y < kBase; y += row) {
      // Measured at the row's middle: at scale 2 the first row (y 4) is about 0.15 points to
      // either side, the last (y 87.5) about 49.85.
      const CGFloat half = (y + row / 2 - kApex) / (kBase - kApex) * (kSize.width / 2 - 4);
      context.fillRectWithColor({kSize.width / 2 - half, y, 2 * half, row}, *bgColor);
    }
  }
  context.setLineCap(UIGraphicsImageContext::LineCap::Round);
  context.setLineWidth(10);
  context.setStrokeColor(fgColor);
  context.strokeLinesThroughPoints({{54, 32}, {54, 60}});
  context.strokeLinesThroughPoints({{54, 75}, {54, 76}});
  return context.imageFromCurrentImageContext();
}
