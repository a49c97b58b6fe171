#pragma once
// KemLumoAvailabilityUpdateView: the content of the alert that changes one
// availability item: three switches (available, preferably not available,
// unavailable, tagged 1 to 3) that act as one choice: the switch touched is
// the state, the others go off, and the only switch on cannot be turned off.
//
//   auto update = KemLumoAvailabilityUpdateView::updateViewWithFrame({0, 0, 300, 229});
//   update->setAvailabilityItemState(2);   // the middle switch on

#include <array>
#include <cstdint>
#include <memory>

#include "platform/uikit/UIView.h"

class UILabel;
class UISwitch;

class KemLumoAvailabilityUpdateView : public UIView {
 public:
  // Without its switches' actions; updateViewWithFrame adds them.
  explicit KemLumoAvailabilityUpdateView(CGRect frame);
  static std::shared_ptr<KemLumoAvailabilityUpdateView> updateViewWithFrame(CGRect frame);

  void setAvailabilityItemState(std::int32_t state);
  std::int32_t getAvailabilityItemState() const { return availabilityItemState_; }
  void onDidSelectSwitch(UISwitch& sender);

  const std::shared_ptr<UISwitch>& switchAvailable() const { return switches_[0]; }
  const std::shared_ptr<UISwitch>& switchPrefNotAvailable() const { return switches_[1]; }
  const std::shared_ptr<UISwitch>& switchUnavailable() const { return switches_[2]; }

  void layoutSubviews() override;

 private:
  void setupView();

  std::int32_t availabilityItemState_ = 0;
  std::array<std::shared_ptr<UISwitch>, 3> switches_;
  std::array<std::shared_ptr<UILabel>, 3> labels_;
  std::shared_ptr<UILabel> titleLabel_;
};
