/*
 * Builds the row's views once in the constructor and places them anew on each layout pass from the
 * content view's current size. The arrow and the spinner share one spot at the right, and the two
 * indicator methods switch between them. Texts and the image are set from outside through the
 * getters.
 */
#include "documents/lists/ZuDocumentListCell.h"

#include "platform/uikit/UIFont.h"
#include "settings/KemColor.h"

namespace {

constexpr CGFloat kMargin = 15;
constexpr CGFloat kArrowSide = 24;

std::shared_ptr<UILabel> rowLabel(CGFloat fontSize, std::shared_ptr<UIColor> color) {
  auto label = std::make_shared<UILabel>();
  label->setFont(UIFont::systemFontOfSize(fontSize));
  label->setTextColor(std::move(color));
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

}  // namespace

ZuDocumentListCell::ZuDocumentListCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier),
      itemImage_(std::make_shared<UIImageView>()),
      itemTitle_(rowLabel(16, KemColor::darkGrayTextColor())),
      itemDescription_(rowLabel(13, KemColor::grayTextColor())),
      itemDateTime_(rowLabel(12, KemColor::lightGrayTextColor())),
      activityIndicator_(std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::Gray)),
      arrowImageView_(std::make_shared<UIImageView>()) {
  setBackgroundColor(KemColor::defaultItemBackgroundColor());
  itemImage_->setContentMode(UIViewContentMode::ScaleAspectFit);
  arrowImageView_->setImageNamed("baseline_keyboard_arrow_right_white_24pt");
  arrowImageView_->imageViewWithColor(KemColor::lightGrayTextColor());
  // A stopped spinner hides itself, so hideLoadingIndicator has to stop it but not hide it.
  activityIndicator_->setHidesWhenStopped(true);
  // The casts give the list one element type; with the different view types the loop's list could
  // not be deduced.
  for (const std::shared_ptr<UIView>& view : {std::shared_ptr<UIView>(itemImage_), std::shared_ptr<UIView>(itemTitle_),
                                              std::shared_ptr<UIView>(itemDescription_),
                                              std::shared_ptr<UIView>(itemDateTime_),
                                              std::shared_ptr<UIView>(activityIndicator_),
                                              std::shared_ptr<UIView>(arrowImageView_)}) {
    contentView()->addSubview(view);
  }
  // A new row starts with the arrow shown and the spinner stopped.
  hideLoadingIndicator();
}

void ZuDocumentListCell::showLoadingIndicator() {
  arrowImageView_->setHidden(true);
  activityIndicator_->startAnimating();
}

void ZuDocumentListCell::hideLoadingIndicator() {
  activityIndicator_->stopAnimating();
  arrowImageView_->setHidden(false);
}

void ZuDocumentListCell::layoutSubviews() {
  // The base layout comes first, so that the content view has its size before the bounds are read.
  UITableViewCell::layoutSubviews();
  const CGFloat width = contentView()->bounds().width();
  const CGFloat height = contentView()->bounds().height();
  itemImage_->setFrame({kMargin, (height - kImageSide) / 2, kImageSide, kImageSide});
  const CGFloat left = kMargin + kImageSide + 12;
  // What is left between the image and the arrow: left is 15 + 44 + 12 = 71, so a 320-point row
  // gives 320 - 71 - 15 - 24 - 8 = 202.
  const CGFloat textWidth = width - left - kMargin - kArrowSide - 8;
  // Title, description and date stacked and centred in the row.
  const CGFloat top = (height - 60) / 2;
  // In an 80-point row top is 10: the title takes 10 to 30, the description 32 to 50 and the date
  // 52 to 68.
  itemTitle_->setFrame({left, top, textWidth, 20});
  itemDescription_->setFrame({left, top + 22, textWidth, 18});
  itemDateTime_->setFrame({left, top + 42, textWidth, 16});
  const CGRect side{width - kMargin - kArrowSide, (height - kArrowSide) / 2, kArrowSide, kArrowSide};
  arrowImageView_->setFrame(side);
  // The spinner is placed by its centre and so keeps its own size while sitting where the arrow
  // was.
  activityIndicator_->setCenter({side.midX(), side.midY()});
}
