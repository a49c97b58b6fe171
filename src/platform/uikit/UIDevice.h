#pragma once
// UIDevice: facts about the device the app runs on.
//
//   std::string id = UIDevice::uniqueDeviceId();   // the same on every call
//   std::string ip = UIDevice::ipAddress();        // "192.168.1.20" or "error"
//
// The Wi-Fi interface is the network interface named by the environment
// variable ZU_WIFI_INTERFACE, "en0" when it is not set. A headless process
// plays the model and name that its environment says.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/UIUserInterfaceIdiom.h"

enum class UIDeviceBatteryState { Unknown = 0, Unplugged = 1, Charging = 2, Full = 3 };

class UIDevice {
 public:
  // The environment's device (ZuEnvironment.h): a fresh one per test, with a
  // full, unplugged battery.
  static std::shared_ptr<UIDevice> currentDevice();

  // The battery is read only while monitoring is on, as on the phone.
  bool isBatteryMonitoringEnabled() const { return batteryMonitoringEnabled_; }
  void setBatteryMonitoringEnabled(bool enabled) { batteryMonitoringEnabled_ = enabled; }
  // The charge from 0 to 1, or -1 when unknown or not monitored.
  float batteryLevel() const { return batteryMonitoringEnabled_ ? batteryLevel_ : -1.0f; }
  // Unknown when not monitored.
  UIDeviceBatteryState batteryState() const {
    return batteryMonitoringEnabled_ ? batteryState_ : UIDeviceBatteryState::Unknown;
  }
  // What the battery holds now (-1 for a level the device cannot tell); a
  // headless process plays the battery that its tests set.
  void setBattery(float level, UIDeviceBatteryState state) {
    batteryLevel_ = level;
    batteryState_ = state;
  }

  // The persistent identifier of the app on this device: a random GUID made
  // on first use and kept in a file of its own under the application home
  // (Library/Keychain/DeviceIdentifier), readable by the user alone. When it
  // cannot be read or kept, the MD5 digest of a new GUID, which differs on
  // every call.
  static std::string uniqueDeviceId();

  // The dotted IPv4 address of the Wi-Fi interface (the last when it has
  // several), or "error" when it has none or the interfaces cannot be listed.
  static std::string ipAddress();

  // The Wi-Fi interface's hardware address as "%02X:%02X:%02X:%02X:%02X:%02X",
  // or null when it cannot be read.
  static std::optional<std::string> macAddress();

  // A new random GUID on every call.
  static std::string advertisingId();

  // The model text ("iPhone", "iPad", "iPod touch"): the environment variable
  // ZU_DEVICE_MODEL, "iPhone" when it is not set.
  static std::string model();
  // The name the owner gave the device: ZU_DEVICE_NAME, else the host name.
  static std::string name();
  // Pad for a model that begins with "iPad", else phone.
  static UIUserInterfaceIdiom userInterfaceIdiom();
  // The device's orientation (1 portrait, 2 upside down, 3 landscape left,
  // 4 landscape right, 5 face up, 6 face down): ZU_DEVICE_ORIENTATION, 0
  // (unknown) when it is not set or not one of those; what the app set
  // last wins.
  static std::int64_t orientation();
  // Turns the device, as the app does when a preview that may rotate ends.
  static void setOrientation(std::int64_t orientation);

  // Whether the app may run in the background at all; YES unless a test says otherwise.
  bool isMultitaskingSupported() const { return multitaskingSupported_; }
  void setMultitaskingSupported(bool supported) { multitaskingSupported_ = supported; }
  // The platform's base library's version number, which tells older systems
  // (993 and below) from newer ones; a current system's unless a test says otherwise.
  static constexpr double kCurrentFoundationVersionNumber = 1400;
  double foundationVersionNumber() const { return foundationVersionNumber_; }
  void setFoundationVersionNumber(double number) { foundationVersionNumber_ = number; }

 private:
  bool batteryMonitoringEnabled_ = false;
  float batteryLevel_ = 1.0f;
  UIDeviceBatteryState batteryState_ = UIDeviceBatteryState::Unplugged;
  bool multitaskingSupported_ = true;
  double foundationVersionNumber_ = kCurrentFoundationVersionNumber;
  std::optional<std::int64_t> orientation_;
};
