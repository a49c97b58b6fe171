#pragma once
// ZuDeviceNetwork: the network the device is on, as the reachability
// monitors (ZuReachability.h) see it: none, the mobile network or Wi-Fi.
// A headless process has no radio to ask, so the network is what start-up,
// a test or the UI driver says; it starts on Wi-Fi.
//
//   ZuDeviceNetwork::current()->setStatus(ZuDeviceNetwork::kNotReachable);   // flight mode
//   taskEnvironment.runUntilIdle();        // the monitors' actions run on the main loop
//
// The environment (ZuEnvironment.h) holds it, so every test starts on Wi-Fi.
// Safe from any thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class ZuReachability;

class ZuDeviceNetwork {
 public:
  // The statuses, as the monitors report them.
  static constexpr std::int32_t kNotReachable = 0;
  static constexpr std::int32_t kReachableViaWWAN = 1;
  static constexpr std::int32_t kReachableViaWiFi = 2;

  // The environment's network; Wi-Fi until someone changes it.
  static std::shared_ptr<ZuDeviceNetwork> current();

  std::int32_t status() const;
  // Changes the network; every started monitor hears of a change on the main
  // loop (posted, never at once). A status outside 0 to 2 reads as none.
  void setStatus(std::int32_t status);

  // The monitors that hear of changes; held weakly (ZuReachability's
  // startNotifier and stopNotifier).
  void addMonitor(const std::shared_ptr<ZuReachability>& monitor);
  void removeMonitor(const ZuReachability* monitor);

 private:
  mutable std::mutex mutex_;
  std::int32_t status_ = kReachableViaWiFi;
  std::vector<std::weak_ptr<ZuReachability>> monitors_;
};
