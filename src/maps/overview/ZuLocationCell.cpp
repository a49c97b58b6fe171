/*
 * Lays out a location row by hand on top of the standard cell layout. Changing the
 * current-location flag just requests layout; the next layout pass picks the icon with its frame
 * and sets the text label's x and width.
 */
#include "maps/overview/ZuLocationCell.h"

#include <utility>

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {

constexpr CGFloat kLocationTextX = 44;
constexpr CGFloat kLocationTextWidth = 265;
constexpr CGFloat kSelectedLocationTextWidth = 235;

void placeLocationText(UILabel& label, CGFloat width) {
  const CGRect frame = label.frame();
  label.setFrame(CGRect(kLocationTextX, frame.origin.y, width, frame.size.height));
}

}  // namespace

ZuLocationCell::ZuLocationCell(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)), icon_(std::make_shared<UIImageView>(CGRectZero)) {
  contentView()->addSubview(icon_);
}

void ZuLocationCell::setCurrentLocation(bool currentLocation) {
  currentLocation_ = currentLocation;
  setNeedsLayout();
}

void ZuLocationCell::layoutSubviews() {
  // Runs first, so that the text placement at the end has the last word on the label's x and
  // width.
  UITableViewCell::layoutSubviews();
  if (currentLocation_) {
    icon_->setImage(UIImage::imageNamed("IconCurrentLocation"));
    icon_->setFrame(CGRect(17, 15, 18, 22));
  } else {
    icon_->setImage(UIImage::imageNamed("IconLocationMarker"));
    // Both icons are centred on x 26 (15 + 22 / 2 here, 17 + 18 / 2 above), so the text can start
    // at 44 for either.
    icon_->setFrame(CGRect(15, 15, 22, 22));
  }
  placeLocationText(*textLabel(), kLocationTextWidth);
}

void ZuLocationCell::setSelectedAnimated(bool selected, bool animated) {
  placeLocationText(*textLabel(), kSelectedLocationTextWidth);
  UITableViewCell::setSelectedAnimated(selected, animated);
}
