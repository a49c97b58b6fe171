/*
 * Draws one tappable part of a day as four stacked views of equal size: coloured background,
 * title, button and pale overlay. The type is fixed at construction and picks the title, while the
 * state can change later and only recolours the background. A tap passes through one gate that
 * checks the blocking flags before the handler gets the item.
 */
#include "editions/workforce/screens/KemLumoAvailabilityItemView.h"

#include <utility>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "settings/ZuVapraSettings.h"

const char* KemLumoAvailabilityItemView::titleKeyOfType(std::int32_t type) {
  switch (type) {
    case 0:
      return "LumoAvailabilityTypeMorning";
    case 1:
      return "LumoAvailabilityTypeAfternoonStart";
    case 2:
      return "LumoAvailabilityTypeAfternoonEnd";
    case 3:
      return "LumoAvailabilityTypeEveningStart";
    case 4:
      return "LumoAvailabilityTypeEvening";
    default:
      return "LumoAvailabilityTypeAllDay";
  }
}

// State 0 and any unknown number share the grey of the default case. The legend and the update
// view take their colours from here too, so a change reaches all three.
const char* KemLumoAvailabilityItemView::colorOfState(std::int32_t state) {
  switch (state) {
    case 1:
      return "75BE66";
    case 2:
      return "F29A28";
    case 3:
      return "CE5335";
    default:
      return "D3D3D3";
  }
}

KemLumoAvailabilityItemView::KemLumoAvailabilityItemView(CGRect frame, std::int32_t availabilityItemViewType,
                                                         std::int32_t availabilityItemState,
                                                         OnDidSelectAvailabilityItem onDidSelectAvailabilityItem)
    : UIView(frame),
      availabilityItemViewType_(availabilityItemViewType),
      availabilityItemState_(availabilityItemState),
      onDidSelectAvailabilityItem_(std::move(onDidSelectAvailabilityItem)) {
  // Needs the type and state members, which the initializer list has set by now.
  setupView();
}

void KemLumoAvailabilityItemView::setupView() {
  backgroundView_ = std::make_shared<UIView>();
  backgroundView_->layer()->setCornerRadius(3);
  titleLabel_ = std::make_shared<UILabel>();
  titleLabel_->setFont(UIFont::systemFontOfSize(10));
  titleLabel_->setTextColor(UIColor::whiteColor());
  titleLabel_->setTextAlignment(NSTextAlignment::Center);
  titleLabel_->setText(ZuVapraSettings::localizedString(titleKeyOfType(availabilityItemViewType_)));
  availabilityItemButton_ = std::make_shared<UIButton>();
  // The button covers the title; its part of the day names it.
  availabilityItemButton_->setAccessibilityIdentifier(titleKeyOfType(availabilityItemViewType_));
  itemDisabledView_ = std::make_shared<UIView>();
  itemDisabledView_->setBackgroundColor(UIColor::colorWithWhiteAlpha(1, 0.6));
  itemDisabledView_->setHidden(true);
  // Later subviews lie above earlier ones, so this order keeps the title on the colour, the button
  // over the title and the overlay over everything.
  addSubview(backgroundView_);
  addSubview(titleLabel_);
  addSubview(availabilityItemButton_);
  addSubview(itemDisabledView_);
  // Comes after the background view is created, since updateState dereferences it.
  updateState(availabilityItemState_);
}

void KemLumoAvailabilityItemView::updateState(std::int32_t state) {
  availabilityItemState_ = state;
  backgroundView_->setBackgroundColor(UIColor::colorFromHex(colorOfState(state)));
}

// Leaves the state and its colour alone: the overlay is white at 60 percent, so the colour still
// shows through, and enabling the item only has to hide the overlay again.
void KemLumoAvailabilityItemView::setIsDisabled(bool disabled) {
  isDisabled_ = disabled;
  itemDisabledView_->setHidden(!disabled);
}

void KemLumoAvailabilityItemView::didSelectAvailabilityItemView() {
  // The handler may be empty, and calling an empty std::function throws, hence the last test.
  if (isDisabled_ || isLocked_ || isHistoric_ || !onDidSelectAvailabilityItem_) return;
  onDidSelectAvailabilityItem_(*this);
}

void KemLumoAvailabilityItemView::layoutSubviews() {
  UIView::layoutSubviews();
  // The list needs a single element type, so the label and the button are converted to UIView
  // pointers.
  for (const auto& part : {backgroundView_, std::shared_ptr<UIView>(titleLabel_),
                           std::shared_ptr<UIView>(availabilityItemButton_), itemDisabledView_}) {
    part->setFrame(bounds());
  }
}
