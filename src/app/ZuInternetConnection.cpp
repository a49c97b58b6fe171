#include "app/ZuInternetConnection.h"

#include "platform/foundation/ZuReachability.h"

ZuInternetConnection::ZuInternetConnection() : reachability_(ZuReachability::reachabilityWithHostname(kMonitoredHost)) {
  // The monitor's actions run on the main loop; `this` is reached only while
  // the monitor, which this object owns and stops, still runs.
  reachability_->setReachableBlock([this](ZuReachability&) { internetConnectionChanged(0); });
  reachability_->setUnreachableBlock([this](ZuReachability&) { internetConnectionChanged(1); });
  reachability_->startNotifier();
}

ZuInternetConnection::~ZuInternetConnection() { reachability_->stopNotifier(); }

std::int32_t ZuInternetConnection::currentNetworkStatus() const { return reachability_->currentReachabilityStatus(); }

void ZuInternetConnection::internetConnectionChanged(std::int32_t connection) {
  connection_ = connection;
  for (const auto& handler : updateHandlers_.handlers()) handler->onInternetConnectionChanged(connection);
}

void ZuInternetConnection::registerUpdateHandler(const std::shared_ptr<ZuInternetConnectionDelegate>& handler) {
  updateHandlers_.add(handler);
}

void ZuInternetConnection::unregisterUpdateHandler(const std::shared_ptr<ZuInternetConnectionDelegate>& handler) {
  updateHandlers_.remove(handler);
}
