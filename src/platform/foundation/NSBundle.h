#pragma once
// NSBundle: the app's bundle and its information dictionary, the XML
// property list "Info.plist" in the bundle's folder, which carries every
// edition's configuration, and its localised texts.
//
// The main bundle is the folder named by the environment variable ZU_BUNDLE;
// without it, or when its Info.plist cannot be read, the bundle has an empty
// dictionary and every configuration key reads as absent. The environment
// (ZuEnvironment.h) holds it; a test sets the configuration it needs in its
// fresh environment:
//
//   NSBundle::setMainBundle(std::make_shared<NSBundle>(ZuValue::Dictionary{
//       {"ZU-VapraSettings", ZuValue::Dictionary{...}}}));
//
// Localised texts are strings tables, one XML property list of texts per
// language and table: "<language>.lproj/<table>.strings" in the bundle's
// folder ("Localizable" is the default table), looked up in the device's
// language (ICU's default locale), then in the bundle's development region
// ("CFBundleDevelopmentRegion"):
//
//   std::string title = NSBundle::mainBundle()->localizedStringForKeyValueTable("Success", "", std::nullopt);

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/ZuValue.h"

class NSBundle {
 public:
  // A bundle with that dictionary, whose strings tables are in `folder`
  // (none when empty).
  explicit NSBundle(ZuValue::Dictionary infoDictionary, std::filesystem::path folder = {});

  // The bundle in `folder`, or empty when its Info.plist is missing, is no
  // property list with a dictionary at its root, or nests deeper than 32.
  static std::shared_ptr<NSBundle> bundleWithPath(const std::filesystem::path& folder);

  // The environment's main bundle; read from ZU_BUNDLE on first use.
  static std::shared_ptr<NSBundle> mainBundle();
  // Replaces the main bundle; an empty pointer goes back to ZU_BUNDLE's.
  static void setMainBundle(std::shared_ptr<NSBundle> bundle);

  const ZuValue::Dictionary& infoDictionary() const { return infoDictionary_; }
  const std::filesystem::path& bundlePath() const { return folder_; }

  // The top-level value of that key, or nullopt when absent.
  std::optional<ZuValue> objectForInfoDictionaryKey(std::string_view key) const;

  // The text of `key` in the strings table (the default one when none); when
  // the table has none, `value` unless it is empty, else the key itself. No
  // key gives `value`. Each table is read from disk once per bundle.
  std::string localizedStringForKeyValueTable(const std::optional<std::string>& key, const std::string& value,
                                              const std::optional<std::string>& tableName) const;

 private:
  // The strings table at `file` in the folder, read on first use; null when
  // it is missing or unreadable.
  std::shared_ptr<const ZuValue::Dictionary> stringsTable(const std::string& file) const;

  ZuValue::Dictionary infoDictionary_;
  std::filesystem::path folder_;
  // Texts are looked up from any thread (a script's reader has its own).
  mutable std::mutex stringsTablesMutex_;
  mutable std::map<std::string, std::shared_ptr<const ZuValue::Dictionary>> stringsTables_;
};
