/*
 * Keeps the library's settings, refreshes them from the server and archives them. checkForUpdates
 * starts up to two asynchronous requests; their replies return to processReplyWithMessage, which
 * tells them apart by transaction id, applies them and saves the config. A profile reply is first
 * turned into value objects and then applied setting by setting. Getters of settings that a
 * geofence can override ask the property source first and fall back to the stored field, so stored
 * values are never changed by an override. A busy flag per request keeps a second one from
 * starting while the first is under way.
 */
#include "library/MapLibraryConfig.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "api/data/ZuFieldValue.h"
#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "library/MapConnectionManager.h"
#include "library/MapTraceManager.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/NSUserDefaults.h"
#include "runtime/NSString.h"

namespace {

// Lets the unarchiver find initWithCoder by name. The name must stay equal to className(), or
// archived configs can't be rebuilt.
const NSKeyedUnarchiver::Registration kMapLibraryConfigRegistration("MapLibraryConfig", &MapLibraryConfig::initWithCoder);

constexpr const char* kLibraryConfigSource = "MapLibraryConfig";
// This and the next constant are transaction ids: they go out with the request and come back with
// the reply, where they choose the branch.
constexpr const char* kObtainProfile = "obtainProfile";
constexpr const char* kGetStatisticsConfig = "getStatisticsConfigMessage";
constexpr const char* kAccuracyModeKey = "ZuLocationAccuracyMode";

// Module, function and property codes of a profile are compared this way, so "scancount" and
// "ScanCount" are the same setting.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return NSString::lowercaseString(a) == NSString::lowercaseString(b);
}

// The accuracy mode is kept in the user defaults; encodeWithCoder doesn't put it in the archive.
void writeAccuracyMode(const std::string& mode) {
  // Every write of the defaults is saved at once.
  NSUserDefaults::standardUserDefaults()->setObjectForKey(mode, kAccuracyModeKey);
}

// Makes an absent text visible in the summary, apart from an empty one.
std::string textOr(const std::optional<std::string>& text, const char* absent) { return text ? *text : absent; }

// The profile's records as value objects. A record without one of the fields
// the library reads is left out, and counted, rather than failing the reply.
struct ProfileReading {
  std::vector<std::shared_ptr<MapProfileModule>> modules;
  // One for each record left out, at module, function or property level. A module that is left out
  // counts once, because its functions are not read.
  int skipped = 0;
};

// Adds to the caller's count, so one number covers the whole reply. Only the code is required: a
// property without a value is kept with an empty text.
std::vector<std::shared_ptr<MapProfileProperty>> readProperties(const ApplicationGenericFunctionClass& function,
                                                                 int& skipped) {
  std::vector<std::shared_ptr<MapProfileProperty>> properties;
  for (ApplicationGenericPropertyClass property : function.Properties()) {
    if (property.isNullPropertyCode()) {
      ++skipped;
      continue;
    }
    properties.push_back(std::make_shared<MapProfileProperty>(
        property.PropertyCode(), property.isNullPropertyValue() ? std::string() : property.PropertyValue()));
  }
  return properties;
}

// Walks modules, functions and properties from the outside in and changes nothing in the config.
// An incomplete function is dropped with its properties, while the rest of its module stays.
ProfileReading readProfile(ApplicationControl_ObtainProfileMessage& reply) {
  ProfileReading reading;
  for (ApplicationGenericModuleClass module : reply.Modules()) {
    // The state is required as well as the code, because applying a module depends on it: state 1
    // switches settings off.
    if (module.isNullModuleCode() || module.isNullModuleState()) {
      ++reading.skipped;
      continue;
    }
    std::vector<std::shared_ptr<MapProfileFunction>> functions;
    for (ApplicationGenericFunctionClass function : module.Functions()) {
      if (function.isNullFunctionCode() || function.isNullFunctionState()) {
        ++reading.skipped;
        continue;
      }
      functions.push_back(std::make_shared<MapProfileFunction>(function.FunctionCode(), function.FunctionState(),
                                                               readProperties(function, reading.skipped)));
    }
    reading.modules.push_back(
        std::make_shared<MapProfileModule>(module.ModuleCode(), module.ModuleState(), std::move(functions)));
  }
  return reading;
}

// Thresholds are multiplied by 60 in 64 bits and then brought back to the 32-bit range: 2147483647
// minutes would be 128849018820 seconds and becomes 2147483647.
std::int64_t clampToInt32(std::int64_t value) {
  return std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
}

}  // namespace

// The starting point for initWithCoder. It sets none of the defaults below and leaves the stored
// accuracy mode alone.
MapLibraryConfig::MapLibraryConfig(Empty) {}

// Defaults that hold until a profile arrives. The thresholds are in interval units: 10 with unit
// "M" is read back as 600 seconds. refreshRequired_ starts true, so the first checkForUpdates asks
// for the profile.
MapLibraryConfig::MapLibraryConfig()
    : server_(""),
      movementScanConfig_(std::make_shared<MapMovementScanConfig>()),
      statisticsConfig_(LoggingGenericStatisticsConfigClass(std::make_shared<ZuClass>("StatisticsConfig"))),
      locationUpdatesAllowed_(true),
      refreshRequired_(true),
      positionUpdateInterval_(60),
      communicationThreshold_(10),
      communicationThresholdMoving_(10),
      distance_(500),
      eventThreshold_(0),
      intervalUnit_("M"),
      lowBatteryLevel_(25),
      mode_("S"),
      IOS7LocationAccuracyMode_("C"),
      movementThreshold_(3),
      movementThresholdPre_(3),
      movementThresholdPost_(10),
      foregroundDetectionMode_("N"),
      foregroundScanCount_(5),
      foregroundScanInterval_(1),
      locationBoundingRadius_(50),
      geofenceTracing_(true),
      geofenceTriggerCooldown_(1320) {
  // Brings the stored mode in line with the default in IOS7LocationAccuracyMode_. Creating a new
  // config therefore overwrites a mode stored earlier.
  writeAccuracyMode("C");
}

// --- Requests ------------------------------------------------------------------

void MapLibraryConfig::checkForUpdates() {
  // The profile is asked for when a refresh is due or state_ is not 0, the statistics config only
  // in the second case. With state_ 0 and a refresh due, just the profile request goes out.
  if ((refreshRequired_ || state_ != 0) && !obtainProfileBusy_) {
    if (verboseLogging_) trace("ObtainProfile", "ObtainProfile started", 0);
    // Set before the call, because obtainProfile clears it again when there is no connection. Set
    // afterwards, it would stay true without a request and block later ones.
    obtainProfileBusy_ = true;
    obtainProfile();
  }
  if (state_ != 0 && !getStatisticsConfigBusy_) {
    getStatisticsConfigBusy_ = true;
    getStatisticsConfig();
  }
}

void MapLibraryConfig::obtainProfile() {
  auto manager = connection();
  if (!manager) {
    // Nothing was sent, so no reply will clear the flag; clearing it here lets the next
    // checkForUpdates try again.
    obtainProfileBusy_ = false;
    return;
  }
  auto message = manager->getConnection()->ApplicationControlInterface()->createObtainProfileMessage();
  ZuRequestCodes::setCodes(*message, applicationCode_, deviceIdentifier_);
  // shared_from_this requires that a shared_ptr already owns the config, so a config on the stack
  // can't send requests or save itself.
  message->asyncSendWithAsyncDelegate(kObtainProfile, shared_from_this());
}

// Takes the same steps as obtainProfile through another interface, with its own flag and
// transaction id, so both requests may run at once.
void MapLibraryConfig::getStatisticsConfig() {
  auto manager = connection();
  if (!manager) {
    getStatisticsConfigBusy_ = false;
    return;
  }
  auto message = manager->getConnection()->LocationControlInterface()->createGetStatisticsConfigMessage();
  ZuRequestCodes::setCodes(*message, applicationCode_, deviceIdentifier_);
  message->asyncSendWithAsyncDelegate(kGetStatisticsConfig, shared_from_this());
}

void MapLibraryConfig::persistState() {
  // Without a store the config lives in memory only, and saving quietly does nothing.
  if (store_) store_->archiveObjectToFileExcludeFromBackups(shared_from_this(), kFileName, true);
}

void MapLibraryConfig::processReplyWithMessage(const std::optional<std::string>& transactionId,
                                               const std::shared_ptr<ZuMessage>& message) {
  if (transactionId == kObtainProfile) {
    // A reply of an unexpected type changes no setting, yet the flag below is still cleared, so
    // later requests aren't blocked.
    if (auto* reply = dynamic_cast<ApplicationControl_ObtainProfileMessage*>(message.get())) processProfile(*reply);
    obtainProfileBusy_ = false;
    if (verboseLogging_) trace("ObtainProfile", profileSummary(), 0);
  } else if (transactionId == kGetStatisticsConfig) {
    if (auto* reply = dynamic_cast<LocationControl_GetStatisticsConfigMessage*>(message.get())) {
      statisticsConfig_ = reply->StatisticsConfig();
    }
    getStatisticsConfigBusy_ = false;
  }
  // Changed before saving, so the archive carries the new value and a reloaded config with state_
  // 0 doesn't ask again.
  refreshRequired_ = false;
  persistState();
}

// A failure frees the busy flags but leaves refreshRequired_ as it was, so a refresh still due is
// asked for again at the next checkForUpdates. No setting changes and nothing is saved.
void MapLibraryConfig::processExceptionWithException(const std::optional<std::string>&,
                                                     const ZuException& exception) {
  obtainProfileBusy_ = false;
  getStatisticsConfigBusy_ = false;
  if (auto traces = mapTraceManager()) traces->logExceptionSource(exception, "LibraryManagerConfig");
}

// Applies a profile on top of the current settings: a property that the profile doesn't mention
// keeps its value, except for the moving threshold at the end.
void MapLibraryConfig::processProfile(ApplicationControl_ObtainProfileMessage& reply) {
  // The whole reply is read before anything stored changes.
  ProfileReading reading = readProfile(reply);
  if (reading.skipped > 0) {
    trace(kObtainProfile, "Skipped " + std::to_string(reading.skipped) + " incomplete profile records", 1);
  }
  // Clears the stored modules first, so that one missing from the new profile doesn't survive from
  // an older one. With no registered codes the store is left alone.
  if (!moduleCodes_.empty() && moduleStore_) moduleStore_->removeAllFiles();
  bool thresholdMovingMet = false;
  for (const auto& module : reading.modules) {
    // Registered codes must match exactly, unlike the two module codes below, which ignore case.
    if (std::find(moduleCodes_.begin(), moduleCodes_.end(), module->moduleCode()) != moduleCodes_.end()) {
      if (moduleStore_) moduleStore_->archiveObjectToFile(module, module->moduleCode());
      // Called before this module's settings are applied, so a listener that reads the config at
      // this point still sees the earlier values.
      if (onProfileModuleUpdate_) onProfileModuleUpdate_(module);
    }
    if (sameIgnoringCase(module->moduleCode(), "LocationLogging")) {
      applyLocationLogging(*module, thresholdMovingMet);
    } else if (sameIgnoringCase(module->moduleCode(), "TrafficInfo")) {
      applyTrafficInfo(*module);
    }
  }
  // Without a moving threshold of its own, the profile's general one holds for moving too: a
  // CommunicationThreshold of 5 alone gives 5 for both. It has to wait until after the loop,
  // because the general threshold may come at any place in the profile.
  if (!thresholdMovingMet) communicationThresholdMoving_ = communicationThreshold_;
}

// Sorts properties first by function code and then by property code. The order matters because
// property codes recur: ScanInterval belongs to foreground detection as well as to the movement
// stages. Unknown codes are passed over.
void MapLibraryConfig::applyLocationLogging(const MapProfileModule& module, bool& thresholdMovingMet) {
  using Stage = MapMovementScanConfig::Stage;
  using Battery = MapMovementScanConfig::Battery;
  for (const auto& function : module.moduleFunctions()) {
    // Only functions in state 0 are applied; for the others the earlier settings stay.
    if (function->functionState() != 0) continue;
    const std::string& code = function->functionCode();
    for (const auto& property : function->functionProperties()) {
      const std::string& name = property->propertyCode();
      const std::string& text = property->propertyValue();
      // Converted for text properties too, where the number is simply not used.
      std::int32_t number = ZuFieldValue::toInt32(text);
      auto is = [&](const char* wanted) { return sameIgnoringCase(name, wanted); };
      if (sameIgnoringCase(code, "ForegroundMovementDetection")) {
        if (is("DetectionMode")) foregroundDetectionMode_ = text;
        if (is("ScanCount")) foregroundScanCount_ = number;
        if (is("ScanInterval")) foregroundScanInterval_ = number;
      } else if (sameIgnoringCase(code, "MovementDetection")) {
        if (is("CommunicationThreshold")) communicationThreshold_ = number;
        if (is("CommunicationThresholdMoving")) {
          communicationThresholdMoving_ = number;
          // Tells processProfile not to replace this value with the general threshold.
          thresholdMovingMet = true;
        }
        if (is("Distance")) distance_ = number;
        if (is("EventThreshold")) eventThreshold_ = number;
        if (is("IntervalUnit")) intervalUnit_ = text;
        if (is("LowBatteryLevel")) lowBatteryLevel_ = number;
        if (is("Mode")) mode_ = text;
        if (is("MovementThreshold")) movementThreshold_ = number;
        if (is("MovementThresholdPre")) movementThresholdPre_ = number;
        if (is("MovementThresholdPost")) movementThresholdPost_ = number;
        // Only the exact text "true" switches this on, whereas GeofenceTracing goes through
        // NSString::toBoolean.
        if (is("VerboseLogging")) verboseLogging_ = text == "true";
        if (is("IOS7LocationAccuracyMode")) {
          IOS7LocationAccuracyMode_ = text;
          // Keeps the copy in the user defaults equal to the field.
          writeAccuracyMode(text);
        }
        if (is("GeofenceTracing")) geofenceTracing_ = NSString::toBoolean(text);
        if (is("GeofenceTriggerCooldown")) geofenceTriggerCooldown_ = number;
      } else if (movementScanConfig_) {
        // Here the function code names a stage and the property code a battery condition, which
        // together pick one of twelve scan intervals. The codes come from MapMovementScanConfig,
        // so the names are not repeated here.
        for (Stage stage : {Stage::kMoving, Stage::kPreMovement, Stage::kPostMovement, Stage::kStationary}) {
          if (!sameIgnoringCase(code, MapMovementScanConfig::functionCodeOf(stage))) continue;
          for (Battery battery : {Battery::kNormal, Battery::kLowBattery, Battery::kPlugged}) {
            if (is(MapMovementScanConfig::propertyCodeOf(battery))) {
              movementScanConfig_->setScanInterval(stage, battery, number);
            }
          }
        }
      }
    }
  }
  // Has to follow the loop: a module in state 1 turns location updates off, and its "N" must win
  // over a Mode property in the same module.
  if (module.moduleState() == 1) {
    locationUpdatesAllowed_ = false;
    mode_ = "N";
  }
}

void MapLibraryConfig::applyTrafficInfo(const MapProfileModule& module) {
  // State 1 sets the radius to 0 and ends here, so a radius given in the same module is ignored.
  if (module.moduleState() == 1) {
    locationBoundingRadius_ = 0;
    return;
  }
  for (const auto& function : module.moduleFunctions()) {
    if (function->functionState() != 0 || !sameIgnoringCase(function->functionCode(), "PositionalTrafficInfo")) continue;
    for (const auto& property : function->functionProperties()) {
      if (sameIgnoringCase(property->propertyCode(), "LocationBoundingRadius")) {
        locationBoundingRadius_ = ZuFieldValue::toInt32(property->propertyValue());
      }
    }
  }
}

// Builds the verbose trace text from the stored fields and not through the getters, so it shows
// what the profile left behind even while a geofence overrides some of it.
std::string MapLibraryConfig::profileSummary() const {
  using Stage = MapMovementScanConfig::Stage;
  using Battery = MapMovementScanConfig::Battery;
  auto n = [](std::int64_t value) { return std::to_string(value); };
  auto stage = [&](const char* name, Stage which) {
    auto scan = [&](Battery battery) {
      // A decoded config may have no scan config; its intervals then read as 0.
      return movementScanConfig_ ? n(movementScanConfig_->scanInterval(which, battery)) : std::string("0");
    };
    return std::string(" ||| ") + name + " | ScanInterval: " + scan(Battery::kNormal) +
           " - LowBattery: " + scan(Battery::kLowBattery) + " - Plugged: " + scan(Battery::kPlugged);
  };
  return "ObtainProfile finished with data: ||| ForegroundMovementDetection | Mode: " +
         textOr(foregroundDetectionMode_, "(null)") + " - Count: " + n(foregroundScanCount_) +
         " - Interval: " + n(foregroundScanInterval_) +
         " ||| MovementDetection | CommunicationThreshold: " + n(communicationThreshold_) +
         " - CommunicationThresholdMoving: " + n(communicationThresholdMoving_) + " - Distance: " + n(distance_) +
         " - IntervalUnit: " + textOr(intervalUnit_, "(null)") + " - LowBatteryLevel: " + n(lowBatteryLevel_) +
         " - Mode: " + textOr(mode_, "(null)") + " - MovementThreshold: " + n(movementThreshold_) +
         stage("StageMoving", Stage::kMoving) + stage("StagePreMovement", Stage::kPreMovement) +
         stage("StagePostMovement", Stage::kPostMovement) + stage("StageStationary", Stage::kStationary) +
         " | Server : " + textOr(server_, "(null)");
}

void MapLibraryConfig::trace(const std::string& code, const std::string& text, std::int32_t type) const {
  // Without a trace manager the text is dropped, so callers needn't check for one.
  if (auto traces = mapTraceManager()) traces->logTraceWithCodeSourceTextType(code, kLibraryConfigSource, text, type);
}

// --- Settings with a geofence override --------------------------------------------

std::int64_t MapLibraryConfig::getIntervalUnitSpecificValueForThreshold(std::int64_t value) const {
  // Unit "m" in either case means minutes, so 10 becomes 600; with another unit or none the value
  // stays as it is. The 64-bit type keeps the product of a large 32-bit value from overflowing.
  bool minutes = intervalUnit_ && NSString::lowercaseString(*intervalUnit_) == "m";
  return minutes ? value * 60 : value;
}

// The path to an override for the getters below. No value means no override, or no source set, and
// the caller uses its stored field. An empty text does count as an override.
std::optional<std::string> MapLibraryConfig::geofencePropertyValueForPropertyWithModuleCodeFunctionCodePropertyCode(
    const std::string& moduleCode, const std::string& functionCode, const std::string& propertyCode) const {
  // The geofence manager's geofences, not the archived list, which nothing fills.
  if (!geofencePropertySource_) return std::nullopt;
  return geofencePropertySource_(moduleCode, functionCode, propertyCode);
}

// Looks under the LocationLogging module and converts the text on reading. With 500 stored for
// Distance, an override of "200" gives 200, and 500 again once the source stops returning it.
std::int32_t MapLibraryConfig::overriddenInteger(const char* function, const char* property,
                                                 std::int32_t stored) const {
  auto text = geofencePropertyValueForPropertyWithModuleCodeFunctionCodePropertyCode("LocationLogging", function,
                                                                                    property);
  return text ? ZuFieldValue::toInt32(*text) : stored;
}

// The text counterpart of overriddenInteger. Passing no stored value lets a caller see whether
// there is an override at all.
MapLibraryConfig::Text MapLibraryConfig::overriddenText(const char* function, const char* property,
                                                        const Text& stored) const {
  auto text = geofencePropertyValueForPropertyWithModuleCodeFunctionCodePropertyCode("LocationLogging", function,
                                                                                    property);
  return text ? text : stored;
}

MapLibraryConfig::Text MapLibraryConfig::foregroundDetectionMode() const {
  return overriddenText("ForegroundMovementDetection", "DetectionMode", foregroundDetectionMode_);
}

std::int32_t MapLibraryConfig::foregroundScanCount() const {
  return overriddenInteger("ForegroundMovementDetection", "ScanCount", foregroundScanCount_);
}

std::int32_t MapLibraryConfig::foregroundScanInterval() const {
  std::int32_t value = overriddenInteger("ForegroundMovementDetection", "ScanInterval", foregroundScanInterval_);
  // An interval of 0 or less, from the profile or an override, is read as 1.
  return value > 0 ? value : 1;
}

// The steps have a fixed order: the override, then 10 in place of a value that isn't positive,
// then the unit, then the limit. An override of "0" with unit "M" therefore gives 600, not 0.
std::int64_t MapLibraryConfig::communicationThreshold() const {
  std::int32_t value = overriddenInteger("MovementDetection", "CommunicationThreshold", communicationThreshold_);
  return clampToInt32(getIntervalUnitSpecificValueForThreshold(value > 0 ? value : 10));
}

// The profile's property has the regular spelling in applyLocationLogging; only this override
// lookup uses the other one. Making the two strings equal would lose the override.
std::int64_t MapLibraryConfig::communicationThresholdMoving() const {
  // The server's own misspelling of the override's property code.
  std::int32_t value =
      overriddenInteger("MovementDetection", "CoommunicationThresholdMoving", communicationThresholdMoving_);
  return clampToInt32(getIntervalUnitSpecificValueForThreshold(value > 0 ? value : 10));
}

std::int64_t MapLibraryConfig::eventThreshold() const {
  std::int32_t value = overriddenInteger("MovementDetection", "EventThreshold", eventThreshold_);
  // Unlike the communication thresholds, a value of 0 or less stays 0 here and gets no default.
  // With unit "M", 3 becomes 180.
  return value > 0 ? clampToInt32(getIntervalUnitSpecificValueForThreshold(value)) : 0;
}

std::int32_t MapLibraryConfig::distance() const { return overriddenInteger("MovementDetection", "Distance", distance_); }

MapLibraryConfig::Text MapLibraryConfig::intervalUnit() const {
  return overriddenText("MovementDetection", "IntervalUnit", intervalUnit_);
}

std::int32_t MapLibraryConfig::lowBatteryLevel() const {
  return overriddenInteger("MovementDetection", "LowBatteryLevel", lowBatteryLevel_);
}

MapLibraryConfig::Text MapLibraryConfig::mode() const { return overriddenText("MovementDetection", "Mode", mode_); }

std::int32_t MapLibraryConfig::movementThreshold() const {
  return overriddenInteger("MovementDetection", "MovementThreshold", movementThreshold_);
}

bool MapLibraryConfig::verboseLogging() const {
  // The stored field is a bool, so no stored text is passed; an absent result then means that the
  // field decides.
  auto text = overriddenText("MovementDetection", "VerboseLogging", std::nullopt);
  return text ? *text == "true" : verboseLogging_;
}

MapLibraryConfig::Text MapLibraryConfig::iOS7LocationAccuracyMode() const {
  return overriddenText("MovementDetection", "IOS7LocationAccuracyMode", IOS7LocationAccuracyMode_);
}

bool MapLibraryConfig::geofenceTracing() const {
  // Asks in the same way as verboseLogging, but reads the override with NSString::toBoolean, as
  // the profile's value is read.
  auto text = overriddenText("MovementDetection", "GeofenceTracing", std::nullopt);
  return text ? NSString::toBoolean(*text) : geofenceTracing_;
}

std::int32_t MapLibraryConfig::geofenceTriggerCooldown() const {
  return overriddenInteger("MovementDetection", "GeofenceTriggerCooldown", geofenceTriggerCooldown_);
}

std::int32_t MapLibraryConfig::locationBoundingRadius() const {
  // Asks directly, since overriddenInteger is tied to the LocationLogging module and this setting
  // belongs to TrafficInfo.
  auto text = geofencePropertyValueForPropertyWithModuleCodeFunctionCodePropertyCode(
      "TrafficInfo", "PositionalTrafficInfo", "LocationBoundingRadius");
  return text ? ZuFieldValue::toInt32(*text) : locationBoundingRadius_;
}

std::int32_t MapLibraryConfig::positionUpdateInterval() const {
  // Has no geofence override; a stored value of 0 or less is read as 60.
  return positionUpdateInterval_ > 0 ? positionUpdateInterval_ : 60;
}

// --- Archive -----------------------------------------------------------------------

void MapLibraryConfig::encodeWithCoder(NSKeyedArchiver& coder) const {
  // Writes the stored fields, not the getters' results, so an override in force at this moment
  // doesn't become permanent. The keys are the format of existing archives and have to match
  // initWithCoder letter by letter.
  coder.encodeObjectForKey(deviceIdentifier_, "deviceidentifier");
  coder.encodeObjectForKey(deviceToken_, "devicetoken");
  coder.encodeObjectForKey(applicationCode_, "applicationCode");
  coder.encodeObjectForKey(userCode_, "usercode");
  coder.encodeObjectForKey(hashedPassword_, "hashedpassword");
  coder.encodeObjectForKey(server_, "server");
  coder.encodeInt32ForKey(state_, "state");
  coder.encodeInt32ForKey(loginType_, "loginType");
  coder.encodeInt32ForKey(locationType_, "locationType");
  coder.encodeObjectForKey(movementScanConfig_, "movementScanConfig");
  coder.encodeObjectForKey(lastUploadTimestamp_, "lastuploadtimestamp");
  coder.encodeObjectForKey(lastLocationLoggedTimestamp_, "lastLocationLoggedTimestamp");
  coder.encodeBoolForKey(significationLocationChangeActive_, "significationlocationchangeactive");
  coder.encodeBoolForKey(updateLocationActive_, "updatelocationactive");
  coder.encodeBoolForKey(locationUpdatesAllowed_, "locationupdatesallowed");
  coder.encodeBoolForKey(refreshRequired_, "refreshRequired");
  coder.encodeInt32ForKey(positionUpdateInterval_, "positionUpdateInterval");
  // Several keys are spelled differently from their fields, here and at "lowBatterLevel" and the
  // movement thresholds. Correcting one would make the values in existing archives unreachable.
  coder.encodeInt32ForKey(communicationThreshold_, "communicationTreshold");
  coder.encodeInt32ForKey(distance_, "distance");
  coder.encodeInt32ForKey(eventThreshold_, "eventThreshold");
  coder.encodeObjectForKey(intervalUnit_, "intervalUnit");
  coder.encodeInt32ForKey(lowBatteryLevel_, "lowBatterLevel");
  coder.encodeObjectForKey(mode_, "mode");
  coder.encodeInt32ForKey(movementThreshold_, "movementTreshold");
  coder.encodeInt32ForKey(movementThresholdPre_, "movementTresholdPre");
  coder.encodeInt32ForKey(movementThresholdPost_, "movementTresholdPost");
  coder.encodeBoolForKey(verboseLogging_, "verboseLogging");
  coder.encodeObjectForKey(geofences_, "geofences");
  coder.encodeBoolForKey(geofenceTracing_, "geofenceTracing");
  coder.encodeObjectForKey(lastTouchDeviceDate_, "lastTouchDeviceDate");
}

std::string MapLibraryConfig::className() const { return "MapLibraryConfig"; }

std::shared_ptr<MapLibraryConfig> MapLibraryConfig::initWithCoder(NSKeyedUnarchiver& coder) {
  // Starts without the public constructor's defaults, so 500 or "M" don't stand in for something
  // the archive lacks. Fields that are not archived, such as the moving threshold and the
  // foreground scan settings, keep what the Empty constructor leaves until a profile sets them.
  auto config = std::shared_ptr<MapLibraryConfig>(new MapLibraryConfig(Empty{}));
  auto text = [&](std::string_view key) { return coder.decodeObjectOfClassForKey<std::string>(key); };
  auto date = [&](std::string_view key) {
    return coder.decodeObjectOfClassForKey<std::chrono::system_clock::time_point>(key);
  };
  config->deviceIdentifier_ = text("deviceidentifier");
  config->deviceToken_ = text("devicetoken");
  config->applicationCode_ = text("applicationCode");
  config->userCode_ = text("usercode");
  config->hashedPassword_ = text("hashedpassword");
  config->server_ = text("server");
  config->state_ = coder.decodeInt32ForKey("state");
  config->loginType_ = coder.decodeInt32ForKey("loginType");
  config->locationType_ = coder.decodeInt32ForKey("locationType");
  // May be null after decoding, which is why applyLocationLogging and profileSummary check it
  // before use.
  config->movementScanConfig_ = coder.decodeObjectOfClassForKey<MapMovementScanConfig>("movementScanConfig");
  config->lastUploadTimestamp_ = date("lastuploadtimestamp");
  config->lastLocationLoggedTimestamp_ = date("lastLocationLoggedTimestamp");
  config->significationLocationChangeActive_ = coder.decodeBoolForKey("significationlocationchangeactive");
  config->updateLocationActive_ = coder.decodeBoolForKey("updatelocationactive");
  config->locationUpdatesAllowed_ = coder.decodeBoolForKey("locationupdatesallowed");
  config->refreshRequired_ = coder.decodeBoolForKey("refreshRequired");
  config->positionUpdateInterval_ = coder.decodeInt32ForKey("positionUpdateInterval");
  config->communicationThreshold_ = coder.decodeInt32ForKey("communicationTreshold");
  config->distance_ = coder.decodeInt32ForKey("distance");
  config->eventThreshold_ = coder.decodeInt32ForKey("eventThreshold");
  config->intervalUnit_ = text("intervalUnit");
  config->lowBatteryLevel_ = coder.decodeInt32ForKey("lowBatterLevel");
  config->mode_ = text("mode");
  config->movementThreshold_ = coder.decodeInt32ForKey("movementTreshold");
  config->movementThresholdPre_ = coder.decodeInt32ForKey("movementTresholdPre");
  config->movementThresholdPost_ = coder.decodeInt32ForKey("movementTresholdPost");
  config->verboseLogging_ = coder.decodeBoolForKey("verboseLogging");
  // An archive without this list gives an empty one.
  config->geofences_ = coder.decodeObjectOfClassForKey<ZuValue::Array>("geofences").value_or(ZuValue::Array());
  config->geofenceTracing_ = coder.decodeBoolForKey("geofenceTracing");
  config->lastTouchDeviceDate_ = date("lastTouchDeviceDate");
  return config;
}
