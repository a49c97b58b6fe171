#pragma once
// ZuPushMessagingClient: the outside push-messaging service's client. Once
// configured, it takes the device's push token from the platform's push
// service and issues the app a registration token of its own for a sender
// id; the service may replace that token later and tells its delegate.
// A headless process reaches no such service, so the tokens are made here
// or handed in by a test.
//
//   auto client = ZuPushMessagingClient::current();
//   client->configure();
//   client->setDelegate(appDelegate);
//   client->setPlatformPushToken(deviceToken);
//   client->requestRegistrationTokenForSenderId("1234", [](auto token, auto error) { ... });
//   client->refreshRegistrationToken("new-token");   // the delegate hears it
//
// Answers come on the main loop, posted, never at once. The environment
// (ZuEnvironment.h) holds the client, so every test starts with one that is
// not configured. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSError.h"

class ZuPushMessagingDelegate {
 public:
  virtual ~ZuPushMessagingDelegate() = default;
  // The service issued a new registration token.
  virtual void messagingDidReceiveRegistrationToken(const std::optional<std::string>& token) = 0;
};

class ZuPushMessagingClient : public std::enable_shared_from_this<ZuPushMessagingClient> {
 public:
  // The environment's client.
  static std::shared_ptr<ZuPushMessagingClient> current();

  // Connects the client to the service; until then it issues no token.
  void configure() { configured_ = true; }
  bool isConfigured() const { return configured_; }

  // Does not take ownership.
  void setDelegate(std::weak_ptr<ZuPushMessagingDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<ZuPushMessagingDelegate> delegate() const { return delegate_.lock(); }

  // The device's token of the platform's push service, which the service
  // sends through.
  void setPlatformPushToken(std::string token) { platformPushToken_ = std::move(token); }
  const std::optional<std::string>& platformPushToken() const { return platformPushToken_; }

  using OnToken = std::function<void(const std::optional<std::string>& token, const std::optional<NSError>& error)>;
  // The registration token for the sender id: the one last issued by
  // refreshRegistrationToken, else "<sender id>:<platform push token>".
  // None, with an error, while the client is not configured, has no
  // platform token or the sender id is empty.
  void requestRegistrationTokenForSenderId(const std::string& senderId, OnToken onToken);
  // The service replaces the token: later requests answer it, and the
  // delegate hears it.
  void refreshRegistrationToken(std::string token);

 private:
  bool configured_ = false;
  std::weak_ptr<ZuPushMessagingDelegate> delegate_;
  std::optional<std::string> platformPushToken_;
  std::optional<std::string> issuedToken_;
};
