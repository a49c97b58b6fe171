/*
 * Reads the bundle's property lists and looks texts up in them. Both Info.plist and the strings
 * tables go through dictionaryInFile, which turns every kind of failure into "none", so callers
 * only choose a fallback. The main bundle lives in the current environment, while each bundle
 * caches its own strings tables behind a mutex.
 */
#include "platform/foundation/NSBundle.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

#include <unicode/locid.h>

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSPropertyListSerialization.h"
#include "platform/foundation/ZuEnvironment.h"

namespace {

// Configuration nests a few levels; anything deeper is not ours.
constexpr int kMaxNesting = 32;

// The dictionary of the property list in `file`; none when the file is
// missing, unreadable or holds no dictionary.
std::optional<ZuValue::Dictionary> dictionaryInFile(const std::filesystem::path& file) {
  std::optional<Bytes> data = NSData::dataWithContentsOfFile(file.string());
  std::optional<ZuValue> root =
      data ? NSPropertyListSerialization::propertyListWithData(*data, kMaxNesting) : std::nullopt;
  auto* dictionary = root ? root->getIf<ZuValue::Dictionary>() : nullptr;
  if (dictionary == nullptr) return std::nullopt;
  return std::move(*dictionary);
}

// A language or table name fit for a file name: letters, digits, "-" and "_".
bool isPlainName(std::string_view code) {
  // Keeps slashes and dots out of the path built from these names. The parameter is unsigned
  // because isalnum is undefined for negative values.
  return !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_';
  });
}

}  // namespace

NSBundle::NSBundle(ZuValue::Dictionary infoDictionary, std::filesystem::path folder)
    : infoDictionary_(std::move(infoDictionary)), folder_(std::move(folder)) {}

std::shared_ptr<NSBundle> NSBundle::bundleWithPath(const std::filesystem::path& folder) {
  auto info = dictionaryInFile(folder / "Info.plist");
  if (!info) return nullptr;
  return std::make_shared<NSBundle>(std::move(*info), folder);
}

std::shared_ptr<NSBundle> NSBundle::mainBundle() {
  return ZuEnvironment::current()->mainBundle.getOrMake([] {
    const char* folder = std::getenv("ZU_BUNDLE");
    std::shared_ptr<NSBundle> bundle = folder ? bundleWithPath(folder) : nullptr;
    // Falls back to an empty bundle, so callers get one even when the folder is unset or
    // unreadable.
    return bundle ? bundle : std::make_shared<NSBundle>(ZuValue::Dictionary{});
  });
}

void NSBundle::setMainBundle(std::shared_ptr<NSBundle> bundle) {
  ZuEnvironment::current()->mainBundle.set(std::move(bundle));
}

std::optional<ZuValue> NSBundle::objectForInfoDictionaryKey(std::string_view key) const {
  auto found = infoDictionary_.find(key);
  if (found == infoDictionary_.end()) return std::nullopt;
  return found->second;
}

std::shared_ptr<const ZuValue::Dictionary> NSBundle::stringsTable(const std::string& file) const {
  std::lock_guard lock(stringsTablesMutex_);
  // The entry is added as null before the file is read, so a missing table is remembered as well
  // and not tried again. The lock is held during the read, which keeps two threads from loading
  // the same table.
  auto [found, added] = stringsTables_.try_emplace(file);
  if (added) {
    if (auto strings = dictionaryInFile(folder_ / file)) {
      found->second = std::make_shared<const ZuValue::Dictionary>(std::move(*strings));
    }
  }
  return found->second;
}

std::string NSBundle::localizedStringForKeyValueTable(const std::optional<std::string>& key, const std::string& value,
                                                      const std::optional<std::string>& tableName) const {
  if (!key) return value;
  std::string table = tableName.value_or("Localizable");
  std::vector<std::string> languages{icu::Locale::getDefault().getLanguage()};
  auto region = objectForInfoDictionaryKey("CFBundleDevelopmentRegion");
  if (const auto* text = region ? region->getIf<std::string>() : nullptr) languages.push_back(*text);
  for (const std::string& language : languages) {
    if (folder_.empty() || !isPlainName(language) || !isPlainName(table)) continue;
    const auto strings = stringsTable(language + ".lproj/" + table + ".strings");
    if (!strings) continue;
    auto found = strings->find(*key);
    if (found == strings->end()) continue;
    // A value that is no string is passed over and the next language is tried. With no text for
    // "Success" in either language and an empty value, the result is "Success" itself.
    if (const auto* text = found->second.getIf<std::string>()) return *text;
  }
  return value.empty() ? *key : value;
}
