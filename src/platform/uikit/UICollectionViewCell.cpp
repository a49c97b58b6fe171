/*
 * Builds a cell around a content view that starts at the cell's own origin, resizes with it, and
 * reports selection in debug text.
 */
#include "platform/uikit/UICollectionViewCell.h"

UICollectionViewCell::UICollectionViewCell(CGRect frame)
    : UICollectionReusableView(frame), contentView_(std::make_shared<UIView>(CGRect{CGPointZero, frame.size})) {
  contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(contentView_);
}

std::string UICollectionViewCell::debugAttributes() const {
  return (selected_ ? " selected" : "") + UIView::debugAttributes();
}
