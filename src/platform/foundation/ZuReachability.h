#pragma once
// ZuReachability: a reachability monitor of one host: tells whether the host
// can be reached and calls its actions when that changes. The stand-in reads
// the device's network (ZuDeviceNetwork.h), which tests and the UI driver
// switch.
//
//   auto monitor = ZuReachability::reachabilityWithHostname("www.example.org");
//   monitor->setUnreachableBlock([](ZuReachability&) { showOfflineBar(); });
//   monitor->startNotifier();
//   monitor->currentReachabilityStatus();   // 0 none, 1 mobile network, 2 Wi-Fi
//
// Actions run as tasks of the main run loop, never at once; a notice that
// arrives after the monitor was stopped or released does nothing. Main
// thread only, but for networkChanged, which the network calls from any.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ZuDeviceNetwork;

class ZuReachability : public std::enable_shared_from_this<ZuReachability> {
 public:
  using Action = std::function<void(ZuReachability&)>;

  // A monitor of the host; it tells nobody until startNotifier.
  static std::shared_ptr<ZuReachability> reachabilityWithHostname(std::string hostName);
  explicit ZuReachability(std::string hostName);
  ~ZuReachability();
  ZuReachability(const ZuReachability&) = delete;
  ZuReachability& operator=(const ZuReachability&) = delete;

  const std::string& hostName() const { return hostName_; }

  // Called when the host becomes reachable (again, or by another way).
  void setReachableBlock(Action action) { reachableBlock_ = std::move(action); }
  // Called when the host can no longer be reached.
  void setUnreachableBlock(Action action) { unreachableBlock_ = std::move(action); }

  // Starts telling the actions about changes of the environment's network.
  // YES once started.
  bool startNotifier();
  void stopNotifier();

  // How the host can be reached now: 0 not, 1 through the mobile network,
  // 2 through Wi-Fi.
  std::int32_t currentReachabilityStatus() const;
  bool isReachable() const { return currentReachabilityStatus() != 0; }

  // From the device network: posts the action for `status` to the main loop.
  void networkChanged(std::int32_t status);

 private:
  std::string hostName_;
  Action reachableBlock_;
  Action unreachableBlock_;
  std::shared_ptr<ZuDeviceNetwork> network_;  // while started
};
