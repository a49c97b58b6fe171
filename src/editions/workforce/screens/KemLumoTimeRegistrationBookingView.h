#pragma once
// KemLumoTimeRegistrationBookingView: one clocking of a day: an optional
// company line (20 points), then, when there are working hours or a break,
// a line of 30 points with the working hours (and the break image) and
// the break. A part whose text is none or empty is absent.
//
//   auto booking = KemLumoTimeRegistrationBookingView::bookingViewWithFrameCompanyTitleWorkingHoursBreakTime(
//       CGRectZero, "Harbour Cafe - Bediening", "9:55 - 15:00", "10:50 - 11:05");
//   booking->getHeight();   // 50

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIView.h"

class UIImageView;
class UILabel;

class KemLumoTimeRegistrationBookingView : public UIView {
 public:
  using Text = std::optional<std::string>;

  // Three empty texts.
  explicit KemLumoTimeRegistrationBookingView(CGRect frame);
  KemLumoTimeRegistrationBookingView(CGRect frame, Text companyTitle, Text workingHours, Text breakTime);
  static std::shared_ptr<KemLumoTimeRegistrationBookingView> bookingViewWithFrameCompanyTitleWorkingHoursBreakTime(
      CGRect frame, Text companyTitle, Text workingHours, Text breakTime);

  bool hasCompanyTitle() const;
  CGFloat getHeight() const { return viewHeight_; }

  const std::shared_ptr<UILabel>& companyNameLabel() const { return companyNameLabel_; }
  const std::shared_ptr<UIView>& workingHoursView() const { return workingHoursView_; }
  const std::shared_ptr<UILabel>& workingHoursLabel() const { return workingHoursLabel_; }
  const std::shared_ptr<UIView>& breakTimeView() const { return breakTimeView_; }
  const std::shared_ptr<UIImageView>& breakTimeImageView() const { return breakTimeImageView_; }
  const std::shared_ptr<UILabel>& breakTimeLabel() const { return breakTimeLabel_; }
  CGFloat companyNameLabelHeight() const { return companyNameLabelHeight_; }

  void layoutSubviews() override;

 private:
  void setupView();

  Text companyTitle_;
  Text workingHours_;
  Text breakTime_;
  CGFloat viewHeight_ = 0;
  CGFloat companyNameLabelHeight_ = 0;
  std::shared_ptr<UILabel> companyNameLabel_;
  std::shared_ptr<UIView> workingHoursView_;
  std::shared_ptr<UILabel> workingHoursLabel_;
  std::shared_ptr<UIView> breakTimeView_;
  std::shared_ptr<UIImageView> breakTimeImageView_;
  std::shared_ptr<UILabel> breakTimeLabel_;
};
