/*
 * Makes three switches behave as one choice of availability state. Each switch's tag is the state
 * it stands for, so a touch is turned into a state by reading the tag, and a state is shown by
 * comparing it with the tags. Create the view through updateViewWithFrame, which connects the
 * switches after construction.
 */
#include "editions/workforce/screens/KemLumoAvailabilityUpdateView.h"

#include "editions/workforce/screens/KemLumoAvailabilityItemView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISwitch.h"
#include "settings/ZuVapraSettings.h"

KemLumoAvailabilityUpdateView::KemLumoAvailabilityUpdateView(CGRect frame) : UIView(frame) { setupView(); }

std::shared_ptr<KemLumoAvailabilityUpdateView> KemLumoAvailabilityUpdateView::updateViewWithFrame(CGRect frame) {
  auto view = std::make_shared<KemLumoAvailabilityUpdateView>(frame);
  for (const auto& choice : view->switches_) {
    // The target is passed as a shared pointer to the view, which does not exist until the
    // constructor has returned; so this cannot move into setupView.
    choice->addTargetActionForControlEvents(view, &KemLumoAvailabilityUpdateView::onDidSelectSwitch,
                                            UIControlEventValueChanged);
  }
  return view;
}

void KemLumoAvailabilityUpdateView::setupView() {
  titleLabel_ = std::make_shared<UILabel>();
  titleLabel_->setFont(UIFont::boldSystemFontOfSize(16));
  titleLabel_->setText(ZuVapraSettings::localizedString("LumoAvailabilityUpdateTitle"));
  addSubview(titleLabel_);
  const char* keys[] = {"LumoAvailabilityStateAvailable", "LumoAvailabilityStatePreferablyNotAvailable",
                        "LumoAvailabilityStateUnavailable"};
  for (std::size_t i = 0; i < switches_.size(); ++i) {
    labels_[i] = std::make_shared<UILabel>();
    labels_[i]->setFont(UIFont::systemFontOfSize(14));
    labels_[i]->setText(ZuVapraSettings::localizedString(keys[i]));
    switches_[i] = std::make_shared<UISwitch>();
    // Tags start at 1 because state 0, not given, has no switch; index 1 gets tag 2 and the colour
    // of state 2.
    switches_[i]->setTag(static_cast<std::int64_t>(i + 1));
    switches_[i]->setAccessibilityIdentifier(keys[i]);
    switches_[i]->setOnTintColor(
        UIColor::colorFromHex(KemLumoAvailabilityItemView::colorOfState(static_cast<std::int32_t>(i + 1))));
    addSubview(labels_[i]);
    addSubview(switches_[i]);
  }
}

// State 0, or any number without a matching tag, is stored as given and turns all three switches
// off.
void KemLumoAvailabilityUpdateView::setAvailabilityItemState(std::int32_t state) {
  availabilityItemState_ = state;
  for (const auto& choice : switches_) choice->setOn(choice->tag() == state);
}

void KemLumoAvailabilityUpdateView::onDidSelectSwitch(UISwitch& sender) {
  for (const auto& choice : switches_) {
    if (choice->tag() != sender.tag()) choice->setOn(false);
  }
  // Uses the sender's tag, not whether it is on. Touching the switch of state 2 while it is on
  // turns it off, and this call sets it on again with the state still 2.
  setAvailabilityItemState(static_cast<std::int32_t>(sender.tag()));
}

void KemLumoAvailabilityUpdateView::layoutSubviews() {
  UIView::layoutSubviews();
  const CGFloat width = bounds().width();
  titleLabel_->setFrame({20, 20, width - 40, 24});
  for (std::size_t i = 0; i < switches_.size(); ++i) {
    // Rows start at 64, 116 and 168. At width 300 the label spans 20 to 210 and the switch 229 to
    // 280, leaving 20 points on the right.
    const CGFloat top = 64 + 52 * static_cast<CGFloat>(i);
    labels_[i]->setFrame({20, top, width - 110, 31});
    switches_[i]->setFrame({width - 71, top, 51, 31});
  }
}
