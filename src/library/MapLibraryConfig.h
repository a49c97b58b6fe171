#pragma once
// MapLibraryConfig: the library's persistent settings and the server profile.
//
// It holds the device identity and logon state, the movement and position
// settings that the location and event managers read, and fetches the server
// profile (ObtainProfile) and the statistics configuration
// (GetStatisticsConfig): the profile's modules that the app asked for are
// stored one file per module, and the modules "LocationLogging" and
// "TrafficInfo" become settings.
//
//   auto config = std::make_shared<MapLibraryConfig>();   // defaults
//   config->setStore(ZuFiles("Config", 4));
//   config->setModuleStore(ZuFiles("ProfileModules", 4));
//   config->setConnection(connectionManager);
//   config->checkForUpdates();                          // profile when due
//   config->communicationThreshold();                   // seconds
//   // at the next start:
//   auto back = ZuFiles("Config", 4).unarchiveObjectFromFile("CurrentConfig.config")
//                   .objectOfClass<MapLibraryConfig>();
//
// The archive keys are those stored files already use, misspellings
// included ("communicationTreshold", "lowBatterLevel", "movementTreshold...",
// "significationlocationchangeactive"). Reading an archive sets only the keyed
// fields; every other field starts empty, not at its default, until a reply
// sets it. Getters of intervals and thresholds treat a value of zero or less
// as their default, since callers divide by them. Called on the main loop.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/data/LoggingGenericStatisticsConfigClass.h"
#include "library/MapMovementScanConfig.h"
#include "library/MapProfileModule.h"
#include "platform/corelocation/ZuConfigHandler.h"
#include "platform/foundation/NSCoding.h"
#include "platform/foundation/ZuValue.h"
#include "runtime/ZuFiles.h"
#include "runtime/ZuMessageDelegate.h"

class ApplicationControl_ObtainProfileMessage;
class MapConnectionManager;
class MapTraceManager;
class NSKeyedUnarchiver;

class MapLibraryConfig : public NSCoding,
                         public ZuMessageReplyDelegate,
                         public ZuConfigHandler,
                         public std::enable_shared_from_this<MapLibraryConfig> {
 public:
  using Text = std::optional<std::string>;
  using Date = std::optional<std::chrono::system_clock::time_point>;
  // Told of every module stored from a profile reply (the library manager
  // passes it on to the handlers).
  using ModuleListener = std::function<void(const std::shared_ptr<MapProfileModule>&)>;
  // Answers the override of an entered geofence: module, function and
  // property code in, the value or none out (the geofence manager's).
  using GeofencePropertySource = std::function<std::optional<std::string>(const std::string&, const std::string&,
                                                                          const std::string&)>;

  static constexpr const char* kFileName = "CurrentConfig.config";

  // A new configuration with the defaults; writes "C" to the user-defaults
  // key "ZuLocationAccuracyMode".
  MapLibraryConfig();

  // --- Requests ----------------------------------------------------------------

  // Sends the profile request when refreshRequired is set or a user is logged
  // on, and the statistics request when a user is logged on; at most one of
  // each is in flight.
  void checkForUpdates();
  void obtainProfile();
  void getStatisticsConfig();
  // Writes the configuration to "CurrentConfig.config" of the store, excluded
  // from backups; nothing without a store.
  void persistState() override;
  // The position source's name for setLocationType.
  void setActiveLocationType(std::int32_t type) override { setLocationType(type); }

  void processReplyWithMessage(const std::optional<std::string>& transactionId,
                               const std::shared_ptr<ZuMessage>& message) override;
  void processExceptionWithException(const std::optional<std::string>& transactionId,
                                     const ZuException& exception) override;

  // --- Settings with a geofence override --------------------------------------

  // The value times 60 when the stored interval unit is "m" in any case.
  std::int64_t getIntervalUnitSpecificValueForThreshold(std::int64_t value) const;
  // The value of the first matching property of an entered geofence, as
  // the geofence source answers; none without a source.
  std::optional<std::string> geofencePropertyValueForPropertyWithModuleCodeFunctionCodePropertyCode(
      const std::string& moduleCode, const std::string& functionCode, const std::string& propertyCode) const;

  Text foregroundDetectionMode() const;
  std::int32_t foregroundScanCount() const;
  std::int32_t foregroundScanInterval() const;
  // The thresholds in seconds. The event threshold gives 0 for "not set", so
  // that the event processor uses its own default.
  std::int64_t communicationThreshold() const;
  std::int64_t communicationThresholdMoving() const;
  std::int64_t eventThreshold() const;
  std::int32_t distance() const;
  Text intervalUnit() const;
  std::int32_t lowBatteryLevel() const;
  Text mode() const;
  std::int32_t movementThreshold() const;
  bool verboseLogging() const;
  Text iOS7LocationAccuracyMode() const;
  bool geofenceTracing() const;
  std::int32_t geofenceTriggerCooldown() const;
  std::int32_t locationBoundingRadius() const;

  // --- Plain fields --------------------------------------------------------------

  const Text& deviceIdentifier() const { return deviceIdentifier_; }
  void setDeviceIdentifier(Text value) { deviceIdentifier_ = std::move(value); }
  const Text& deviceToken() const { return deviceToken_; }
  void setDeviceToken(Text value) { deviceToken_ = std::move(value); }
  const Text& applicationCode() const { return applicationCode_; }
  void setApplicationCode(Text value) { applicationCode_ = std::move(value); }
  const Text& userCode() const { return userCode_; }
  void setUserCode(Text value) { userCode_ = std::move(value); }
  const Text& hashedPassword() const { return hashedPassword_; }
  void setHashedPassword(Text value) { hashedPassword_ = std::move(value); }
  const Text& server() const { return server_; }
  void setServer(Text value) { server_ = std::move(value); }
  std::int32_t state() const { return state_; }
  void setState(std::int32_t value) { state_ = value; }
  std::int32_t loginType() const { return loginType_; }
  void setLoginType(std::int32_t value) { loginType_ = value; }
  std::int32_t locationType() const { return locationType_; }
  void setLocationType(std::int32_t value) { locationType_ = value; }
  const std::shared_ptr<MapMovementScanConfig>& movementScanConfig() const { return movementScanConfig_; }
  void setMovementScanConfig(std::shared_ptr<MapMovementScanConfig> value) { movementScanConfig_ = std::move(value); }
  const std::optional<LoggingGenericStatisticsConfigClass>& statisticsConfig() const { return statisticsConfig_; }
  void setStatisticsConfig(std::optional<LoggingGenericStatisticsConfigClass> value) {
    statisticsConfig_ = std::move(value);
  }
  const Date& statisticsConfigNextUploadTimestamp() const { return statisticsConfigNextUploadTimestamp_; }
  void setStatisticsConfigNextUploadTimestamp(Date value) { statisticsConfigNextUploadTimestamp_ = value; }
  std::shared_ptr<MapConnectionManager> connection() const { return connection_.lock(); }
  void setConnection(std::weak_ptr<MapConnectionManager> value) { connection_ = std::move(value); }
  std::shared_ptr<MapTraceManager> mapTraceManager() const { return mapTraceManager_.lock(); }
  void setMapTraceManager(std::weak_ptr<MapTraceManager> value) { mapTraceManager_ = std::move(value); }
  const Date& lastUploadTimestamp() const { return lastUploadTimestamp_; }
  void setLastUploadTimestamp(Date value) { lastUploadTimestamp_ = value; }
  const Date& lastLocationLoggedTimestamp() const { return lastLocationLoggedTimestamp_; }
  void setLastLocationLoggedTimestamp(Date value) { lastLocationLoggedTimestamp_ = value; }
  bool significationLocationChangeActive() const { return significationLocationChangeActive_; }
  void setSignificationLocationChangeActive(bool value) { significationLocationChangeActive_ = value; }
  bool updateLocationActive() const { return updateLocationActive_; }
  void setUpdateLocationActive(bool value) { updateLocationActive_ = value; }
  bool locationUpdatesAllowed() const { return locationUpdatesAllowed_; }
  void setLocationUpdatesAllowed(bool value) { locationUpdatesAllowed_ = value; }
  bool refreshRequired() const { return refreshRequired_; }
  void setRefreshRequired(bool value) { refreshRequired_ = value; }
  const std::optional<ZuFiles>& store() const { return store_; }
  void setStore(std::optional<ZuFiles> value) { store_ = std::move(value); }
  // Seconds; 60 when zero or less.
  std::int32_t positionUpdateInterval() const;
  void setPositionUpdateInterval(std::int32_t value) { positionUpdateInterval_ = value; }
  void setCommunicationThreshold(std::int32_t value) { communicationThreshold_ = value; }
  void setCommunicationThresholdMoving(std::int32_t value) { communicationThresholdMoving_ = value; }
  void setDistance(std::int32_t value) { distance_ = value; }
  void setEventThreshold(std::int32_t value) { eventThreshold_ = value; }
  void setIntervalUnit(Text value) { intervalUnit_ = std::move(value); }
  void setLowBatteryLevel(std::int32_t value) { lowBatteryLevel_ = value; }
  void setMode(Text value) { mode_ = std::move(value); }
  // The stored accuracy letter, without override.
  const Text& IOS7LocationAccuracyMode() const { return IOS7LocationAccuracyMode_; }
  void setIOS7LocationAccuracyMode(Text value) { IOS7LocationAccuracyMode_ = std::move(value); }
  void setMovementThreshold(std::int32_t value) { movementThreshold_ = value; }
  std::int32_t movementThresholdPre() const { return movementThresholdPre_; }
  std::int32_t movementThresholdPost() const { return movementThresholdPost_; }
  void setVerboseLogging(bool value) { verboseLogging_ = value; }
  void setForegroundDetectionMode(Text value) { foregroundDetectionMode_ = std::move(value); }
  void setForegroundScanCount(std::int32_t value) { foregroundScanCount_ = value; }
  void setForegroundScanInterval(std::int32_t value) { foregroundScanInterval_ = value; }
  bool trafficInfoAllowed() const { return trafficInfoAllowed_; }
  void setTrafficInfoAllowed(bool value) { trafficInfoAllowed_ = value; }
  void setLocationBoundingRadius(std::int32_t value) { locationBoundingRadius_ = value; }
  bool obtainProfileBusy() const { return obtainProfileBusy_; }
  bool getStatisticsConfigBusy() const { return getStatisticsConfigBusy_; }
  // The archived geofences, kept as they were read.
  const ZuValue::Array& geofences() const { return geofences_; }
  void setGeofenceTracing(bool value) { geofenceTracing_ = value; }
  void setGeofenceTriggerCooldown(std::int32_t value) { geofenceTriggerCooldown_ = value; }
  const std::optional<ZuFiles>& moduleStore() const { return moduleStore_; }
  void setModuleStore(std::optional<ZuFiles> value) { moduleStore_ = std::move(value); }
  const std::vector<std::string>& moduleCodes() const { return moduleCodes_; }
  void setModuleCodes(std::vector<std::string> value) { moduleCodes_ = std::move(value); }
  void setOnProfileModuleUpdateForModule(ModuleListener listener) { onProfileModuleUpdate_ = std::move(listener); }
  void setGeofencePropertySource(GeofencePropertySource source) { geofencePropertySource_ = std::move(source); }
  const Date& lastTouchDeviceDate() const { return lastTouchDeviceDate_; }
  void setLastTouchDeviceDate(Date value) { lastTouchDeviceDate_ = value; }

  void encodeWithCoder(NSKeyedArchiver& coder) const override;
  std::string className() const override;
  static std::shared_ptr<MapLibraryConfig> initWithCoder(NSKeyedUnarchiver& coder);

 private:
  struct Empty {};
  // Every field empty, as reading an archive starts.
  explicit MapLibraryConfig(Empty);

  void processProfile(ApplicationControl_ObtainProfileMessage& reply);
  void applyLocationLogging(const MapProfileModule& module, bool& thresholdMovingMet);
  void applyTrafficInfo(const MapProfileModule& module);
  std::int32_t overriddenInteger(const char* function, const char* property, std::int32_t stored) const;
  Text overriddenText(const char* function, const char* property, const Text& stored) const;
  std::string profileSummary() const;
  void trace(const std::string& code, const std::string& text, std::int32_t type) const;

  Text deviceIdentifier_;
  Text deviceToken_;
  Text applicationCode_;
  Text userCode_;
  Text hashedPassword_;
  Text server_;
  std::int32_t state_ = 0;
  std::int32_t loginType_ = 0;
  std::int32_t locationType_ = 0;
  std::shared_ptr<MapMovementScanConfig> movementScanConfig_;
  std::optional<LoggingGenericStatisticsConfigClass> statisticsConfig_;
  Date statisticsConfigNextUploadTimestamp_;
  std::weak_ptr<MapConnectionManager> connection_;
  std::weak_ptr<MapTraceManager> mapTraceManager_;
  Date lastUploadTimestamp_;
  Date lastLocationLoggedTimestamp_;
  bool significationLocationChangeActive_ = false;
  bool updateLocationActive_ = false;
  bool locationUpdatesAllowed_ = false;
  bool refreshRequired_ = false;
  std::optional<ZuFiles> store_;
  std::int32_t positionUpdateInterval_ = 0;
  std::int32_t communicationThreshold_ = 0;
  std::int32_t communicationThresholdMoving_ = 0;
  std::int32_t distance_ = 0;
  std::int32_t eventThreshold_ = 0;
  Text intervalUnit_;
  std::int32_t lowBatteryLevel_ = 0;
  Text mode_;
  Text IOS7LocationAccuracyMode_;
  std::int32_t movementThreshold_ = 0;
  std::int32_t movementThresholdPre_ = 0;
  std::int32_t movementThresholdPost_ = 0;
  bool verboseLogging_ = false;
  Text foregroundDetectionMode_;
  std::int32_t foregroundScanCount_ = 0;
  std::int32_t foregroundScanInterval_ = 0;
  bool trafficInfoAllowed_ = false;
  std::int32_t locationBoundingRadius_ = 0;
  bool obtainProfileBusy_ = false;
  bool getStatisticsConfigBusy_ = false;
  ZuValue::Array geofences_;
  bool geofenceTracing_ = false;
  std::int32_t geofenceTriggerCooldown_ = 0;
  std::optional<ZuFiles> moduleStore_;
  std::vector<std::string> moduleCodes_;
  ModuleListener onProfileModuleUpdate_;
  GeofencePropertySource geofencePropertySource_;
  Date lastTouchDeviceDate_;
};
