#pragma once
// ZuVapraSettingsSource: the settings source the app installs for the UI
// kit, answering from the bundle and user defaults through ZuVapraSettings.
//
//   ZuSettingsSource::setShared(std::make_shared<ZuVapraSettingsSource>());

#include "ui/ZuSettingsSource.h"

class ZuVapraSettingsSource : public ZuSettingsSource {
 public:
  ZuValue objectForInfoDictionaryKey(const std::string& key) const override;
  bool shouldAutorotate() const override;
  std::int64_t getStartUpDeviceOrientation() const override;
  std::int64_t getMaximumBadgeCount() const override;
  std::shared_ptr<UIColor> getNewItemIndicatorBackgroundColor() const override;
  std::shared_ptr<UIColor> getNewItemIndicatorForegroundColor() const override;
  std::shared_ptr<UIColor> getNewItemIndicatorBorderColor() const override;
  bool hasInvertedBadgeColors() const override;
  std::shared_ptr<UIColor> getInputPropertyBorderColor() const override;
  std::shared_ptr<UIColor> colorFromString(const std::optional<std::string>& text) const override;
};
