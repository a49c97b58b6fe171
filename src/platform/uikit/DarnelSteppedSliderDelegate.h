#pragma once
// DarnelSteppedSliderDelegate: what a stepped slider asks of, and tells, its
// owner. Every operation is optional.

#include <memory>
#include <optional>

#include "platform/uikit/CGGeometry.h"

class DarnelSteppedSlider;
class UIImage;
class UILabel;

class DarnelSteppedSliderDelegate {
 public:
  virtual ~DarnelSteppedSliderDelegate() = default;
  // A step was selected (not when a disabled step was refused).
  virtual void steppedSliderValueChanged(DarnelSteppedSlider& /*slider*/, double /*value*/) {}
  // The marker of a step when the bundle has no "SliderStep" artwork; none
  // leaves the marker empty.
  virtual std::shared_ptr<UIImage> steppedSliderStepImageForValue(DarnelSteppedSlider& /*slider*/,
                                                                  double /*value*/) {
    return nullptr;
  }
  // The label made for a step; the delegate may tune it or put another in
  // its place.
  virtual void steppedSliderLabelForValue(DarnelSteppedSlider& /*slider*/, std::shared_ptr<UILabel>& /*label*/,
                                          double /*value*/) {}
  // The marker's size, of which the marker takes half; none: 15 x 15.
  virtual std::optional<CGSize> steppedSliderSizeForStepImageOfValue(DarnelSteppedSlider& /*slider*/,
                                                                     double /*value*/) {
    return std::nullopt;
  }
};
