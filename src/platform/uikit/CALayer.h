#pragma once
// CALayer: the drawing attributes of a view that screens set directly on its
// layer: rounded corners, a border and clipping. Every view owns one.
//
//   view->layer()->setCornerRadius(11);
//   view->layer()->setMasksToBounds(true);

#include <memory>

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIColor.h"

class CALayer {
 public:
  CGFloat cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(CGFloat radius) { cornerRadius_ = radius; }

  CGFloat borderWidth() const { return borderWidth_; }
  void setBorderWidth(CGFloat width) { borderWidth_ = width; }

  // The border colour; empty means opaque black, as on the phone.
  const std::shared_ptr<UIColor>& borderColor() const { return borderColor_; }
  void setBorderColor(std::shared_ptr<UIColor> color) { borderColor_ = std::move(color); }

  // The same flag as the view's clipsToBounds.
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool masks) { masksToBounds_ = masks; }

 private:
  CGFloat cornerRadius_ = 0;
  CGFloat borderWidth_ = 0;
  std::shared_ptr<UIColor> borderColor_;
  bool masksToBounds_ = false;
};
