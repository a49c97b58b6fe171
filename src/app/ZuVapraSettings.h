#pragma once
// ZuVapraSettings: the one reader of the app's configuration, the bundle's
// information dictionary and its "ZU-VapraSettings" dictionary.
//
// Class operations only; each reads its key afresh on every call and gives
// a fixed default when the key, or a dictionary on its path, is absent.
//
//   if (ZuVapraSettings::shouldUseHttps()) ...

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/ZuValue.h"

class ZuVapraSettings {
 public:
  ZuVapraSettings() = delete;

  // The "ZU-VapraSettings" dictionary, or nullopt when absent.
  static std::optional<ZuValue::Dictionary> getVapraSettings();

  // That key's value in "ZU-VapraSettings"; nullopt when the dictionary or
  // the key is absent.
  static std::optional<ZuValue> getObjectForKey(std::string_view key);

  // "ConnectionSettings" / "ApplicationCode"; "Services" when absent.
  static std::string getConnectionApplicationCode();

  // Whether requests go over https: the connection application code,
  // lower-cased, is "servicesc".
  static bool shouldUseHttps();
};
