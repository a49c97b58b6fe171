#pragma once
// ZuInternetConnection: whether the internet can be reached, from a
// reachability monitor of one well-known public host, with handlers told of
// every change.
//
//   auto connection = std::make_shared<ZuInternetConnection>();
//   connection->registerUpdateHandler(screen);   // hears onInternetConnectionChanged
//   if (connection->connection() == 1) showNoConnection();
//
// `connection` is 0 (connected) from creation until the first notice says
// otherwise, whatever the real state; 1 means no connection. Notices reach
// the object on the main loop; it is used on the main thread only.

#include <cstdint>
#include <memory>

#include "platform/foundation/ZuHandlerList.h"

class ZuReachability;

class ZuInternetConnectionDelegate {
 public:
  virtual ~ZuInternetConnectionDelegate() = default;
  // The connection changed to `connection` (0 connected, 1 none).
  virtual void onInternetConnectionChanged(std::int32_t /*connection*/) {}
};

class ZuInternetConnection {
 public:
  // The host the monitor watches: public, and up whenever the internet is.
  static constexpr const char* kMonitoredHost = "example.org";

  ZuInternetConnection();
  ~ZuInternetConnection();
  ZuInternetConnection(const ZuInternetConnection&) = delete;
  ZuInternetConnection& operator=(const ZuInternetConnection&) = delete;

  // 0 connected, 1 no connection.
  std::int32_t connection() const { return connection_; }
  // The monitor's status now: 0 not reachable, 1 mobile network, 2 Wi-Fi.
  std::int32_t currentNetworkStatus() const;

  // Sets the connection and tells every handler, in registration order.
  void internetConnectionChanged(std::int32_t connection);

  // Raises "ZuInternetConnectionDelegate" for no handler; a handler is kept
  // once, strongly.
  void registerUpdateHandler(const std::shared_ptr<ZuInternetConnectionDelegate>& handler);
  void unregisterUpdateHandler(const std::shared_ptr<ZuInternetConnectionDelegate>& handler);

 private:
  std::shared_ptr<ZuReachability> reachability_;
  std::int32_t connection_ = 0;
  ZuHandlerList<ZuInternetConnectionDelegate> updateHandlers_{"ZuInternetConnectionDelegate",
                                                              "ZuInternetConnectionDelegate"};
};
