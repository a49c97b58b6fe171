#pragma once
// ZuNotificationManager: the server's notifications for the application,
// kept on the device. It fetches the changes to the server's list
// (NotificationControl ObtainNotificationUpdates) since its last fetch, keeps
// each notification as one archived file named by its id in the documents
// folder "Notifications", and tells its handlers when the list changed or a
// fetch failed; a failed fetch is tried again 300 s later.
//
//   auto notices = std::make_shared<ZuNotificationManager>(library);   // fetches at once
//   notices->registerUpdateHandler(overview);
//   notices->getNotificationsWithName("road");   // newest first
//
// The time of the last fetch is the device's time of the reply (user default
// "NotificationsLastUpdateTime"), sent as LastUpdateTimestamp by the next
// update; a refresh sends none and so fetches everything. The store is never
// emptied as a whole: only a record of update type 2 deletes one. A
// notification id that is unsafe as a file name is refused. Main thread
// only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conversations/ZuNotification.h"
#include "conversations/ZuNotificationUpdateManager.h"
#include "runtime/ZuFiles.h"
#include "runtime/ZuMessageDelegate.h"

class MapLibraryManager;
class QuorvelConnection;

class ZuNotificationManager : public ZuMessageReplyDelegate,
                              public std::enable_shared_from_this<ZuNotificationManager> {
 public:
  using Date = std::chrono::system_clock::time_point;
  using Notifications = std::vector<std::shared_ptr<ZuNotification>>;

  static constexpr const char* kTransaction = "ObtainNotificationUpdatesMessage";
  static constexpr const char* kLastUpdateTimeKey = "NotificationsLastUpdateTime";
  static constexpr std::chrono::seconds kRetryDelay{300};

  // Keeps the library and its server connection and opens the store; the
  // first fetch is `updateNotifications`, which needs the manager shared:
  // call it after making one.
  explicit ZuNotificationManager(std::shared_ptr<MapLibraryManager> mapLibraryManager);
  // Makes a manager and fetches at once.
  static std::shared_ptr<ZuNotificationManager> initWithMapLibraryManager(
      std::shared_ptr<MapLibraryManager> mapLibraryManager);

  // Every stored notification, newest update first.
  Notifications getNotifications() const;
  // Those whose name contains the text, letter case ignored; all for "".
  Notifications getNotificationsWithName(const std::string& name) const;
  static Notifications getSortedNotificationsFromNotifications(Notifications notifications);
  std::shared_ptr<ZuNotification> getNotificationWithId(const std::string& notificationId) const;

  // A full fetch.
  void refreshNotifications();
  // The changes since the last fetch (a full fetch before the first).
  void updateNotifications();
  void obtainNotificationUpdatesWithLastUpdateTimeStamp(const std::optional<Date>& lastUpdateTimeStamp);

  static std::int32_t getNotificationTypeForType(std::int32_t type);
  static std::int32_t getNotificationUpdateTypeForType(std::int32_t type);

  void registerUpdateHandler(const std::shared_ptr<ZuNotificationsUpdateHandler>& handler) {
    updateManager_.registerUpdateHandler(handler);
  }
  void unregisterUpdateHandler(const std::shared_ptr<ZuNotificationsUpdateHandler>& handler) {
    updateManager_.unregisterUpdateHandler(handler);
  }

  const std::optional<Date>& lastUpdateTimeStamp() const { return lastUpdateTimeStamp_; }

  void processReplyWithMessage(const std::optional<std::string>& transactionId,
                               const std::shared_ptr<ZuMessage>& message) override;
  void processExceptionWithException(const std::optional<std::string>& transactionId,
                                     const ZuException& exception) override;

 private:
  std::shared_ptr<MapLibraryManager> mapLibraryManager_;
  std::shared_ptr<QuorvelConnection> connection_;
  ZuFiles notifications_;
  std::optional<Date> lastUpdateTimeStamp_;
  ZuNotificationUpdateManager updateManager_;
};
