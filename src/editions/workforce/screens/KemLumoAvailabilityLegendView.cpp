/*
 * Builds a title and four pairs of colour swatch and label, then places them as lines below each
 * other. Swatches and labels sit in two parallel vectors, where the index is both the state number
 * and the line.
 */
#include "editions/workforce/screens/KemLumoAvailabilityLegendView.h"

#include "editions/workforce/screens/KemLumoAvailabilityItemView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "settings/ZuVapraSettings.h"

KemLumoAvailabilityLegendView::KemLumoAvailabilityLegendView(CGRect frame) : UIView(frame) {
  titleLabel_ = std::make_shared<UILabel>();
  titleLabel_->setFont(UIFont::boldSystemFontOfSize(16));
  titleLabel_->setText(ZuVapraSettings::localizedString("LumoAvailabilityLegendTitle"));
  addSubview(titleLabel_);
  // The order is that of the state numbers 0 to 3, as the loop uses the state as index; a new
  // state needs a key here and a higher loop bound.
  const char* keys[] = {"LumoAvailabilityStateNotGiven", "LumoAvailabilityStateAvailable",
                        "LumoAvailabilityStatePreferablyNotAvailable", "LumoAvailabilityStateUnavailable"};
  for (std::int32_t state = 0; state < 4; ++state) {
    auto swatch = std::make_shared<UIView>();
    // Taken from the item view, so the legend cannot drift from the colours it explains.
    swatch->setBackgroundColor(UIColor::colorFromHex(KemLumoAvailabilityItemView::colorOfState(state)));
    swatch->layer()->setCornerRadius(3);
    auto label = std::make_shared<UILabel>();
    label->setFont(UIFont::systemFontOfSize(14));
    label->setText(ZuVapraSettings::localizedString(keys[state]));
    addSubview(swatch);
    addSubview(label);
    swatches_.push_back(swatch);
    labels_.push_back(label);
  }
}

void KemLumoAvailabilityLegendView::layoutSubviews() {
  UIView::layoutSubviews();
  const CGFloat width = bounds().width();
  titleLabel_->setFrame({20, 20, width - 40, 24});
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    // Lines start at 60, 94, 128 and 162. The 20-point swatch sits 3 points lower, which centres
    // it on its 26-point label.
    const CGFloat top = 60 + 34 * static_cast<CGFloat>(i);
    swatches_[i]->setFrame({20, top + 3, 20, 20});
    labels_[i]->setFrame({52, top, width - 72, 26});
  }
}
