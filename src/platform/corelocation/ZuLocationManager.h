#pragma once
// ZuLocationManager: the app's position source: it wraps a platform
// location manager, hands its owner at most one position per interval, and
// starts and stops updates by the library's logon state and the app's
// permission.
//
//   auto source = ZuLocationManager::make(60);             // seconds
//   source->registerCompletionHandler(tracker);
//   source->startLocationManager();
//   source->setLocationManagerInterval(300);
//
// The first position after creation is always handed on; a later one only
// when it comes more than the interval after the last one handed on. The
// interval is kept under "ZuLocationManagerInterval" and the movement state
// under "ZUSupport_LocationState" in user defaults. The library's logon state
// is read from "ZuMapLibraryState" (0 when absent) and the accuracy mode from
// "ZuLocationAccuracyMode" ("C" when absent). A registered trace handler,
// held weakly, hears when updates start and stop. Only valid on the main
// thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/corelocation/CLLocationManager.h"
#include "platform/corelocation/CLLocationManagerDelegate.h"
#include "platform/corelocation/ZuLocationManagerCompletionHandler.h"
#include "platform/corelocation/ZuLocationTraceHandler.h"

class ZuLocationManager : public CLLocationManagerDelegate,
                          public std::enable_shared_from_this<ZuLocationManager> {
 public:
  static std::shared_ptr<ZuLocationManager> make(std::int32_t intervalSeconds);

  // Raises "InvalidCompletionHandler" for no handler.
  void registerCompletionHandler(const std::shared_ptr<ZuLocationManagerCompletionHandler>& handler);
  // Raises "ZuLocationTraceHandlerRequired" for no handler.
  void registerTraceHandler(const std::shared_ptr<ZuLocationTraceHandler>& handler);
  void unregisterTraceHandler();

  // Logged off: stops everything. Otherwise starts updates when permitted.
  void startLocationManager();
  void stopLocationManager();
  // Stops the wake-up region "region".
  void stopRegionMonitoring();
  void setLocationManagerInterval(std::int32_t seconds);
  std::int32_t locationManagerInterval() const;
  void setLocationState(std::int32_t state);
  std::int32_t locationState() const { return locationState_; }
  // Permitted always or when in use; never asks.
  bool isApplicationAuthorizedForLocationUpdates() const;
  // Asks for permission when nobody has decided yet; otherwise tells the
  // handler the current permission.
  void requestAuthorizationForLocationUpdates();
  static std::int64_t getMapLibraryState();
  static std::string getLocationAccuracyMode();

  const std::shared_ptr<CLLocationManager>& locationManager() const { return manager_; }

  void locationManagerDidUpdateLocations(CLLocationManager&, const std::vector<CLLocation>& locations) override;
  void locationManagerDidChangeAuthorizationStatus(CLLocationManager&, CLAuthorizationStatus status) override;

 private:
  std::shared_ptr<CLLocationManager> manager_;
  void note(const std::string& code, const std::string& text) const;

  std::weak_ptr<ZuLocationManagerCompletionHandler> handler_;
  std::weak_ptr<ZuLocationTraceHandler> traceHandler_;
  std::int32_t locationState_ = 1;
  std::optional<std::chrono::system_clock::time_point> lastDelivered_;
};
