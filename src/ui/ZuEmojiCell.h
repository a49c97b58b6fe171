#pragma once
// ZuEmojiCell: one emoji of the emoji keyboard's grid, its picture filling
// the cell.

#include <memory>

#include "platform/uikit/UICollectionViewCell.h"
#include "platform/uikit/UIImageView.h"

class ZuEmojiCell : public UICollectionViewCell {
 public:
  explicit ZuEmojiCell(CGRect frame = CGRectZero);

  const std::shared_ptr<UIImageView>& emojiImageView() const { return emojiImageView_; }

 private:
  std::shared_ptr<UIImageView> emojiImageView_;
};
