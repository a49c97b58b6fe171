/*
 * Gives the owner of a location manager callbacks with empty bodies, so that an implementer
 * overrides just the ones it needs. CLLocationManager posts the start-of-monitoring and state
 * answers; the others are called directly by CLLocationServices. The manager passed along is the
 * one whose delegate is being called, which lets one object serve several managers.
 */
#pragma once
// CLLocationManagerDelegate: what a location manager tells its owner. Every
// operation is optional.

#include <memory>
#include <vector>

#include "platform/corelocation/CLAuthorizationStatus.h"
#include "platform/corelocation/CLBeacon.h"
#include "platform/corelocation/CLBeaconRegion.h"
#include "platform/corelocation/CLLocation.h"
#include "platform/corelocation/CLRegion.h"
#include "platform/foundation/NSError.h"

// A declaration is enough for reference parameters, and the manager's own header includes this
// one, so including it here would be circular.
class CLLocationManager;

class CLLocationManagerDelegate {
 public:
  virtual ~CLLocationManagerDelegate() = default;

  virtual void locationManagerDidUpdateLocations(CLLocationManager&, const std::vector<CLLocation>&) {}
  virtual void locationManagerDidFailWithError(CLLocationManager&, const NSError&) {}
  // Comes to managers that are not updating too, and also when the status is set to the value it
  // already had.
  virtual void locationManagerDidChangeAuthorizationStatus(CLLocationManager&, CLAuthorizationStatus) {}
  virtual void locationManagerDidEnterRegion(CLLocationManager&, const std::shared_ptr<CLRegion>&) {}
  virtual void locationManagerDidExitRegion(CLLocationManager&, const std::shared_ptr<CLRegion>&) {}
  virtual void locationManagerDidDetermineStateForRegion(CLLocationManager&, CLRegionState,
                                                         const std::shared_ptr<CLRegion>&) {}
  virtual void locationManagerDidStartMonitoringForRegion(CLLocationManager&, const std::shared_ptr<CLRegion>&) {}
  virtual void locationManagerMonitoringDidFailForRegionWithError(CLLocationManager&, const std::shared_ptr<CLRegion>&,
                                                                 const NSError&) {}
  virtual void locationManagerDidRangeBeaconsInRegion(CLLocationManager&, const std::vector<CLBeacon>&,
                                                      const std::shared_ptr<CLBeaconRegion>&) {}
};
