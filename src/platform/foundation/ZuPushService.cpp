/*
 * Holds a device token and a preset authorization answer, and passes them, as well as notification
 * payloads, to callbacks through tasks posted to the main run loop. One mutex guards the token,
 * the answer and the options last asked for.
 */
#include "platform/foundation/ZuPushService.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuUUID.h"

namespace {

// 32 random lower-case hexadecimal digits.
std::string randomHex() {
  std::string hex = ZuUUID::randomString();
  std::erase(hex, '-');
  std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return std::tolower(c); });
  return hex;
}

}  // namespace

std::shared_ptr<ZuPushService> ZuPushService::current() {
  return ZuEnvironment::current()->pushService.getOrMake([] { return std::make_shared<ZuPushService>(); });
}

// Two runs of 32 digits make a token of 64.
ZuPushService::ZuPushService() : deviceToken_(randomHex() + randomHex()) {}

std::string ZuPushService::deviceToken() const {
  std::lock_guard lock(mutex_);
  return deviceToken_;
}

void ZuPushService::setDeviceToken(std::string token) {
  std::lock_guard lock(mutex_);
  deviceToken_ = std::move(token);
}

void ZuPushService::registerForRemoteNotifications() {
  // The weak pointer is empty unless a shared_ptr owns the service, as it does when made by
  // current(); otherwise the task would do nothing.
  NSRunLoop::mainRunLoop()->postTask([weak = weak_from_this()] {
    auto self = weak.lock();
    // Both the callback and the token are looked up when the task runs, so a token set after the
    // registration call can still be the one delivered. deviceToken() releases the lock before the
    // callback starts, which may therefore call setDeviceToken.
    if (self && self->onDeviceToken) self->onDeviceToken(self->deviceToken());
  });
}

void ZuPushService::deliverRemoteNotification(ZuValue::Dictionary payload) {
  NSRunLoop::mainRunLoop()->postTask([weak = weak_from_this(), payload = std::move(payload)] {
    auto self = weak.lock();
    if (self && self->onRemoteNotification) self->onRemoteNotification(payload);
  });
}

void ZuPushService::requestAuthorizationWithOptionsCompletionHandler(int options, OnAuthorization completion) {
  std::lock_guard lock(mutex_);
  requestedAuthorizationOptions_ = options;
  // The answer is copied under the lock, so a later setAuthorizationAnswer affects only later
  // requests. The task doesn't refer to the service, so the completion runs even if the service is
  // gone.
  NSRunLoop::mainRunLoop()->postTask(
      [completion = std::move(completion), granted = authorizationGranted_, error = authorizationError_] {
        if (completion) completion(granted, error);
      });
}

void ZuPushService::setAuthorizationAnswer(bool granted, std::optional<NSError> error) {
  std::lock_guard lock(mutex_);
  authorizationGranted_ = granted;
  authorizationError_ = std::move(error);
}

int ZuPushService::requestedAuthorizationOptions() const {
  std::lock_guard lock(mutex_);
  return requestedAuthorizationOptions_;
}
