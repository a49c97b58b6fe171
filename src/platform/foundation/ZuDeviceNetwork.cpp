/*
 * Keeps the device's network status and tells the registered monitors when it changes. Status and
 * monitor list share one mutex, and monitors are held weakly, so registering does not keep one
 * alive.
 */
#include "platform/foundation/ZuDeviceNetwork.h"

#include <algorithm>

#include "platform/foundation/ZuEnvironment.h"
#include "platform/foundation/ZuReachability.h"

std::shared_ptr<ZuDeviceNetwork> ZuDeviceNetwork::current() {
  return ZuEnvironment::current()->deviceNetwork.getOrMake([] { return std::make_shared<ZuDeviceNetwork>(); });
}

std::int32_t ZuDeviceNetwork::status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

void ZuDeviceNetwork::setStatus(std::int32_t status) {
  // Done before the comparison, so an out-of-range value while already unreachable counts as no
  // change and tells nobody.
  if (status < kNotReachable || status > kReachableViaWiFi) status = kNotReachable;
  std::vector<std::shared_ptr<ZuReachability>> monitors;
  {
    std::lock_guard lock(mutex_);
    if (status == status_) return;
    status_ = status;
    std::erase_if(monitors_, [](const auto& monitor) { return monitor.expired(); });
    for (const auto& monitor : monitors_) {
      // The strong pointers keep these monitors alive until the calls below are done.
      if (auto strong = monitor.lock()) monitors.push_back(std::move(strong));
    }
  }
  // Outside the lock: a monitor may ask the status while it posts.
  for (const auto& monitor : monitors) monitor->networkChanged(status);
}

void ZuDeviceNetwork::addMonitor(const std::shared_ptr<ZuReachability>& monitor) {
  std::lock_guard lock(mutex_);
  monitors_.push_back(monitor);
}

void ZuDeviceNetwork::removeMonitor(const ZuReachability* monitor) {
  std::lock_guard lock(mutex_);
  // A monitor that has expired can no longer be compared by address, so all expired entries go
  // too.
  std::erase_if(monitors_, [monitor](const auto& weak) {
    auto strong = weak.lock();
    return !strong || strong.get() == monitor;
  });
}
