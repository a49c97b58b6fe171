#pragma once
// ZuPushService: the device's remote-notification service. A headless process
// has no push network, so the payloads are what a test, the development
// server's push hook or start-up hand it; the app registers for them and is
// given the device's push token.
//
//   auto push = ZuPushService::current();
//   push->onDeviceToken = [](const std::string& token) { library->updatePushNotificationToken(token); };
//   push->onRemoteNotification = [](const ZuValue::Dictionary& p) { library->processRemoteNotification(p); };
//   push->registerForRemoteNotifications();               // the token arrives on the main loop
//   push->deliverRemoteNotification({{"EventBatchId", "batch-1"}});   // from any thread
//
// The environment (ZuEnvironment.h) holds it, so every test starts with a
// fresh service and a fresh token. The closures are set and called on the
// main loop; a payload that arrives while no app listens is dropped, as the
// platform drops it for an app that does not handle it.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/NSError.h"
#include "platform/foundation/ZuValue.h"

class ZuPushService : public std::enable_shared_from_this<ZuPushService> {
 public:
  // The environment's service.
  static std::shared_ptr<ZuPushService> current();

  // A service whose token is 64 random lower-case hexadecimal digits.
  ZuPushService();

  // The app's listeners.
  std::function<void(const std::string& token)> onDeviceToken;
  std::function<void(const ZuValue::Dictionary& payload)> onRemoteNotification;

  // Alert, sound and badge, the options the app asks for.
  static constexpr int kAuthorizationAlertSoundBadge = 7;
  using OnAuthorization = std::function<void(bool granted, const std::optional<NSError>& error)>;
  // Asks the user's permission for the options; the answer (granted unless
  // setAuthorizationAnswer says otherwise) comes on the main loop, posted.
  void requestAuthorizationWithOptionsCompletionHandler(int options, OnAuthorization completion);
  // What the user, or a system that cannot ask, answers from now on.
  void setAuthorizationAnswer(bool granted, std::optional<NSError> error);
  // The options of the last request; 0 before any.
  int requestedAuthorizationOptions() const;

  // Gives the token to onDeviceToken on the main loop (posted, never at once).
  void registerForRemoteNotifications();
  // Hands the payload to onRemoteNotification on the main loop. Safe from
  // any thread.
  void deliverRemoteNotification(ZuValue::Dictionary payload);

  std::string deviceToken() const;
  // A new token, as the platform may issue; the app hears it at its next
  // registration.
  void setDeviceToken(std::string token);

 private:
  mutable std::mutex mutex_;
  std::string deviceToken_;
  bool authorizationGranted_ = true;
  std::optional<NSError> authorizationError_;
  int requestedAuthorizationOptions_ = 0;
};
