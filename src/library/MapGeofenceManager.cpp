/*
 * Keeps the geofences in memory and on disk and turns positions into state changes and reports. A
 * fetch runs from obtainGeofences through processReplyWithMessage to readGeofences in the
 * background, then to replaceGeofences, which ends by testing the last position again. A position
 * runs through checkGeofencesStateWithLocation to queueTrigger and checkTriggers; a report stays
 * in triggers_ until it is acknowledged, replaced or too old. A failed fetch is retried through
 * scheduleRetry, while a failed report waits for the next checkTriggers.
 */
#include "library/MapGeofenceManager.h"

#include <algorithm>
#include <utility>

#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "library/MapBeaconManager.h"
#include "library/MapConnectionManager.h"
#include "library/MapLibraryConfig.h"
#include "library/MapTrace.h"
#include "library/MapTraceManager.h"
#include "library/MapUpdateManager.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuSystemLog.h"
#include "runtime/ZuMessage.h"

namespace {

using Clock = std::chrono::system_clock;

// The first two are transaction ids: given with a send and compared in the callbacks, which ignore
// a reply or failure under another id.
constexpr const char* kObtainGeofences = "obtainGeofences";
constexpr const char* kTriggerGeofence = "triggerGeofence";
constexpr const char* kGeofenceTraceSource = "MapGeofenceManager";

Clock::time_point now() { return NSRunLoop::mainRunLoop()->wallNow(); }

std::string typeName(std::int32_t type) {
  switch (type) {
    case 0:
      return "Circle";
    case 1:
      return "Rectangle";
    case 2:
      return "Beacon";
    case 3:
      return "BeaconLocation";
    case 4:
      return "Manual";
    default:
      return "Unknown";
  }
}

// What a reading on the background queue hands to the main loop. The count covers geofences,
// modules, functions and properties left out for want of a code.
struct Reading {
  std::vector<std::shared_ptr<MapGeofence>> geofences;
  int skipped = 0;
};

// A corner or centre, absent unless both of its numbers are there.
template <class Record, class IsNull, class Get>
std::shared_ptr<MapCoordinate> coordinate(Record& record, IsNull latitudeNull, IsNull longitudeNull, Get latitude,
                                          Get longitude) {
  // Member pointers let one function serve the centre and both corners. A corner left null here
  // makes MapGeofence::contains false for every point; a null centre does so only for a circle.
  if ((record.*latitudeNull)() || (record.*longitudeNull)()) return nullptr;
  return std::make_shared<MapCoordinate>((record.*latitude)(), (record.*longitude)());
}

// Builds new objects from the reply and touches no manager state, which is what lets it run off
// the main loop.
Reading readGeofences(GeofenceControl_ObtainGeofencesMessage& reply) {
  using G = GeographicGenericGeofenceClass;
  Reading reading;
  for (G record : reply.Geofences()) {
    // The code becomes both the file name in the store and the search key, so a geofence needs one
    // that is not empty.
    if (record.isNullGeofenceCode() || record.GeofenceCode().empty()) {
      ++reading.skipped;
      continue;
    }
    // The wire's 64-bit radius keeps its low 32 bits.
    auto radius = record.isNullGeofenceCenterDistance()
                      ? 0
                      : static_cast<std::int32_t>(static_cast<std::uint32_t>(record.GeofenceCenterDistance()));
    // Nulls fall back to 0, which means a circle, a radius of 0 and reports to the server. As for
    // the radius, 4294967496 on the wire is 2^32 + 200 and becomes 200.
    auto geofence = std::make_shared<MapGeofence>(MapGeofence::Fields{
        .geofenceCode = record.GeofenceCode(),
        .type = record.isNullGeofenceType() ? 0 : record.GeofenceType(),
        .centerDistance = radius,
        .centerCoordinate = coordinate(record, &G::isNullGeofenceCenterLatitude, &G::isNullGeofenceCenterLongitude,
                                       &G::GeofenceCenterLatitude, &G::GeofenceCenterLongitude),
        .minimumCoordinate = coordinate(record, &G::isNullGeofenceMinimumLatitude, &G::isNullGeofenceMinimumLongitude,
                                        &G::GeofenceMinimumLatitude, &G::GeofenceMinimumLongitude),
        .maximumCoordinate = coordinate(record, &G::isNullGeofenceMaximumLatitude, &G::isNullGeofenceMaximumLongitude,
                                        &G::GeofenceMaximumLatitude, &G::GeofenceMaximumLongitude),
        .triggerMode = record.isNullGeofenceTriggerMode() ? 0 : record.GeofenceTriggerMode(),
    });
    std::vector<std::shared_ptr<MapGeofenceModule>> modules;
    for (GeographicGenericModuleOverrideClass module : record.ModuleOverrides()) {
      MapGeofenceModule::Functions functions;
      for (GeographicGenericFunctionOverrideClass function : module.FunctionOverrides()) {
        MapGeofenceFunction::Properties properties;
        for (GeographicGenericPropertyOverrideClass property : function.PropertyOverrides()) {
          if (property.isNullPropertyCode()) {
            ++reading.skipped;
            continue;
          }
          // A null value is kept as an override with an empty string, so the lookup finds it and
          // does not go on to another geofence.
          properties.push_back(std::make_shared<MapGeofenceProperty>(
              property.PropertyCode(), property.isNullPropertyValue() ? "" : property.PropertyValue()));
        }
        // Tested after the properties are read, so the count includes them too: a function without
        // a code that holds one property without a code adds 2.
        if (function.isNullFunctionCode()) {
          ++reading.skipped;
          continue;
        }
        functions.push_back(std::make_shared<MapGeofenceFunction>(function.FunctionCode(), std::move(properties)));
      }
      if (module.isNullModuleCode()) {
        ++reading.skipped;
        continue;
      }
      modules.push_back(std::make_shared<MapGeofenceModule>(module.ModuleCode(), std::move(functions)));
    }
    geofence->setModules(std::move(modules));
    reading.geofences.push_back(std::move(geofence));
  }
  // The order serves twice: it brings equal codes next to each other for the pass below, and
  // getGeofenceWithCode needs it for its binary search.
  std::sort(reading.geofences.begin(), reading.geofences.end(),
            [](const auto& a, const auto& b) { return a->geofenceCode() < b->geofenceCode(); });
  // One geofence per code, as the store keeps them: the last one wins.
  std::vector<std::shared_ptr<MapGeofence>> unique;
  for (auto& geofence : reading.geofences) {
    if (!unique.empty() && unique.back()->geofenceCode() == geofence->geofenceCode()) {
      unique.back() = std::move(geofence);
    } else {
      unique.push_back(std::move(geofence));
    }
  }
  reading.geofences = std::move(unique);
  return reading;
}

}  // namespace

std::shared_ptr<MapGeofenceManager>
MapGeofenceManager::initWithConnectionApplicationCodeTraceManagerUpdateManagerConfig(
    std::weak_ptr<MapConnectionManager> connection, std::string applicationCode,
    std::weak_ptr<MapTraceManager> traceManager, std::weak_ptr<MapUpdateManager> updateManager,
    std::shared_ptr<MapLibraryConfig> config) {
  // The constructor is private, so std::make_shared cannot reach it. The shared_ptr must exist
  // before the steps below, as the beacon manager is given it and obtainGeofences calls
  // shared_from_this().
  auto manager = std::shared_ptr<MapGeofenceManager>(new MapGeofenceManager());
  manager->connection_ = std::move(connection);
  manager->applicationCode_ = std::move(applicationCode);
  manager->traceManager_ = std::move(traceManager);
  manager->updateManager_ = std::move(updateManager);
  manager->config_ = std::move(config);
  if (auto names = manager->geofenceStore_.contentsOfFolder()) {
    for (const std::string& name : *names) {
      // A file that cannot be read is skipped.
      auto geofence = manager->geofenceStore_.unarchiveObjectFromFile(name).objectOfClass<MapGeofence>();
      // A file counts only if its name equals the code inside it, the way replaceGeofences writes
      // it.
      if (geofence && geofence->geofenceCode() == name) manager->geofences_.push_back(std::move(geofence));
    }
  }
  // Made before the fetch because replaceGeofences uses beaconManager_ without a null test. Stored
  // geofences are handed over at once, so the beacon manager need not wait for the server.
  manager->beaconManager_ =
      MapBeaconManager::initWithConnectionApplicationCodeTraceManagerUpdateManagerConfigGeofenceManager(
          manager->connection_, manager->applicationCode_, manager->traceManager_, manager->updateManager_,
          manager->config_, manager);
  if (!manager->geofences_.empty()) manager->beaconManager_->updateBeacons(manager->geofences_);
  manager->obtainGeofences();
  return manager;
}

// The list is a copy, but the geofences in it are shared: a later state change shows through it.
std::vector<std::shared_ptr<MapGeofence>> MapGeofenceManager::getGeofences() const { return geofences_; }

std::shared_ptr<MapGeofence> MapGeofenceManager::getGeofenceWithCode(const std::string& code) const {
  // Finds the first code not below the wanted one, hence the equality test after it: with A and C
  // held, a search for B stops at C and returns null.
  auto found =
      std::lower_bound(geofences_.begin(), geofences_.end(), code,
                       [](const auto& geofence, const std::string& c) { return geofence->geofenceCode() < c; });
  return found != geofences_.end() && (*found)->geofenceCode() == code ? *found : nullptr;
}

std::optional<std::string> MapGeofenceManager::propertyValueOfEnteredGeofence(const std::string& moduleCode,
                                                                              const std::string& functionCode,
                                                                              const std::string& propertyCode) const {
  for (const auto& geofence : geofences_) {
    if (geofence->state() != MapGeofence::kInside) continue;
    // Tests whether a value is there, not whether it is empty. An entered geofence without this
    // override is passed over, and among several that have it the first in the list decides.
    if (auto value = geofence->propertyValue(moduleCode, functionCode, propertyCode)) return value;
  }
  return std::nullopt;
}

void MapGeofenceManager::checkGeofencesStateWithLocation(const std::shared_ptr<MapCoordinate>& location) {
  // Kept even when null, since replaceGeofences tests the new geofences against it.
  location_ = location;
  // nextRefresh_ is set only by a failed fetch, so this asks again only after a failure, before
  // that time has passed and while no fetch has been answered since. It stands before the return
  // below so that an empty list can still be filled.
  if (nextRefresh_ && *nextRefresh_ > now() && !backgroundTask_.running() && refreshRequired_) startBackgroundTask();
  if (!location || geofences_.empty()) return;
  for (const auto& geofence : geofences_) {
    if (geofence->type() == MapGeofence::kBeacon || geofence->type() == MapGeofence::kBeaconLocation) continue;
    bool inside = geofence->contains(*location);
    std::int32_t state = geofence->state();
    std::optional<std::int32_t> report;
    // The first test always settles the state but reports only an inside result. A geofence first
    // found outside is stored as such in silence, and a later entry is then reported as entered,
    // not activated.
    if (state == MapGeofence::kUnknown) {
      if (inside) report = MapGeofenceTrigger::kActivated;
      geofence->setState(inside ? MapGeofence::kInside : MapGeofence::kOutside);
    } else if (state == MapGeofence::kInside && !inside) {
      geofence->setState(MapGeofence::kOutside);
      report = MapGeofenceTrigger::kLeft;
    } else if (state == MapGeofence::kOutside && inside) {
      geofence->setState(MapGeofence::kInside);
      report = MapGeofenceTrigger::kEntered;
    }
    if (geofence->state() == state) continue;
    // A mode other than the three constants reports to nobody, yet the new state is still stored.
    if (report) {
      std::int32_t mode = geofence->triggerMode();
      if (mode == MapGeofence::kReportToServer || mode == MapGeofence::kReportToBoth) {
        queueTrigger(geofence->geofenceCode(), *report, geofence->type());
      }
      if (mode == MapGeofence::kReportToHandlers || mode == MapGeofence::kReportToBoth) {
        if (auto updates = updateManager_.lock()) updates->fireGeofenceTriggeredTriggerType(geofence, *report);
      }
    }
    // Only a changed state is worth a write; the file is the state's copy.
    geofenceStore_.archiveObjectToFile(geofence, geofence->geofenceCode());
  }
  // Once for the whole test, so that a new report goes out once.
  checkTriggers();
}

void MapGeofenceManager::addTriggerWithGeofenceCodeTriggerTypeGeofenceType(const std::string& geofenceCode,
                                                                           std::int32_t triggerType,
                                                                           std::int32_t geofenceType) {
  // The sending that follows covers all pending reports, not just this one.
  queueTrigger(geofenceCode, triggerType, geofenceType);
  checkTriggers();
}

void MapGeofenceManager::queueTrigger(const std::string& geofenceCode, std::int32_t triggerType,
                                      std::int32_t geofenceType) {
  if (config_->geofenceTracing()) {
    const char* what = triggerType == 0 ? "Activated" : triggerType == 1 ? "Entered" : "Left";
    trace(geofenceCode, "Geofence." + typeName(geofenceType), std::string("TriggerType: ") + what,
          MapTrace::kActivityEvent);
  }
  // One report per geofence: if "entered" is still pending when the device leaves, "left" takes
  // its place and the server gets only the latter on the next send. Tracing has no say in whether
  // the report is kept.
  triggers_[geofenceCode] = std::make_shared<MapGeofenceTrigger>(geofenceCode, triggerType, geofenceType);
}

void MapGeofenceManager::checkTriggers() {
  auto at = now();
  // Expires reports before sending. With a window of 3600 seconds, a report dated 3599 seconds ago
  // still goes out and one dated 3600 seconds ago is dropped.
  std::erase_if(triggers_, [&](const auto& entry) { return !(entry.second->triggerDate() + kResendWindow > at); });
  // The loop runs over a copy because the reply handler erases from triggers_; a callback arriving
  // within a send would otherwise invalidate the iterator.
  auto pending = triggers_;
  for (const auto& [code, trigger] : pending) triggerGeofenceWithTrigger(trigger);
}

void MapGeofenceManager::triggerGeofenceWithTrigger(const std::shared_ptr<MapGeofenceTrigger>& trigger) {
  auto manager = connection_.lock();
  // Without a connection the report is not lost: it stays in triggers_ for the next checkTriggers.
  if (!manager || !trigger) return;
  auto message = manager->getConnection()->GeofenceControlInterface()->createTriggerGeofenceMessage();
  ZuRequestCodes::setCodes(*message, applicationCode_, config_->deviceIdentifier());
  message->setGeofenceCode(trigger->geofenceCode());
  message->setGeofenceTriggerType(trigger->triggerType());
  // The trigger travels along as the input object, and the reply handler takes from it the code of
  // the entry to erase.
  message->asyncSendWithAsyncDelegateWithInputObject(kTriggerGeofence, shared_from_this(), trigger);
}

void MapGeofenceManager::obtainGeofences() {
  // Both flags are set before the send, because a failure can arrive before the send returns and
  // must find them in place to clear the first. The second stays true after a failure or without a
  // connection, and only a reply clears it.
  obtainingGeofences_ = true;
  refreshRequired_ = true;
  auto manager = connection_.lock();
  if (!manager) {
    obtainingGeofences_ = false;
    return;
  }
  auto message = manager->getConnection()->GeofenceControlInterface()->createObtainGeofencesMessage();
  ZuRequestCodes::setCodes(*message, applicationCode_, config_->deviceIdentifier());
  message->asyncSendWithAsyncDelegate(kObtainGeofences, shared_from_this());
}

void MapGeofenceManager::startBackgroundTask() {
  // The fetch comes first so that obtainingGeofences_ is already settled when the task gets its
  // condition. The weak pointer keeps the condition from holding the manager alive.
  obtainGeofences();
  backgroundTask_.begin([weak = weak_from_this()] {
    auto self = weak.lock();
    return self && self->obtainingGeofences_;
  });
}

void MapGeofenceManager::processReplyWithMessage(const std::optional<std::string>& transactionId,
                                                 const std::shared_ptr<ZuMessage>& message) {
  if (transactionId != kObtainGeofences) return;
  // Cleared before the cast, so a reply of another type also ends the fetch and leaves the
  // geofences as they were.
  obtainingGeofences_ = false;
  refreshRequired_ = false;
  auto reply = std::dynamic_pointer_cast<GeofenceControl_ObtainGeofencesMessage>(message);
  if (!reply) return;
  NSRunLoop::mainRunLoop()->postBackgroundTaskAndReplyWithResult<Reading>(
      [reply] { return readGeofences(*reply); },
      [weak = weak_from_this()](Reading reading) {
        if (auto self = weak.lock()) self->replaceGeofences(std::move(reading.geofences), reading.skipped);
      },
      // A reply that cannot be read fails as one the transport could not
      // read: the stored geofences stay.
      [weak = weak_from_this()](const ZuException& failure) {
        if (auto self = weak.lock()) self->processExceptionWithException(std::string(kObtainGeofences), failure);
      });
}

void MapGeofenceManager::replaceGeofences(std::vector<std::shared_ptr<MapGeofence>> geofences, int skipped) {
  if (skipped > 0) {
    trace(std::string(kObtainGeofences), kGeofenceTraceSource, "Skipped " + std::to_string(skipped) + " incomplete geofence records",
          MapTrace::kWarning);
  }
  // Emptied first so that geofences no longer in the reply do not come back from disk at the next
  // start.
  geofenceStore_.removeAllFiles();
  for (const auto& geofence : geofences) geofenceStore_.archiveObjectToFile(geofence, geofence->geofenceCode());
  // The list is in place before the beacon manager and the handlers are told, so a handler that
  // asks for the geofences gets the new ones.
  geofences_ = std::move(geofences);
  beaconManager_->updateBeacons(geofences_);
  if (auto updates = updateManager_.lock()) updates->fireObtainedGeofences(geofences_);
  // The new geofences come with state unknown; this gives them their first state at once instead
  // of at the next position. With no position yet it does nothing to them.
  checkGeofencesStateWithLocation(location_);
}

void MapGeofenceManager::processReplyWithMessageWithObject(const std::optional<std::string>& transactionId,
                                                           const std::shared_ptr<ZuMessage>&, const std::any& object) {
  if (transactionId != kTriggerGeofence) return;
  // The pointer form of any_cast gives null for an empty or differently typed object instead of
  // throwing. The type must be exactly the shared_ptr that triggerGeofenceWithTrigger sends.
  const auto* trigger = std::any_cast<std::shared_ptr<MapGeofenceTrigger>>(&object);
  if (!trigger || !*trigger) return;
  if (config_->geofenceTracing()) {
    trace((*trigger)->geofenceCode(), (*trigger)->geofenceType() == 0 ? "Geofence.Circle" : "Geofence.Rectangle",
          "TriggerSent", MapTrace::kInformation);
  }
  triggers_.erase((*trigger)->geofenceCode());
}

void MapGeofenceManager::processExceptionWithException(const std::optional<std::string>& transactionId,
                                                       const ZuException& exception) {
  if (transactionId != kObtainGeofences) return;
  recordFailure(kObtainGeofences, exception);
  obtainingGeofences_ = false;
  // Read before nextRefresh_ is set. The first failure fixes the end of the retry window and later
  // ones do not move it: with a threshold of 600 seconds, a failure 300 seconds later retries and
  // one at 600 does not. The first failure may retry even with a threshold of 0.
  const bool first = !nextRefresh_;
  if (first) nextRefresh_ = now() + std::chrono::seconds(config_->communicationThreshold());
  if ((first || *nextRefresh_ > now()) && !backgroundTask_.running()) scheduleRetry();
}

// A send can fail before it returns (no server address, a value the wire
// refuses): asking again from inside that failure would never end.
void MapGeofenceManager::scheduleRetry() {
  // Several failures within the delay share one retry.
  if (retryScheduled_) return;
  retryScheduled_ = true;
  NSRunLoop::mainRunLoop()->performAfterDelay<MapGeofenceManager>(
      shared_from_this(), kRetryDelay, [](MapGeofenceManager& manager) {
        // Cleared before the new fetch, since that fetch can fail at once and scheduleRetry would
        // then refuse to plan the next attempt.
        manager.retryScheduled_ = false;
        // A position may have started a fetch during the delay, so both conditions are tested
        // again here.
        if (!manager.backgroundTask_.running() && !manager.obtainingGeofences_) manager.startBackgroundTask();
      });
}

void MapGeofenceManager::processExceptionWithExceptionWithObject(const std::optional<std::string>& transactionId,
                                                                 const ZuException& exception, const std::any&) {
  // The report stays pending and goes again at the next position.
  if (transactionId == kTriggerGeofence) recordFailure(kTriggerGeofence, exception);
}

void MapGeofenceManager::recordFailure(const std::string& transactionId, const ZuException& exception) const {
  const std::string reason = ZuMessage::describeFailure(exception);
  ZuSystemLog::write("Error: " + transactionId + " - " + reason);
  trace(transactionId, kGeofenceTraceSource, reason, MapTrace::kError);
}

void MapGeofenceManager::trace(const std::optional<std::string>& code, const std::string& source,
                               const std::string& text, std::int32_t type) const {
  // The trace manager is held weakly; once it is gone the text is dropped without an error.
  if (auto traces = traceManager_.lock()) traces->logTraceWithCodeSourceTextType(code, source, text, type);
}
