/*
 * Holds a number within a range that its two ends keep in order, and reports only the changes a
 * person makes. Every new value or bound passes through setValue(), which clamps; dragToValue()
 * adds the event on top. Pictures are kept in one map per part, keyed by control state.
 */
#include "platform/uikit/UISlider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void UISlider::setValue(float value) {
  // NaN compares false with both bounds, so the clamp would let it through.
  if (std::isnan(value)) return;
  value_ = std::clamp(value, minimumValue_, std::max(minimumValue_, maximumValue_));
}

void UISlider::setMinimumValue(float value) {
  minimumValue_ = value;
  // Pushes the other end along, since std::clamp needs its low bound no higher than its high one.
  // From 0 to 1 with value 0.5, a minimum of 2 makes all three 2.
  if (maximumValue_ < value) maximumValue_ = value;
  setValue(value_);
}

void UISlider::setMaximumValue(float value) {
  maximumValue_ = value;
  if (minimumValue_ > value) minimumValue_ = value;
  setValue(value_);
}

namespace {

std::shared_ptr<UIImage> sliderImageForState(const std::map<std::uint32_t, std::shared_ptr<UIImage>>& images,
                                             std::uint32_t state) {
  // Matches the state exactly, with no fallback to another state's picture.
  auto it = images.find(state);
  return it == images.end() ? nullptr : it->second;
}

}  // namespace

void UISlider::setThumbImageForState(std::shared_ptr<UIImage> image, std::uint32_t state) {
  thumbImages_[state] = std::move(image);
}

std::shared_ptr<UIImage> UISlider::thumbImageForState(std::uint32_t state) const {
  return sliderImageForState(thumbImages_, state);
}

void UISlider::setMinimumTrackImageForState(std::shared_ptr<UIImage> image, std::uint32_t state) {
  minimumTrackImages_[state] = std::move(image);
}

std::shared_ptr<UIImage> UISlider::minimumTrackImageForState(std::uint32_t state) const {
  return sliderImageForState(minimumTrackImages_, state);
}

void UISlider::setMaximumTrackImageForState(std::shared_ptr<UIImage> image, std::uint32_t state) {
  maximumTrackImages_[state] = std::move(image);
}

std::shared_ptr<UIImage> UISlider::maximumTrackImageForState(std::uint32_t state) const {
  return sliderImageForState(maximumTrackImages_, state);
}

void UISlider::dragToValue(float value) {
  if (!isEnabled()) return;
  auto keep = shared_from_this();
  // Goes through the virtual setter, so a subclass with steps settles on its step before handlers
  // read the value.
  setValueAnimated(value, false);
  sendActionsForControlEvents(UIControlEventValueChanged);
}

std::string UISlider::debugAttributes() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, " value=%g", static_cast<double>(value_));
  return buffer + UIControl::debugAttributes();
}
