#pragma once
// ZuMapApiRules: a registry of map-API handlers that hands the answers and
// failures of messages sent with it as delegate to every handler, in
// registration order. It has the library's server connection but sends
// nothing of its own.
//
//   auto rules = std::make_shared<ZuMapApiRules>(library);
//   rules->registerUpdateHandler(screen);
//   message->asyncSendWithAsyncDelegate("QueryPoiTypes", rules);
//
// A failure is written to the library's trace log first. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ZuMessageDelegate.h"

class MapLibraryManager;
class QuorvelConnection;
class ZuMapApiDelegate;

class ZuMapApiRules : public ZuMessageReplyDelegate {
 public:
  // Takes the library's connection, when there is a library.
  explicit ZuMapApiRules(std::shared_ptr<MapLibraryManager> library);

  // Raises "ZuMapApiDelegateRequired" for an empty handler; a handler
  // already registered is not added again.
  void registerUpdateHandler(const std::shared_ptr<ZuMapApiDelegate>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<ZuMapApiDelegate>& handler);

  const std::shared_ptr<QuorvelConnection>& connection() const { return m_Connection; }

  void processReplyWithMessage(const std::optional<std::string>& transactionId,
                               const std::shared_ptr<ZuMessage>& message) override;
  void processExceptionWithException(const std::optional<std::string>& transactionId,
                                     const ZuException& exception) override;

  // The library's "ServerConnection" module; none without a library.
  static std::shared_ptr<QuorvelConnection> serverConnectionOf(const std::shared_ptr<MapLibraryManager>& library);
  // Writes a failed request to the library's trace log: code the transaction
  // identifier, source the failure's name, text its reason.
  static void traceFailure(const std::shared_ptr<MapLibraryManager>& library,
                           const std::optional<std::string>& transactionId, const ZuException& exception);

 private:
  std::shared_ptr<MapLibraryManager> m_Library;
  std::shared_ptr<QuorvelConnection> m_Connection;
  std::vector<std::shared_ptr<ZuMapApiDelegate>> m_UpdateHandlers;
};
