/*
 * Fetches location messages for a map area or for geofences, keeps them in two file caches and
 * reports the outcome through the update manager. A request carries a transaction id, and the
 * reply is matched by that id, converted and archived in a background task, then announced from
 * the main loop. Failures, a missing connection among them, meet in
 * processExceptionWithExceptionWithObject, which can answer a geofence request from the caches.
 * The getters read the caches and send nothing. An instance must be owned by a shared pointer,
 * because requests pass shared_from_this() as their delegate.
 */
#include "maps/ZuLocationMessageManager.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <variant>

#include "api/data/LocationGenericLocationMessageClass.h"
#include "api/data/OrganisationGenericOrganisationHeaderClass.h"
#include "api/requests/LocationMessageControlInterface.h"
#include "api/requests/LocationMessageControl_ObtainLocationMessagesForAreaMessage.h"
#include "api/requests/LocationMessageControl_ObtainLocationMessagesForGeofenceMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "library/MapCoordinate.h"
#include "library/MapLibraryManager.h"
#include "maps/ZuLocationMessage.h"
#include "maps/ZuLocationMessageGeofenceTrigger.h"
#include "maps/ZuLocationMessageOrganisation.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuSystemLog.h"
#include "runtime/ZuMessageSend.h"

namespace {

using Messages = ZuLocationMessageManager::Messages;
using Triggers = ZuLocationMessageManager::Triggers;

constexpr int kCachesDirectory = 1;

// Limits instead of cutting off bits: 3000000000 becomes 2147483647, where a plain cast would turn
// it into -1294967296.
std::int32_t clampedTo32Bits(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Raises "ElementIsNull" for a missing organisation or one of its required
// fields, which skips the item.
std::shared_ptr<ZuLocationMessage> locationMessageOf(const LocationGenericLocationMessageClass& item,
                                                     std::int32_t triggerType) {
  // The getter comes as a callable so that it runs only for a field that is present; a null field
  // becomes "" without being read.
  auto text = [](bool isNull, auto read) { return isNull ? std::string() : std::string(read()); };
  // Header fields read below without a null test are the required ones; postal code and website
  // may be null and then become "".
  const auto header = item.Organisation();
  auto organisation = std::make_shared<ZuLocationMessageOrganisation>(
      header.OrganisationCode(), header.OrganisationName(), header.OrganisationAddress(),
      header.OrganisationAddressName(), header.OrganisationAddressLatitude(), header.OrganisationAddressLongitude(),
      text(header.isNullOrganisationAddressPostalCode(), [&] { return header.OrganisationAddressPostalCode(); }),
      header.OrganisationCity(),
      text(header.isNullOrganisationWebsiteUrl(), [&] { return header.OrganisationWebsiteUrl(); }),
      header.CategoryCode());
  return std::make_shared<ZuLocationMessage>(
      text(item.isNullLocationMessageCode(), [&] { return item.LocationMessageCode(); }),
      text(item.isNullLocationMessageDescription(), [&] { return item.LocationMessageDescription(); }),
      text(item.isNullLocationMessageName(), [&] { return item.LocationMessageName(); }),
      text(item.isNullLocationMapCode(), [&] { return item.LocationMapCode(); }),
      item.isNullLocationMessageDelayDuration() ? 0 : clampedTo32Bits(item.LocationMessageDelayDuration()),
      text(item.isNullDocumentTypeMapMarkerCode(), [&] { return item.DocumentTypeMapMarkerCode(); }),
      text(item.isNullFolderDocumentId(), [&] { return item.FolderDocumentId(); }),
      text(item.isNullDocumentCode(), [&] { return item.DocumentCode(); }),
      item.isNullDocumentVersionNumber() ? 0 : clampedTo32Bits(item.DocumentVersionNumber()),
      text(item.isNullFolderId(), [&] { return item.FolderId(); }),
      text(item.isNullGeofenceCode(), [&] { return item.GeofenceCode(); }), triggerType, std::move(organisation));
}

// The reply's messages, archived in `cache` under their codes as they are
// read. `triggerTypes` gives the trigger type of the next message. The list
// is read before the cache is emptied (`replacing`): a reply that cannot be
// read leaves what was kept.
template <class Reply, class TriggerTypes>
Messages convertLocationMessages(Reply& reply, const ZuFiles& cache, bool replacing, TriggerTypes triggerTypes) {
  Messages messages;
  // Read outside the try below, so a failure here leaves the function and fails the whole reply
  // rather than one item.
  const auto items = reply.LocationMessages();
  if (replacing) cache.removeAllFiles();
  for (const auto& item : items) {
    // One try per item: a bad item is logged and left out while the rest of the reply is still
    // converted.
    try {
      // The trigger type is taken before the item is read, so a skipped item still uses up its
      // turn. With types 1 and 2, a bad first item leaves type 2 for the second, as its position
      // asks.
      auto message = locationMessageOf(item, triggerTypes());
      // Added before archiving, so a message whose archiving raises is still in the returned list.
      messages.push_back(message);
      // The code is the file name by which getLocationMessageWithCode finds the message. Two items
      // with one code share a file, though both stay in the list.
      cache.archiveObjectToFile(message, message->locationMessageCode());
    } catch (const ZuException& exception) {
      ZuSystemLog::write("ObtainLocationMessages exception: " + exception.reason());
    }
  }
  return messages;
}

}  // namespace

// Looks the connection up once. Without a library manager, or when the module is not a connection,
// connection_ stays empty: requests then report a failure, while the cache getters still work.
ZuLocationMessageManager::ZuLocationMessageManager(std::shared_ptr<MapLibraryManager> mapLibraryManager)
    : mapLibraryManager_(std::move(mapLibraryManager)),
      locationMessagesForArea_("ZuLocationMessagesForArea", kCachesDirectory, ZuFiles::Keeping::kCache),
      locationMessagesForGeofence_("ZuLocationMessagesForGeofence", kCachesDirectory, ZuFiles::Keeping::kCache) {
  if (!mapLibraryManager_) return;
  auto module = mapLibraryManager_->obtainModule("ServerConnection");
  if (auto* connection = std::get_if<MapLibraryManager::ConnectionModule>(&module)) connection_ = *connection;
}

void ZuLocationMessageManager::obtainLocationMessagesForAreaWithMinimumCoordinateMaximumCoordinate(
    const MapCoordinate& minimum, const MapCoordinate& maximum) {
  // Also guards mapLibraryManager_ below, since the constructor sets connection_ only after
  // finding a manager.
  if (!connection_) return failWithoutConnection(kObtainLocationMessagesForArea, std::any());
  auto message = connection_->LocationMessageControlInterface()->createObtainLocationMessagesForAreaMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  auto area = message->Area();
  area.setMinimumLatitude(minimum.latitude());
  area.setMinimumLongitude(minimum.longitude());
  area.setMaximumLatitude(maximum.latitude());
  area.setMaximumLongitude(maximum.longitude());
  // The id given here is what the reply and exception handlers compare to choose their branch.
  message->asyncSendWithAsyncDelegate(kObtainLocationMessagesForArea, shared_from_this());
}

// Asks for each code as entered. No input object goes along, so the handlers see no triggers:
// messages get type 3 (none), and a failure is announced without a list.
void ZuLocationMessageManager::obtainLocationMessagesForGeofenceWithGeofenceCodes(
    const std::vector<std::string>& geofenceCodes) {
  if (!connection_) return failWithoutConnection(kObtainLocationMessagesForGeofence, std::any());
  auto message = connection_->LocationMessageControlInterface()->createObtainLocationMessagesForGeofenceMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  auto geofences = message->Geofences();
  for (const auto& code : geofenceCodes) {
    auto geofence = geofences.append();
    geofence.setGeofenceCode(code);
    geofence.setGeofenceTriggerType(ZuLocationMessage::kTriggerEntered);
  }
  message->asyncSendWithAsyncDelegate(kObtainLocationMessagesForGeofence, shared_from_this());
}

void ZuLocationMessageManager::obtainLocationMessagesForGeofenceWithGeofenceTriggers(const Triggers& triggers) {
  if (!connection_) return failWithoutConnection(kObtainLocationMessagesForGeofence, triggers);
  auto message = connection_->LocationMessageControlInterface()->createObtainLocationMessagesForGeofenceMessage();
  ZuRequestCodes::setCodes(*message, mapLibraryManager_->applicationCode(), mapLibraryManager_->deviceIdentifier());
  auto geofences = message->Geofences();
  for (const auto& trigger : triggers) {
    // Null entries are left out of the request, but the list passed along as input object is the
    // caller's, unchanged.
    if (!trigger) continue;
    auto geofence = geofences.append();
    geofence.setGeofenceCode(trigger->geofenceCode());
    // Type 3 (none) goes as a null type.
    if (trigger->triggerType() >= ZuLocationMessage::kTriggerActivated &&
        trigger->triggerType() <= ZuLocationMessage::kTriggerLeft) {
      geofence.setGeofenceTriggerType(trigger->triggerType());
    } else {
      geofence.resetGeofenceTriggerType();
    }
  }
  // The triggers travel with the request because the reply handler needs them to assign types and
  // the exception handler to search the caches. They must stay exactly of type Triggers, or the
  // any_cast there finds none.
  message->asyncSendWithAsyncDelegateWithInputObject(kObtainLocationMessagesForGeofence, shared_from_this(), triggers);
}

// Posts the failure instead of calling the handler directly, so the caller's request method has
// returned before an update is fired. The weak pointer lets the manager go away in the meantime.
void ZuLocationMessageManager::failWithoutConnection(const char* transactionId, std::any inputObject) {
  std::weak_ptr<ZuLocationMessageManager> weak = weak_from_this();
  NSRunLoop::mainRunLoop()->postTask([weak, transactionId, inputObject = std::move(inputObject)] {
    if (auto self = weak.lock()) {
      self->processExceptionWithExceptionWithObject(transactionId, ZuMessageSend::noServerConnection(), inputObject);
    }
  });
}

// Files that do not unarchive to a location message are dropped, so the result holds no null
// entries and callers dereference without a test. A listing without a value gives an empty list.
Messages ZuLocationMessageManager::messagesIn(const ZuFiles& cache) {
  Messages messages;
  for (const auto& name : cache.contentsOfFolder().value_or(std::vector<std::string>{})) {
    if (auto message = cache.unarchiveObjectFromFile(name).objectOfClass<ZuLocationMessage>()) {
      messages.push_back(std::move(message));
    }
  }
  return messages;
}

// The area cache is asked first, so a code kept in both caches returns the area's copy, whose
// trigger type is 3 (none).
std::shared_ptr<ZuLocationMessage> ZuLocationMessageManager::getLocationMessageWithCode(const std::string& code) const {
  for (const ZuFiles* cache : {&locationMessagesForArea_, &locationMessagesForGeofence_}) {
    if (auto message = cache->unarchiveObjectFromFile(code).objectOfClass<ZuLocationMessage>()) return message;
  }
  return nullptr;
}

// Searches the geofence cache alone and returns the first match in listing order, or null. Each
// call unarchives the whole cache.
std::shared_ptr<ZuLocationMessage> ZuLocationMessageManager::getLocationMessageWithGeofenceCodeTriggerType(
    const std::string& geofenceCode, std::int32_t triggerType) const {
  for (const auto& message : getLocationMessagesForGeofence()) {
    if (message->geofenceCode() == geofenceCode && message->triggerType() == triggerType) return message;
  }
  return nullptr;
}

// Area messages come first. Nothing is merged: a message kept in both caches appears twice.
Messages ZuLocationMessageManager::getLocationMessages() const {
  auto messages = getLocationMessagesForArea();
  auto geofence = getLocationMessagesForGeofence();
  messages.insert(messages.end(), geofence.begin(), geofence.end());
  return messages;
}

Messages ZuLocationMessageManager::getLocationMessagesForArea() const { return messagesIn(locationMessagesForArea_); }

Messages ZuLocationMessageManager::getLocationMessagesForGeofence() const {
  return messagesIn(locationMessagesForGeofence_);
}

void ZuLocationMessageManager::processReplyWithMessage(const std::optional<std::string>& transactionId,
                                                       const std::shared_ptr<ZuMessage>& message) {
  // An empty input object means no triggers to the handler.
  processReplyWithMessageWithObject(transactionId, message, std::any());
}

void ZuLocationMessageManager::processExceptionWithException(const std::optional<std::string>& transactionId,
                                                             const ZuException& exception) {
  processExceptionWithExceptionWithObject(transactionId, exception, std::any());
}

void ZuLocationMessageManager::processReplyWithMessageWithObject(const std::optional<std::string>& transactionId,
                                                                 const std::shared_ptr<ZuMessage>& message,
                                                                 const std::any& inputObject) {
  // The reply callbacks hold the manager weakly, so work still under way does not keep it alive.
  std::weak_ptr<ZuLocationMessageManager> weak = weak_from_this();
  auto loop = NSRunLoop::mainRunLoop();
  // An absent id equals neither constant, so such a reply is ignored.
  if (transactionId == kObtainLocationMessagesForArea) {
    auto reply = std::dynamic_pointer_cast<LocationMessageControl_ObtainLocationMessagesForAreaMessage>(message);
    if (!reply) return;
    // The task owns the reply and its own copy of the cache object and does not touch the manager,
    // so it does not depend on the manager's lifetime.
    loop->postBackgroundTaskAndReplyWithResult<Messages>(
        [reply, cache = locationMessagesForArea_] {
          // Each area reply replaces the cached set, and its messages have no trigger, hence the
          // constant type.
          return convertLocationMessages(*reply, cache, true, [] { return ZuLocationMessage::kTriggerNone; });
        },
        [weak](Messages messages) {
          if (auto self = weak.lock()) self->updateManager_.fireObtainLocationMessagesForArea(messages);
        },
        [weak, transactionId](const ZuException& failure) {
          if (auto self = weak.lock()) self->processExceptionWithExceptionWithObject(transactionId, failure, std::any());
        });
  } else if (transactionId == kObtainLocationMessagesForGeofence) {
    auto reply = std::dynamic_pointer_cast<LocationMessageControl_ObtainLocationMessagesForGeofenceMessage>(message);
    if (!reply) return;
    // Points into inputObject, which belongs to the caller, so the list is copied into the task
    // below before this call returns.
    const auto* triggers = std::any_cast<Triggers>(&inputObject);
    // The lambda is mutable because it uses up its own copy of the triggers; the caller's list
    // stays whole for the failure callback.
    loop->postBackgroundTaskAndReplyWithResult<Messages>(
        [reply, cache = locationMessagesForGeofence_, working = triggers ? *triggers : Triggers()]() mutable {
          // By position: each message takes the first trigger left, and the
          // last trigger serves every message beyond the list.
          auto nextTriggerType = [&working] {
            if (working.empty() || !working.front()) return ZuLocationMessage::kTriggerNone;
            const std::int32_t type = working.front()->triggerType();
            // Keeps the last trigger in place: types 1 and 2 with three messages give 1, 2 and 2.
            if (working.size() > 1) working.erase(working.begin());
            return type;
          };
          // Not replacing: geofence messages gather over several replies, and a repeated code
          // writes to the same file.
          return convertLocationMessages(*reply, cache, false, nextTriggerType);
        },
        [weak](Messages messages) {
          if (auto self = weak.lock()) self->updateManager_.fireObtainLocationMessagesForGeofence(messages);
        },
        [weak, transactionId, inputObject](const ZuException& failure) {
          // Hands the input object on, so that a conversion failure can also be answered from the
          // caches.
          if (auto self = weak.lock()) self->processExceptionWithExceptionWithObject(transactionId, failure, inputObject);
        });
  }
}

void ZuLocationMessageManager::processExceptionWithExceptionWithObject(
    const std::optional<std::string>& transactionId, const ZuException& exception, const std::any& inputObject) {
  ZuSystemLog::write("Exception: " + transactionId.value_or("") + " - " + exception.reason());
  if (transactionId == kObtainLocationMessagesForArea) {
    // No value tells observers that the request failed, unlike an empty list, which means a reply
    // without usable messages.
    updateManager_.fireObtainLocationMessagesForArea(std::nullopt);
    return;
  }
  if (transactionId != kObtainLocationMessagesForGeofence) return;
  const auto* triggers = std::any_cast<Triggers>(&inputObject);
  // Without triggers there is nothing to look up in the caches, so the failure is announced as
  // such.
  if (!triggers || triggers->empty()) {
    updateManager_.fireObtainLocationMessagesForGeofence(std::nullopt);
    return;
  }
  // With triggers, the answer is what the caches hold for them, possibly an empty list, and
  // observers cannot tell it from a reply of the server.
  Messages cached;
  for (const auto& message : getLocationMessages()) {
    for (const auto& trigger : *triggers) {
      // Code and type must both match. Area messages are archived with type 3, so a trigger of
      // type 1 or 2 finds geofence messages alone.
      if (trigger && trigger->geofenceCode() == message->geofenceCode() &&
          trigger->triggerType() == message->triggerType()) {
        // The inner loop runs on after a match, so a message is added once for each trigger that
        // fits it.
        cached.push_back(message);
      }
    }
  }
  updateManager_.fireObtainLocationMessagesForGeofence(cached);
}
