#include "platform/uikit/UIImageView.h"

UIImageView::UIImageView(CGRect frame) : UIView(frame) {
  setUserInteractionEnabled(false);
  setOpaque(false);
}

UIImageView::UIImageView(std::shared_ptr<UIImage> image)
    : UIImageView(CGRect{CGPointZero, image ? image->size() : CGSizeZero}) {
  image_ = std::move(image);
}

CGSize UIImageView::sizeThatFits(CGSize /*size*/) const { return image_ ? image_->size() : CGSizeZero; }
