#include "settings/ZuVapraSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIColor.h"
#include "settings/KemColor.h"

namespace {

using Path = std::initializer_list<std::string_view>;

// The entry of `key` when `value` is a dictionary that holds it.
const ZuValue* entry(const ZuValue& value, std::string_view key) {
  const auto* dictionary = std::get_if<ZuValue::Dictionary>(&value.storage());
  if (!dictionary) return nullptr;
  auto found = dictionary->find(key);
  return found == dictionary->end() ? nullptr : &found->second;
}

std::optional<ZuValue> bundleValue(std::string_view key) {
  return NSBundle::mainBundle()->objectForInfoDictionaryKey(key);
}

// The value at `path` inside "ZU-VapraSettings"; nullopt when the
// dictionary, a dictionary on the path or the key is absent.
std::optional<ZuValue> setting(Path path) {
  std::optional<ZuValue> value = bundleValue("ZU-VapraSettings");
  for (std::string_view key : path) {
    if (!value) break;
    const ZuValue* inner = entry(*value, key);
    value = inner ? std::optional<ZuValue>(*inner) : std::nullopt;
  }
  return value;
}

std::optional<std::string> textOf(const std::optional<ZuValue>& value) {
  const auto* text = value ? std::get_if<std::string>(&value->storage()) : nullptr;
  if (!text) return std::nullopt;
  return *text;
}

std::shared_ptr<UIColor> hexColorOf(const std::optional<ZuValue>& value) {
  auto text = textOf(value);
  return text ? UIColor::colorFromHex(*text) : nullptr;
}

// The rules every key follows: a present key is read whatever its value,
// an absent one gives the default.

bool flag(Path path, bool absent) {
  auto value = setting(path);
  return value ? ZuVapraSettings::boolValueOf(*value) : absent;
}

std::int64_t integer(Path path, std::int64_t absent) {
  auto value = setting(path);
  return value ? value->integerValue() : absent;
}

std::string text(Path path, const char* absent) { return textOf(setting(path)).value_or(absent); }

std::shared_ptr<UIColor> hexColor(Path path, std::shared_ptr<UIColor> (*absent)()) {
  auto value = setting(path);
  if (value) return hexColorOf(value);
  return absent ? absent() : nullptr;
}

}  // namespace

std::optional<std::string> ZuVapraSettings::bundleString(std::string_view key) { return textOf(bundleValue(key)); }

bool ZuVapraSettings::bundleBool(std::string_view key) {
  auto value = bundleValue(key);
  return value && boolValueOf(*value);
}

bool ZuVapraSettings::boolValueOf(const ZuValue& value) { return value.boolValue(); }

std::optional<ZuValue::Dictionary> ZuVapraSettings::getVapraSettings() {
  auto settings = bundleValue("ZU-VapraSettings");
  const auto* dictionary = settings ? std::get_if<ZuValue::Dictionary>(&settings->storage()) : nullptr;
  if (!dictionary) return std::nullopt;
  return *dictionary;
}

std::optional<ZuValue> ZuVapraSettings::getObjectForKey(std::string_view key) { return setting({key}); }

std::string ZuVapraSettings::getConnectionApplicationCode() {
  return text({"ConnectionSettings", "ApplicationCode"}, "Services");
}

bool ZuVapraSettings::shouldUseHttps() {
  std::string code = getConnectionApplicationCode();
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  return code == "servicesc";
}

std::shared_ptr<UIColor> ZuVapraSettings::getNavigationBarBackgroundColor() {
  return hexColorOf(bundleValue("NavigationBarBackgroundColor"));
}

std::shared_ptr<UIColor> ZuVapraSettings::getNavigationBarForegroundColor() {
  return hexColorOf(bundleValue("NavigationBarForegroundColor"));
}

bool ZuVapraSettings::shouldAutorotate() { return flag({"GeneralSettings", "ShouldAutorotate"}, false); }

bool ZuVapraSettings::hasInvertedBadgeColors() { return flag({"GeneralSettings", "HasInvertedBadgeColors"}, false); }

bool ZuVapraSettings::hasUserPropertySheetInSettingsMenu() {
  return flag({"GeneralSettings", "HasUserPropertySheetInSettingsMenu"}, false);
}

std::int64_t ZuVapraSettings::getMaximumBadgeCount() { return integer({"GeneralSettings", "MaximumBadgeCount"}, 99); }

std::shared_ptr<UIColor> ZuVapraSettings::getNewItemIndicatorBackgroundColor() {
  return hexColor({"GeneralSettings", "NewItemIndicatorBackgroundColor"}, &getNavigationBarBackgroundColor);
}

std::shared_ptr<UIColor> ZuVapraSettings::getNewItemIndicatorForegroundColor() {
  return hexColor({"GeneralSettings", "NewItemIndicatorForegroundColor"}, &getNavigationBarForegroundColor);
}

std::shared_ptr<UIColor> ZuVapraSettings::getNewItemIndicatorBorderColor() {
  return hexColor({"GeneralSettings", "NewItemIndicatorBorderColor"}, nullptr);
}

std::shared_ptr<UIColor> ZuVapraSettings::getInputPropertyBorderColor() {
  auto color = getColorWithConfigurationValue(
      textOf(setting({"DocumentSettings", "DocumentStyling", "InputPropertyBorderColor"})));
  return color ? color : KemColor::appBackgroundColor();
}

std::shared_ptr<UIColor> ZuVapraSettings::getColorWithConfigurationValue(const std::optional<std::string>& value) {
  if (!value || value->empty()) return nullptr;
  if (*value == "clearColor") return UIColor::clearColor();
  if (bundleString("NavigationBarBackgroundColor") == value) return KemColor::appBackgroundColor();
  if (bundleString("NavigationBarForegroundColor") == value) return KemColor::appForegroundColor();
  return UIColor::colorFromHex(*value);
}

void ZuVapraSettings::setStartUpDeviceOrientation(std::int64_t orientation) {
  NSUserDefaults::standardUserDefaults()->setObjectForKey(std::to_string(orientation), "StartUpDeviceOrientation");
}

std::int64_t ZuVapraSettings::getStartUpDeviceOrientation() {
  auto text = NSUserDefaults::standardUserDefaults()->stringForKey("StartUpDeviceOrientation");
  return text ? std::strtoll(text->c_str(), nullptr, 10) : 0;
}
