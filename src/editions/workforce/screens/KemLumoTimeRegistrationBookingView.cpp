/*
 * Shows one clocking as an optional company line above a line shared by working hours and break.
 * Construction does all the deciding: setupView creates the subviews, hides parts without text and
 * adds up the height, so getHeight answers before the view has a frame. Later, layoutSubviews
 * places the parts from the current width and the title height fixed at construction. The texts
 * have no setters, so another clocking needs another view.
 */
#include "editions/workforce/screens/KemLumoTimeRegistrationBookingView.h"

#include <utility>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace {

constexpr CGFloat kTitleHeight = 20;
constexpr CGFloat kLineHeight = 30;

bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

// Three empty texts leave no line to show, so getHeight gives 0.
KemLumoTimeRegistrationBookingView::KemLumoTimeRegistrationBookingView(CGRect frame)
    : KemLumoTimeRegistrationBookingView(frame, "", "", "") {}

KemLumoTimeRegistrationBookingView::KemLumoTimeRegistrationBookingView(CGRect frame, Text companyTitle,
                                                                       Text workingHours, Text breakTime)
    : UIView(frame),
      companyTitle_(std::move(companyTitle)),
      workingHours_(std::move(workingHours)),
      breakTime_(std::move(breakTime)) {
  setupView();
}

std::shared_ptr<KemLumoTimeRegistrationBookingView>
KemLumoTimeRegistrationBookingView::bookingViewWithFrameCompanyTitleWorkingHoursBreakTime(CGRect frame,
                                                                                          Text companyTitle,
                                                                                          Text workingHours,
                                                                                          Text breakTime) {
  return std::make_shared<KemLumoTimeRegistrationBookingView>(frame, std::move(companyTitle), std::move(workingHours),
                                                              std::move(breakTime));
}

bool KemLumoTimeRegistrationBookingView::hasCompanyTitle() const { return present(companyTitle_); }

void KemLumoTimeRegistrationBookingView::setupView() {
  companyNameLabel_ = std::make_shared<UILabel>();
  companyNameLabel_->setFont(UIFont::boldSystemFontOfSize(14));
  workingHoursView_ = std::make_shared<UIView>();
  workingHoursLabel_ = std::make_shared<UILabel>();
  workingHoursLabel_->setFont(UIFont::systemFontOfSize(14));
  breakTimeView_ = std::make_shared<UIView>();
  breakTimeImageView_ = std::make_shared<UIImageView>(UIImage::imageNamed("IconPause"));
  breakTimeLabel_ = std::make_shared<UILabel>();
  breakTimeLabel_->setFont(UIFont::systemFontOfSize(14));
  breakTimeLabel_->setTextColor(UIColor::colorFromHex("777777"));
  addSubview(companyNameLabel_);
  addSubview(workingHoursView_);
  workingHoursView_->addSubview(workingHoursLabel_);
  addSubview(breakTimeView_);
  breakTimeView_->addSubview(breakTimeImageView_);
  breakTimeView_->addSubview(breakTimeLabel_);

  const bool title = hasCompanyTitle();
  const bool hours = present(workingHours_);
  // The title height is also the top of the second line in layoutSubviews, so without a company
  // that line starts at 0 rather than 20.
  companyNameLabelHeight_ = title ? kTitleHeight : 0;
  companyNameLabel_->setHidden(!title);
  workingHoursView_->setHidden(!hours);
  // The image follows the working hours, not the break text: empty hours with "13:00 - 13:35" show
  // the break without the image.
  breakTimeImageView_->setHidden(!hours);
  if (title) companyNameLabel_->setText(*companyTitle_);
  if (hours) workingHoursLabel_->setText(*workingHours_);
  if (present(breakTime_)) breakTimeLabel_->setText(*breakTime_);
  // The second line counts once, whether hours, break or both are present: a title with hours
  // gives 20 + 30 = 50, a break alone 0 + 30 = 30.
  viewHeight_ = companyNameLabelHeight_ + (present(breakTime_) || hours ? kLineHeight : 0);
}

void KemLumoTimeRegistrationBookingView::layoutSubviews() {
  UIView::layoutSubviews();
  const CGFloat width = bounds().width();
  companyNameLabel_->setFrame({0, 0, width, companyNameLabelHeight_});
  const CGFloat half = width / 2;
  workingHoursView_->setFrame({0, companyNameLabelHeight_, half, kLineHeight});
  workingHoursLabel_->setFrame({0, 0, half, kLineHeight});
  breakTimeView_->setFrame({half, companyNameLabelHeight_, width - half, kLineHeight});
  // A top of 7 centres the 16-point image in the line: 7 + 16 + 7 = 30.
  breakTimeImageView_->setFrame({0, 7, 16, 16});
  // The 22 points leave a gap of 6 after the image; at a width of 320 the label gets 320 - 160 -
  // 22 = 138.
  breakTimeLabel_->setFrame({22, 0, width - half - 22, kLineHeight});
}
