/*
 * Answers the UI kit's settings questions by handing each one on to the app's own readers. The
 * object has no state here, so two instances give the same answers. Most calls go to
 * ZuVapraSettings, while the raw bundle lookup and the text-to-colour conversion take other
 * routes.
 */
#include "app/ZuVapraSettingsSource.h"

#include "app/ZuSupportFunctions.h"
#include "app/ZuVapraSettings.h"
#include "platform/foundation/NSBundle.h"

// An absent key comes back as a default-built ZuValue, since this interface has no optional to
// tell absence apart.
ZuValue ZuVapraSettingsSource::objectForInfoDictionaryKey(const std::string& key) const {
  return NSBundle::mainBundle()->objectForInfoDictionaryKey(key).value_or(ZuValue());
}

bool ZuVapraSettingsSource::shouldAutorotate() const { return ZuVapraSettings::shouldAutorotate(); }

std::int64_t ZuVapraSettingsSource::getStartUpDeviceOrientation() const {
  return ZuVapraSettings::getStartUpDeviceOrientation();
}

std::int64_t ZuVapraSettingsSource::getMaximumBadgeCount() const { return ZuVapraSettings::getMaximumBadgeCount(); }

std::shared_ptr<UIColor> ZuVapraSettingsSource::getNewItemIndicatorBackgroundColor() const {
  return ZuVapraSettings::getNewItemIndicatorBackgroundColor();
}

std::shared_ptr<UIColor> ZuVapraSettingsSource::getNewItemIndicatorForegroundColor() const {
  return ZuVapraSettings::getNewItemIndicatorForegroundColor();
}

std::shared_ptr<UIColor> ZuVapraSettingsSource::getNewItemIndicatorBorderColor() const {
  return ZuVapraSettings::getNewItemIndicatorBorderColor();
}

bool ZuVapraSettingsSource::hasInvertedBadgeColors() const { return ZuVapraSettings::hasInvertedBadgeColors(); }

std::shared_ptr<UIColor> ZuVapraSettingsSource::getInputPropertyBorderColor() const {
  return ZuVapraSettings::getInputPropertyBorderColor();
}

// Not the same as getColorWithConfigurationValue: here the empty text gives the clear colour,
// there it gives none.
std::shared_ptr<UIColor> ZuVapraSettingsSource::colorFromString(const std::optional<std::string>& text) const {
  return ZuSupportFunctions::colorFromString(text);
}
