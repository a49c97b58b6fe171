#pragma once
// ZuMapApiFunctions: helpers that every sender of device fields shares.
//
//   message->setDeviceType(ZuMapApiFunctions::getDeviceTypeForModelWithName(UIDevice::model()));

#include <cstdint>
#include <string>

class ZuMapApiFunctions {
 public:
  ZuMapApiFunctions() = delete;

  // The server's device type of a model name: 1 when it contains "ipad", 2
  // when it contains "ipod", else 0, letter case ignored.
  static std::int32_t getDeviceTypeForModelWithName(const std::string& modelName);
};
