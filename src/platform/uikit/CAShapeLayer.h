#pragma once
// CAShapeLayer: a layer drawn as an outline. As a view's layer mask it is all
// the app uses it for: only what lies inside the path shows of the view, its
// background and its subviews.
//
//   auto mask = std::make_shared<CAShapeLayer>();
//   mask->setPath(UIBezierPath::bezierPathWithRoundedRectByRoundingCornersCornerRadii(
//       view->bounds(), UIRectCornerTopLeft | UIRectCornerTopRight, {3, 3}));
//   view->layer()->setMask(mask);

#include <optional>

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIBezierPath.h"

class CAShapeLayer : public CALayer {
 public:
  // In the coordinates of the layer it masks; none masks nothing away.
  const std::optional<UIBezierPath>& path() const { return path_; }
  void setPath(std::optional<UIBezierPath> path) { path_ = std::move(path); }

 private:
  std::optional<UIBezierPath> path_;
};
