/*
 * Holds a view's image with the artwork name it was asked for by, and answers the sizes and the
 * rectangle that layout and drawing need. imageRectInRect turns the content mode into a place for
 * the picture and honours highlighting. The size methods go by the normal image even while the
 * view is highlighted, so highlighting does not change the layout.
 */
#include "platform/uikit/UIImageView.h"

#include <algorithm>
#include <cstdio>

UIImageView::UIImageView(CGRect frame) : UIView(frame) {
  setUserInteractionEnabled(false);
  setOpaque(false);
}

// The frame is worked out before the body moves the image away.
UIImageView::UIImageView(std::shared_ptr<UIImage> image)
    : UIImageView(CGRect{CGPointZero, image ? image->size() : CGSizeZero}) {
  image_ = std::move(image);
}

std::shared_ptr<UIImageView> UIImageView::imageViewNamed(std::string name) {
  // The name is looked up first and moved into the view only afterwards.
  auto view = std::make_shared<UIImageView>(UIImage::imageNamed(name));
  view->imageName_ = std::move(name);
  return view;
}

void UIImageView::setImageNamed(std::string name) {
  image_ = UIImage::imageNamed(name);
  imageName_ = std::move(name);
}

std::shared_ptr<UIImageView> UIImageView::imageViewWithColor(std::shared_ptr<UIColor> color) {
  // imageName_ is left alone, so tinted artwork still reports the name it was asked for by.
  if (image_) image_ = image_->imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate);
  setTintColor(std::move(color));
  return std::static_pointer_cast<UIImageView>(shared_from_this());
}

CGRect UIImageView::imageRectInRect(CGRect rect) const {
  // A highlighted view without a highlighted image falls back to the normal one.
  const auto& image = isHighlighted() && highlightedImage_ ? highlightedImage_ : image_;
  if (!image) return rect;
  const CGSize size = image->size();
  // An image side of 0 gives the factor 0 instead of a division by zero.
  const CGFloat sx = size.width > 0 ? rect.width() / size.width : 0;
  const CGFloat sy = size.height > 0 ? rect.height() / size.height : 0;
  // fx and fy share out the spare room: 0 puts all of it after the picture, 1 all before it. The
  // room is negative when the picture is larger than the rectangle, which moves the origin
  // outside.
  auto place = [&](CGFloat w, CGFloat h, CGFloat fx, CGFloat fy) {
    return CGRect{rect.minX() + (rect.width() - w) * fx, rect.minY() + (rect.height() - h) * fy, w, h};
  };
  // Where a picture at its own size stands: the share of the spare room to
  // its left and above it.
  struct Anchor {
    UIViewContentMode mode;
    CGFloat fx, fy;
  };
  static constexpr Anchor kAnchors[] = {
      {UIViewContentMode::Center, 0.5, 0.5}, {UIViewContentMode::Top, 0.5, 0},    {UIViewContentMode::Bottom, 0.5, 1},
      {UIViewContentMode::Left, 0, 0.5},     {UIViewContentMode::Right, 1, 0.5},  {UIViewContentMode::TopLeft, 0, 0},
      {UIViewContentMode::TopRight, 1, 0},   {UIViewContentMode::BottomLeft, 0, 1}, {UIViewContentMode::BottomRight, 1, 1},
  };
  const UIViewContentMode mode = contentMode();
  // For a 100 x 50 image in a 200 x 200 rectangle at the origin, sx is 2 and sy is 4. Fit takes
  // the smaller: 200 x 100 at y 50. Fill takes the larger: 400 x 200 at x -100.
  if (mode == UIViewContentMode::ScaleAspectFit) {
    return place(size.width * std::min(sx, sy), size.height * std::min(sx, sy), 0.5, 0.5);
  }
  if (mode == UIViewContentMode::ScaleAspectFill) {
    return place(size.width * std::max(sx, sy), size.height * std::max(sx, sy), 0.5, 0.5);
  }
  for (const auto& anchor : kAnchors) {
    if (anchor.mode == mode) return place(size.width, size.height, anchor.fx, anchor.fy);
  }
  // Modes that are not handled above stretch the picture over the whole rectangle.
  return rect;
}

CGSize UIImageView::sizeThatFits(CGSize /*size*/) const { return image_ ? image_->size() : CGSizeZero; }

std::string UIImageView::debugAttributes() const {
  std::string out;
  // Goes by the image's own name, not imageName_, so artwork that was not found adds nothing here.
  if (image_ && !image_->name().empty()) {
    out = " image=" + image_->name();
  } else if (image_) {
    char buffer[64];
    // %g drops trailing zeros: 20x20, but 1.5x1.
    std::snprintf(buffer, sizeof buffer, " image=%gx%g", image_->size().width, image_->size().height);
    out = buffer;
  }
  return out + UIView::debugAttributes();
}

CGSize UIImageView::intrinsicContentSize() const {
  // Tells layout that there is no natural size, which differs from the size zero that sizeThatFits
  // answers.
  if (!image_) return {UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
  return image_->size();
}
