/*
 * Builds the folder tile once as a fixed tree of views without frames. layoutSubviews then derives
 * the frames from the tile's current size, so giving the tile another item replaces its item and
 * name and leaves the views in place.
 */
#include "files/screens/ZuSharingFolderView.h"

#include <utility>

#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

ZuSharingFolderView::ZuSharingFolderView(CGRect frame) : UICollectionViewCell(frame) {
  folderBackgroundView_ = std::make_shared<UIView>(CGRectZero);
  folderBackgroundView_->setBackgroundColor(KemColor::defaultItemBackgroundColor());
  folderImageBackgroundView_ = std::make_shared<UIView>(CGRectZero);
  folderImageBackgroundView_->setBackgroundColor(KemColor::lightGrayBackgroundColor());
  folderImageView_ = UIImageView::imageViewNamed("FileIconFolder");
  folderImageView_->imageViewWithColor(KemColor::appSharingControlColor());
  folderNameLabel_ = std::make_shared<UILabel>(CGRectZero);
  folderNameLabel_->setTextColor(KemColor::grayTextColor());
  folderNameLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 15));
  contentView()->addSubview(folderBackgroundView_);
  folderBackgroundView_->addSubview(folderImageBackgroundView_);
  folderImageBackgroundView_->addSubview(folderImageView_);
  folderBackgroundView_->addSubview(folderNameLabel_);
}

void ZuSharingFolderView::setSharingItem(std::shared_ptr<ZuSharingItem> item) {
  // The move empties the parameter, so the name has to be read from the member. A null item clears
  // the label.
  sharingItem_ = std::move(item);
  folderNameLabel_->setText(sharingItem_ ? sharingItem_->itemName() : "");
}

void ZuSharingFolderView::layoutSubviews() {
  UICollectionViewCell::layoutSubviews();
  const CGRect area = bounds();
  folderBackgroundView_->setFrame(area);
  // At a height of 75 the square is 75 by 75, the 36 by 25 image sits at (19.5, 25) and the name
  // starts at 87, with 12 points free on both of its sides.
  folderImageBackgroundView_->setFrame({0, 0, area.height(), area.height()});
  folderImageView_->setFrame({(area.height() - 36) / 2, (area.height() - 25) / 2, 36, 25});
  folderNameLabel_->setFrame({area.height() + 12, 0, area.width() - area.height() - 24, area.height()});
}
