/*
 * Builds the label and the button once, then places both anew for each message. The block of text,
 * gap and button is centred by the height the text needs at the current width. The band behind the
 * status bar is added only if a bar colour is set.
 */
#include "ui/ZuLoadFailureView.h"

#include <algorithm>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UINavigationController.h"
#include "settings/KemColor.h"
#include "settings/ZuVapraSettings.h"

namespace {

constexpr CGFloat kMargin = 30;
constexpr CGFloat kButtonWidth = 160;
constexpr CGFloat kButtonHeight = 44;
constexpr CGFloat kGap = 24;

}  // namespace

ZuLoadFailureView::ZuLoadFailureView(CGRect frame)
    : UIView(frame), message_(std::make_shared<UILabel>()), retry_(UIButton::buttonWithType(UIButtonType::Custom)) {
  setBackgroundColor(KemColor::defaultBackgroundColor());
  // The status bar keeps the edition's bar colour, on which its clock is
  // drawn to be read.
  if (auto barColor = ZuVapraSettings::getNavigationBarBackgroundColor()) {
    auto band = std::make_shared<UIView>(CGRect{0, 0, frame.width(), UINavigationController::kStatusBarHeight});
    band->setBackgroundColor(barColor);
    addSubview(band);
  }
  message_->setNumberOfLines(0);
  message_->setTextAlignment(NSTextAlignment::Center);
  message_->setFont(UIFont::fontWithNameSize("HelveticaNeue", 16));
  message_->setTextColor(UIColor::darkGrayColor());
  addSubview(message_);
  retry_->setTitleForState(ZuVapraSettings::localizedString("Retry"), UIControlStateNormal);
  retry_->setTitleColorForState(UIColor::whiteColor(), UIControlStateNormal);
  retry_->setBackgroundColor(UIColor::colorFromHex("4a90e2"));
  addSubview(retry_);
  // Gives the label and the button their frames before the first real message.
  setMessage("");
}

void ZuLoadFailureView::setMessage(const std::string& message) {
  message_->setText(message);
  const CGFloat width = std::max<CGFloat>(frame().width() - 2 * kMargin, 1);
  // The width is set first, because sizeToFit wraps the text to it to find the height. The full
  // width is set again below, so that centred text stays in the middle.
  message_->setFrame({kMargin, 0, width, 1});
  message_->sizeToFit();
  const CGFloat textHeight = message_->frame().height();
  // In a frame 480 high, text of 40 starts at (480 - 40 - 24 - 44) / 2 = 186 and the button at
  // 250. Long text starts no higher than 30.
  const CGFloat top = std::max<CGFloat>((frame().height() - textHeight - kGap - kButtonHeight) / 2, kMargin);
  message_->setFrame({kMargin, top, width, textHeight});
  retry_->setFrame({(frame().width() - kButtonWidth) / 2, top + textHeight + kGap, kButtonWidth, kButtonHeight});
}
