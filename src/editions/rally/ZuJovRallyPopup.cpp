/*
 * Builds a rounded white card with a picture above two centred labels, and works out its own
 * height from the text. Construction ends in commonInit, which creates the views; the setters then
 * change text, font and visibility. intrinsicContentSize and layoutSubviews both take label
 * heights from textHeight and must add up the same paddings and gaps, or the reported height no
 * longer matches the content.
 */
#include "editions/rally/ZuJovRallyPopup.h"

#include <algorithm>

#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/KemColor.h"

namespace {

constexpr CGFloat kPadding = 20;
constexpr CGFloat kImageSize = 72;
constexpr CGFloat kGap = 10;
// The width the text is measured at before the background lays the popup out.
constexpr CGFloat kMeasureWidth = 315;

std::shared_ptr<UILabel> centredLabel() {
  auto label = std::make_shared<UILabel>();
  label->setNumberOfLines(0);
  label->setTextAlignment(NSTextAlignment::Center);
  label->setTextColor(KemColor::blackTextColor());
  return label;
}

}  // namespace

std::shared_ptr<ZuJovRallyPopup> ZuJovRallyPopup::rallyPopupWithPopupType(std::int32_t popupType) {
  return std::make_shared<ZuJovRallyPopup>(CGRectZero, popupType);
}

ZuJovRallyPopup::ZuJovRallyPopup(CGRect frame, std::int32_t popupType) : UIView(frame), popupType_(popupType) {
  commonInit();
}

void ZuJovRallyPopup::commonInit() {
  setBackgroundColor(UIColor::whiteColor());
  layer()->setCornerRadius(8);
  popupImageView_ = std::make_shared<UIImageView>();
  // A type other than these two leaves the picture empty, yet the layout still reserves its 72
  // points.
  if (popupType_ == kCongratulations) popupImageView_->setImageNamed("congratulations-groen");
  if (popupType_ == kAgreed) popupImageView_->setImageNamed("akkoord_pop_up-groen");
  popupTitleLabel_ = centredLabel();
  popupDescriptionLabel_ = centredLabel();
  for (const std::shared_ptr<UIView>& view : {std::static_pointer_cast<UIView>(popupImageView_),
                                              std::static_pointer_cast<UIView>(popupTitleLabel_),
                                              std::static_pointer_cast<UIView>(popupDescriptionLabel_)}) {
    addSubview(view);
  }
}

void ZuJovRallyPopup::setTitleSubtitle(const std::string& title, const std::string& subtitle) {
  popupTitleLabel_->setText(title);
  popupTitleLabel_->setFont(UIFont::boldSystemFontOfSize(16));
  popupDescriptionLabel_->setText(subtitle);
  popupDescriptionLabel_->setFont(UIFont::boldSystemFontOfSize(18));
  // Undoes the hiding that an earlier setDescription may have left on the title.
  popupTitleLabel_->setHidden(false);
  popupDescriptionLabel_->setHidden(false);
}

void ZuJovRallyPopup::setDescription(const std::string& description) {
  popupTitleLabel_->setText("");
  popupTitleLabel_->setHidden(true);
  popupDescriptionLabel_->setHidden(false);
  popupDescriptionLabel_->setText(description);
  popupDescriptionLabel_->setFont(UIFont::boldSystemFontOfSize(14));
}

// Leaves font and visibility as they are, so after setDescription a title set here stays hidden
// and takes no height.
void ZuJovRallyPopup::setTitle(const std::string& title) {
  popupTitleLabel_->setText(title);
}

void ZuJovRallyPopup::setSubtitle(const std::string& subtitle) {
  popupDescriptionLabel_->setText(subtitle);
}

CGFloat ZuJovRallyPopup::textHeight(const UILabel& label, CGFloat width) const {
  // A hidden label counts as no height, which is how both callers drop the title row and its gap.
  if (label.isHidden()) return 0;
  return label.sizeThatFits({width - 2 * kPadding, 10000}).height;
}

CGSize ZuJovRallyPopup::intrinsicContentSize() const {
  const CGFloat width = bounds().size.width > 0 ? bounds().size.width : kMeasureWidth;
  const CGFloat title = textHeight(*popupTitleLabel_, width);
  // With a title 20 high and a description 44 high this gives 20 + 72 + 10 + 20 + 10 + 44 + 20 =
  // 196; with the title hidden it gives 166.
  return {UIViewNoIntrinsicMetric,
          kPadding + kImageSize + kGap + title + (title > 0 ? kGap : 0) + textHeight(*popupDescriptionLabel_, width) +
              kPadding};
}

void ZuJovRallyPopup::layoutSubviews() {
  UIView::layoutSubviews();
  const CGFloat width = bounds().size.width;
  CGFloat y = kPadding;
  popupImageView_->setFrame({(width - kImageSize) / 2, y, kImageSize, kImageSize});
  y += kImageSize + kGap;
  const CGFloat title = textHeight(*popupTitleLabel_, width);
  popupTitleLabel_->setFrame({kPadding, y, std::max<CGFloat>(0, width - 2 * kPadding), title});
  // With the same heights the title starts at 102, the description at 132 and ends at 176, which
  // leaves the bottom padding of 20.
  if (title > 0) y += title + kGap;
  popupDescriptionLabel_->setFrame(
      {kPadding, y, std::max<CGFloat>(0, width - 2 * kPadding), textHeight(*popupDescriptionLabel_, width)});
}
