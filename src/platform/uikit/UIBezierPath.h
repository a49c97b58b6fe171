#pragma once
// UIBezierPath: an outline that layers take for their shadows. The screens
// here only ever draw rounded rectangles, so that is all it holds.
//
//   layer->setShadowPath(UIBezierPath::bezierPathWithRoundedRectCornerRadius({0, 0, 100, 40}, 3));

#include "platform/uikit/CGGeometry.h"

struct UIBezierPath {
  CGRect rect;
  CGFloat cornerRadius = 0;

  static UIBezierPath bezierPathWithRoundedRectCornerRadius(CGRect rect, CGFloat cornerRadius) {
    return {rect, cornerRadius};
  }
  bool operator==(const UIBezierPath&) const = default;
};
