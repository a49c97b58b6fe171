/*
 * Lays out a section header from its bottom edge upwards: the download row lies lowest, at full
 * height or none, and the title stands on it. setHasDownloadsAvailable records the state and asks
 * for a layout, and layoutSubviews turns that state into frames. A tap has no effect until
 * setOnDownloadAll has supplied a handler.
 */
#include "files/screens/ZuSharingHeaderView.h"

#include "platform/foundation/NSBundle.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

namespace {

std::string sharingHeaderText(const std::string& key) {
  return NSBundle::mainBundle()->localizedStringForKeyValueTable(key, "", std::nullopt);
}

}  // namespace

ZuSharingHeaderView::ZuSharingHeaderView(CGRect frame) : UICollectionReusableView(frame) {
  headerLabel_ = std::make_shared<UILabel>(CGRectZero);
  headerLabel_->setText(sharingHeaderText("Files"));
  headerLabel_->setTextColor(KemColor::grayTextColor());
  headerLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 13));
  downloadView_ = std::make_shared<UIView>(CGRectZero);
  // The button keeps its 22-point height even when the row's height is 0, so the clipping is what
  // hides it.
  downloadView_->setClipsToBounds(true);
  downloadIcon_ = UIImageView::imageViewNamed("IconFilesDownloadAll");
  downloadLabel_ = std::make_shared<UILabel>(CGRectZero);
  downloadLabel_->setTextColor(KemColor::appSharingControlColor());
  downloadLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 14));
  downloadLabel_->setText(sharingHeaderText("DownloadAllFiles"));
  downloadButton_ = UIButton::buttonWithType(UIButtonType::Custom);
  downloadButton_->setAccessibilityLabel(sharingHeaderText("DownloadAllFiles"));
  // The button holds the row's icon and text, so that the whole row takes the tap.
  downloadIcon_->setUserInteractionEnabled(false);
  downloadButton_->addSubview(downloadIcon_);
  downloadButton_->addSubview(downloadLabel_);
  downloadView_->addSubview(downloadButton_);
  addSubview(headerLabel_);
  addSubview(downloadView_);
}

void ZuSharingHeaderView::setHasDownloadsAvailable(bool available) {
  hasDownloadsAvailable_ = available;
  // Undoes the text left by an earlier tap, which a reused header would otherwise still show.
  downloadLabel_->setText(sharingHeaderText("DownloadAllFiles"));
  setNeedsLayout();
}

void ZuSharingHeaderView::onDownloadAllPressed() {
  if (!onDownloadAll_) return;
  // The text changes before the handler runs, so a handler that ends at once and calls
  // setHasDownloadsAvailable has the last word on the label.
  downloadLabel_->setText(sharingHeaderText("DownloadingAllFiles"));
  onDownloadAll_();
}

void ZuSharingHeaderView::layoutSubviews() {
  UICollectionReusableView::layoutSubviews();
  // The button's target needs the view's own pointer, which the constructor lacks.
  if (downloadButton_->allControlEvents() == 0) {
    downloadButton_->addTargetActionForControlEvents(std::static_pointer_cast<ZuSharingHeaderView>(shared_from_this()),
                                                     &ZuSharingHeaderView::onDownloadAllPressed,
                                                     UIControlEventTouchUpInside);
  }
  const CGRect area = bounds();
  // With downloads and a height of 76, the row starts at 39 and the title at 20. Without them and
  // at a height of 39, the row is empty and the title again starts at 20.
  const CGFloat rowHeight = hasDownloadsAvailable_ ? kDownloadRowHeight : 0;
  downloadView_->setFrame({0, area.height() - rowHeight, area.width(), rowHeight});
  headerLabel_->setFrame({15, area.height() - rowHeight - kTitleHeight, area.width() - 30, kTitleHeight});
  downloadButton_->setFrame({15, 7, area.width() - 30, 22});
  downloadIcon_->setFrame({0, 0, 22, 22});
  downloadLabel_->setFrame({30, 0, area.width() - 60, 22});
}
