#pragma once
// ZuVapraSettings: the one reader of the app's configuration, the bundle's
// information dictionary and its "ZU-VapraSettings" dictionary.
//
// Class operations only; each reads its key afresh on every call and gives
// a fixed default when the key, or a dictionary on its path, is absent.
//
//   if (ZuVapraSettings::shouldUseHttps()) ...

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/ZuValue.h"

class UIColor;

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

  // The top-level hex colours of the navigation bar; none when absent.
  static std::shared_ptr<UIColor> getNavigationBarBackgroundColor();
  static std::shared_ptr<UIColor> getNavigationBarForegroundColor();

  // "GeneralSettings" keys: flags NO, the badge count 99, and the new-item
  // indicator's hex colours, whose background and foreground fall back to
  // the navigation bar's and whose border to none. A present key is read
  // whatever its value: a present colour that is no hex text gives none.
  static bool shouldAutorotate();
  static bool hasInvertedBadgeColors();
  static std::int64_t getMaximumBadgeCount();
  static std::shared_ptr<UIColor> getNewItemIndicatorBackgroundColor();
  static std::shared_ptr<UIColor> getNewItemIndicatorForegroundColor();
  static std::shared_ptr<UIColor> getNewItemIndicatorBorderColor();

  // "DocumentSettings" / "DocumentStyling" / "InputPropertyBorderColor" read
  // as a colour value; KemColor::appBackgroundColor when that gives none.
  static std::shared_ptr<UIColor> getInputPropertyBorderColor();

  // A colour value: none for nullopt or the empty text, the clear colour for
  // "clearColor", the app's background or foreground colour for a text equal
  // to the bundle's navigation-bar background or foreground text, otherwise
  // the text read as a hex colour.
  static std::shared_ptr<UIColor> getColorWithConfigurationValue(const std::optional<std::string>& value);

  // The device orientation at launch, kept in user defaults under
  // "StartUpDeviceOrientation" as decimal text; 0 when none is stored.
  static void setStartUpDeviceOrientation(std::int64_t orientation);
  static std::int64_t getStartUpDeviceOrientation();
};
