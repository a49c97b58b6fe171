/*
 * Answers settings from memory: a map stands in for the bundle's info dictionary and plain fields
 * hold the rest. A colour set in code wins; without one, the indicator colours are read from the
 * map at each call, so a later change of the key shows at once.
 */
#include "ui/ZuFixedSettingsSource.h"

#include "ui/KemColor.h"

void ZuFixedSettingsSource::setObjectForInfoDictionaryKey(const std::string& key, ZuValue value) {
  if (value.isNull()) {
    info_.erase(key);
  } else {
    info_[key] = std::move(value);
  }
}

ZuValue ZuFixedSettingsSource::objectForInfoDictionaryKey(const std::string& key) const {
  auto it = info_.find(key);
  // A missing key gives the null value, not an error.
  return it == info_.end() ? ZuValue() : it->second;
}

std::shared_ptr<UIColor> ZuFixedSettingsSource::bundleHex(const std::string& key) const {
  auto text = bundleString(key);
  return text ? UIColor::colorFromHex(*text) : nullptr;
}

std::shared_ptr<UIColor> ZuFixedSettingsSource::getNewItemIndicatorBackgroundColor() const {
  return indicatorBackground_ ? indicatorBackground_ : bundleHex("NavigationBarBackgroundColor");
}

std::shared_ptr<UIColor> ZuFixedSettingsSource::getNewItemIndicatorForegroundColor() const {
  return indicatorForeground_ ? indicatorForeground_ : bundleHex("NavigationBarForegroundColor");
}

std::shared_ptr<UIColor> ZuFixedSettingsSource::getInputPropertyBorderColor() const {
  return inputPropertyBorderColor_ ? inputPropertyBorderColor_ : KemColor::appBackgroundColor();
}

std::shared_ptr<UIColor> ZuFixedSettingsSource::colorFromString(const std::optional<std::string>& text) const {
  // Absent or empty text means transparent here, whereas bundleHex gives a null colour for a
  // missing key.
  if (!text || text->empty()) return UIColor::clearColor();
  return UIColor::colorFromHex(*text);
}
