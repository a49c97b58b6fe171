#pragma once
// KemLumoAvailabilityLegendView: what the colours of the availability
// items mean, one line per state, shown in the info button's alert.
//
//   auto legend = std::make_shared<KemLumoAvailabilityLegendView>(CGRect{0, 0, 300, 201});

#include <memory>
#include <vector>

#include "platform/uikit/UIView.h"

class UILabel;

class KemLumoAvailabilityLegendView : public UIView {
 public:
  explicit KemLumoAvailabilityLegendView(CGRect frame);

  void layoutSubviews() override;

 private:
  std::shared_ptr<UILabel> titleLabel_;
  std::vector<std::shared_ptr<UIView>> swatches_;
  std::vector<std::shared_ptr<UILabel>> labels_;
};
