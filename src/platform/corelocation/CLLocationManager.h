#pragma once
// CLLocationManager: the app's handle on the platform's location services:
// position updates, region monitoring, state requests and beacon ranging,
// each reported to its delegate on the main loop.
//
//   auto manager = CLLocationManager::make();
//   manager->setDelegate(self);
//   manager->startUpdatingLocation();
//   manager->startMonitoringForRegion(region);
//
// Headless: what the device would sense comes from CLLocationServices, which
// tests feed. Permission and the monitored and ranged regions are the whole
// app's, as on the phone. Only valid on the main thread.

#include <memory>
#include <vector>

#include "platform/corelocation/CLAuthorizationStatus.h"
#include "platform/corelocation/CLBeaconRegion.h"
#include "platform/corelocation/CLLocationManagerDelegate.h"
#include "platform/corelocation/CLRegion.h"

class CLLocationManager : public std::enable_shared_from_this<CLLocationManager> {
 public:
  // A manager known to the environment's location services.
  static std::shared_ptr<CLLocationManager> make();

  static CLAuthorizationStatus authorizationStatus();
  // The device's switch of all its location services.
  static bool locationServicesEnabled();

  std::shared_ptr<CLLocationManagerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<CLLocationManagerDelegate> delegate) { delegate_ = std::move(delegate); }

  // Metres; informative only. The platform's best is -1.
  static constexpr double kCLLocationAccuracyBest = -1;
  static constexpr double kCLLocationAccuracyKilometer = 1000;
  double desiredAccuracy() const { return desiredAccuracy_; }
  void setDesiredAccuracy(double metres) { desiredAccuracy_ = metres; }

  // Whether updates may go on while the app is in the background.
  bool allowsBackgroundLocationUpdates() const { return allowsBackgroundLocationUpdates_; }
  void setAllowsBackgroundLocationUpdates(bool allowed) { allowsBackgroundLocationUpdates_ = allowed; }

  void requestAlwaysAuthorization();
  void requestWhenInUseAuthorization();

  void startUpdatingLocation() { updating_ = true; }
  void stopUpdatingLocation() { updating_ = false; }
  bool isUpdatingLocation() const { return updating_; }

  // Starting a region already monitored under its identifier replaces it.
  // The delegate hears that monitoring started, on the main loop.
  void startMonitoringForRegion(const std::shared_ptr<CLRegion>& region);
  void stopMonitoringForRegion(const std::shared_ptr<CLRegion>& region);
  // Every region the app monitors, through any manager.
  std::vector<std::shared_ptr<CLRegion>> monitoredRegions() const;
  // The state answer comes to the delegate on the main loop.
  void requestStateForRegion(const std::shared_ptr<CLRegion>& region);

  void startRangingBeaconsInRegion(const std::shared_ptr<CLBeaconRegion>& region);
  void stopRangingBeaconsInRegion(const std::shared_ptr<CLBeaconRegion>& region);
  // Every region the app ranges, through any manager.
  std::vector<std::shared_ptr<CLBeaconRegion>> rangedRegions() const;

  // This manager's own regions, for the location services.
  const std::vector<std::shared_ptr<CLRegion>>& ownMonitoredRegions() const { return monitored_; }
  const std::vector<std::shared_ptr<CLBeaconRegion>>& ownRangedRegions() const { return ranged_; }

 private:
  std::weak_ptr<CLLocationManagerDelegate> delegate_;
  double desiredAccuracy_ = 0;
  bool allowsBackgroundLocationUpdates_ = false;
  bool updating_ = false;
  std::vector<std::shared_ptr<CLRegion>> monitored_;
  std::vector<std::shared_ptr<CLBeaconRegion>> ranged_;
};
