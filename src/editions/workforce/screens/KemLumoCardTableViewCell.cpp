/*
 * Builds and lays out a row as a white card with three text lines and, on its left, an optional
 * date panel or round picture. The constructor decides once whether the date panel exists, while
 * the picture view is made by the first setEmployeeImage call. layoutSubviews sizes the card
 * first, then the left part, and last the lines, whose position comes from contentArea; that
 * method reads the card's frame, so its result is current only after the card has been sized.
 */
#include "editions/workforce/screens/KemLumoCardTableViewCell.h"

#include <algorithm>

#include "platform/uikit/CAShapeLayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kInsetX = 10;
constexpr CGFloat kInsetY = 4;
constexpr CGFloat kPadding = 12;

std::shared_ptr<UILabel> label(CGFloat size, bool bold, const std::shared_ptr<UIColor>& color) {
  auto made = std::make_shared<UILabel>();
  made->setFont(bold ? UIFont::boldSystemFontOfSize(size) : UIFont::systemFontOfSize(size));
  made->setTextColor(color);
  return made;
}

}  // namespace

KemLumoCardTableViewCell::KemLumoCardTableViewCell(std::string reuseIdentifier, bool hasDatePanel)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
  setBackgroundColor(UIColor::clearColor());
  cardView_ = std::make_shared<UIView>();
  cardView_->setBackgroundColor(UIColor::whiteColor());
  cardView_->layer()->setCornerRadius(3);
  contentView()->addSubview(cardView_);
  const auto dark = UIColor::colorFromHex("333333");
  const auto grey = UIColor::colorFromHex("777777");
  // Without a panel its view and three labels stay null. layoutSubviews tests only
  // dateBackgroundView_, so the four have to be set together.
  if (hasDatePanel) {
    dateBackgroundView_ = std::make_shared<UIView>();
    dateBackgroundView_->setBackgroundColor(ZuVapraSettings::getNavigationBarBackgroundColor());
    const auto white = UIColor::whiteColor();
    dayLabel_ = label(11, false, white);
    dayNumberLabel_ = label(22, true, white);
    monthLabel_ = label(11, false, white);
    for (const auto& text : {dayLabel_, dayNumberLabel_, monthLabel_}) {
      text->setTextAlignment(NSTextAlignment::Center);
      dateBackgroundView_->addSubview(text);
    }
    cardView_->addSubview(dateBackgroundView_);
  }
  firstLabel_ = label(15, true, dark);
  secondLabel_ = label(13, false, grey);
  thirdLabel_ = label(13, false, grey);
  for (const auto& text : {firstLabel_, secondLabel_, thirdLabel_}) cardView_->addSubview(text);
}

void KemLumoCardTableViewCell::setEmployeeImage(std::shared_ptr<UIImage> image) {
  if (!employeeImageView_) {
    employeeImageView_ = std::make_shared<UIImageView>();
    employeeImageView_->setContentMode(UIViewContentMode::ScaleAspectFill);
    // Half the side, 24 of 48 points, turns the square into a circle, and clipping cuts the
    // picture to it.
    employeeImageView_->layer()->setCornerRadius(kEmployeeImageSide / 2);
    employeeImageView_->setClipsToBounds(true);
    cardView_->addSubview(employeeImageView_);
    setNeedsLayout();
  }
  employeeImageView_->setImage(std::move(image));
}

CGRect KemLumoCardTableViewCell::contentArea() const {
  // The date panel wins over a picture. The left edge is 64 + 12 = 76 with a panel, 12 + 48 + 12 =
  // 72 with a picture and 12 with neither; a card 300 wide with a panel leaves 300 - 76 - 12 = 212
  // for the lines.
  const CGFloat left = (dateBackgroundView_    ? kDatePanelWidth
                        : employeeImageView_ ? kPadding + kEmployeeImageSide
                                             : 0) +
                       kPadding;
  const CGRect card = cardView_->frame();
  return {left, 0, std::max<CGFloat>(0, card.width() - left - kPadding), card.height()};
}

void KemLumoCardTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  contentView()->setFrame(bounds());
  // The clamps keep the size from going negative while the bounds are smaller than the insets, as
  // with zero bounds.
  const CGRect card{kInsetX, kInsetY, std::max<CGFloat>(0, bounds().width() - 2 * kInsetX),
                    std::max<CGFloat>(0, bounds().height() - 2 * kInsetY)};
  cardView_->setFrame(card);
  if (dateBackgroundView_) {
    dateBackgroundView_->setFrame({0, 0, kDatePanelWidth, card.height()});
    // The labels are 14 + 28 + 14 = 56 high together and centred as a block; in a card 76 high
    // they start at 10, 24 and 52.
    const CGFloat top = (card.height() - 56) / 2;
    dayLabel_->setFrame({0, top, kDatePanelWidth, 14});
    dayNumberLabel_->setFrame({0, top + 14, kDatePanelWidth, 28});
    monthLabel_->setFrame({0, top + 42, kDatePanelWidth, 14});
    // Only the panel's left corners are round; its right side meets the card.
    auto mask = std::make_shared<CAShapeLayer>();
    mask->setPath(UIBezierPath::bezierPathWithRoundedRectByRoundingCornersCornerRadii(
        dateBackgroundView_->bounds(), UIRectCornerTopLeft | UIRectCornerBottomLeft, {3, 3}));
    dateBackgroundView_->layer()->setMask(mask);
  }
  if (employeeImageView_) {
    employeeImageView_->setFrame(
        {kPadding, (card.height() - kEmployeeImageSide) / 2, kEmployeeImageSide, kEmployeeImageSide});
  }
  const CGRect area = contentArea();
  // The offsets are fixed: the last line ends at 52 + 18 = 70, so all three fit only in a card at
  // least 70 high, which means a row of 78.
  firstLabel_->setFrame({area.minX(), 10, area.width(), 20});
  secondLabel_->setFrame({area.minX(), 32, area.width(), 18});
  thirdLabel_->setFrame({area.minX(), 52, area.width(), 18});
}
