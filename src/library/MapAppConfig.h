#pragma once
// MapAppConfig: the options the app gives the library when it builds it.
//
//   auto options = MapAppConfig::defaultConfig();
//   options->setAutoStartLocationManager(bundleSaysSo);
//
// Not archived.

#include <memory>

class MapAppConfig {
 public:
  // A new options object with the defaults (the same as the constructor's).
  static std::shared_ptr<MapAppConfig> defaultConfig();

  // Whether the library asks for location permission and starts location
  // updates by itself; YES by default.
  bool autoStartLocationManager() const { return autoStartLocationManager_; }
  void setAutoStartLocationManager(bool autoStartLocationManager) {
    autoStartLocationManager_ = autoStartLocationManager;
  }

 private:
  bool autoStartLocationManager_ = true;
};
