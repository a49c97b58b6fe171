/*
 * Settles each request's token or error at once from the client's present state and posts the
 * result to the main run loop, so a change made before the task runs doesn't alter that answer.
 */
#include "platform/foundation/ZuPushMessagingClient.h"

#include <utility>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuEnvironment.h"

std::shared_ptr<ZuPushMessagingClient> ZuPushMessagingClient::current() {
  return ZuEnvironment::current()->pushMessagingClient.getOrMake(
      [] { return std::make_shared<ZuPushMessagingClient>(); });
}

void ZuPushMessagingClient::requestRegistrationTokenForSenderId(const std::string& senderId, OnToken onToken) {
  std::optional<std::string> token;
  std::optional<NSError> error;
  if (!configured_ || !platformPushToken_ || senderId.empty()) {
    error = NSError(NSError::kURLErrorDomain, NSError::kURLErrorCannotConnectToHost, "no registration token");
  } else {
    // A refreshed token wins whatever the sender id; without one, sender "1234" and platform token
    // "ab" give "1234:ab".
    token = issuedToken_.value_or(senderId + ":" + *platformPushToken_);
  }
  NSRunLoop::mainRunLoop()->postTask([onToken = std::move(onToken), token, error] { onToken(token, error); });
}

void ZuPushMessagingClient::refreshRegistrationToken(std::string token) {
  issuedToken_ = token;
  // The delegate is taken at the time of the refresh: one set later doesn't hear this token, and
  // one destroyed meanwhile is skipped.
  NSRunLoop::mainRunLoop()->postTask([weak = delegate_, token = std::move(token)] {
    if (auto delegate = weak.lock()) delegate->messagingDidReceiveRegistrationToken(token);
  });
}
