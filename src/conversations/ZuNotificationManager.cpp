/*
 * Fetches notification changes from the server and applies them to a folder of archived files.
 * Both fetch methods go through one send, whose answer comes back to processReplyWithMessage or
 * processExceptionWithException under the same transaction id. A reply changes the files first,
 * then the stored fetch time, and only then tells the handlers, so a handler that reads the list
 * sees the new state. A failure leaves files and time alone and schedules another update. The
 * getters read the files on each call, as no list is held in memory.
 */
#include "conversations/ZuNotificationManager.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <variant>

#include "api/requests/NotificationControlInterface.h"
#include "api/requests/NotificationControl_ObtainNotificationUpdatesMessage.h"
#include "api/requests/QuorvelConnection.h"
#include "api/requests/ZuRequestCodes.h"
#include "library/MapCoordinate.h"
#include "library/MapLibraryManager.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ZuSystemLog.h"
#include "runtime/ZuIdStoreName.h"
#include "runtime/ZuMessageSend.h"

namespace {

constexpr int kDocumentsDirectory = 0;

// Works byte by byte, so a letter of several bytes is not folded as one letter. The unsigned char
// parameter matters: std::tolower is undefined for negative values other than EOF.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

ZuNotificationManager::ZuNotificationManager(std::shared_ptr<MapLibraryManager> mapLibraryManager)
    : mapLibraryManager_(std::move(mapLibraryManager)),
      notifications_("Notifications", kDocumentsDirectory, ZuFiles::Keeping::kCache) {
  if (mapLibraryManager_) {
    auto module = mapLibraryManager_->obtainModule("ServerConnection");
    // If the module is of another kind, connection_ stays null and each fetch takes the failure
    // path.
    if (auto* connection = std::get_if<MapLibraryManager::ConnectionModule>(&module)) connection_ = *connection;
  }
  if (auto stored = NSUserDefaults::standardUserDefaults()->objectForKey(kLastUpdateTimeKey)) {
    // A missing or mistyped default leaves the time unset, which makes the first update a full
    // fetch.
    if (const auto* date = stored->getIf<ZuValue::Date>()) lastUpdateTimeStamp_ = *date;
  }
}

std::shared_ptr<ZuNotificationManager> ZuNotificationManager::initWithMapLibraryManager(
    std::shared_ptr<MapLibraryManager> mapLibraryManager) {
  auto manager = std::make_shared<ZuNotificationManager>(std::move(mapLibraryManager));
  // Not done in the constructor, because shared_from_this() throws until a shared_ptr owns the
  // manager.
  manager->updateNotifications();
  return manager;
}

ZuNotificationManager::Notifications ZuNotificationManager::getNotifications() const {
  Notifications all;
  for (const auto& name : notifications_.contentsOfFolder().value_or(std::vector<std::string>{})) {
    // A file that does not decode as a ZuNotification is skipped, so one bad file does not hide
    // the others.
    if (auto notification = notifications_.unarchiveObjectFromFile(name).objectOfClass<ZuNotification>()) {
      all.push_back(std::move(notification));
    }
  }
  return getSortedNotificationsFromNotifications(std::move(all));
}

ZuNotificationManager::Notifications ZuNotificationManager::getNotificationsWithName(const std::string& name) const {
  Notifications all = getNotifications();
  if (name.empty()) return all;
  const std::string wanted = lowered(name);
  // Erasing keeps the order of what remains, so the result is still newest first without a second
  // sort.
  std::erase_if(all, [&](const auto& notification) {
    return lowered(notification->notificationName()).find(wanted) == std::string::npos;
  });
  return all;
}

ZuNotificationManager::Notifications ZuNotificationManager::getSortedNotificationsFromNotifications(
    Notifications notifications) {
  // Stable, so notifications with equal update times keep the order they came in.
  std::stable_sort(notifications.begin(), notifications.end(), [](const auto& first, const auto& second) {
    return first->notificationUpdateTime() > second->notificationUpdateTime();
  });
  return notifications;
}

std::shared_ptr<ZuNotification> ZuNotificationManager::getNotificationWithId(const std::string& notificationId) const {
  // The id is used as a file name below, so it is checked before the store is touched; a refused
  // id looks the same to the caller as one that is not stored.
  if (!ZuIdStoreName::isSafeId(notificationId)) return nullptr;
  return notifications_.unarchiveObjectFromFile(notificationId).objectOfClass<ZuNotification>();
}

void ZuNotificationManager::refreshNotifications() { obtainNotificationUpdatesWithLastUpdateTimeStamp(std::nullopt); }

void ZuNotificationManager::updateNotifications() {
  obtainNotificationUpdatesWithLastUpdateTimeStamp(lastUpdateTimeStamp_);
}

void ZuNotificationManager::obtainNotificationUpdatesWithLastUpdateTimeStamp(
    const std::optional<Date>& lastUpdateTimeStamp) {
  if (!connection_ || !mapLibraryManager_) {
    // Takes the same path as a failed request, so handlers hear of it and the retry is scheduled.
    // Here this happens before the method returns, not later on the loop.
    processExceptionWithException(kTransaction, ZuMessageSend::noServerConnection());
    return;
  }
  auto message = connection_->NotificationControlInterface()->createObtainNotificationUpdatesMessage();
  ZuRequestCodes::setApplicationCode(*message, mapLibraryManager_->applicationCode());
  if (lastUpdateTimeStamp) message->setLastUpdateTimestamp(lastUpdateTimeStamp);
  message->asyncSendWithAsyncDelegate(kTransaction, shared_from_this());
}

std::int32_t ZuNotificationManager::getNotificationTypeForType(std::int32_t type) {
  // For example 102 stays 102, while 7 becomes 0.
  return type == 1 || type == 100 || type == 101 || type == 102 ? type : 0;
}

std::int32_t ZuNotificationManager::getNotificationUpdateTypeForType(std::int32_t type) {
  return type == 1 || type == 2 ? type : 0;
}

void ZuNotificationManager::processReplyWithMessage(const std::optional<std::string>& transactionId,
                                                    const std::shared_ptr<ZuMessage>& message) {
  // A reply to another transaction, or a message of another type, leaves the files, the fetch time
  // and the handlers untouched.
  if (transactionId != kTransaction) return;
  auto* reply = dynamic_cast<NotificationControl_ObtainNotificationUpdatesMessage*>(message.get());
  if (!reply) return;
  // Read once, so that every date missing from this reply and the stored fetch time are the same
  // instant.
  const Date now = NSRunLoop::mainRunLoop()->wallNow();
  for (const auto& record : reply->NotificationUpdates()) {
    const std::string id = record.isNullNotificationId() ? std::string() : record.NotificationId();
    // The id names the file: one unsafe as a name is refused.
    if (!ZuIdStoreName::isSafeId(id)) {
      ZuSystemLog::write("[ZuNotificationManager] Refused notification id: " + id);
      continue;
    }
    // Outside input: a field left out reads as its default, never as a failure.
    const std::int32_t updateType = record.isNullNotificationUpdateType() ? 0 : record.NotificationUpdateType();
    // Handled before anything is built or archived, so no notification is stored with update type
    // 2.
    if (updateType == 2) {
      notifications_.removeFile(id);
      continue;
    }
    std::shared_ptr<MapCoordinate> location;
    // A position needs both halves; with only one of them the notification is stored without a
    // location.
    if (!record.isNullNotificationLatitude() && !record.isNullNotificationLongitude()) {
      location = std::make_shared<MapCoordinate>(record.NotificationLatitude(), record.NotificationLongitude());
    }
    auto notification = std::make_shared<ZuNotification>(ZuNotification::Fields{
        .notificationCreateTime =
            record.isNullNotificationCreateTime() ? now : record.NotificationCreateTime().value_or(now),
        .notificationId = id,
        .notificationLocation = std::move(location),
        .notificationName = record.isNullNotificationName() ? std::string() : record.NotificationName(),
        .notificationText = record.isNullNotificationText() ? std::string() : record.NotificationText(),
        .notificationType = getNotificationTypeForType(record.isNullNotificationType() ? 0 : record.NotificationType()),
        .notificationUpdateTime =
            record.isNullNotificationUpdateTime() ? now : record.NotificationUpdateTime().value_or(now),
        .notificationUpdateTimeStamp =
            record.isNullNotificationUpdateTimestamp() ? std::nullopt : record.NotificationUpdateTimestamp(),
        .notificationUpdateType = getNotificationUpdateTypeForType(updateType),
    });
    // The id is the file name, so a record for a stored id replaces that notification, and of two
    // such records in one reply the later one wins.
    notifications_.archiveObjectToFile(notification, id);
  }
  // The device's time, not the server's.
  lastUpdateTimeStamp_ = now;
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setObjectForKey(now, kLastUpdateTimeKey);
  defaults->synchronize();
  updateManager_.fireNotificationUpdate();
}

void ZuNotificationManager::processExceptionWithException(const std::optional<std::string>& transactionId,
                                                          const ZuException& exception) {
  ZuSystemLog::write("[ZuNotificationManager] Exception: " + transactionId.value_or("") + " - " + exception.reason());
  if (transactionId == kTransaction) {
    updateManager_.fireNotificationUpdateFailed();
    // The failed fetch did not move lastUpdateTimeStamp_, so the retry asks for changes since the
    // last answered one. If it fails too, it comes back here and schedules the next.
    NSRunLoop::mainRunLoop()->performAfterDelay<ZuNotificationManager>(
        shared_from_this(), kRetryDelay, [](ZuNotificationManager& manager) { manager.updateNotifications(); });
  }
  if (mapLibraryManager_) {
    mapLibraryManager_->logTraceWithCodeSourceText(transactionId.value_or(""), exception.name(), exception.reason());
  }
}
