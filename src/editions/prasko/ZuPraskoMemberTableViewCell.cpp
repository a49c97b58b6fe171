/*
 * Builds and places the picture and the three text lines of a member row. A derived row passes its
 * values to fillMember, which stores the record, sets the texts and picture and asks for a layout
 * pass. That pass centres the picture and the text block separately and takes the width from
 * trailingWidth, so a derived row can reserve space without placing the labels itself.
 */
#include "editions/prasko/ZuPraskoMemberTableViewCell.h"

#include <algorithm>

#include "editions/prasko/ZuPraskoRowViews.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

ZuPraskoMemberTableViewCell::ZuPraskoMemberTableViewCell()
    : userPictureImageView_(std::make_shared<UIImageView>()),
      titleLabel_(addLabel(15, ZuPraskoRowViews::labelColor(), true)),
      functionLabel_(addLabel(13, ZuPraskoRowViews::labelColor())),
      createTimeLabel_(addLabel(12, ZuPraskoRowViews::labelColor())) {
  userPictureImageView_->setClipsToBounds(true);
  // Half the side makes the square a circle, 25 for a picture of 50; the clipping set above is
  // what cuts the image to it.
  userPictureImageView_->layer()->setCornerRadius(ZuPraskoRowViews::kPictureSize / 2);
  userPictureImageView_->setImageNamed(ZuPraskoRowViews::kDefaultPicture);
  contentView()->addSubview(userPictureImageView_);
}

void ZuPraskoMemberTableViewCell::fillMember(const std::shared_ptr<ZuFolderDocumentObject>& record,
                                             const std::string& name, const std::string& function,
                                             const std::string& time, const std::string& pictureId) {
  folderDocumentObject_ = record;
  titleLabel_->setText(name);
  functionLabel_->setText(ZuPraskoRowViews::functionText(function));
  createTimeLabel_->setText(time);
  setUserPictureWithUserPictureId(pictureId);
  setNeedsLayout();
}

void ZuPraskoMemberTableViewCell::setUserPictureWithUserPictureId(const std::string& pictureId) {
  ZuPraskoRowViews::loadUserPicture(userPictureImageView_, pictureId);
}

void ZuPraskoMemberTableViewCell::layoutSubviews() {
  ZuRecordTableViewCell::layoutSubviews();
  const CGRect bounds = contentView()->bounds();
  userPictureImageView_->setFrame({ZuPraskoRowViews::kMargin,
                                   std::max<CGFloat>(0, (bounds.height() - ZuPraskoRowViews::kPictureSize) / 2),
                                   ZuPraskoRowViews::kPictureSize, ZuPraskoRowViews::kPictureSize});
  const CGFloat left = ZuPraskoRowViews::kMargin + ZuPraskoRowViews::kPictureSize + 10;
  // In a content view 375 wide, left is 75 and the lines get 285; a trailing width of 50 leaves
  // 235. The clamp keeps a narrow row from giving a negative width.
  const CGFloat width = std::max<CGFloat>(0, bounds.width() - left - ZuPraskoRowViews::kMargin - trailingWidth());
  // The three lines span 56, from the title's top to 39 + 17. A row 80 high starts them at 12, and
  // one lower than 56 starts them at 0.
  const CGFloat top = std::max<CGFloat>(0, (bounds.height() - 56) / 2);
  titleLabel_->setFrame({left, top, width, 20});
  functionLabel_->setFrame({left, top + 21, width, 17});
  createTimeLabel_->setFrame({left, top + 39, width, 17});
}
