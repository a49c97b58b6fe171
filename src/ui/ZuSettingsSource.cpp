/*
 * Holds the one installed settings source and turns raw dictionary values into texts and booleans.
 * shared() raises instead of returning null, so callers need no null check, and both bundle
 * readers go through the subclass's objectForInfoDictionaryKey.
 */
#include "ui/ZuSettingsSource.h"

#include <variant>

#include "platform/foundation/NSString.h"
#include "platform/foundation/ZuException.h"
#include "platform/foundation/ZuInstalled.h"

namespace {

ZuInstalled<ZuSettingsSource>& installed() {
  static ZuInstalled<ZuSettingsSource> source;
  return source;
}
}  // namespace

std::shared_ptr<ZuSettingsSource> ZuSettingsSource::shared() {
  auto source = installed().get();
  if (!source) {
    ZuException::throwExceptionWithNameReason("ZuSettingsSourceRequired", "no settings source is installed");
  }
  return source;
}

void ZuSettingsSource::setShared(std::shared_ptr<ZuSettingsSource> source) { installed().set(std::move(source)); }

std::optional<std::string> ZuSettingsSource::bundleString(const std::string& key) const {
  const ZuValue value = objectForInfoDictionaryKey(key);
  // get_if doesn't convert, so a number such as 2 yields none rather than "2".
  if (const auto* text = std::get_if<std::string>(&value.storage())) return *text;
  return std::nullopt;
}

bool ZuSettingsSource::bundleBool(const std::string& key) const { return boolValueOf(objectForInfoDictionaryKey(key)); }

bool ZuSettingsSource::boolValueOf(const ZuValue& value) {
  const auto& storage = value.storage();
  if (const auto* flag = std::get_if<bool>(&storage)) return *flag;
  if (const auto* number = std::get_if<std::int64_t>(&storage)) return *number != 0;
  if (const auto* real = std::get_if<double>(&storage)) return *real != 0;
  if (const auto* text = std::get_if<std::string>(&storage)) return NSString::boolValue(*text);
  // The null marker of an absent key, lists and dictionaries end up here.
  return false;
}
