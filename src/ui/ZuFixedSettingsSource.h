#pragma once
// ZuFixedSettingsSource: a settings source that answers values given in code,
// for tests and for tools that run the UI kit without an app bundle. Every
// value starts as in a bundle without the key.
//
//   auto settings = std::make_shared<ZuFixedSettingsSource>();
//   settings->setObjectForInfoDictionaryKey("NavigationBarBackgroundColor", "ff0000");
//   settings->setMaximumBadgeCount(9);
//   ZuSettingsSource::setShared(settings);

#include <map>
#include <memory>
#include <string>

#include "ui/ZuSettingsSource.h"

class ZuFixedSettingsSource : public ZuSettingsSource {
 public:
  // The null marker removes the key.
  void setObjectForInfoDictionaryKey(const std::string& key, ZuValue value);
  ZuValue objectForInfoDictionaryKey(const std::string& key) const override;

  void setShouldAutorotate(bool autorotate) { shouldAutorotate_ = autorotate; }
  bool shouldAutorotate() const override { return shouldAutorotate_; }
  void setStartUpDeviceOrientation(std::int64_t orientation) { startUpDeviceOrientation_ = orientation; }
  std::int64_t getStartUpDeviceOrientation() const override { return startUpDeviceOrientation_; }
  void setMaximumBadgeCount(std::int64_t count) { maximumBadgeCount_ = count; }
  std::int64_t getMaximumBadgeCount() const override { return maximumBadgeCount_; }

  // Unset colours: the navigation-bar colours of the bundle for background
  // and foreground, none for the border.
  void setNewItemIndicatorBackgroundColor(std::shared_ptr<UIColor> color) { indicatorBackground_ = std::move(color); }
  void setNewItemIndicatorForegroundColor(std::shared_ptr<UIColor> color) { indicatorForeground_ = std::move(color); }
  void setNewItemIndicatorBorderColor(std::shared_ptr<UIColor> color) { indicatorBorder_ = std::move(color); }
  std::shared_ptr<UIColor> getNewItemIndicatorBackgroundColor() const override;
  std::shared_ptr<UIColor> getNewItemIndicatorForegroundColor() const override;
  std::shared_ptr<UIColor> getNewItemIndicatorBorderColor() const override { return indicatorBorder_; }

  void setHasInvertedBadgeColors(bool inverted) { invertedBadgeColors_ = inverted; }
  bool hasInvertedBadgeColors() const override { return invertedBadgeColors_; }

  // Unset: KemColor::appBackgroundColor.
  void setInputPropertyBorderColor(std::shared_ptr<UIColor> color) { inputPropertyBorderColor_ = std::move(color); }
  std::shared_ptr<UIColor> getInputPropertyBorderColor() const override;

  std::shared_ptr<UIColor> colorFromString(const std::optional<std::string>& text) const override;

 private:
  std::shared_ptr<UIColor> bundleHex(const std::string& key) const;

  std::map<std::string, ZuValue> info_;
  bool shouldAutorotate_ = false;
  std::int64_t startUpDeviceOrientation_ = 0;
  std::int64_t maximumBadgeCount_ = 99;
  std::shared_ptr<UIColor> indicatorBackground_;
  std::shared_ptr<UIColor> indicatorForeground_;
  std::shared_ptr<UIColor> indicatorBorder_;
  bool invertedBadgeColors_ = false;
  std::shared_ptr<UIColor> inputPropertyBorderColor_;
};
