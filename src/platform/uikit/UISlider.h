#pragma once
// UISlider: picks a value between a minimum and a maximum by dragging a
// thumb. A person's drag ends at a value (see ZuUIDriver::slide), which sends
// ValueChanged; setValue() does not send anything.

#include <map>
#include <memory>
#include <string>

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImage.h"

class UISlider : public UIControl {
 public:
  explicit UISlider(CGRect frame = CGRectZero) : UIControl(frame) {}

  float value() const { return value_; }
  // Kept within the minimum and maximum.
  void setValue(float value);
  // A slider with steps moves to the nearest step.
  virtual void setValueAnimated(float value, bool /*animated*/) { setValue(value); }
  float minimumValue() const { return minimumValue_; }
  void setMinimumValue(float value);
  float maximumValue() const { return maximumValue_; }
  void setMaximumValue(float value);
  bool isContinuous() const { return continuous_; }
  void setContinuous(bool continuous) { continuous_ = continuous; }

  const std::shared_ptr<UIColor>& minimumTrackTintColor() const { return minimumTrackTintColor_; }
  void setMinimumTrackTintColor(std::shared_ptr<UIColor> color) { minimumTrackTintColor_ = std::move(color); }
  const std::shared_ptr<UIColor>& maximumTrackTintColor() const { return maximumTrackTintColor_; }
  void setMaximumTrackTintColor(std::shared_ptr<UIColor> color) { maximumTrackTintColor_ = std::move(color); }
  void setThumbImageForState(std::shared_ptr<UIImage> image, std::uint32_t state);
  std::shared_ptr<UIImage> thumbImageForState(std::uint32_t state) const;
  // The pictures stretched along the track left and right of the thumb.
  void setMinimumTrackImageForState(std::shared_ptr<UIImage> image, std::uint32_t state);
  std::shared_ptr<UIImage> minimumTrackImageForState(std::uint32_t state) const;
  void setMaximumTrackImageForState(std::shared_ptr<UIImage> image, std::uint32_t state);
  std::shared_ptr<UIImage> maximumTrackImageForState(std::uint32_t state) const;

  // A person dragged the thumb to the value: sets it (setValueAnimated)
  // and sends ValueChanged.
  void dragToValue(float value);

  // " value=V".
  std::string debugAttributes() const override;

 private:
  float value_ = 0;
  float minimumValue_ = 0;
  float maximumValue_ = 1;
  bool continuous_ = true;
  std::shared_ptr<UIColor> minimumTrackTintColor_;
  std::shared_ptr<UIColor> maximumTrackTintColor_;
  std::map<std::uint32_t, std::shared_ptr<UIImage>> thumbImages_;
  std::map<std::uint32_t, std::shared_ptr<UIImage>> minimumTrackImages_;
  std::map<std::uint32_t, std::shared_ptr<UIImage>> maximumTrackImages_;
};
