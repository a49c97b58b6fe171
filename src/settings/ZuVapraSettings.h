#pragma once
// ZuVapraSettings: the edition's configuration, the one reader of the main
// bundle's information dictionary (its top-level keys and the
// "ZU-VapraSettings" dictionary) and of the two run-time values the same
// rules keep in user defaults.
//
// Class operations only, with no state: each reads its key path afresh on
// every call and gives its fixed default when the key, or a dictionary on
// its path, is absent. A present key is read whatever its value: a present
// flag whose value is NO gives NO even where the default is YES. Each rule is
// one line in ZuVapraSettings.cpp naming its key path and its default, so a
// new setting is one new operation there. Tests set the configuration they
// need as a bundle dictionary in their environment (testing/ZuTestBundle.h):
//
//   if (ZuVapraSettings::shouldUseHttps()) ...
//   bundle.setVapraSetting({"GeneralSettings", "MaximumBadgeCount"}, 9);   // in a test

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

  // --- Top-level keys of the information dictionary ----------------------------

  // The value as a text; none when absent or not a text.
  static std::optional<std::string> bundleString(std::string_view key);
  // The value as a boolean (boolValueOf); NO when absent.
  static bool bundleBool(std::string_view key);
  // A configuration value read as a boolean, the platform's way: a boolean, a
  // number other than 0, or a text starting with Y, y, T, t or a digit 1 to 9
  // (after spaces, a sign and zeros) is YES; anything else is NO.
  static bool boolValueOf(const ZuValue& value);

  // --- "ZU-VapraSettings" --------------------------------------------------------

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
  static bool hasUserPropertySheetInSettingsMenu();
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
