/*
 * Ties a monitor to the environment's device network between start and stop, and turns the
 * network's change notices into main-loop tasks that run one of two actions. The held network
 * doubles as the "started" flag, so a second start adds no second registration.
 */
#include "platform/foundation/ZuReachability.h"

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/ZuDeviceNetwork.h"

std::shared_ptr<ZuReachability> ZuReachability::reachabilityWithHostname(std::string hostName) {
  return std::make_shared<ZuReachability>(std::move(hostName));
}

ZuReachability::ZuReachability(std::string hostName) : hostName_(std::move(hostName)) {}

ZuReachability::~ZuReachability() {
  if (network_) network_->removeMonitor(this);
}

bool ZuReachability::startNotifier() {
  if (!network_) {
    network_ = ZuDeviceNetwork::current();
    // Needs a monitor owned by a shared_ptr, as the factory makes it; otherwise shared_from_this
    // throws.
    network_->addMonitor(shared_from_this());
  }
  return true;
}

void ZuReachability::stopNotifier() {
  if (!network_) return;
  network_->removeMonitor(this);
  network_.reset();
}

std::int32_t ZuReachability::currentReachabilityStatus() const {
  return (network_ ? network_ : ZuDeviceNetwork::current())->status();
}

void ZuReachability::networkChanged(std::int32_t status) {
  std::weak_ptr<ZuReachability> weak = weak_from_this();
  NSRunLoop::mainRunLoop()->postTask([weak, status] {
    auto monitor = weak.lock();
    // Stopping clears network_, so a notice queued before the stop ends here.
    if (!monitor || !monitor->network_) return;
    // A copy: the action may replace itself.
    Action action = status != 0 ? monitor->reachableBlock_ : monitor->unreachableBlock_;
    if (action) action(*monitor);
  });
}
