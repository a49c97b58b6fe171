#pragma once
// CALayer: the drawing attributes of a view that screens set directly on its
// layer: rounded corners, a border (whole or in part), clipping, a shadow and
// a mask (a CAShapeLayer). Every view owns one.
//
//   view->layer()->setCornerRadius(11);
//   view->layer()->setMasksToBounds(true);
//   view->layer()->setShadowOpacity(0.1);     // a shadow shows once opaque enough
//   view->layer()->setShadowPath(UIBezierPath::bezierPathWithRoundedRectCornerRadius(view->bounds(), 3));

#include <memory>
#include <optional>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIBezierPath.h"
#include "platform/uikit/UIColor.h"

class CALayer {
 public:
  virtual ~CALayer() = default;


  CGFloat cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(CGFloat radius) { cornerRadius_ = radius; }

  CGFloat borderWidth() const { return borderWidth_; }
  void setBorderWidth(CGFloat width) { borderWidth_ = width; }

  // The border colour; empty means opaque black, as on the phone.
  const std::shared_ptr<UIColor>& borderColor() const { return borderColor_; }
  void setBorderColor(std::shared_ptr<UIColor> color) { borderColor_ = std::move(color); }

  // How much of the border is drawn, 0 to 1, clockwise from the middle of
  // its top edge, as a shape layer's stroke end: a ring that fills with
  // progress. 1, the default, draws the whole border.
  CGFloat strokeEnd() const { return strokeEnd_; }
  void setStrokeEnd(CGFloat end) { strokeEnd_ = end; }

  // The same flag as the view's clipsToBounds.
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool masks) { masksToBounds_ = masks; }

  // The shadow: its colour (empty means opaque black), how far it falls from
  // the layer, and its opacity, 0 (the default, no shadow) to 1.
  const std::shared_ptr<UIColor>& shadowColor() const { return shadowColor_; }
  void setShadowColor(std::shared_ptr<UIColor> color) { shadowColor_ = std::move(color); }
  CGSize shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(CGSize offset) { shadowOffset_ = offset; }
  float shadowOpacity() const { return shadowOpacity_; }
  void setShadowOpacity(float opacity) { shadowOpacity_ = opacity; }
  // The shadow's outline in the layer's coordinates; empty means the layer's
  // own rounded bounds.
  const std::optional<UIBezierPath>& shadowPath() const { return shadowPath_; }
  void setShadowPath(std::optional<UIBezierPath> path) { shadowPath_ = std::move(path); }

  // The layer whose outline the view shows through (a CAShapeLayer's path);
  // empty shows the whole view.
  const std::shared_ptr<CALayer>& mask() const { return mask_; }
  void setMask(std::shared_ptr<CALayer> mask) { mask_ = std::move(mask); }

 private:
  CGFloat cornerRadius_ = 0;
  CGFloat borderWidth_ = 0;
  std::shared_ptr<UIColor> borderColor_;
  CGFloat strokeEnd_ = 1;
  bool masksToBounds_ = false;
  std::shared_ptr<UIColor> shadowColor_;
  CGSize shadowOffset_{0, -3};
  float shadowOpacity_ = 0;
  std::optional<UIBezierPath> shadowPath_;
  std::shared_ptr<CALayer> mask_;
};
