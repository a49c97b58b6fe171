#pragma once
// KemLumoTimeRegistrationDetailsViewController: the clockings of one day,
// titled with the day in the full date style: five placeholder clockings
// of two businesses, stacked (30 points before each new business) in an
// area as high as they are together, 220 points.
//
//   auto details = std::make_shared<KemLumoTimeRegistrationDetailsViewController>();
//   details->setScheduleDate(thursday);   // before the view loads
//   navigation->pushViewControllerAnimated(details, true);

#include <chrono>
#include <memory>
#include <vector>

#include "ui/ZuViewController.h"

class KemLumoTimeRegistrationBookingView;
class NSLayoutConstraint;

class KemLumoTimeRegistrationDetailsViewController : public ZuViewController {
 public:
  using time_point = std::chrono::system_clock::time_point;

  static constexpr CGFloat kBusinessSpacing = 30;

  time_point scheduleDate() const { return scheduleDate_; }
  void setScheduleDate(time_point date) { scheduleDate_ = date; }

  void loadView() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  const std::shared_ptr<UIView>& clockingsView() const { return clockingsView_; }
  const std::shared_ptr<NSLayoutConstraint>& clockingsViewHeightConstraint() const {
    return clockingsViewHeightConstraint_;
  }
  const std::vector<std::shared_ptr<KemLumoTimeRegistrationBookingView>>& bookingViews() const { return bookingViews_; }

 private:
  void setupView();

  time_point scheduleDate_{};
  std::shared_ptr<UIView> clockingsView_;
  std::shared_ptr<NSLayoutConstraint> clockingsViewHeightConstraint_;
  std::vector<std::shared_ptr<KemLumoTimeRegistrationBookingView>> bookingViews_;
};
