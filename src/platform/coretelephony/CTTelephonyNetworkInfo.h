#pragma once
// CTTelephonyNetworkInfo: what the device knows of its cellular network.
// Headless, the device has no SIM until a test gives it a provider; the
// provider belongs to the environment, so each test starts without one.
//
//   CTTelephonyNetworkInfo::setSubscriberCellularProvider(std::make_shared<CTCarrier>("08"));   // a test
//   CTTelephonyNetworkInfo().subscriberCellularProvider()->mobileNetworkCode();                 // "08"

#include <memory>

class CTCarrier;

class CTTelephonyNetworkInfo {
 public:
  // None while the device has no SIM.
  std::shared_ptr<CTCarrier> subscriberCellularProvider() const;

  // --- Fed by tests ---------------------------------------------------------
  static void setSubscriberCellularProvider(std::shared_ptr<CTCarrier> carrier);
};
