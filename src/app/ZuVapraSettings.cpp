/*
 * Reads the app's configuration from the bundle's information dictionary and turns loosely typed
 * values into flags, numbers, texts and colours. Getters for nested settings go through setting(),
 * which starts at a section and follows keys downwards; the navigation bar colours are read from
 * the top level instead. Missing values fall back per getter, to a constant, another colour or
 * null. The start-up orientation is the exception: it is stored in and read from user defaults.
 */
#include "app/ZuVapraSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIColor.h"
#include "ui/KemColor.h"
#include "ui/ZuSettingsSource.h"

namespace {

// The entry of `key` when `value` is a dictionary that holds it.
const ZuValue* entry(const ZuValue& value, std::string_view key) {
  // The result points into the given value, so it is valid only while that value lives and is not
  // changed.
  const auto* dictionary = std::get_if<ZuValue::Dictionary>(&value.storage());
  if (!dictionary) return nullptr;
  auto found = dictionary->find(key);
  return found == dictionary->end() ? nullptr : &found->second;
}

// The value at `path` inside the section `section` of "ZU-VapraSettings";
// nullopt when the section, a dictionary on the path or the key is absent.
std::optional<ZuValue> setting(std::string_view section, std::initializer_list<std::string_view> path) {
  std::optional<ZuValue> value = ZuVapraSettings::getObjectForKey(section);
  for (std::string_view key : path) {
    if (!value) break;
    const ZuValue* inner = entry(*value, key);
    // The inner value is copied into a temporary optional first, because it lives inside the value
    // that this assignment replaces.
    value = inner ? std::optional<ZuValue>(*inner) : std::nullopt;
  }
  return value;
}

// Only a real text counts; numbers and flags give none and are not converted.
std::optional<std::string> textOf(const std::optional<ZuValue>& value) {
  const auto* text = value ? std::get_if<std::string>(&value->storage()) : nullptr;
  if (!text) return std::nullopt;
  return *text;
}

// A property-list number as an integer; a text by its leading decimal digits.
std::int64_t integerOf(const ZuValue& value) {
  const auto& storage = value.storage();
  if (const auto* number = std::get_if<std::int64_t>(&storage)) return *number;
  // The cast drops the fraction, so 9.7 becomes 9.
  if (const auto* real = std::get_if<double>(&storage)) return static_cast<std::int64_t>(*real);
  if (const auto* flag = std::get_if<bool>(&storage)) return *flag ? 1 : 0;
  // Reading stops at the first character that is no digit: "12 items" gives 12, and a text without
  // leading digits gives 0.
  if (const auto* text = std::get_if<std::string>(&storage)) return std::strtoll(text->c_str(), nullptr, 10);
  return 0;
}

std::shared_ptr<UIColor> hexColorOf(const std::optional<ZuValue>& value) {
  auto text = textOf(value);
  return text ? UIColor::colorFromHex(*text) : nullptr;
}

std::optional<ZuValue> bundleValue(std::string_view key) {
  return NSBundle::mainBundle()->objectForInfoDictionaryKey(key);
}

// An absent key reads as false; a present one is judged by the shared conversion of the settings
// source.
bool generalFlag(std::string_view key) {
  auto value = setting("GeneralSettings", {key});
  return value && ZuSettingsSource::boolValueOf(*value);
}

// A general colour when the key is present, whatever it reads as; else the fallback.
std::shared_ptr<UIColor> generalColor(std::string_view key, std::shared_ptr<UIColor> (*fallback)()) {
  auto value = setting("GeneralSettings", {key});
  // Presence alone decides: a key that holds a number, for example, gives null here and does not
  // reach the fallback.
  if (value) return hexColorOf(value);
  return fallback ? fallback() : nullptr;
}

}  // namespace

std::optional<ZuValue::Dictionary> ZuVapraSettings::getVapraSettings() {
  auto settings = bundleValue("ZU-VapraSettings");
  const auto* dictionary = settings ? std::get_if<ZuValue::Dictionary>(&settings->storage()) : nullptr;
  if (!dictionary) return std::nullopt;
  return *dictionary;
}

std::optional<ZuValue> ZuVapraSettings::getObjectForKey(std::string_view key) {
  auto settings = bundleValue("ZU-VapraSettings");
  const ZuValue* value = settings ? entry(*settings, key) : nullptr;
  if (!value) return std::nullopt;
  // Returned as a copy, since the entry belongs to the local settings value that ends with this
  // call.
  return *value;
}

std::string ZuVapraSettings::getConnectionApplicationCode() {
  // "Services" stands in both for a missing code and for one that is not text.
  return textOf(setting("ConnectionSettings", {"ApplicationCode"})).value_or("Services");
}

bool ZuVapraSettings::shouldUseHttps() {
  std::string code = getConnectionApplicationCode();
  // Lower-casing makes the comparison ignore case: "ServicesC" matches, while the default
  // "Services" becomes "services" and does not. The unsigned char parameter matters because
  // std::tolower is undefined for negative values other than EOF.
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  return code == "servicesc";
}

std::shared_ptr<UIColor> ZuVapraSettings::getNavigationBarBackgroundColor() {
  return hexColorOf(bundleValue("NavigationBarBackgroundColor"));
}

std::shared_ptr<UIColor> ZuVapraSettings::getNavigationBarForegroundColor() {
  return hexColorOf(bundleValue("NavigationBarForegroundColor"));
}

bool ZuVapraSettings::shouldAutorotate() { return generalFlag("ShouldAutorotate"); }

bool ZuVapraSettings::hasInvertedBadgeColors() { return generalFlag("HasInvertedBadgeColors"); }

std::int64_t ZuVapraSettings::getMaximumBadgeCount() {
  auto value = setting("GeneralSettings", {"MaximumBadgeCount"});
  // The fallback of 99 applies only to a missing key; a text without digits counts as 0.
  return value ? integerOf(*value) : 99;
}

std::shared_ptr<UIColor> ZuVapraSettings::getNewItemIndicatorBackgroundColor() {
  return generalColor("NewItemIndicatorBackgroundColor", &getNavigationBarBackgroundColor);
}

std::shared_ptr<UIColor> ZuVapraSettings::getNewItemIndicatorForegroundColor() {
  return generalColor("NewItemIndicatorForegroundColor", &getNavigationBarForegroundColor);
}

std::shared_ptr<UIColor> ZuVapraSettings::getNewItemIndicatorBorderColor() {
  // Without a fallback, a missing key gives null, so callers must expect no border colour.
  return generalColor("NewItemIndicatorBorderColor", nullptr);
}

std::shared_ptr<UIColor> ZuVapraSettings::getInputPropertyBorderColor() {
  auto color = getColorWithConfigurationValue(
      textOf(setting("DocumentSettings", {"DocumentStyling", "InputPropertyBorderColor"})));
  // Covers a missing, empty or non-text setting as well as a text for which no colour came back.
  return color ? color : KemColor::appBackgroundColor();
}

std::shared_ptr<UIColor> ZuVapraSettings::getColorWithConfigurationValue(const std::optional<std::string>& value) {
  if (!value || value->empty()) return nullptr;
  if (*value == "clearColor") return UIColor::clearColor();
  // A text equal to a configured bar colour resolves to the app's own colour object, not to a
  // newly parsed one. The match is exact, so a difference in letter case falls through to the hex
  // parser. If both bar colours have the same text, the background wins.
  if (textOf(bundleValue("NavigationBarBackgroundColor")) == value) return KemColor::appBackgroundColor();
  if (textOf(bundleValue("NavigationBarForegroundColor")) == value) return KemColor::appForegroundColor();
  return UIColor::colorFromHex(*value);
}

void ZuVapraSettings::setStartUpDeviceOrientation(std::int64_t orientation) {
  // Stored as decimal text, which the getter parses back: 3 is kept as "3". Both sides must keep
  // this form.
  NSUserDefaults::standardUserDefaults()->setObjectForKey(std::to_string(orientation), "StartUpDeviceOrientation");
}

std::int64_t ZuVapraSettings::getStartUpDeviceOrientation() {
  auto text = NSUserDefaults::standardUserDefaults()->stringForKey("StartUpDeviceOrientation");
  // 0 is returned when nothing was stored, so it cannot be told from a stored 0.
  return text ? std::strtoll(text->c_str(), nullptr, 10) : 0;
}
