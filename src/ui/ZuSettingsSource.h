#pragma once
// ZuSettingsSource: the app's configuration as the UI kit reads it: values of
// the bundle's information dictionary, the rules of the "ZU-VapraSettings"
// dictionary and the colour texts of the support functions.
//
// The configuration belongs to the app's start-up code, which installs the
// real source before the first screen loads; tests install their own:
//
//   auto settings = std::make_shared<ZuFixedSettingsSource>();
//   settings->setObjectForInfoDictionaryKey("ApplicationCode", "VXB");
//   ZuSettingsSource::setShared(settings);
//   ...
//   ZuSettingsSource::setShared(nullptr);
//
// Every operation reads the configuration afresh; nothing is cached here.
// Only valid on the main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/ZuValue.h"
#include "platform/uikit/UIColor.h"

class ZuSettingsSource {
 public:
  virtual ~ZuSettingsSource() = default;

  // The installed source. Raises "ZuSettingsSourceRequired" when none is
  // installed.
  static std::shared_ptr<ZuSettingsSource> shared();
  static void setShared(std::shared_ptr<ZuSettingsSource> source);

  // --- The bundle's information dictionary -----------------------------------

  // The top-level value of that key; the null marker when absent.
  virtual ZuValue objectForInfoDictionaryKey(const std::string& key) const = 0;

  // The value as a text; none when absent or not a text.
  std::optional<std::string> bundleString(const std::string& key) const;
  // The value as a boolean, read the platform's way: a boolean, a number
  // other than 0, or a text starting with Y, y, T, t or a digit 1 to 9 (after
  // spaces, a sign and zeros) is YES; anything else, and absence, is NO.
  bool bundleBool(const std::string& key) const;
  // A value read as bundleBool reads it.
  static bool boolValueOf(const ZuValue& value);

  // --- "ZU-VapraSettings" -------------------------------------------------------

  // "GeneralSettings" / "ShouldAutorotate"; NO when absent.
  virtual bool shouldAutorotate() const = 0;
  // The device orientation stored at launch (0 unknown ... 6 face down); 0
  // when none was stored.
  virtual std::int64_t getStartUpDeviceOrientation() const = 0;
  // "GeneralSettings" / "MaximumBadgeCount"; 99 when absent.
  virtual std::int64_t getMaximumBadgeCount() const = 0;
  // The new-item indicator's colours; background and foreground fall back to
  // the bundle's navigation-bar colours, the border to none.
  virtual std::shared_ptr<UIColor> getNewItemIndicatorBackgroundColor() const = 0;
  virtual std::shared_ptr<UIColor> getNewItemIndicatorForegroundColor() const = 0;
  virtual std::shared_ptr<UIColor> getNewItemIndicatorBorderColor() const = 0;
  // "GeneralSettings" / "HasInvertedBadgeColors"; NO when absent.
  virtual bool hasInvertedBadgeColors() const = 0;
  // "DocumentSettings" / "DocumentStyling" / "InputPropertyBorderColor" as a
  // colour, KemColor::appBackgroundColor when it is missing.
  virtual std::shared_ptr<UIColor> getInputPropertyBorderColor() const = 0;

  // --- Support functions -------------------------------------------------------

  // The clear colour for a missing or empty text; else the text read as hex
  // (RRGGBB, or RRGGBBAA when longer than six characters); none when it does
  // not scan as hex.
  virtual std::shared_ptr<UIColor> colorFromString(const std::optional<std::string>& text) const = 0;
};
