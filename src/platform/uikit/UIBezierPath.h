#pragma once
// UIBezierPath: an outline that layers take for their shadows and masks. The
// screens here only ever draw rectangles with some or all of their corners
// rounded, so that is all it holds.
//
//   layer->setShadowPath(UIBezierPath::bezierPathWithRoundedRectCornerRadius({0, 0, 100, 40}, 3));
//   auto top = UIBezierPath::bezierPathWithRoundedRectByRoundingCornersCornerRadii(
//       {0, 0, 100, 40}, UIRectCornerTopLeft | UIRectCornerTopRight, {3, 3});

#include <cstdint>

#include "platform/uikit/CGGeometry.h"

// The corners of a rectangle, as flags.
enum UIRectCorner : std::uint32_t {
  UIRectCornerTopLeft = 1 << 0,
  UIRectCornerTopRight = 1 << 1,
  UIRectCornerBottomLeft = 1 << 2,
  UIRectCornerBottomRight = 1 << 3,
  UIRectCornerAllCorners = 0xf,
};

struct UIBezierPath {
  CGRect rect;
  CGFloat cornerRadius = 0;
  // The corners that the radius rounds; the others stay square.
  std::uint32_t corners = UIRectCornerAllCorners;

  static UIBezierPath bezierPathWithRoundedRectCornerRadius(CGRect rect, CGFloat cornerRadius) {
    return {rect, cornerRadius};
  }
  // Only the given corners rounded; the radii's width is the radius, as the
  // phone draws quarter circles.
  static UIBezierPath bezierPathWithRoundedRectByRoundingCornersCornerRadii(CGRect rect, std::uint32_t corners,
                                                                           CGSize cornerRadii) {
    return {rect, cornerRadii.width, corners & UIRectCornerAllCorners};
  }
  bool operator==(const UIBezierPath&) const = default;
};
