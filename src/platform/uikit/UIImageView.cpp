#include "platform/uikit/UIImageView.h"

#include <cstdio>

UIImageView::UIImageView(CGRect frame) : UIView(frame) {
  setUserInteractionEnabled(false);
  setOpaque(false);
}

UIImageView::UIImageView(std::shared_ptr<UIImage> image)
    : UIImageView(CGRect{CGPointZero, image ? image->size() : CGSizeZero}) {
  image_ = std::move(image);
}

void UIImageView::setImageNamed(std::string name) {
  image_ = UIImage::imageNamed(name);
  imageName_ = std::move(name);
}

std::shared_ptr<UIImageView> UIImageView::imageViewWithColor(std::shared_ptr<UIColor> color) {
  if (image_) image_ = image_->imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate);
  setTintColor(std::move(color));
  return std::static_pointer_cast<UIImageView>(shared_from_this());
}

CGSize UIImageView::sizeThatFits(CGSize /*size*/) const { return image_ ? image_->size() : CGSizeZero; }

std::string UIImageView::debugAttributes() const {
  std::string out;
  if (image_ && !image_->name().empty()) {
    out = " image=" + image_->name();
  } else if (image_) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " image=%gx%g", image_->size().width, image_->size().height);
    out = buffer;
  }
  return out + UIView::debugAttributes();
}

CGSize UIImageView::intrinsicContentSize() const {
  if (!image_) return {UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
  return image_->size();
}
