#pragma once
// CTCarrier: the cellular provider of the device's SIM, as far as the app
// asks about it: its mobile network code, which a device outside any
// network reports as none or as "65535".
//
//   auto carrier = CTTelephonyNetworkInfo().subscriberCellularProvider();
//   const bool reachable = carrier && carrier->mobileNetworkCode().value_or("") != "";

#include <optional>
#include <string>
#include <utility>

class CTCarrier {
 public:
  explicit CTCarrier(std::optional<std::string> mobileNetworkCode) : mobileNetworkCode_(std::move(mobileNetworkCode)) {}

  const std::optional<std::string>& mobileNetworkCode() const { return mobileNetworkCode_; }

 private:
  std::optional<std::string> mobileNetworkCode_;
};
