#pragma once
// CLLocationServices: the device's location services as the environment
// plays them: the app's permission, and what the device senses (positions,
// region crossings, region states, beacons heard), handed to the location
// managers that asked for them.
//
//   auto services = CLLocationServices::current();
//   services->setAuthorizationStatus(CLAuthorizationStatus::AuthorizedAlways);
//   services->deliverLocation({.latitude = 52.37, .longitude = 4.89, .horizontalAccuracy = 10});
//   services->enterRegion("E2C5....5.*");
//   services->rangeBeacons(regionId, {{uuid, 5, 9, 2.0}});
//
// The environment (ZuEnvironment.h) holds one, so each test starts with a
// device that never asked for permission and senses nothing. Deliveries run
// at once on the calling thread, the main loop's; state answers are posted
// to it, as the platform answers later. Only valid on the main thread.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/corelocation/CLAuthorizationStatus.h"
#include "platform/corelocation/CLBeacon.h"
#include "platform/corelocation/CLLocation.h"
#include "platform/corelocation/CLRegion.h"
#include "platform/foundation/NSError.h"

class CLLocationManager;
class CLLocationManagerDelegate;

class CLLocationServices {
 public:
  static std::shared_ptr<CLLocationServices> current();

  CLAuthorizationStatus authorizationStatus() const { return status_; }
  // Tells every manager's delegate of a change.
  void setAuthorizationStatus(CLAuthorizationStatus status);
  // How often the app asked for permission (always, when in use).
  int alwaysAuthorizationRequests() const { return alwaysRequests_; }
  int whenInUseAuthorizationRequests() const { return whenInUseRequests_; }
  // The device's own switch of its location services, on until a test turns it off.
  bool locationServicesEnabled() const { return servicesEnabled_; }
  void setLocationServicesEnabled(bool enabled) { servicesEnabled_ = enabled; }

  // A position for every manager that updates positions.
  void deliverLocation(const CLLocation& location);
  // A failure of the position updates, to every manager that updates them.
  void failWithError(const NSError& error);
  // A failure to watch the regions of that identifier.
  void failMonitoringForRegion(const std::string& identifier, const NSError& error);
  // The device crosses into or out of every monitored region of that
  // identifier; the state answers from now on follow.
  void enterRegion(const std::string& identifier);
  void exitRegion(const std::string& identifier);
  // The state later requests of that region get; Unknown until set.
  void setRegionState(const std::string& identifier, CLRegionState state) { states_[identifier] = state; }
  CLRegionState regionState(const std::string& identifier) const;
  // One ranging result for every manager ranging a region of that identifier.
  void rangeBeacons(const std::string& identifier, const std::vector<CLBeacon>& beacons);

  std::vector<std::shared_ptr<CLLocationManager>> managers() const;

 private:
  friend class CLLocationManager;
  void add(const std::shared_ptr<CLLocationManager>& manager);
  using RegionVisit =
      std::function<void(CLLocationManager&, CLLocationManagerDelegate&, const std::shared_ptr<CLRegion>&)>;
  // Every monitored region of that identifier, with its manager's delegate.
  void forEachMonitoredRegion(const std::string& identifier, const RegionVisit& visit) const;
  void countRequest(bool always) { ++(always ? alwaysRequests_ : whenInUseRequests_); }

  CLAuthorizationStatus status_ = CLAuthorizationStatus::NotDetermined;
  std::vector<std::weak_ptr<CLLocationManager>> managers_;
  std::map<std::string, CLRegionState> states_;
  int alwaysRequests_ = 0;
  int whenInUseRequests_ = 0;
  bool servicesEnabled_ = true;
};
