/*
 * Builds the bar, icon and title once in the constructor; selection afterwards changes the
 * backgrounds and the bar's width, while title and icon keep their colours.
 */
#include "navigation/ZuSideMenuQVBTableViewCell.h"

#include "platform/uikit/UIScreen.h"

ZuSideMenuQVBTableViewCell::ZuSideMenuQVBTableViewCell(const std::string& title, const ZuValue& iconValue,
                                                       std::shared_ptr<UIColor> iconColor, const std::string& fontName,
                                                       std::shared_ptr<UIColor> qvbColor)
    : qvbColor_(std::move(qvbColor)), iconColor_(std::move(iconColor)) {
  // From here on the member qvbColor_ is used, since the parameter has been moved from.
  defaultColor_ = UIColor::blackColor();
  rowTintColor_ = qvbColor_;
  line_ = std::make_shared<UIView>(CGRect{0, 0, 4, 50});
  line_->setBackgroundColor(qvbColor_);
  contentView()->addSubview(line_);
  // At y 14 the 22-point icon is centred in the 50-point row (14 + 22 + 14); image data sits
  // higher, at 9.
  addIcon(iconImage(iconValue), 30, iconValue.getIf<Bytes>() ? 9 : 14, qvbColor_);
  addTitleLabel(title, fontName, 96, UIScreen::mainScreen()->bounds().width() - 96, UIColor::blackColor());
}

void ZuSideMenuQVBTableViewCell::setCellColorFrontColor(const std::shared_ptr<UIColor>& color,
                                                        const std::shared_ptr<UIColor>& frontColor) {
  setBackgroundColor(color);
  contentView()->setBackgroundColor(color);
  line_->setFrame({0, 0, frontColor ? 8.0 : 4.0, 50});
}
