#pragma once
// ZuLocationManager: the app's position source: it wraps a platform
// location manager, hands its owner at most one position per interval, keeps
// tracking alive in the background, and starts and stops updates by the
// library's logon state and the app's permission.
//
//   auto source = ZuLocationManager::make(60);             // seconds
//   source->registerCompletionHandler(tracker);
//   source->startLocationManager();
//   source->setLocationManagerInterval(300);
//
// Current systems take the region strategy: the first position after
// creation is always handed on; a later one only when it comes more than the
// interval after the last one handed on. While the app watches no region at all, a position starts watching the wake-up
// region "region" (450 m around it) and a background task that restarts
// updates every 59 s for at most 300 s while the app is in the background.
// Leaving that region raises a resting state to PreMovement and restarts
// updates with the best accuracy. The app's moves to the background and back
// (UIApplication's notifications) stop and restart updates; the accuracy
// mode "F" keeps them running in the background at one kilometre.
//
// Older systems (UIDevice's foundation version number 993 and below) take
// the timer strategy: each position is handed on and stops updates, which a
// timer of one interval starts again in the foreground, and a background
// task waiting at most the interval (less when the background time runs
// out) in the background, with the best accuracy.
//
// The interval is kept under "ZuLocationManagerInterval", the accuracy
// asked for under "ZuLocationManagerDesiredAccuracy" and the movement
// state under "ZUSupport_LocationState" in user defaults. The library's logon
// state is read from "ZuMapLibraryState" (0 when absent) and the accuracy
// mode from "ZuLocationAccuracyMode" ("C" when absent). Permission is asked
// as the bundle's "UIBackgroundModes", "ZULocationAlwaysUsage" and
// "ZULocationWhenInUseUsage" allow; a denied one shows an alert offering the
// settings. The handlers are held weakly; a registered trace handler hears
// the source's notes. Only valid on the main thread.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/corelocation/CLCircularRegion.h"
#include "platform/corelocation/CLLocationManager.h"
#include "platform/corelocation/CLLocationManagerDelegate.h"
#include "platform/corelocation/ZuConfigHandler.h"
#include "platform/corelocation/ZuLocationManagerCompletionHandler.h"
#include "platform/corelocation/ZuLocationTraceHandler.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSTimer.h"

struct NSNotification;

class ZuLocationManager : public CLLocationManagerDelegate, public std::enable_shared_from_this<ZuLocationManager> {
 public:
  static constexpr const char* kWakeUpRegion = "region";
  static constexpr double kWakeUpRegionRadius = 450;
  // The background task restarts updates this often, for at most this long.
  static constexpr int kRestartSeconds = 59;
  static constexpr int kBackgroundSeconds = 300;

  static std::shared_ptr<ZuLocationManager> make(std::int32_t intervalSeconds);
  ZuLocationManager() = default;
  ~ZuLocationManager() override;
  ZuLocationManager(const ZuLocationManager&) = delete;
  ZuLocationManager& operator=(const ZuLocationManager&) = delete;

  // Raises "InvalidCompletionHandler" for no handler.
  void registerCompletionHandler(const std::shared_ptr<ZuLocationManagerCompletionHandler>& handler);
  // Raises "ZuLocationTraceHandlerRequired" for no handler.
  void registerTraceHandler(const std::shared_ptr<ZuLocationTraceHandler>& handler);
  void unregisterTraceHandler();
  // Kept for the owner; nothing of it is read. Raises
  // "ZuLocationregisterConfigHandler" for no handler.
  void registerConfigHandler(const std::shared_ptr<ZuConfigHandler>& handler);
  void unregisterConfigHandler();
  std::shared_ptr<ZuConfigHandler> configHandler() const { return configHandler_.lock(); }

  // Logged off: stops everything. Otherwise starts updates when permitted.
  void startLocationManager();
  void stopLocationManager();
  // Stops the wake-up region "region".
  void stopRegionMonitoring();
  void setLocationManagerInterval(std::int32_t seconds);
  std::int32_t getLocationManagerInterval() const;
  void setLocationState(std::int32_t state);
  std::int32_t locationState() const { return locationState_; }
  // Passes a movement state on to the completion handler.
  void LocationStateUpdate(std::int32_t state);
  // Asks the platform for that accuracy (metres; -1 the best, 1000 a
  // kilometre) and keeps it; the moves to the background and back change the
  // platform's accuracy without keeping it.
  void setLocationManagerDesiredAccuracy(float metres);
  static float getLocationManagerDesiredAccuracy();
  // The last position the platform delivered; an empty one before any.
  const CLLocation& myLocation() const { return myLocation_; }
  // Kept for whoever shows the position on a map; nothing of it is read.
  void registerMapLocationHandler(std::weak_ptr<void> handler) { mapLocationHandler_ = std::move(handler); }
  std::shared_ptr<void> mapLocationHandler() const { return mapLocationHandler_.lock(); }
  // The timer strategy's timer fired: updates start again.
  void getLocation();
  bool timerScheduled() const { return timer_ != nullptr; }

  // The device's switch of its location services.
  static bool isLocationServicesEnabled();
  // Permitted always or when in use; never asks.
  bool isApplicationAuthorizedForLocationUpdates() const;
  // Asks first, when asked to and not permitted.
  bool isApplicationAuthorizedForLocationUpdatesWithAutoAuthorizationRequest(bool request);
  // Asks for permission when nobody has decided yet, as the bundle allows;
  // shows the alert when it was denied; otherwise tells the handler the
  // current permission.
  void requestAuthorizationForLocationUpdates();
  static bool isApplicationAuthorizedForBackgroundLocationUpdates();
  static bool isApplicationAuthorizedForAlwaysUsage();
  static bool isApplicationAuthorizedForWhenInUseUsage();
  static std::int64_t getMapLibraryState();
  static std::string getLocationAccuracyMode();

  const std::shared_ptr<CLLocationManager>& locationManager() const { return manager_; }
  bool backgroundTaskRunning() const { return backgroundTask_ != 0; }

  void locationManagerDidUpdateLocations(CLLocationManager&, const std::vector<CLLocation>& locations) override;
  void locationManagerDidFailWithError(CLLocationManager&, const NSError& error) override;
  void locationManagerDidExitRegion(CLLocationManager&, const std::shared_ptr<CLRegion>& region) override;
  void locationManagerMonitoringDidFailForRegionWithError(CLLocationManager&, const std::shared_ptr<CLRegion>& region,
                                                          const NSError& error) override;
  void locationManagerDidChangeAuthorizationStatus(CLLocationManager&, CLAuthorizationStatus status) override;

 private:
  static bool usesRegionStrategy();
  void note(const std::string& source, const std::string& text) const;
  void IOS7DetermineHowToGetNextLocation(const CLLocation& position);
  void report(const CLLocation& position);
  void applicationEnteredForeGround(const NSNotification&);
  void applicationEnteredBackground(const NSNotification&);
  void restartUpdatesWithAccuracy(double metres);
  void showPermissionAlert();
  // The region strategy's background task that keeps tracking alive.
  void IOS7startBackgroundTask();
  void keepAlive(int second);
  // The timer strategy's timer and background wait.
  void startBackgroundTask();
  void waitInBackground(int second, int limit);
  void finishBackgroundTask();
  void backgroundTaskExpired();
  void endBackgroundTask();

  std::shared_ptr<CLLocationManager> manager_;
  std::weak_ptr<ZuLocationManagerCompletionHandler> handler_;
  std::weak_ptr<ZuLocationTraceHandler> traceHandler_;
  std::weak_ptr<ZuConfigHandler> configHandler_;
  std::int32_t locationState_ = 1;
  std::optional<std::chrono::system_clock::time_point> lastReported_;
  std::optional<std::chrono::system_clock::time_point> nextTraceMoment_;
  bool inBackground_ = false;
  std::uint64_t backgroundTask_ = 0;
  std::optional<NSRunLoop::TaskId> keepAliveTick_;
  std::shared_ptr<NSTimer> timer_;
  CLLocation myLocation_;
  std::weak_ptr<void> mapLocationHandler_;
};
