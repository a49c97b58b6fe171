/*
 * Lays one aspect-fitted image view over the cell's content view, with flexible width and height
 * so that it follows the cell's size.
 */
#include "ui/ZuEmojiCell.h"

ZuEmojiCell::ZuEmojiCell(CGRect frame) : UICollectionViewCell(frame), emojiImageView_(std::make_shared<UIImageView>()) {
  emojiImageView_->setFrame(contentView()->bounds());
  emojiImageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  emojiImageView_->setContentMode(UIViewContentMode::ScaleAspectFit);
  contentView()->addSubview(emojiImageView_);
}
