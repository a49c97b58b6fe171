#include "app/ZuVapraSettings.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/NSBundle.h"

namespace {

// The entry of `key` when `value` is a dictionary that holds it.
const ZuValue* entry(const ZuValue& value, std::string_view key) {
  const auto* dictionary = std::get_if<ZuValue::Dictionary>(&value.storage());
  if (!dictionary) return nullptr;
  auto found = dictionary->find(key);
  return found == dictionary->end() ? nullptr : &found->second;
}

}  // namespace

std::optional<ZuValue::Dictionary> ZuVapraSettings::getVapraSettings() {
  auto settings = NSBundle::mainBundle()->objectForInfoDictionaryKey("ZU-VapraSettings");
  if (!settings) return std::nullopt;
  const auto* dictionary = std::get_if<ZuValue::Dictionary>(&settings->storage());
  if (!dictionary) return std::nullopt;
  return *dictionary;
}

std::optional<ZuValue> ZuVapraSettings::getObjectForKey(std::string_view key) {
  auto settings = NSBundle::mainBundle()->objectForInfoDictionaryKey("ZU-VapraSettings");
  if (!settings) return std::nullopt;
  const ZuValue* value = entry(*settings, key);
  if (!value) return std::nullopt;
  return *value;
}

std::string ZuVapraSettings::getConnectionApplicationCode() {
  auto section = getObjectForKey("ConnectionSettings");
  const ZuValue* code = section ? entry(*section, "ApplicationCode") : nullptr;
  const auto* text = code ? std::get_if<std::string>(&code->storage()) : nullptr;
  return text ? *text : "Services";
}

bool ZuVapraSettings::shouldUseHttps() {
  std::string code = getConnectionApplicationCode();
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  return code == "servicesc";
}
