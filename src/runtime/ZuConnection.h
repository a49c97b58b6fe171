#pragma once
// ZuConnection: one server endpoint: the host to post to, the server
// application, the optional encryption key and the hosts to fail over to.
//
//   auto connection = std::make_shared<ZuConnection>("gw1.example", "Services", key);
//   connection->setHostNames({"gw2.example", "gw3.example"});
//   connection->setUnavailableHostName();          // gw1 failed
//   std::string host = connection->failOverAddress();   // gw2 or gw3, at random
//
// Every interface object refers to its connection, and every message reaches
// the server through its interface's connection. Used on the main thread.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class ZuBlowfish;
class ZuInterface;
class ZuMessagingTraceHandler;
class ZuPackedText;

class ZuConnection : public std::enable_shared_from_this<ZuConnection> {
 public:
  ZuConnection(std::string address, std::optional<std::string> applicationCode);
  // An encryptor is made only for a present, non-empty key.
  ZuConnection(std::string address, std::optional<std::string> applicationCode,
               const std::optional<std::string>& encryptionKey);
  virtual ~ZuConnection();
  ZuConnection(const ZuConnection&) = delete;
  ZuConnection& operator=(const ZuConnection&) = delete;

  const std::string& serverAddress() const { return serverAddress_; }
  const std::optional<std::vector<std::string>>& availableServerAddresses() const { return availableServerAddresses_; }
  const std::optional<std::string>& applicationCode() const { return applicationCode_; }
  // Empty when the connection has no key.
  const std::shared_ptr<ZuBlowfish>& encryptor() const { return encryptor_; }
  // The host last chosen: the server address, then each fail-over pick.
  const std::string& currentServerAddress() const { return currentServerAddress_; }
  const std::vector<std::string>& unavailableServerAddresses() const { return unavailableServerAddresses_; }

  // The largest reply text, plain or inflated, that a message takes from
  // this connection; a larger one fails as "ReplyTooLarge".
  std::size_t maximumReplySize() const { return maximumReplySize_; }
  void setMaximumReplySize(std::size_t maximumReplySize) { maximumReplySize_ = maximumReplySize; }

  // Replaces the alternative hosts and forgets every unavailable one.
  void setHostNames(std::vector<std::string> hostNames);
  // Picks an alternative host that is not marked unavailable, at random, and
  // makes it the current one; the empty text when the draw picks none. Each
  // call draws anew.
  std::string failOverAddress();
  // Whether failOverAddress() gives a host. Asking chooses one.
  bool hasFailOverAddress();
  // Marks the current server address unavailable.
  void setUnavailableHostName();

  // Runs `pack` with the text the connection's last request was packed
  // into, emptied, so that a send writes into pages already in place rather
  // than fresh ones. A send that finds it in use packs into a text of its
  // own; a text larger than kKeptPackedTextSize is let go after `pack`, so
  // that one large request does not hold its room for the connection's life.
  void packIntoKeptText(const std::function<void(ZuPackedText&)>& pack);
  static constexpr std::size_t kKeptPackedTextSize = 8 << 20;

  // A new interface object on this connection.
  std::shared_ptr<ZuInterface> createInterfaceComponentPath(std::string interfaceName, std::string componentPath);

  // Sets the handler of the trace texts; the connection does not own it.
  // Raises "ZuMessagingTraceHandlerRequired" for no handler, keeping the one
  // registered before.
  void registerTraceHandler(const std::shared_ptr<ZuMessagingTraceHandler>& handler);
  void unregisterTraceHandler();

 private:
  void trace(const std::string& source, const std::string& text) const;

  std::string serverAddress_;
  std::optional<std::vector<std::string>> availableServerAddresses_;
  std::optional<std::string> applicationCode_;
  std::shared_ptr<ZuBlowfish> encryptor_;
  std::weak_ptr<ZuMessagingTraceHandler> traceHandler_;
  std::string currentServerAddress_;
  std::vector<std::string> unavailableServerAddresses_;
  std::size_t maximumReplySize_;
  std::mutex packedTextMutex_;
  std::unique_ptr<ZuPackedText> packedText_;
};
