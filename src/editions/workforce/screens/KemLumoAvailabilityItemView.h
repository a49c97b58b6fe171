#pragma once
// KemLumoAvailabilityItemView: one part of a day on an availability row:
// its title (morning, start or end of the afternoon, start of the evening,
// evening, all day) on the colour of its state (0 not given "D3D3D3", 1
// available "75BE66", 2 preferably not "F29A28", 3 unavailable "CE5335").
// A tap hands the item to its handler unless it is disabled (then a pale
// overlay covers it), locked or historic.
//
//   auto item = std::make_shared<KemLumoAvailabilityItemView>(CGRectZero, 0, 1, [](auto& item) { ... });

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/uikit/UIView.h"

class UIButton;
class UILabel;

class KemLumoAvailabilityItemView : public UIView {
 public:
  using OnDidSelectAvailabilityItem = std::function<void(KemLumoAvailabilityItemView& item)>;

  static const char* titleKeyOfType(std::int32_t type);
  static const char* colorOfState(std::int32_t state);

  KemLumoAvailabilityItemView(CGRect frame, std::int32_t availabilityItemViewType, std::int32_t availabilityItemState,
                              OnDidSelectAvailabilityItem onDidSelectAvailabilityItem);

  std::int32_t availabilityItemViewType() const { return availabilityItemViewType_; }
  std::int32_t availabilityItemState() const { return availabilityItemState_; }
  void setAvailabilityItemState(std::int32_t state) { updateState(state); }
  void updateState(std::int32_t state);
  bool isDisabled() const { return isDisabled_; }
  void setIsDisabled(bool disabled);
  bool isLocked() const { return isLocked_; }
  bool isHistoric() const { return isHistoric_; }
  // The button's touch-up-inside.
  void didSelectAvailabilityItemView();

  const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<UIButton>& availabilityItemButton() const { return availabilityItemButton_; }
  const std::shared_ptr<UIView>& itemDisabledView() const { return itemDisabledView_; }

  void layoutSubviews() override;

 private:
  void setupView();

  std::int32_t availabilityItemViewType_;
  std::int32_t availabilityItemState_;
  bool isDisabled_ = false;
  bool isLocked_ = false;
  bool isHistoric_ = false;
  OnDidSelectAvailabilityItem onDidSelectAvailabilityItem_;
  std::shared_ptr<UIView> backgroundView_;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UIButton> availabilityItemButton_;
  std::shared_ptr<UIView> itemDisabledView_;
};
