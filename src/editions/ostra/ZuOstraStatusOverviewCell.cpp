/*
 * Creates the row's picture and labels inside the setters: the first call of a setter makes its
 * view and adds it to the content view, later calls only change what it shows. The constructor
 * runs the three setters once, so the views exist before a caller can reach the row. Label widths
 * come from the row's frame, first on creation and again whenever an accessory is set.
 */
#include "editions/ostra/ZuOstraStatusOverviewCell.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ZuImageLoader.h"

namespace {

constexpr CGFloat kLabelX = 80;
constexpr CGFloat kLabelRightMargin = 31;

}  // namespace

ZuOstraStatusOverviewCell::ZuOstraStatusOverviewCell(const std::string& title, const std::string& description,
                                                     CGFloat cellWidth, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier) {
  // The setters below read the frame's width, so it is set before them: 320 gives labels of 320 -
  // 80 - 31 = 209.
  setFrame({0, 0, cellWidth, cellHeight()});
  cellTitle_ = title;
  cellDescription_ = description;
  setCellTitle(title);
  setCellDescription(description);
  setCellImageUrl("");
}

void ZuOstraStatusOverviewCell::setCellTitle(const std::string& title) {
  cellTitle_ = title;
  if (!cellTitleLabel_) {
    cellTitleLabel_ = std::make_shared<UILabel>(CGRect{kLabelX, 19, frame().width() - kLabelX - kLabelRightMargin, 21});
    cellTitleLabel_->setTextColor(UIColor::blackColor());
    cellTitleLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue-Medium", 18));
    contentView()->addSubview(cellTitleLabel_);
  }
  cellTitleLabel_->setText(title);
}

void ZuOstraStatusOverviewCell::setCellDescription(const std::string& description) {
  cellDescription_ = description;
  if (!cellDescriptionLabel_) {
    cellDescriptionLabel_ =
        std::make_shared<UILabel>(CGRect{kLabelX, 48, frame().width() - kLabelX - kLabelRightMargin, 20});
    cellDescriptionLabel_->setTextColor(UIColor::colorFromHex("4c4c4c"));
    cellDescriptionLabel_->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", 16));
    contentView()->addSubview(cellDescriptionLabel_);
  }
  cellDescriptionLabel_->setText(description);
}

void ZuOstraStatusOverviewCell::setCellImageUrl(const std::optional<std::string>& imageUrl) {
  cellImageUrl_ = imageUrl.value_or("");
  if (!cellImageView_) {
    cellImageView_ = std::make_shared<UIImageView>(CGRect{15, 20, 50, 50});
    // Half the side of 50, which with the clipping makes a circle.
    cellImageView_->layer()->setCornerRadius(25);
    cellImageView_->setClipsToBounds(true);
    contentView()->addSubview(cellImageView_);
  }
  if (cellImageUrl_.empty()) {
    // Stops a load still running for an earlier address, which could otherwise replace the default
    // picture.
    ZuImageLoader::cancelImageLoadOfImageView(*cellImageView_);
    cellImageView_->setImageNamed(kDefaultPicture);
    return;
  }
  ZuImageLoader::loadImageWithURLIntoImageViewPlaceholderImageNameOptionsCompleted(
      cellImageUrl_, cellImageView_, kDefaultPicture, ZuImageLoader::kRefreshCached, nullptr);
}

void ZuOstraStatusOverviewCell::setAccessoryView(std::shared_ptr<UIView> view) {
  const CGFloat margin = UIDevice::userInterfaceIdiom() == UIUserInterfaceIdiom::Pad ? 20 : 15;
  // Starts from the row's width, not the labels' present one, so repeated calls don't narrow them
  // further. A 22 wide icon in a 320 wide row leaves 172, or 167 on a Pad; a null view still costs
  // the margin.
  const CGFloat width = frame().width() - kLabelX - kLabelRightMargin - (view ? view->frame().width() : 0) - margin;
  for (const auto& label : {cellTitleLabel_, cellDescriptionLabel_}) {
    CGRect labelFrame = label->frame();
    labelFrame.size.width = width;
    label->setFrame(labelFrame);
  }
  UITableViewCell::setAccessoryView(std::move(view));
}
